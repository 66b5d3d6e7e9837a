#include "loading/zone_pictures.h"

#include "sentences/failure_sentence.h"

#include "imageio/reduced_picture_cache.h"
#include "imageio/thumbnail_loader.h"
#include "loading/reading_pool.h"
#include "loading/screen_ratio.h"
#include "pipeline/project_file.h"

#include <QThreadPool>
#include <QCoreApplication>

#include <future>
#include <mutex>

namespace {

std::mutex g_readHookMutex;
std::function<void(const QString&)> g_readHook;

bool ValidZone(int zone)
{
    return zone >= 1 && zone <= ZoneCount;
}

}  // namespace

QString PastedFileError()
{
    return QCoreApplication::translate("ZonePictures", "The pasted picture could not be kept in a temporary file");
}

QString NoZoneError(int zone)
{
    return QCoreApplication::translate("ZonePictures", "There is no zone %1").arg(zone);
}

void SetZoneReadHook(std::function<void(const QString& path)> hook)
{
    const std::lock_guard lock(g_readHookMutex);
    g_readHook = std::move(hook);
}

ZonePicture ReadZonePicture(const QString& path, qreal pixelRatio)
{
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
        return {QImage(), QSize(), FailureSentence(loaded.failure())};
    return {loaded->thumbnail, loaded->fullSize, QString()};
}

void PutIntoZone(DocumentState& state, int zone, const QString& path, const ZonePicture& picture,
                 const QByteArray& pastedPng)
{
    if (!picture.ok() || !ValidZone(zone))
        return;
    DocumentZone& record = state.zone(zone);
    record.file = path;
    record.size = picture.fullSize;
    record.thumbnail = picture.thumbnail;
    record.pastedPng = pastedPng;
    // The edits were made for the picture that was there.
    record.edits = {};
}

namespace {

// Reads on a reading thread, as every picture is read off the window's thread, and waits for it
// (not through QFuture::result(), which runs a task not yet started on the waiting thread itself).
ZonePicture ReadZonePictureNow(const QString& path)
{
    std::promise<ZonePicture> read;
    std::future<ZonePicture> picture = read.get_future();
    ReadingPool().start([&read, path, pixelRatio = ScreenPixelRatio()] { read.set_value(ReadZonePicture(path, pixelRatio)); });
    return picture.get();
}

}  // namespace

ZoneLoadResult LoadIntoZone(DocumentState& state, int zone, const QString& path)
{
    if (!ValidZone(zone))
        return {NoZoneError(zone)};
    const ZonePicture picture = ReadZonePictureNow(path);
    PutIntoZone(state, zone, path, picture);
    return {picture.error};
}

ZoneLoadResult LoadPastedIntoZone(DocumentState& state, int zone, const QByteArray& png)
{
    if (!ValidZone(zone))
        return {NoZoneError(zone)};
    const QString file = PastedPictureFile(png);
    if (file.isEmpty())
        return {PastedFileError()};
    const ZonePicture picture = ReadZonePictureNow(file);
    PutIntoZone(state, zone, file, picture, png);
    return {picture.error};
}

