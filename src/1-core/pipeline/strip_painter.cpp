#include "pipeline/strip_painter.h"

#include "pipeline/stitch_pictures.h"
#include "pipeline/strip_looks.h"
#include "pipeline/strip_scale.h"

#include "imageio/decode.h"
#include "imageio/edited_rows.h"
#include "imageio/reduced_picture_cache.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Sets the pixels of strip row y from column x0 to x1 (inclusive) that lie on the target, which
// holds the strip's rows from `top` down.
void DrawRow(QImage& target, int top, qint64 y, qint64 x0, qint64 x1, QRgb colour)
{
    y -= top;
    if (y < 0 || y >= target.height())
        return;
    x0 = std::max<qint64>(x0, 0);
    x1 = std::min<qint64>(x1, target.width() - 1);
    auto* row = reinterpret_cast<QRgb*>(target.scanLine(int(y)));
    for (qint64 x = x0; x <= x1; ++x)
        row[x] = colour;
}

void DrawColumn(QImage& target, int top, qint64 x, qint64 y0, qint64 y1, QRgb colour)
{
    if (x < 0 || x >= target.width())
        return;
    y0 = std::max<qint64>(y0 - top, 0);
    y1 = std::min<qint64>(y1 - top, target.height() - 1);
    for (qint64 y = y0; y <= y1; ++y)
        reinterpret_cast<QRgb*>(target.scanLine(int(y)))[x] = colour;
}

// A 1-pixel outlined rectangle drawn pixel by pixel, because QPainter's pen geometry does not put
// the lines on these exact rows and columns: rows y and y+h-1 from column x to x+w-1, columns x
// and x+w-1 from row y+1 to y+h-2. A rectangle without width or height draws nothing.
void DrawOutline(QImage& target, int top, qint64 x, qint64 y, qint64 w, qint64 h, QRgb colour)
{
    if (w <= 0 || h <= 0)
        return;
    DrawRow(target, top, y, x, x + w - 1, colour);
    DrawRow(target, top, y + h - 1, x, x + w - 1, colour);
    DrawColumn(target, top, x, y + 1, y + h - 2, colour);
    DrawColumn(target, top, x + w - 1, y + 1, y + h - 2, colour);
}

QRect FrameArea(QPoint at, QSize size)
{
    return QRect(at.x() - 2, at.y() - 2, size.width() + 2, size.height() + 2);
}

// Where a caption's text can put pixels: its cell (at `offset` from the picture, which the layout
// puts above the frame's outer top line), widened by the glyphs' own bounding box and two pixels
// of anti-aliasing all round.
QRect CaptionArea(QPoint at, QPoint offset, const QString& caption, const QFont& font)
{
    const QFontMetrics metrics(font);
    const int left = at.x() + offset.x();
    const int top = at.y() + offset.y();
    const QRect cell(left, top, metrics.horizontalAdvance(caption), metrics.height());
    const QRect glyphs = metrics.boundingRect(caption).translated(left, top + metrics.ascent());
    return cell.united(glyphs).adjusted(-2, -2, 2, 2);
}

// Whether a caption whose text starts at (`left`, `top`) can touch a strip of size `strip`. Text that
// cannot is skipped: the painter's raster engine works in limited fixed-point coordinates, and
// positions far off the strip only cost time there.
bool CaptionCanTouchStrip(QSize strip, qint64 left, qint64 top, const QString& caption, const QFont& font)
{
    const QFontMetrics metrics(font);
    return left < strip.width() && top < strip.height() && top + metrics.height() > 0 &&
           left + metrics.horizontalAdvance(caption) > 0;
}

// The caption onto a target holding the strip's rows from `top` down, its columns from `bandLeft`.
// For a strip drawn small (`toScaled`, the picture's own scale), the full strip's text is laid out
// exactly as there and drawn through the scale, antialiased.
void DrawCaption(QImage& target, int top, int bandLeft, QSize strip, const QTransform* toScaled, QPoint at,
                 QPoint offset, const QString& caption, const QFont& font, QRgb colour)
{
    const qint64 left = qint64(at.x()) + offset.x();
    const qint64 textTop = qint64(at.y()) + offset.y();
    if (!CaptionCanTouchStrip(strip, left, textTop, caption, font))
        return;
    // In a band, only where the glyphs can reach: a glyph cut by the band's edge gets its other
    // part in the next band, drawn at the same place relative to the strip.
    const QRect area = CaptionArea(at, offset, caption, font);
    const QRect reach = toScaled ? toScaled->mapRect(QRectF(area)).toAlignedRect() : area;
    if (!reach.intersects(QRect(bandLeft, top, target.width(), target.height())))
        return;
    QPainter painter(&target);
    QRect box(int(left), int(textTop), strip.width(), strip.height());
    if (toScaled) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setTransform(*toScaled * QTransform::fromTranslate(-bandLeft, -top));
    } else {
        box.translate(-bandLeft, -top);
    }
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(colour));
    painter.setBackgroundMode(Qt::TransparentMode);
    // TextDontClip: the caption runs on past the picture's width, cut only at the strip's edge.
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, caption);
}

