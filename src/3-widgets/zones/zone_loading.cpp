#include "zones/zone_loading.h"

#include "pipeline/project_file.h"
#include "ui/busy_cursor.h"
#include "ui/message_box.h"
#include "ui/status_bar.h"
#include "zones/zone_loader.h"
#include "document/zone_texts.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>


void LoadFilesIntoZones(StripDocument& document, const std::vector<ZoneFile>& files, const QString& stepName)
{
    LoadFilesIntoZones(document, files, stepName, QString());
}

void LoadFilesIntoZones(StripDocument& document, const std::vector<ZoneFile>& files, const QString& stepName,
                        const QString& statusSuffix)
{
    std::vector<ZoneLoader::Request> requests;
    requests.reserve(files.size());
    for (const ZoneFile& file : files)
        requests.push_back({file.zone, file.path, QByteArray()});
    ZoneLoader::Of(document).Start(std::move(requests), stepName, statusSuffix, ZoneLoader::Landing::Step);
}

void LoadPastedPictureIntoZone(StripDocument& document, int zone, const QByteArray& png)
{
    const QString pasted = QString::fromLatin1(kPastedPictureName);
    const QString file = PastedPictureFile(png);
    if (file.isEmpty()) {
        SetStatusText(0, CantLoadText(pasted));
        ShowMessage(QStringLiteral("Attention"), LoadFailuresText({LoadFailureLine(pasted, PastedFileError())}),
                    QMessageBox::Warning);
        return;
    }
    ZoneLoader::Of(document).Start({{zone, file, png}}, QStringLiteral("Paste"), QString(),
                                   ZoneLoader::Landing::Step);
}

void LoadCommandLineFile(StripDocument& document, const QString& path)
{
    // A missing file, a folder or an empty file: no load and no message, zone 1 stays free.
    const QFileInfo file(path);
    if (!file.isFile() || file.size() <= 0)
        return;
    ZoneLoader::Of(document).Start({{1, file.absoluteFilePath(), QByteArray()}}, QStringLiteral("Load Picture"),
                                   QString(), ZoneLoader::Landing::StartState);
}

void CancelZoneLoads(StripDocument& document)
{
    if (ZoneLoader* loader = ZoneLoader::Find(document))
        loader->CancelAll();
}

void FinishZoneLoads(StripDocument& document)
{
    QPointer<ZoneLoader> loader = ZoneLoader::Find(document);
    if (!loader || !loader->loading())
        return;
    BusyCursor busy;
    QEventLoop loop;
    QObject::connect(loader, &ZoneLoader::idle, &loop, &QEventLoop::quit);
    QObject::connect(loader, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The reports of the calls just ended, before what follows opens its own dialogs.
    if (loader)
        QCoreApplication::sendPostedEvents(loader, QEvent::MetaCall);
}

bool ZonesLoading(const StripDocument& document)
{
    const ZoneLoader* loader = ZoneLoader::Find(document);
    return loader && loader->loading();
}

bool ZoneLoading(const StripDocument& document, int zone)
{
    const ZoneLoader* loader = ZoneLoader::Find(document);
    return loader && loader->loading(zone);
}

int FirstZoneFreeToLoad(const StripDocument& document, int from)
{
    for (int zone = document.state().FirstFreeZone(from); zone != 0; zone = document.state().FirstFreeZone(zone + 1)) {
        if (!ZoneLoading(document, zone))
            return zone;
    }
    return 0;
}
