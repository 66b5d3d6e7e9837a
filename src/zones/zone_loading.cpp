/*
 * Brings pictures into zones by two routes. The functions that take a DocumentState decode and
 * store before they return; those that take a StripDocument hand requests to that document's
 * ZoneLoader. Decoding and storing are separate steps, so reading a picture needs no access to a
 * document. The remaining functions cancel the loader's work, wait for it, or ask which zones are
 * still loading.
 */
#include "zones/zone_loading.h"
#include "sentences/failure_sentence.h"

#include "imageio/reduced_picture_cache.h"
#include "imageio/thumbnail_loader.h"
#include "pipeline/project_file.h"
#include "ui/busy_cursor.h"
#include "ui/message_box.h"
#include "ui/screen_ratio.h"
#include "ui/status_bar.h"
#include "zones/zone_loader.h"
#include "zones/zone_texts.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>

#include <mutex>

namespace {

// Guards g_readHook, which can be replaced on one thread while another is copying it to start a
// read.
std::mutex g_readHookMutex;
std::function<void(const QString&)> g_readHook;

bool ValidZone(int zone)
{
    return zone >= 1 && zone <= ZoneCount;
}

const QString& PastedFileError()
{
    // Static because the function returns a reference, which must stay valid after the call.
    static const QString error = QStringLiteral("The pasted picture could not be kept in a temporary file");
    return error;
}

}  // namespace

QString NoZoneError(int zone)
{
    return QStringLiteral("There is no zone %1").arg(zone);
}

void SetZoneReadHook(std::function<void(const QString& path)> hook)
{
    const std::lock_guard lock(g_readHookMutex);
    g_readHook = std::move(hook);
}

ZonePicture ReadZonePicture(const QString& path, qreal pixelRatio)
{
    // The hook is copied under the lock but called after its release, so a slow hook holds nobody
    // up and a hook that calls SetZoneReadHook doesn't deadlock. A read that has already taken its
    // copy still runs the old hook after a replacement.
    std::function<void(const QString&)> hook;
    {
        const std::lock_guard lock(g_readHookMutex);
        hook = g_readHook;
    }
    if (hook)
        hook(path);
    // The picture decoded for the thumbnail is kept for the preview, which then draws it small
    // without reading the file again.
    const LoadedThumbnail loaded = LoadThumbnail(path, pixelRatio, &SharedReducedPictures());
    if (!loaded.ok())
        return {QImage(), QSize(),
                FailureSentence(loaded.failure())};
    return {loaded->thumbnail, loaded->fullSize, QString()};
}

void PutIntoZone(DocumentState& state, int zone, const QString& path, const ZonePicture& picture,
                 const QByteArray& pastedPng)
{
    // Callers pass the result of a read without checking it first: a failed picture leaves the
    // zone's record as it was.
    if (!picture.ok() || !ValidZone(zone))
        return;
    DocumentZone& record = state.zone(zone);
    record.file = path;
    record.size = picture.fullSize;
    record.thumbnail = picture.thumbnail;
    // Assigned even when empty, so a file loaded over a pasted picture doesn't keep the old PNG
    // bytes.
    record.pastedPng = pastedPng;
}

ZoneLoadResult LoadIntoZone(DocumentState& state, int zone, const QString& path)
{
    if (!ValidZone(zone))
        return {NoZoneError(zone)};
    const ZonePicture picture = ReadZonePicture(path, ScreenPixelRatio());
    PutIntoZone(state, zone, path, picture);
    return {picture.error};
}

ZoneLoadResult LoadPastedIntoZone(DocumentState& state, int zone, const QByteArray& png)
{
    if (!ValidZone(zone))
        return {NoZoneError(zone)};
    const QString file = PastedPictureFile(png);
    // An empty name means there is no temporary file to read, so the zone is left alone.
    if (file.isEmpty())
        return {PastedFileError()};
    const ZonePicture picture = ReadZonePicture(file, ScreenPixelRatio());
    PutIntoZone(state, zone, file, picture, png);
    return {picture.error};
}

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
    // No request reaches the loader in this case, so the failure is reported here, in the status
    // bar first and then in a dialog.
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
    // The absolute path keeps the zone's file valid if the working directory changes later.
    ZoneLoader::Of(document).Start({{1, file.absoluteFilePath(), QByteArray()}}, QStringLiteral("Load Picture"),
                                   QString(), ZoneLoader::Landing::StartState);
}

void CancelZoneLoads(StripDocument& document)
{
    // Find can give null, which here means there is nothing to cancel.
    if (ZoneLoader* loader = ZoneLoader::Find(document))
        loader->CancelAll();
}

void FinishZoneLoads(StripDocument& document)
{
    // The loader can be destroyed while the event loop below runs; QPointer then becomes null,
    // which the check after the loop relies on.
    QPointer<ZoneLoader> loader = ZoneLoader::Find(document);
    // Without this return, an idle loader might never send the signal that ends the loop.
    if (!loader || !loader->loading())
        return;
    BusyCursor busy;
    QEventLoop loop;
    QObject::connect(loader, &ZoneLoader::idle, &loop, &QEventLoop::quit);
    // Ends the wait if the loader goes away before it becomes idle.
    QObject::connect(loader, &QObject::destroyed, &loop, &QEventLoop::quit);
    // User input is held back, so clicks and keys can't start other commands during the wait.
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
    // A free zone may already have a load on its way, so it is passed over. With zones 3 and 5
    // free and 3 loading, a search from 1 finds 3, goes on from 4 and returns 5.
    for (int zone = document.state().FirstFreeZone(from); zone != 0; zone = document.state().FirstFreeZone(zone + 1)) {
        if (!ZoneLoading(document, zone))
            return zone;
    }
    return 0;
}