// The frame of a strip drawn small: DrawPictureFrame's two outlines, laid out in the full strip's
// coordinates and mapped through `toScaled` (the picture's own scale) onto a target holding the
// small strip's rows from `top` down, its columns from `left`. Each small pixel takes the lines'
// colours by the share of it each covers, the rest keeping what it shows, as scaling the full strip
// down gives it: the lines are summed per pixel first, since the two outlines lie side by side in
// one small pixel and blending one over the other would count the black line under the white.
void DrawScaledPictureFrame(QImage& target, int top, int left, const QTransform& toScaled, QPoint at, QSize size)
{
    struct Cover {
        double black = 0;
        double white = 0;
    };
    std::map<std::pair<int, int>, Cover> covered;  // by (row, column) on the target
    // The shares are worked out in the small strip's own coordinates, whatever part of it the target
    // holds, so that every band or region gives a pixel the same share to the last bit.
    const QRectF onTarget(left, top, target.width(), target.height());
    const auto cover = [&](const QRectF& fullLine, bool white) {
        QRectF area = toScaled.mapRect(fullLine).intersected(onTarget);
        if (area.isEmpty())
            return;
        const auto share = [](double from, double to, int pixel) {
            return std::max(0.0, std::min(to, pixel + 1.0) - std::max(from, double(pixel)));
        };
        for (int y = int(std::floor(area.top())); y < int(std::ceil(area.bottom())); ++y) {
            const double down = share(area.top(), area.bottom(), y);
            for (int x = int(std::floor(area.left())); x < int(std::ceil(area.right())); ++x) {
                Cover& c = covered[{y - top, x - left}];
                (white ? c.white : c.black) += down * share(area.left(), area.right(), x);
            }
        }
    };
    // DrawOutline's rows and columns, which never overlap.
    const auto outline = [&](qreal x, qreal y, qreal w, qreal h, bool white) {
        if (w <= 0 || h <= 0)
            return;
        cover(QRectF(x, y, w, 1), white);
        if (h > 1)
            cover(QRectF(x, y + h - 1, w, 1), white);
        if (h > 2) {
            cover(QRectF(x, y + 1, 1, h - 2), white);
            if (w > 1)
                cover(QRectF(x + w - 1, y + 1, 1, h - 2), white);
        }
    };
    const qreal x = at.x();
    const qreal y = at.y();
    const qreal w = size.width();
    const qreal h = size.height();
    outline(x - 2, y - 2, w + 2, h + 2, false);
    outline(x - 1, y - 1, w - 1, h - 1, true);
    for (const auto& [pixel, c] : covered) {
        QRgb& p = reinterpret_cast<QRgb*>(target.scanLine(pixel.first))[pixel.second];
        const double lines = std::min(c.black + c.white, 1.0);
        const double keep = 1 - lines;
        const double white = (c.black + c.white > 0 ? c.white / (c.black + c.white) : 0) * lines * 255;
        const auto mix = [&](int channel) { return int(std::lround(channel * keep + white)); };
        // Over a transparent background the lines' share is opaque.
        p = qRgba(mix(qRed(p)), mix(qGreen(p)), mix(qBlue(p)), int(std::lround(qAlpha(p) * keep + lines * 255)));
    }
}

// The width of the strip as laid out: the canvas's, or the strip's placed on it.
qint64 LaidOutWidth(const StripLayout& layout)
{
    return layout.placement ? layout.placement->strip.width() : layout.width;
}

