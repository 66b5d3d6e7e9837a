#pragma once
// One rectangle of a planned strip drawn at a scale, as a zoomed preview shows it: only the
// pictures under the rectangle are read, each at its size at that scale (a JPEG decoded reduced
// where the scale allows), their rows above the rectangle skipped and only their columns under it
// decoded, and frames, captions, the header, shadows and rounded corners drawn as the whole strip
// draws them. The pixels are those of the same rectangle of the whole strip drawn at that scale
// (RenderPlannedStrip): exactly for the pictures, margins, frames, shadows and corners; the
// antialiased glyphs of captions and the header may differ a little at their edges.
#include "imageio/picture_rows.h"
#include "pipeline/encoders.h"
#include "pipeline/strip_plan.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

// The pictures of one plan drawn at their sizes at a scale, kept so that the next rectangles over
// them (a pan, the tiles beside) draw from memory instead of decoding the files again. Shared by
// threads: regions are drawn several at once, and a picture two of them need is decoded once, the
// second waiting for the first. Pictures larger than a quarter of the limit are not kept (their
// rows are read from the file for each rectangle); the least recently used go first once the kept
// bytes would pass the limit.
class RegionPictures {
public:
    explicit RegionPictures(qint64 limitBytes = kRegionPictureCacheBytes);

    // The rows of the plan's drawn picture `drawnIndex` at `size`: from the picture kept, or opened
    // by `open` and, when small enough, read whole and kept first. A read stopped by `stop` keeps
    // nothing.
    OpenedPictureRows Rows(int drawnIndex, QSize size, const std::function<OpenedPictureRows()>& open,
                           const StopFlag* stop);

    qint64 bytes() const;
    int count() const;
    qint64 limitBytes() const { return limitBytes_; }

private:
    using Key = std::tuple<int, int, int>;  // drawn index, width, height
    struct Slot {
        std::mutex reading;  // held while the picture is read: a second reader waits for it
        bool ready = false;
        QImage picture;
        ImageFormat format = ImageFormat::Unknown;
    };
    using Order = std::list<std::pair<Key, std::shared_ptr<Slot>>>;  // most recently used first

    std::shared_ptr<Slot> slotFor(const Key& key);
    void kept(const Key& key, qint64 bytes);
    void forget(const Key& key);

    const qint64 limitBytes_;
    mutable std::mutex mutex_;
    Order order_;
    std::map<Key, Order::iterator> byKey_;
    std::map<Key, qint64> sizes_;  // the bytes of each picture read and kept
    qint64 bytes_ = 0;
};

struct RegionResult {
    QImage image;  // the rectangle: Format_RGB32, or Format_ARGB32 on a transparent background
    std::vector<SkippedPicture> failures;  // pictures that could not be drawn (their slot left as background)
    bool stopped = false;  // `stop` was set: no image

    bool ok() const { return !image.isNull(); }
};

// Draws `region` of the plan's strip drawn at `scale` (in the coordinates of that strip, whose size
// is ScaledStripSize; 1: the full strip), clipped to the strip, its pictures through `kept` when
// given. Decodes pictures: never on the window's thread (a debug build stops there).
RegionResult DrawStripRegion(const StripPlan& plan, double scale, const QRect& region, RegionPictures* kept = nullptr,
                             const StopFlag* stop = nullptr);

// The size of the plan's strip drawn at `scale`, as DrawStripRegion and RenderPlannedStrip draw it.
QSize StripSizeAtScale(const StripPlan& plan, double scale);
