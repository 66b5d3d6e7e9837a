/*
 * Paints a strip at any zoom from whole pictures of it, and lays sharper tiles over them where
 * those are too coarse. A zoom, a scroll, a paint or the last pending tile's arrival leads to
 * requestTiles, which stops unwanted tiles and queues missing ones on the pool; each result comes
 * back through a future watcher to tileDrawn, which stores it and repaints its place. The tile
 * maps are touched in the view's thread alone, and the tasks share just the plan, the kept
 * pictures and a stop flag. A tile counts as running while its flag is in pending_, so taking it
 * out is enough to have its result ignored.
 */
#include "preview/preview_view.h"

#include "jobs/job_pool.h"
#include "pipeline/strip_plan.h"
#include "pipeline/strip_region.h"
#include "preview/preview_fit.h"
#include "ui/checkerboard.h"

#include <QFutureWatcher>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPromise>
#include <QScrollArea>
#include <QScrollBar>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSame = 1e-6;  // scales this close are one scale

// A picture shown smaller is painted from a copy scaled down once to the view's size, with every
// one of its pixels counted: below this many device pixels per picture pixel always, since
// sampling it as it is painted would skip most of its pixels; above it while the copy stays small.
constexpr double kReduceBelow = 0.5;
constexpr qint64 kSmallCopy = qint64(16) << 20;  // pixels

// Tiles are looked up by exact comparison, which doubles from slightly different sums would fail;
// in millionths, 0.3333333 and 0.33333331 both become 333333.
qint64 ScaleKey(double scale)
{
    return std::llround(scale * 1e6);
}

double Distance(const QRect& a, const QPoint& to)
{
    const QPoint d = a.center() - to;
    return std::hypot(double(d.x()), double(d.y()));
}

}  // namespace

PreviewView::PreviewView(QScrollArea* area)
    : QWidget(nullptr), area_(area)
{
    // Qt does not clear the background of an opaque widget, so paintEvent has to cover the whole
    // exposed rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::OpenHandCursor);
    resize(1, 1);
    // A pan asks for what it brings into sight at once, before the paint that shows it.
    connect(area_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { requestTiles(); });
    connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { requestTiles(); });
}

PreviewView::~PreviewView()
{
    // Nothing waits for the running tasks: they own what they use and see their flag raised.
    stopTiles();
}

void PreviewView::setFullSize(QSize fullSize)
{
    fullSize_ = fullSize;
    drawn_.clear();
    reduced_ = QImage();
    reducedFrom_ = 0;
    stopTiles();
    tiles_.clear();
    tileBytes_ = 0;
    // The zoom is kept and applied to the new size, after the old strip's pictures and tiles are
    // gone.
    setZoom(zoom_);
}

void PreviewView::setPlan(std::shared_ptr<const StripPlan> plan)
{
    // The old plan's tiles are stopped before the plan changes, as their keys could equal those of
    // the new plan's tiles and their results would be taken for them.
    stopTiles();
    tiles_.clear();
    tileBytes_ = 0;
    plan_ = std::move(plan);
    // Kept pictures belong to one plan, so a new plan starts with an empty set; tasks still
    // running hold on to the old one.
    kept_ = plan_ ? std::make_shared<RegionPictures>() : nullptr;
    transparent_ = plan_ && TransparentBackground(plan_->settings);
    update();
}

void PreviewView::addPicture(const QImage& picture, double scale)
{
    if (picture.isNull())
        return;
    auto same = std::find_if(drawn_.begin(), drawn_.end(),
                             [&](const Drawn& d) { return std::abs(d.scale - scale) < kSame; });
    if (same != drawn_.end())
        same->picture = picture;
    else
        drawn_.push_back({scale, picture});
    // pictureFor and the finest picture's getters rely on this order, coarsest first.
    std::sort(drawn_.begin(), drawn_.end(), [](const Drawn& a, const Drawn& b) { return a.scale < b.scale; });
    update();
}

