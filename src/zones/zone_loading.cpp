#include "zones/zone_loading.h"

#include "imageio/thumbnail_loader.h"
#include "pipeline/project_file.h"
#include "ui/busy_cursor.h"
#include "ui/screen_ratio.h"
#include "ui/status_bar.h"
#include "zones/zone_texts.h"

#include <QFileInfo>
#include <QStringList>

namespace {

ZoneLoadResult Load(DocumentState& state, int zone, const QString& path, const QByteArray& pastedPng)
{
    if (zone < 1 || zone > ZoneCount)
        return {QStringLiteral("There is no zone %1").arg(zone), QString()};
    const QString shownName = pastedPng.isEmpty() ? path : QString::fromLatin1(kPastedPictureName);

    LoadedThumbnail loaded;
    {
        BusyCursor busy;
        loaded = LoadThumbnail(path, ScreenPixelRatio());
    }
    if (!loaded.ok()) {
        // The zone keeps its path too: it goes on showing, and the strip goes on using, the
        // picture the user sees.
        SetStatusText(0, CantLoadText(shownName));
        return {loaded.error.isEmpty() ? QStringLiteral("The picture could not be decoded") : loaded.error,
                CantLoadText(shownName)};
    }

    DocumentZone& record = state.zone(zone);
    record.file = path;
    record.size = loaded.fullSize;
    record.thumbnail = loaded.thumbnail;
    record.pastedPng = pastedPng;
    SetStatusText(0, LoadedText(shownName));
    return {{}, LoadedText(shownName)};
}

// After several files: the status bar keeps a failed load in sight (later loads would have written
// over it).
void ReportSeveralFiles(const QStringList& failed, const QString& lastLoadText)
{
    QString text = lastLoadText;  // the last load's "Image: ... Loaded"
    if (!failed.isEmpty()) {
        text = CantLoadText(failed.first());
        if (failed.size() > 1)
            text += QStringLiteral(" and %1 more").arg(failed.size() - 1);
    }
    SetStatusText(0, text);
}

}  // namespace

ZoneLoadResult LoadIntoZone(DocumentState& state, int zone, const QString& path)
{
    return Load(state, zone, path, {});
}

void LoadFilesIntoZones(StripDocument& document, const std::vector<ZoneFile>& files, const QString& stepName)
{
    if (files.empty())
        return;
    DocumentState after = document.state();
    QStringList failed;
    QString lastLoadText;
    for (const ZoneFile& file : files) {
        const ZoneLoadResult loaded = LoadIntoZone(after, file.zone, file.path);
        lastLoadText = loaded.statusText;
        if (!loaded.ok())
            failed << file.path;
    }
    document.Apply(stepName, after);
    if (files.size() > 1)
        ReportSeveralFiles(failed, lastLoadText);
}

ZoneLoadResult LoadPastedIntoZone(DocumentState& state, int zone, const QByteArray& png)
{
    const QString file = PastedPictureFile(png);
    if (file.isEmpty()) {
        SetStatusText(0, CantLoadText(QString::fromLatin1(kPastedPictureName)));
        return {QStringLiteral("The pasted picture could not be kept in a temporary file"),
                CantLoadText(QString::fromLatin1(kPastedPictureName))};
    }
    return Load(state, zone, file, png);
}

void LoadCommandLineFile(StripDocument& document, const QString& path)
{
    // A missing file, a folder or an empty file: no load and no message, zone 1 stays free.
    const QFileInfo file(path);
    if (!file.isFile() || file.size() <= 0)
        return;
    DocumentState state = document.state();
    if (LoadIntoZone(state, 1, file.absoluteFilePath()).ok())
        document.Reset(state);
}