// The header's text cell: centred on the strip's width, as wide as its text.
QRect HeaderCell(const StripLayout& layout, const QString& header, const QFont& font)
{
    if (layout.headerHeight <= 0)
        return {};
    const int advance = QFontMetrics(font).horizontalAdvance(header);
    const qint64 left = (LaidOutWidth(layout) - advance) / 2;
    return QRect(int(std::clamp<qint64>(left, -(qint64(1) << 30), qint64(1) << 30)), layout.headerTop, advance,
                 layout.headerHeight);
}

// Where the header's glyphs can put pixels, as CaptionArea.
QRect HeaderArea(const QRect& cell, const QString& header, const QFont& font)
{
    const QFontMetrics metrics(font);
    const QRect glyphs = metrics.boundingRect(header).translated(cell.left(), cell.top() + metrics.ascent());
    return cell.united(glyphs).adjusted(-2, -2, 2, 2);
}

Failure ChangedPictureError()
{
    return Failure::Of(FailureKind::PictureChanged);
}

// A picture of a strip drawn small: from the pictures the zone loads kept, when the file is still
// the one they were made from and the kept picture has the pixels its small place needs; from the
// file otherwise. Stitched pictures are drawn from their files' kept rows, as always.
OpenedPictureRows OpenReducedRows(const StripPicture& picture, QSize drawnSize, const QRect& shown)
{
    // The part shown is a crop like any other: the kept picture is edited to it.
    const PictureEdits edits = WithShownPart(picture.edits, shown);
    if (!picture.stitched && edits.isEmpty()) {
        if (const std::optional<ReducedPictureCache::Found> kept = SharedReducedPictures().Find(picture.file, drawnSize))
            return RowsOpened(ImagePictureRows(kept->picture, kept->format, drawnSize));
    } else if (!picture.stitched) {
        // The kept picture is of the whole file, upright: edited here, it must keep enough pixels
        // in its crop.
        const ImageSizeResult upright = ReadImageSizeFile(picture.file);
        const std::optional<ReducedPictureCache::Found> kept =
            upright.ok() && !CropProblem(upright->size, edits)
                ? SharedReducedPictures().Find(picture.file, ReducedSizeNeeded(drawnSize, upright->size, edits))
                : std::nullopt;
        const QImage edited = kept ? EditReducedImage(kept->picture, upright->size, edits) : QImage();
        if (!edited.isNull())
            return RowsOpened(ImagePictureRows(edited, kept->format, drawnSize));
    }
    return OpenStripPictureRows(picture, drawnSize, shown);
}

// A rectangle of the strip as laid out where it lies on the canvas it is placed on.
QRect OnCanvas(const StripLayout& layout, const QRect& area)
{
    if (!layout.placement || area.isEmpty())
        return area;
    const CanvasPlacement& placement = *layout.placement;
    return ScaledStripRect(area.topLeft(), area.size(), placement.scale).translated(placement.offset);
}

}  // namespace

void DrawPictureFrame(QImage& target, int targetTop, QPoint at, QSize size)
{
    const qint64 x = at.x();
    const qint64 y = at.y();
    const qint64 w = size.width();
    const qint64 h = size.height();
    DrawOutline(target, targetTop, x - 2, y - 2, w + 2, h + 2, qRgb(0, 0, 0));
    DrawOutline(target, targetTop, x - 1, y - 1, w - 1, h - 1, qRgb(255, 255, 255));
}

std::vector<QRect> StripOccupiedAreas(const StripPlan& plan)
{
    const StripLayout& layout = plan.layout;
    const QFont captionFont = StripCaptionFont(plan.rendering);
    std::vector<QRect> areas;
    for (size_t k = 0; k < plan.drawn.size() && k < layout.positions.size(); ++k) {
        const QPoint at = layout.positions[k];
        const QSize size = layout.sizes[k];
        QRect area(at, size);
        if (layout.frames)
            area |= FrameArea(at, size);
        const QString& caption = plan.pictures[size_t(plan.drawn[k])].caption;
        if (layout.captions && !caption.isEmpty())
            area |= CaptionArea(at, layout.captionOffset, caption, captionFont);
        areas.push_back(OnCanvas(layout, area));
    }
    if (layout.headerHeight > 0) {
        const QFont headerFont = StripHeaderFont(plan.rendering);
        areas.push_back(OnCanvas(layout, HeaderArea(HeaderCell(layout, plan.settings.header, headerFont),
                                                    plan.settings.header, headerFont)));
    }
    return areas;
}