void PreviewView::setZoom(double zoom)
{
    zoom_ = zoom;
    // At least one pixel each way, since paintPicture divides by the view's width and height.
    const int width = std::max(1, int(std::lround(fullSize_.width() * zoom)));
    const int height = std::max(1, int(std::lround(fullSize_.height() * zoom)));
    resize(width, height);
    update();
    requestTiles();
}

QImage PreviewView::finestPicture() const
{
    return drawn_.empty() ? QImage() : drawn_.back().picture;
}

double PreviewView::finestScale() const
{
    return drawn_.empty() ? 0 : drawn_.back().scale;
}

double PreviewView::tileScale() const
{
    if (!plan_ || fullSize_.isEmpty())
        return 0;
    // Past 100 % the full strip's pixels are enlarged as they are painted.
    const double needed = std::min(1.0, zoom_ * devicePixelRatioF());
    if (!drawn_.empty() && drawn_.back().scale >= needed * (1 - kSame))
        return 0;
    return needed;
}

QRect PreviewView::shownAt(double scale) const
{
    // A scrolled view has a negative position: at x = -300 in a viewport 800 wide, the visible
    // part starts at 300. With zoom 2 and tiles at scale 1 this becomes 150, 400 wide, in strip
    // pixels. The plan must be set, which a tileScale above 0 ensures.
    const QRect visible = QRect(-pos(), area_->viewport()->size()).intersected(rect());
    if (visible.isEmpty())
        return {};
    const double factor = scale / zoom_;
    const QRect onStrip = QRectF(visible.x() * factor, visible.y() * factor, visible.width() * factor,
                                 visible.height() * factor).toAlignedRect();
    return onStrip.intersected(QRect(QPoint(0, 0), StripSizeAtScale(*plan_, scale)));
}

QRect PreviewView::tileRect(const TileKey& key, double scale) const
{
    // Tiles at the right and bottom edges are cut to the strip: in one 600 pixels wide, column 2
    // covers 512 to 599 and column 3 is empty.
    return QRect(key.column * kPreviewTileSide, key.row * kPreviewTileSide, kPreviewTileSide, kPreviewTileSide)
        .intersected(QRect(QPoint(0, 0), StripSizeAtScale(*plan_, scale)));
}

bool PreviewView::tilesPending() const
{
    if (!pending_.empty())
        return true;
    const double scale = tileScale();
    if (scale <= 0)
        return false;
    const QRect shown = shownAt(scale);
    if (shown.isEmpty())
        return false;
    const QRect wanted = shown.adjusted(-kPreviewTileSide, -kPreviewTileSide, kPreviewTileSide, kPreviewTileSide);
    // The margin is not cut to the strip here as it is in requestTiles, so negative starts are
    // raised to 0 and tiles past the far edges are skipped as empty.
    for (int row = std::max(wanted.top(), 0) / kPreviewTileSide; row <= wanted.bottom() / kPreviewTileSide; ++row)
        for (int column = std::max(wanted.left(), 0) / kPreviewTileSide; column <= wanted.right() / kPreviewTileSide; ++column)
            if (!tileRect({ScaleKey(scale), column, row}, scale).isEmpty() && !tiles_.count({ScaleKey(scale), column, row}))
                return true;
    return false;
}

QSize PreviewView::largestHeld() const
{
    QSize largest;
    const auto consider = [&](const QImage& image) {
        // Areas are compared in 64 bits, as the product of two image sides can exceed an int.
        if (qint64(image.width()) * image.height() > qint64(largest.width()) * largest.height())
            largest = image.size();
    };
    for (const Drawn& drawn : drawn_)
        consider(drawn.picture);
    consider(reduced_);
    for (const auto& [key, tile] : tiles_)
        consider(tile);
    return largest;
}

