#pragma once
// The pictures a zone load decoded at a reduced size, kept so that a preview drawn small can take
// its pixels from memory instead of decoding the file again. Only the drawing at a reduced scale
// asks it; the full strip, Copy Image and Save always read the files.
#include "imageio/image_format.h"
#include "imageio/picture_file.h"
#include "imageio/pipeline_limits.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>

// A bounded cache, shared by threads: zone loads keep pictures on worker threads while the preview
// draws from others. The least recently used pictures go first once the kept bytes would pass the
// limit. A picture of more than `maxPicturePixels` is area-averaged down to fit before it is kept,
// so with the default limits 25 zones' pictures always fit (see pipeline_limits.h). Icons are not
// kept: they are drawn blended by their alpha, and are small to read anyway.
class ReducedPictureCache {
public:
    explicit ReducedPictureCache(qint64 limitBytes = kReducedPictureCacheBytes,
                                 qint64 maxPicturePixels = kReducedPicturePixels);

    // Keeps `picture` (upright, as decoded; any 32-bit format) for the version `stamp` of `path`,
    // the stamp taken before the file was read, replacing what was kept for the path before.
    void Keep(const QString& path, const FileStamp& stamp, const QImage& picture, ImageFormat format);

    struct Found {
        QImage picture;  // Format_RGB32 or ARGB32 (straight alpha, which the strip ignores)
        ImageFormat format = ImageFormat::Unknown;
    };
    // The picture kept for `path`, when the file on disk is still the version it was made from and
    // the picture has at least `needed` pixels each way; otherwise nothing.
    std::optional<Found> Find(const QString& path, QSize needed);

    void Clear();
    qint64 bytes() const;
    int count() const;
    qint64 limitBytes() const { return limitBytes_; }

private:
    struct Entry {
        QString path;
        FileStamp stamp;
        QImage picture;
        ImageFormat format;
    };
    using Order = std::list<Entry>;  // most recently used first

    void EraseLocked(Order::iterator entry);

    const qint64 limitBytes_;
    const qint64 maxPicturePixels_;
    mutable std::mutex mutex_;
    Order order_;
    std::unordered_map<QString, Order::iterator> byPath_;
    qint64 bytes_ = 0;
};

// The one cache the program's zone loads fill and its preview draws from.
ReducedPictureCache& SharedReducedPictures();
