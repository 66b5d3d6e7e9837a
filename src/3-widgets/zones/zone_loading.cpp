#include "zones/zone_loading.h"

#include "pipeline/project_file.h"
#include "jobs/running_job.h"
#include "preview/job_progress.h"
#include "ui/message_box.h"
#include "ui/status_bar.h"
#include "loading/zone_loader.h"
#include "document/zone_texts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>


namespace {

// The document's loader, whose reports the status bar and a message box show.
ZoneLoader& LoaderOf(StripDocument& document)
{
    if (ZoneLoader* loader = ZoneLoader::Find(document))
        return *loader;
    ZoneLoader& made = ZoneLoader::Of(document);
    QObject::connect(&made, &ZoneLoader::statusReported, &made, [](const QString& text) { SetStatusText(0, text); });
    QObject::connect(&made, &ZoneLoader::failuresReported, &made, [](const QString& text) {
        ShowMessage(QCoreApplication::translate("ZoneLoading", "Attention"), text, QMessageBox::Warning);
    });
    return made;
}

}  // namespace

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
    LoaderOf(document).Start(std::move(requests), stepName, statusSuffix, ZoneLoader::Landing::Step);
}

void LoadPastedPictureIntoZone(StripDocument& document, int zone, const QByteArray& png)
{
    const QString pasted = QCoreApplication::translate("ZoneTexts", kPastedPictureName);
    const QString file = PastedPictureFile(png);
    if (file.isEmpty()) {
        SetStatusText(0, CantLoadText(pasted));
        ShowMessage(QCoreApplication::translate("ZoneLoading", "Attention"),
                    LoadFailuresText({LoadFailureLine(pasted, PastedFileError())}), QMessageBox::Warning);
        return;
    }
    LoaderOf(document).Start({{zone, file, png}}, QCoreApplication::translate("UndoSteps", "Paste"), QString(),
                             ZoneLoader::Landing::Step);
}

void LoadCommandLineFile(StripDocument& document, const QString& path)
{
    // A missing file, a folder or an empty file: no load and no message, zone 1 stays free.
    const QFileInfo file(path);
    if (!file.isFile() || file.size() <= 0)
        return;
    LoaderOf(document).Start({{1, file.absoluteFilePath(), QByteArray()}},
                             QCoreApplication::translate("UndoSteps", "Load Picture"), QString(),
                             ZoneLoader::Landing::StartState);
}

void CancelZoneLoads(StripDocument& document)
{
    if (ZoneLoader* loader = ZoneLoader::Find(document))
        loader->CancelAll();
}

void AfterZoneLoads(StripDocument& document, const std::function<void(StripDocument&)>& then)
{
    QPointer<ZoneLoader> loader = ZoneLoader::Find(document);
    // While a job runs the document is not changed, so its loads' arrivals wait too.
    if (!loader || !loader->loading() || RunningJob()) {
        then(document);
        return;
    }
    // The wait is a job of its own: the window goes on painting while what would change the
    // document (a drop too) is refused, as it is during any job; Cancel, or quitting, drops the
    // command that waited.
    struct Waiting {
        bool stopped = false;
        bool ended = false;
        QMetaObject::Connection idle;
        QMetaObject::Connection destroyed;
    };
    auto waiting = std::make_shared<Waiting>();
    auto end = std::make_shared<std::function<void()>>();
    *end = [waiting, target = QPointer<StripDocument>(&document), then] {
        if (std::exchange(waiting->ended, true))
            return;
        QObject::disconnect(waiting->idle);
        QObject::disconnect(waiting->destroyed);
        WindowJobDisplay().JobEnded([waiting, target, then] {
            UnregisterRunningJob();
            if (target && !waiting->stopped)
                then(*target);
        });
    };
    RegisterRunningJob(JobKind::Compose, {[waiting, end] {
                           waiting->stopped = true;
                           (*end)();
                       }});
    WindowJobDisplay().JobStarted([](int, int) { return QString(); }, StopRunningJob);
    // The reports of the calls just ended are posted to the loader before this: they come first,
    // then what waited, which may open dialogs of its own.
    waiting->idle = QObject::connect(loader, &ZoneLoader::idle, loader, [loader, end] {
        QMetaObject::invokeMethod(loader, [end] { (*end)(); }, Qt::QueuedConnection);
    });
    waiting->destroyed = QObject::connect(loader, &QObject::destroyed, QCoreApplication::instance(), [end] { (*end)(); });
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
