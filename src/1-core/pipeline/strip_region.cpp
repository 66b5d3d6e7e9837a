#include "pipeline/strip_region.h"

#include "imageio/window_thread_check.h"
#include "pipeline/strip_painter.h"
#include "pipeline/strip_scale.h"

#include <algorithm>

namespace {

// How many rows a picture being kept is read between two looks at the stop flag.
constexpr int kRowsBetweenStops = 64;

// The pixels drawn beyond a region's edges where text may cross them.
constexpr int kTextRoom = 8;

qint64 PictureBytes(QSize size)
{
    return qint64(size.width()) * size.height() * 4;
}

}  // namespace

RegionPictures::RegionPictures(qint64 limitBytes) : limitBytes_(limitBytes) {}

std::shared_ptr<RegionPictures::Slot> RegionPictures::slotFor(const Key& key)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (const auto found = byKey_.find(key); found != byKey_.end()) {
        order_.splice(order_.begin(), order_, found->second);
        return found->second->second;
    }
    order_.emplace_front(key, std::make_shared<Slot>());
    byKey_[key] = order_.begin();
    return order_.front().second;
}

void RegionPictures::kept(const Key& key, qint64 bytes)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!byKey_.count(key))
        return;
    sizes_[key] = bytes;
    bytes_ += bytes;
    // The least recently used pictures read whole go, never the one just kept.
    for (auto entry = std::prev(order_.end()); bytes_ > limitBytes_ && entry != order_.begin();) {
        const auto previous = std::prev(entry);
        if (const auto size = sizes_.find(entry->first); size != sizes_.end()) {
            bytes_ -= size->second;
            sizes_.erase(size);
            byKey_.erase(entry->first);
            order_.erase(entry);
        }
        entry = previous;
    }
}

void RegionPictures::forget(const Key& key)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = byKey_.find(key);
    if (found == byKey_.end() || sizes_.count(key))
        return;
    order_.erase(found->second);
    byKey_.erase(found);
}

OpenedPictureRows RegionPictures::Rows(int drawnIndex, QSize size, const std::function<OpenedPictureRows()>& open,
                                       const StopFlag* stop)
{
    if (PictureBytes(size) > limitBytes_ / 4)
        return open();
    const Key key{drawnIndex, size.width(), size.height()};
    const std::shared_ptr<Slot> slot = slotFor(key);
    const std::lock_guard<std::mutex> reading(slot->reading);
    if (!slot->ready) {
        OpenedPictureRows opened = open();
        if (!opened.ok()) {
            forget(key);
            return opened;
        }
        PictureRows& rows = **opened;
        // The rows exactly as the painter would draw them, alpha kept: drawn from the kept picture
        // they are blended over the strip's background the same way.
        rows.SetAlpha(RowAlpha::Keep);
        QImage picture(rows.size(), rows.hasAlpha() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (picture.isNull()) {
            forget(key);
            return Failure::Of(FailureKind::StripOutOfMemory).sized(size.width(), size.height());
        }
        for (int y = 0; y < picture.height(); ++y) {
            if (y % kRowsBetweenStops == 0 && StopRequested(stop)) {
                forget(key);
                return StoppedReason();
            }
            if (!rows.DrawNextRow(reinterpret_cast<QRgb*>(picture.scanLine(y)), 0, picture.width())) {
                forget(key);
                return *rows.error();
            }
        }
        slot->picture = std::move(picture);
        slot->format = rows.format();
        slot->ready = true;
        kept(key, PictureBytes(size));
    }
    return RowsOpened(ImagePictureRows(slot->picture, slot->format));
}

qint64 RegionPictures::bytes() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return bytes_;
}

int RegionPictures::count() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return int(sizes_.size());
}

QSize StripSizeAtScale(const StripPlan& plan, double scale)
{
    if (!(scale > 0 && scale < 1))
        return plan.size();
    return ScaledStripSize(plan.layout.width, plan.layout.height, scale);
}

RegionResult DrawStripRegion(const StripPlan& plan, double scale, const QRect& region, RegionPictures* kept,
                             const StopFlag* stop)
{
    CheckDecodingOffWindowThread();
    RegionResult result;
    if (!(scale > 0 && scale < 1))
        scale = 1;
    const QRect area = region.intersected(QRect(QPoint(0, 0), StripSizeAtScale(plan, scale)));
    if (area.isEmpty() || plan.failure)
        return result;
    // Text is drawn antialiased through the scale, and Qt draws a glyph cut by the target's edge a
    // little differently from the same glyph whole: with captions or a header the region is drawn
    // with a few pixels more all round, so no glyph is cut at its edge.
    const bool text = plan.layout.captions || plan.layout.headerHeight > 0;
    const QRect drawn = text ? area.adjusted(-kTextRoom, -kTextRoom, kTextRoom, kTextRoom)
                                   .intersected(QRect(QPoint(0, 0), StripSizeAtScale(plan, scale)))
                             : area;
    QImage target(drawn.size(), TransparentBackground(plan.settings) ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (target.isNull())
        return result;
    {
        StripPainter painter(plan, StripPainter::Target::Region, scale);
        painter.SetStop(stop);
        if (kept) {
            painter.SetPictureSource([kept, stop](int drawnIndex, QSize size, const std::function<OpenedPictureRows()>& open) {
                return kept->Rows(drawnIndex, size, open, stop);
            });
        }
        painter.StartBand(target, drawn.top(), drawn.left());
        painter.FinishBand();
        result.failures = painter.failures();
    }
    if (StopRequested(stop)) {
        result.stopped = true;
        result.failures.clear();
        return result;
    }
    result.image = drawn == area ? std::move(target) : target.copy(area.translated(-drawn.topLeft()));
    return result;
}