// Can be called as often as needed: tiles held or already pending are not asked for again. Tiles
// are worked out from the present zoom and scroll position, so no caller has to say what changed.
void PreviewView::requestTiles()
{
    const double scale = tileScale();
    if (scale <= 0) {
        stopTiles();
        return;
    }
    const QRect shown = shownAt(scale);
    // With nothing in sight, the tiles already running are left alone.
    if (shown.isEmpty())
        return;
    const QRect wanted = shown.adjusted(-kPreviewTileSide, -kPreviewTileSide, kPreviewTileSide, kPreviewTileSide)
                             .intersected(QRect(QPoint(0, 0), StripSizeAtScale(*plan_, scale)));
    const qint64 scaleKey = ScaleKey(scale);
    // Tiles of another zoom, or scrolled out of the margin, are stopped.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->first.scale != scaleKey || !tileRect(it->first, scale).intersects(wanted)) {
            // The flag tells the task to stop; erasing the entry makes tileDrawn drop a result
            // that still arrives.
            it->second->store(true);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<TileKey> missing;
    for (int row = wanted.top() / kPreviewTileSide; row <= wanted.bottom() / kPreviewTileSide; ++row) {
        for (int column = wanted.left() / kPreviewTileSide; column <= wanted.right() / kPreviewTileSide; ++column) {
            const TileKey key{scaleKey, column, row};
            if (!tiles_.count(key) && !pending_.count(key))
                missing.push_back(key);
        }
    }
    // Those in sight first, from the middle out; then the margin.
    const QPoint middle = shown.center();
    // The order counts because the pool starts waiting tasks of equal priority in the order they
    // were queued.
    std::sort(missing.begin(), missing.end(), [&](const TileKey& a, const TileKey& b) {
        const QRect ra = tileRect(a, scale);
        const QRect rb = tileRect(b, scale);
        const bool seenA = ra.intersects(shown);
        const bool seenB = rb.intersects(shown);
        if (seenA != seenB)
            return seenA;
        return Distance(ra, middle) < Distance(rb, middle);
    });
    for (const TileKey& key : missing)
        startTile(key, scale);
}

void PreviewView::startTile(const TileKey& key, double scale)
{
    // Each request gets a flag of its own, which also identifies it: a tile stopped and asked for
    // again has the same key but another flag.
    auto stop = std::make_shared<std::atomic_bool>(false);
    pending_[key] = stop;
    const QRect area = tileRect(key, scale);
    // Tiles in sight get priority 1, so they overtake margin tiles from earlier requests that
    // still wait in the pool.
    const bool inSight = area.intersects(shownAt(scale));
    auto promise = std::make_shared<QPromise<RegionResult>>();
    QFuture<RegionResult> future = promise->future();
    promise->start();
    auto* watcher = new QFutureWatcher<RegionResult>(this);
    // Connected before setFuture, so that a quick finish is not missed. With the view as context
    // the slot runs in its thread, and it is dropped if the view is gone.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, key, stop] {
        const QFuture<RegionResult> done = watcher->future();
        // A task stopped before it began leaves no result to fetch, so an empty RegionResult takes
        // its place.
        tileDrawn(key, stop, done.resultCount() > 0 ? done.result() : RegionResult());
        watcher->deleteLater();
    });
    watcher->setFuture(future);
    // The plan and the kept pictures go with the task: it may end after the window closed.
    PreviewTilePool().start(
        [promise, plan = plan_, kept = kept_, scale, area, stop] {
            // A tile stopped while it waited in the queue costs no drawing; one stopped later is
            // told through the flag passed along.
            if (!stop->load())
                promise->addResult(DrawStripRegion(*plan, scale, area, kept.get(), stop.get()));
            // Called on both paths, so that the watcher's slot runs and the watcher is deleted.
            promise->finish();
        },
        inSight ? 1 : 0);
}

void PreviewView::tileDrawn(const TileKey& key, const StopFlagPtr& stop, const RegionResult& result)
{
    const auto it = pending_.find(key);
    if (it == pending_.end() || it->second != stop)
        return;  // stopped meanwhile
    pending_.erase(it);
    const double scale = tileScale();
    // The zoom may have changed since the request. When no tiles are needed the scale is 0, which
    // matches no tile's key, and the division by it below is not reached.
    if (result.ok() && key.scale == ScaleKey(scale)) {
        // A key is requested just while it is not held, so this adds a new tile and its bytes are
        // not counted twice.
        tileBytes_ += result.image.sizeInBytes();
        tiles_[key] = result.image;
        const QRect area = tileRect(key, scale);
        const double factor = zoom_ / scale;
        update(QRectF(area.x() * factor, area.y() * factor, area.width() * factor, area.height() * factor).toAlignedRect());
        const QRect shown = shownAt(scale);
        dropFarTiles(scale, shown.adjusted(-kPreviewTileSide, -kPreviewTileSide, kPreviewTileSide, kPreviewTileSide));
        emit tileShown();
    }
    if (pending_.empty()) {
        // Asks once more before reporting, so tilesShown goes out when nothing wanted is left to
        // start, not merely when one batch has ended.
        requestTiles();
        if (pending_.empty())
            emit tilesShown();
    }
}