struct StripPainter::Picture {
    int index = 0;  // into the pictures
    QPoint at;
    QSize size;        // from the layout; in order on a canvas, the size the file has now
    // Drawn at a scale: `at` and `size` are the scaled place, these the full strip's, which the
    // frame and the caption are laid out by and drawn through toScaled.
    QPoint fullAt;
    QSize fullSize;
    QTransform toScaled;
    QRect fullDecoration;  // the decoration area in the full strip
    // The layout's size when it is not the file's own (Same size, a fitted strip): the rows come
    // resized to it, so a file that changed since the plan still fills its planned place.
    QSize resizeTo;
    QRect shown;  // the part of the picture drawn (see StripLayout::shown); null: all of it
    QRect decoration;  // where its frame and caption can draw; empty without them
    std::unique_ptr<PictureRows> rows;
    bool opened = false;
    bool sizeChanged = false;  // on a canvas drawn at once: found changed, left undrawn
    bool reported = false;     // its error is in failures_
    std::optional<Failure> error;

    QRect area() const { return QRect(at, size); }
    bool failed() const { return error.has_value(); }
};

StripPainter::StripPainter(const StripPlan& plan, Target target, double previewScale)
    : pictures_(plan.pictures), settings_(plan.settings), captionFont_(StripCaptionFont(plan.rendering)),
      captionOffset_(plan.layout.captionOffset), targetKind_(target),
      stripSize_(int(plan.layout.width), int(plan.layout.height)),
      scaled_(previewScale != 1 || plan.layout.placement.has_value())
{
    // A strip placed on a canvas is drawn as a preview is, at its placement's scale, moved to its
    // place; a preview of it scales both.
    double scale = previewScale;
    QPoint offset;
    if (const std::optional<CanvasPlacement>& placement = plan.layout.placement) {
        stripSize_ = placement->strip;
        scale = placement->scale * previewScale;
        offset = QPoint(int(std::lround(placement->offset.x() * previewScale)),
                        int(std::lround(placement->offset.y() * previewScale)));
    }
    if (scaled_) {
        const qint64 width = stripSize_.width();
        const qint64 height = stripSize_.height();
        const QSize small = ScaledStripSize(width, height, scale);
        // Qt's product applies its left factor first: scaled, then moved.
        stripScale_ = QTransform::fromScale(width > 0 ? double(small.width()) / double(width) : 1,
                                            height > 0 ? double(small.height()) / double(height) : 1)
                      * QTransform::fromTranslate(offset.x(), offset.y());
    }
    const StripSettings& settings = plan.settings;
    withCaptions_ = plan.layout.captions;
    withFrames_ = plan.layout.frames;
    if (plan.layout.headerHeight > 0) {
        headerFont_ = StripHeaderFont(plan.rendering);
        header_ = HeaderCell(plan.layout, settings.header, headerFont_);
    }
    drawn_.resize(plan.drawn.size());
    for (size_t k = 0; k < drawn_.size(); ++k) {
        Picture& p = drawn_[k];
        p.index = plan.drawn[k];
        p.fullAt = p.at = plan.layout.positions[k];
        p.fullSize = p.size = plan.layout.sizes[k];
        p.fullDecoration = p.decoration = decorationArea(p.index, p.at, p.size);
        if (k < plan.fileSizes.size() && ShownPart(plan.layout, k, plan.fileSizes[k]) != QRect(QPoint(0, 0), plan.fileSizes[k]))
            p.shown = ShownPart(plan.layout, k, plan.fileSizes[k]);
        if (scaled_) {
            const QRect place = ScaledStripRect(p.fullAt, p.fullSize, scale).translated(offset);
            p.at = place.topLeft();
            p.size = place.size();
            p.toScaled = PictureScaleTransform(p.fullAt, p.fullSize, place);
            // Always resized to the planned place, so a file changed since the plan still fills it.
            p.resizeTo = p.size;
            p.decoration = p.fullDecoration.isEmpty()
                               ? QRect()
                               : p.toScaled.mapRect(QRectF(p.fullDecoration)).toAlignedRect().adjusted(-1, -1, 1, 1);
        } else if (k < plan.fileSizes.size() && (plan.fileSizes[k] != p.size || !p.shown.isNull())) {
            p.resizeTo = p.size;
        }
    }
    // Drawing the pictures first, all at once, and the frames and captions after gives the pixels of
    // drawing each picture with its frame and caption in turn, as long as nothing drawn earlier in
    // that order lies under a later picture. Drawn at a scale, the full strip decides: its small
    // places never overlap where the full ones do not, and a frame's fraction of a pixel over a
    // neighbour changes nothing to see.
    bool apart = true;
    for (size_t j = 0; j < drawn_.size() && apart; ++j) {
        const QRect area(drawn_[j].fullAt, drawn_[j].fullSize);
        for (size_t i = 0; i < j && apart; ++i) {
            apart = !QRect(drawn_[i].fullAt, drawn_[i].fullSize).intersects(area)
                    && !drawn_[i].fullDecoration.intersects(area);
        }
    }
    if (target == Target::Region)
        mode_ = Mode::AllInOrderHere;  // regions are drawn many at once already, each on a thread of its own
    else if (apart)
        mode_ = Mode::PicturesAtOnce;
    else if (target != Target::Canvas && !withCaptions_ && !withFrames_)
        mode_ = Mode::PicturesInOrderOnWorker;  // overlapping pictures, as negative margins make them
    else
        mode_ = Mode::AllInOrderHere;
    if (mode_ != Mode::AllInOrderHere && !drawn_.empty()) {
        // In a band of a landscape strip all its pictures are under way at once, in portrait mostly
        // one or two; a canvas has them all.
        const bool allAtOnce = target == Target::Canvas || settings.orientation == Orientation::Landscape;
        const int limit = mode_ == Mode::PicturesInOrderOnWorker ? 1 : allAtOnce ? int(drawn_.size()) : 2;
        // Saving in bands, the calling thread encodes a band and then joins the workers on the next
        // one, so it counts as one of them: a thread more than the cores would take the encoder's
        // core from it half of the time.
        const int threads = WorkerThreads::CountFor(limit);
        workers_ = std::make_unique<WorkerThreads>(target != Target::Canvas ? std::max(threads - 1, 1) : threads);
    }
}

