#include "zones/zone_loading.h"

#include "imageio/thumbnail_loader.h"
#include "pipeline/project_file.h"
#include "ui/busy_cursor.h"
#include "ui/screen_ratio.h"
#include "ui/status_bar.h"
#include "zones/zone_texts.h"

#include <QFileInfo>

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

}  // namespace

ZoneLoadResult LoadIntoZone(DocumentState& state, int zone, const QString& path)
{
    return Load(state, zone, path, {});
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