void PreviewView::dropFarTiles(double scale, const QRect& wanted)
{
    // Four bytes a pixel, twice over. A 1920 x 1080 view with its margin is 2432 x 1592 and needs
    // 30,973,952 bytes, so the fixed 32 MiB holds; a 3840 x 2160 view raises the limit to
    // 93,028,352.
    const qint64 limit = std::max(kPreviewTileBytes, 2 * qint64(wanted.width()) * wanted.height() * 4);
    const qint64 scaleKey = ScaleKey(scale);
    const QPoint middle = wanted.center();
    while (tileBytes_ > limit) {
        // Another zoom's tiles go first, then this zoom's furthest from what the view shows.
        auto victim = tiles_.end();
        double furthest = -1;
        for (auto it = tiles_.begin(); it != tiles_.end(); ++it) {
            if (it->first.scale != scaleKey) {
                victim = it;
                break;
            }
            const QRect area = tileRect(it->first, scale);
            // Tiles in sight or in the margin stay even above the limit; dropping them would make
            // requestTiles draw them again at once.
            if (area.intersects(wanted))
                continue;
            const double distance = Distance(area, middle);
            if (distance > furthest) {
                furthest = distance;
                victim = it;
            }
        }
        // Nothing but wanted tiles is left, so the loop ends here with the limit still passed.
        if (victim == tiles_.end())
            return;
        tileBytes_ -= victim->second.sizeInBytes();
        tiles_.erase(victim);
    }
}

void PreviewView::stopTiles()
{
    for (auto& [key, stop] : pending_)
        stop->store(true);
    pending_.clear();
}

const PreviewView::Drawn* PreviewView::pictureFor(double devicePixels) const
{
    // Takes the coarsest picture that is fine enough, which has the fewest pixels to scale down.
    // With pictures at 0.2 and 0.5, a need of 0.3 gives the second; a need of 0.8 gives it too,
    // enlarged.
    for (const Drawn& drawn : drawn_) {
        if (drawn.scale >= devicePixels * (1 - kSame))
            return &drawn;
    }
    return drawn_.empty() ? nullptr : &drawn_.back();
}

void PreviewView::paintPicture(QPainter& painter, const QRect& exposed, const Drawn& drawn, double devicePixels)
{
    const double ratio = devicePixelRatioF();
    const double perPicturePixel = devicePixels / drawn.scale;
    const qint64 copyPixels = qint64(width() * ratio) * qint64(height() * ratio);
    // A picture at 0.5 shown at 0.2 gives 0.4 and goes through the copy whatever its size; shown
    // at 0.4 it gives 0.8 and does so while the copy stays within kSmallCopy. At 1 or more it is
    // painted directly.
    if (perPicturePixel < kReduceBelow || (perPicturePixel < 1 - kSame && copyPixels <= kSmallCopy)) {
        // The copy is remade when the picture or the zoom differs. The tolerance is relative,
        // because a long strip's scale can itself be tiny.
        if (reducedFrom_ != drawn.picture.cacheKey() || std::abs(reducedFor_ - devicePixels) > kSame * devicePixels) {
            const QSize size(std::max(1, int(std::lround(width() * ratio))), std::max(1, int(std::lround(height() * ratio))));
            reduced_ = drawn.picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            reduced_.setDevicePixelRatio(ratio);
            reducedFor_ = devicePixels;
            reducedFrom_ = drawn.picture.cacheKey();
        }
        // Drawn over the whole view, but the paint event's clipping limits the work to what is
        // exposed.
        painter.drawImage(QRectF(rect()), reduced_);
        return;
    }
    // Picture pixels per pixel of the view: the part of the picture under the exposed rectangle.
    const double across = double(drawn.picture.width()) / width();
    // Each direction has its own ratio, as the view's sides were rounded to whole pixels
    // separately.
    const double down = double(drawn.picture.height()) / height();
    const QRectF source(exposed.x() * across, exposed.y() * down, exposed.width() * across, exposed.height() * down);
    // Up to twice enlarged the picture is smoothed; closer, its pixels are shown as squares.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, perPicturePixel < 2);
    painter.drawImage(QRectF(exposed), drawn.picture, source);
}