StripPainter::~StripPainter()
{
    workers_.reset();  // waits for any task still running before the pictures go
}

QRect StripPainter::decorationArea(int index, QPoint at, QSize size) const
{
    QRect area;
    if (withFrames_)
        area = FrameArea(at, size);
    const QString& caption = pictures_[size_t(index)].caption;
    if (withCaptions_ && !caption.isEmpty())
        area |= CaptionArea(at, captionOffset_, caption, captionFont_);
    return area;
}

QRect StripPainter::shape(const Picture& picture) const
{
    const QRect full = withFrames_ ? FrameArea(picture.fullAt, picture.fullSize) : QRect(picture.fullAt, picture.fullSize);
    if (!scaled_)
        return withFrames_ ? FrameArea(picture.at, picture.size) : picture.area();
    return picture.toScaled.mapRect(QRectF(full)).toAlignedRect();
}

double StripPainter::lookScale(const Picture& picture) const
{
    return scaled_ && picture.fullSize.width() > 0 ? double(picture.size.width()) / picture.fullSize.width() : 1;
}

// The background, the shadows over it, and what lies under the pictures' corners: all of it a
// function of the strip's pixels alone, the same in any band.
void StripPainter::prepareBand()
{
    const QRgb background = settings_.background;
    if (TransparentBackground(settings_))
        target_->fill(Qt::transparent);
    else
        target_->fill(QColor::fromRgb(qRed(background), qGreen(background), qBlue(background)));
    const QPoint origin(left_, top_);
    if (settings_.shadow) {
        std::vector<QRect> covered;
        for (const Picture& p : drawn_)
            covered.push_back(shape(p));
        for (const Picture& p : drawn_)
            DrawShadow(*target_, origin, shape(p), ShadowFor(p.fullSize, lookScale(p)), covered);
    }
    corners_.assign(drawn_.size(), {});
    if (settings_.cornerRadius > 0) {
        for (int k : bandPictures_) {
            const Picture& p = drawn_[size_t(k)];
            corners_[size_t(k)] = CornerPixels(*target_, origin, shape(p), settings_.cornerRadius * lookScale(p));
        }
    }
}

void StripPainter::roundCorners()
{
    if (settings_.cornerRadius <= 0)
        return;
    const QPoint origin(left_, top_);
    for (int k : bandPictures_) {
        const Picture& p = drawn_[size_t(k)];
        if (!p.failed())
            RoundCorners(*target_, origin, shape(p), settings_.cornerRadius * lookScale(p), corners_[size_t(k)]);
    }
}

QRect StripPainter::band() const
{
    return QRect(left_, top_, target_->width(), target_->height());
}

