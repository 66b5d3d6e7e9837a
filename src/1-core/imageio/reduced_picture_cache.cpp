/*
 * Keeps decoded pictures in memory by file path, shrunk to a pixel limit, and drops the least
 * recently used once their bytes exceed a total. A list holds the entries, newest use first, and a
 * map leads from a path to its list node; both change together with the byte count under one
 * mutex. Scaling and disk access happen before the lock is taken, so other threads are not held up
 * by them.
 */
#include "imageio/reduced_picture_cache.h"

#include "imageio/area_scaler.h"

#include <algorithm>
#include <cmath>

namespace {

// The largest size of `size`'s shape with at most `maxPixels` pixels, at least one each way.
QSize FittedSize(QSize size, qint64 maxPixels)
{
    // Both sides shrink by the square root of the pixel ratio: 4000 x 3000 limited to 3,000,000
    // pixels gives a factor of 0.5, so 2000 x 1500.
    const double factor = std::sqrt(double(maxPixels) / (double(size.width()) * size.height()));
    return QSize(std::max(1, int(std::floor(size.width() * factor))), std::max(1, int(std::floor(size.height() * factor))));
}

// Averaged down as the strip's drawing averages pictures (alpha left out), into an opaque copy.
QImage AreaScaledDown(const QImage& picture, QSize to)
{
    QImage small(to, QImage::Format_RGB32);
    if (small.isNull())
        return small;
    AreaScaler scaler(picture.size(), to, false, [&](int y, const QRgb* row) {
        std::copy(row, row + to.width(), reinterpret_cast<QRgb*>(small.scanLine(y)));
    });
    for (int y = 0; y < picture.height(); ++y)
        scaler.PushRow(reinterpret_cast<const QRgb*>(picture.constScanLine(y)));
    return small;
}

}  // namespace

ReducedPictureCache::ReducedPictureCache(qint64 limitBytes, qint64 maxPicturePixels)
    : limitBytes_(limitBytes), maxPicturePixels_(std::max<qint64>(maxPicturePixels, 1))
{
}

void ReducedPictureCache::Keep(const QString& path, const FileStamp& stamp, const QImage& picture, ImageFormat format)
{
    if (!stamp.valid() || picture.isNull() || format == ImageFormat::Ico)
        return;
    // The work on the pixels is done outside the lock, on the loading thread.
    QImage kept = picture;
    if (kept.format() != QImage::Format_RGB32 && kept.format() != QImage::Format_ARGB32)
        kept = kept.convertToFormat(kept.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (qint64(kept.width()) * kept.height() > maxPicturePixels_)
        kept = AreaScaledDown(kept, FittedSize(kept.size(), maxPicturePixels_));
    if (kept.devicePixelRatio() != 1)
        kept.setDevicePixelRatio(1);
    const qint64 size = kept.sizeInBytes();
    // Null here means a conversion or scaling failed. A picture above the whole limit is refused
    // before it can push out every other entry.
    if (kept.isNull() || size > limitBytes_)
        return;

    const std::lock_guard lock(mutex_);
    // An older entry for the path goes first, or its bytes would be counted twice and its node
    // left without a map entry.
    if (const auto found = byPath_.find(path); found != byPath_.end())
        EraseLocked(found->second);
    while (!order_.empty() && bytes_ + size > limitBytes_)
        EraseLocked(std::prev(order_.end()));
    order_.push_front({path, stamp, std::move(kept), format});
    byPath_[path] = order_.begin();
    bytes_ += size;
}

std::optional<ReducedPictureCache::Found> ReducedPictureCache::Find(const QString& path, QSize needed)
{
    const FileStamp now = StampOfFile(path);  // outside the lock: it asks the disk
    const std::lock_guard lock(mutex_);
    const auto found = byPath_.find(path);
    if (found == byPath_.end())
        return std::nullopt;
    const Order::iterator entry = found->second;
    if (!now.valid() || entry->stamp != now) {
        EraseLocked(entry);  // that version of the file is gone for good
        return std::nullopt;
    }
    // Too small for this request, but still current, so the entry stays for smaller ones.
    if (entry->picture.width() < needed.width() || entry->picture.height() < needed.height())
        return std::nullopt;
    // Splicing moves the node without invalidating iterators, so the map needs no update.
    order_.splice(order_.begin(), order_, entry);
    return Found{entry->picture, entry->format};
}

void ReducedPictureCache::Clear()
{
    const std::lock_guard lock(mutex_);
    order_.clear();
    byPath_.clear();
    bytes_ = 0;
}

qint64 ReducedPictureCache::bytes() const
{
    const std::lock_guard lock(mutex_);
    return bytes_;
}

int ReducedPictureCache::count() const
{
    const std::lock_guard lock(mutex_);
    return int(order_.size());
}

// The caller must hold the mutex. The list node goes last because its picture and path are still
// read here.
void ReducedPictureCache::EraseLocked(Order::iterator entry)
{
    bytes_ -= entry->picture.sizeInBytes();
    byPath_.erase(entry->path);
    order_.erase(entry);
}

ReducedPictureCache& SharedReducedPictures()
{
    static ReducedPictureCache cache;
    return cache;
}