void PreviewView::paintTiles(QPainter& painter, const QRect& exposed, double scale)
{
    const double factor = zoom_ / scale;  // view pixels per pixel of the strip at the tiles' scale
    painter.setRenderHint(QPainter::SmoothPixmapTransform, factor < 2);
    // Rounded outwards, so a tile of which just a fraction of a pixel is exposed is painted as
    // well.
    const QRect onStrip = QRectF(exposed.x() / factor, exposed.y() / factor, exposed.width() / factor,
                                 exposed.height() / factor).toAlignedRect()
                              .intersected(QRect(QPoint(0, 0), StripSizeAtScale(*plan_, scale)));
    if (onStrip.isEmpty())
        return;
    const qint64 scaleKey = ScaleKey(scale);
    for (int row = onStrip.top() / kPreviewTileSide; row <= onStrip.bottom() / kPreviewTileSide; ++row) {
        for (int column = onStrip.left() / kPreviewTileSide; column <= onStrip.right() / kPreviewTileSide; ++column) {
            const auto tile = tiles_.find({scaleKey, column, row});
            if (tile == tiles_.end())
                continue;  // the picture first shown stands in for it until it is drawn
            const QRect area = tileRect(tile->first, scale);
            const QRectF place(area.x() * factor, area.y() * factor, area.width() * factor, area.height() * factor);
            if (transparent_)
                painter.fillRect(place, CheckerboardBrush());  // not the picture first shown under a tile of its own
            painter.drawImage(place, tile->second);
        }
    }
}

void PreviewView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    // Pictures are chosen by device pixels, not view pixels: at zoom 0.4 on a screen with ratio 2,
    // a strip pixel covers 0.8 device pixels.
    const double devicePixels = zoom_ * devicePixelRatioF();  // device pixels per pixel of the full strip
    const Drawn* drawn = pictureFor(devicePixels);
    if (!drawn || fullSize_.isEmpty()) {
        painter.fillRect(exposed, palette().window());
        return;
    }
    if (transparent_)
        painter.fillRect(exposed, CheckerboardBrush());
    // The whole picture goes first and the tiles over it, so places without a tile yet still show
    // the strip.
    paintPicture(painter, exposed, *drawn, devicePixels);
    if (const double scale = tileScale(); scale > 0) {
        paintTiles(painter, exposed, scale);
        // Catches what no zoom or scroll reports, such as a larger viewport or a new plan. It does
        // not repaint endlessly, since the request itself calls no update; an arriving tile does.
        requestTiles();
    }
}

void PreviewView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    panning_ = true;
    // Global coordinates, because the view moves under the pointer while it is dragged and
    // positions within it would shift along.
    panStart_ = event->globalPosition().toPoint();
    scrollStart_ = QPoint(area_->horizontalScrollBar()->value(), area_->verticalScrollBar()->value());
    setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void PreviewView::mouseMoveEvent(QMouseEvent* event)
{
    if (!panning_ || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint moved = event->globalPosition().toPoint() - panStart_;
    // Measured from the press, not from the last move, so movement past a scroll bar's end does
    // not add up to an offset. Dragging 30 pixels right lowers the value by 30, and the change of
    // value asks for the tiles it uncovers.
    area_->horizontalScrollBar()->setValue(scrollStart_.x() - moved.x());
    area_->verticalScrollBar()->setValue(scrollStart_.y() - moved.y());
    event->accept();
}

void PreviewView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && panning_) {
        panning_ = false;
        setCursor(Qt::OpenHandCursor);
    }
    event->accept();
}