bool StripPainter::touchesBand(const Picture& picture) const
{
    return picture.area().intersects(band()) || picture.decoration.intersects(band());
}

bool StripPainter::hasRowsInBand(const Picture& picture) const
{
    return targetKind_ == Target::Canvas || picture.area().intersects(band());
}

// After the pictures: the header is drawn over anything a negative spacing put under it.
void StripPainter::drawHeader()
{
    if (header_.isEmpty())
        return;
    const QRect area = HeaderArea(header_, settings_.header, headerFont_);
    if (!(scaled_ ? stripScale_.mapRect(QRectF(area)).toAlignedRect() : area).intersects(band()))
        return;
    QPainter painter(target_);
    if (scaled_) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(stripScale_ * QTransform::fromTranslate(-left_, -top_));
    }
    painter.setFont(headerFont_);
    painter.setPen(QColor::fromRgb(CaptionColour(settings_)));
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(scaled_ ? header_ : header_.translated(-left_, -top_),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, settings_.header);
}

// On a worker thread, or on the calling one in order: touches only `picture` and its pixels of the
// target. Opens the picture when its first band comes; `acceptNewSize` lets a file that changed
// since the plan be drawn at its new size.
void StripPainter::drawPicture(Picture& picture, bool acceptNewSize)
{
    if (picture.failed() || picture.sizeChanged || StopRequested(stop_))
        return;
    if (!picture.opened) {
        picture.opened = true;
        const StripPicture& file = pictures_[size_t(picture.index)];
        const auto open = [&] {
            return scaled_ ? OpenReducedRows(file, picture.resizeTo, picture.shown)
                           : OpenStripPictureRows(file, picture.resizeTo, picture.shown);
        };
        OpenedPictureRows opened = source_ ? source_(int(&picture - drawn_.data()), picture.size, open) : open();
        if (!opened.ok()) {
            picture.error = opened.failure();
            return;
        }
        picture.rows = std::move(*opened);
        picture.rows->SetAlpha(TransparentBackground(settings_) ? RowAlpha::Keep : RowAlpha::Blend);
        if (picture.rows->size() != picture.size) {
            if (acceptNewSize) {
                picture.size = picture.rows->size();  // the frame follows the picture as drawn now
                picture.decoration = decorationArea(picture.index, picture.at, picture.size);
            } else if (targetKind_ == Target::Canvas) {
                picture.sizeChanged = true;  // drawn again in order, see FinishBand
                picture.rows.reset();
                return;
            } else {
                // Bands above it have its frame and caption already, placed by the planned size.
                picture.error = ChangedPictureError();
                picture.rows.reset();
                return;
            }
        }
        if (targetKind_ == Target::Region && !skipToRegion(picture)) {
            picture.error = picture.rows->error();
            picture.rows.reset();
            return;
        }
    }
    if (picture.rows && !drawRows(picture)) {
        picture.error = picture.rows->error();
        picture.rows.reset();
    }
}

// A region is drawn once: the picture decodes only the columns under it, and its rows above it are
// skipped (a JPEG's without their inverse transform) rather than read into nothing one by one.
bool StripPainter::skipToRegion(Picture& picture)
{
    const QRect onTarget = picture.area().intersected(band());
    if (onTarget.isEmpty())
        return true;
    picture.rows->KeepColumns(onTarget.left() - picture.at.x(), onTarget.width());
    return picture.rows->SkipRows(onTarget.top() - picture.at.y());
}

// The picture's rows that lie on the target. With a stop flag they are drawn kRowsBetweenStopChecks
// rows at a time, the flag looked at in between, through views of the target's pixels of their own (the
// target itself is shared by the workers).
bool StripPainter::drawRows(Picture& picture)
{
    const QPoint at = picture.at - QPoint(left_, 0);
    if (!stop_)
        return DrawPictureRowsOnto(*picture.rows, *target_, top_, at);
    const qint64 pictureTop = qint64(picture.at.y()) - top_;
    const int first = int(std::clamp<qint64>(pictureTop, 0, target_->height()));
    const int end = int(std::clamp<qint64>(pictureTop + picture.size.height(), 0, target_->height()));
    const qsizetype stride = target_->bytesPerLine();
    for (int y = first; y < end; y += kRowsBetweenStopChecks) {
        if (StopRequested(stop_))
            return true;  // unfinished, not failed: the caller drops what was drawn
        const int rows = std::min(kRowsBetweenStopChecks, end - y);
        QImage part(targetBits_ + qsizetype(y) * stride, target_->width(), rows, stride, target_->format());
        if (!DrawPictureRowsOnto(*picture.rows, part, top_ + y, at))
            return false;
    }
    return true;
}

void StripPainter::drawDecorations(const Picture& picture)
{
    if (picture.failed())
        return;
    const QString& caption = pictures_[size_t(picture.index)].caption;
    if (scaled_) {
        if (withCaptions_ && !caption.isEmpty())
            DrawCaption(*target_, top_, left_, stripSize_, &picture.toScaled, picture.fullAt, captionOffset_, caption,
                        captionFont_, CaptionColour(settings_));
        if (withFrames_)
            DrawScaledPictureFrame(*target_, top_, left_, picture.toScaled, picture.fullAt, picture.fullSize);
        return;
    }
    if (withCaptions_ && !caption.isEmpty())
        DrawCaption(*target_, top_, left_, stripSize_, nullptr, picture.at, captionOffset_, caption, captionFont_,
                    CaptionColour(settings_));
    if (withFrames_)
        DrawPictureFrame(*target_, top_, picture.at - QPoint(left_, 0), picture.size);
}

void StripPainter::StartBand(QImage& target, int top, int left)
{
    target_ = &target;
    top_ = top;
    left_ = left;
    targetBits_ = target.bits();
    bandPictures_.clear();
    // On a canvas every picture is opened, so one that cannot be read is reported wherever it lies.
    for (size_t k = 0; k < drawn_.size(); ++k) {
        if (targetKind_ == Target::Canvas || touchesBand(drawn_[k]))
            bandPictures_.push_back(int(k));
    }
    prepareBand();
    std::vector<WorkerThreads::Task> tasks;
    if (mode_ == Mode::PicturesAtOnce) {
        for (int k : bandPictures_) {
            Picture* picture = &drawn_[size_t(k)];
            if (hasRowsInBand(*picture))
                tasks.push_back([this, picture] { drawPicture(*picture, false); });
        }
    } else if (mode_ == Mode::PicturesInOrderOnWorker) {
        tasks.push_back([this] {
            for (int k : bandPictures_)
                drawPicture(drawn_[size_t(k)], false);
        });
    }
    if (!tasks.empty())
        workers_->Start(std::move(tasks));
}

void StripPainter::FinishBand(const std::function<void()>& pictureDrawn)
{
    if (mode_ == Mode::AllInOrderHere) {
        drawInOrder(pictureDrawn);
    } else if (workers_) {  // none without pictures
        workers_->Wait([&](int) {
            if (pictureDrawn)
                pictureDrawn();
        }, targetKind_ != Target::Canvas ? WorkerThreads::Waiting::RunsTasks : WorkerThreads::Waiting::Idle);
        const bool changed = std::any_of(drawn_.begin(), drawn_.end(), [](const Picture& p) { return p.sizeChanged; });
        if (changed) {
            // A file changed between the passes (on a canvas only): start again and draw everything
            // in order, which gives each picture its place whatever its new size.
            prepareBand();
            for (Picture& p : drawn_) {
                p.rows.reset();
                p.opened = p.sizeChanged = false;
                p.error.reset();
            }
            drawInOrder({});
        } else {
            for (int k : bandPictures_)
                drawDecorations(drawn_[size_t(k)]);
        }
    }
    roundCorners();
    drawHeader();
    const int bottom = top_ + target_->height();
    for (int k : bandPictures_) {
        Picture& p = drawn_[size_t(k)];
        if (p.failed() && !p.reported) {
            p.reported = true;
            failures_.push_back({p.index, pictures_[size_t(p.index)].file, *p.error});
        }
        if (qint64(p.at.y()) + p.size.height() <= bottom)
            p.rows.reset();  // its last row is drawn: the decoder and its buffers go
    }
    std::sort(failures_.begin(), failures_.end(),
              [](const SkippedPicture& a, const SkippedPicture& b) { return a.index < b.index; });
}

void StripPainter::drawInOrder(const std::function<void()>& pictureDrawn)
{
    for (int k : bandPictures_) {
        if (StopRequested(stop_))
            return;
        Picture& p = drawn_[size_t(k)];
        if (hasRowsInBand(p))
            drawPicture(p, targetKind_ == Target::Canvas);
        drawDecorations(p);
        if (pictureDrawn)
            pictureDrawn();
    }
}
