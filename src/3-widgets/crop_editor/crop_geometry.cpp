/*
 * Computes crop rectangles in picture pixels and converts between them and the view. The crop
 * functions first bring their input inside the picture, work with edges or sizes as doubles, and
 * mostly finish in RoundedRect, which returns to whole pixels and clamps once more. An empty
 * picture gives an empty crop. Nothing is kept between calls, so each result depends on the
 * arguments alone.
 */
#include "crop_editor/crop_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Width over height. Callers handle the free aspect first, since 0:0 has no ratio.
double Ratio(CropAspect aspect)
{
    return double(aspect.width) / double(aspect.height);
}

// Rounds the two edges, not the edge and the size, so an edge that should stay does. With the
// right edge fixed at 100 and a width of 33.5, left 66.5 becomes 67 and the width 33; rounding the
// width by itself to 34 would push the right edge to 101.
QRect RoundedRect(double left, double top, double width, double height, QSize picture)
{
    const int l = int(std::lround(left));
    const int t = int(std::lround(top));
    return ClampedCrop(QRect(l, t, std::max(1, int(std::lround(left + width)) - l),
                             std::max(1, int(std::lround(top + height)) - t)),
                       picture);
}

// A corner answers yes to one horizontal and one vertical test, which is how DraggedCrop tells
// corners from sides.
bool MovesLeft(CropHandle h)
{
    return h == CropHandle::Left || h == CropHandle::TopLeft || h == CropHandle::BottomLeft;
}
bool MovesRight(CropHandle h)
{
    return h == CropHandle::Right || h == CropHandle::TopRight || h == CropHandle::BottomRight;
}
bool MovesTop(CropHandle h)
{
    return h == CropHandle::Top || h == CropHandle::TopLeft || h == CropHandle::TopRight;
}
bool MovesBottom(CropHandle h)
{
    return h == CropHandle::Bottom || h == CropHandle::BottomLeft || h == CropHandle::BottomRight;
}

// One side dragged with the shape kept: `length` along the dragged axis (at most `room`), the
// other side following about `middle`, within `across` (the picture's extent that way).
struct SideSpan {
    double length;
    double otherStart;
    double otherLength;
};
// `ratio` is the other side per unit of `length`. With 0.75, a length of 400 asks for 300 across;
// if the picture has only 240, the other side becomes 240 and the length drops to 320.
SideSpan KeptShapeSide(double length, double room, double ratio, double middle, double across)
{
    // A side dragged past the opposite one gives a negative length, which becomes 1.
    length = std::clamp(length, 1.0, std::max(1.0, room));
    double other = length * ratio;
    if (other > across) {
        other = across;
        length = other / ratio;
    }
    // Near the picture's edge the other side slides off `middle` instead of shrinking. The upper
    // limit cannot be negative, as `other` was cut to `across` above.
    const double start = std::clamp(middle - other / 2, 0.0, across - other);
    return {length, start, other};
}

}  // namespace

QRectF FittedPictureRect(QSize picture, const QRectF& room)
{
    if (picture.isEmpty() || room.isEmpty())
        return {};
    // The smaller scale lets both sides fit, and may enlarge a small picture. 4000x3000 in a room
    // of 800x400 takes 400/3000 and is shown about 533x400, centred.
    const double scale = std::min(room.width() / picture.width(), room.height() / picture.height());
    const QSizeF size(picture.width() * scale, picture.height() * scale);
    return QRectF(room.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

QPointF ViewPoint(QPointF inPicture, const QRectF& shown, QSize picture)
{
    if (picture.isEmpty())
        return shown.topLeft();
    return shown.topLeft() + QPointF(inPicture.x() * shown.width() / picture.width(),
                                     inPicture.y() * shown.height() / picture.height());
}

// The inverse of ViewPoint. Points outside the shown picture are not clamped and come out negative
// or beyond its size.
QPointF PicturePoint(QPointF inView, const QRectF& shown, QSize picture)
{
    if (shown.isEmpty())
        return {};
    const QPointF offset = inView - shown.topLeft();
    return QPointF(offset.x() * picture.width() / shown.width(), offset.y() * picture.height() / shown.height());
}

QPointF PictureDelta(QPointF viewDelta, const QRectF& shown, QSize picture)
{
    // PicturePoint takes the top left off again, so only the scaling remains: 10 view pixels are
    // 20 in a picture shown at half size.
    return PicturePoint(shown.topLeft() + viewDelta, shown, picture);
}

QRectF ViewRect(const QRect& crop, const QRectF& shown, QSize picture)
{
    // The far corner is x + width, not QRect's bottomRight(), which lies one pixel short: a crop
    // at 10, 20 wide, ends at 30, not 29.
    return QRectF(ViewPoint(crop.topLeft(), shown, picture),
                  ViewPoint(QPointF(crop.x() + crop.width(), crop.y() + crop.height()), shown, picture));
}

CropHandle HandleAt(const QRectF& c, QPointF p, qreal grab)
{
    const bool nearLeft = std::abs(p.x() - c.left()) <= grab;
    const bool nearRight = std::abs(p.x() - c.right()) <= grab;
    const bool nearTop = std::abs(p.y() - c.top()) <= grab;
    const bool nearBottom = std::abs(p.y() - c.bottom()) <= grab;
    const bool acrossX = p.x() >= c.left() - grab && p.x() <= c.right() + grab;
    const bool acrossY = p.y() >= c.top() - grab && p.y() <= c.bottom() + grab;
    if (!acrossX || !acrossY)
        return CropHandle::None;
    // On a crop narrower than two grabs, the nearer edge wins.
    const bool left = nearLeft && (!nearRight || p.x() - c.left() < c.right() - p.x());
    // On a tie the right edge wins: with edges at 0 and 10, a grab of 8 and the point at 5, `left`
    // is false. The bottom wins over the top likewise.
    const bool right = nearRight && !left;
    const bool top = nearTop && (!nearBottom || p.y() - c.top() < c.bottom() - p.y());
    const bool bottom = nearBottom && !top;
    // Corners come before sides, since near a corner both side flags hold and a side tested first
    // would hide it.
    if (top && left)
        return CropHandle::TopLeft;
    if (top && right)
        return CropHandle::TopRight;
    if (bottom && left)
        return CropHandle::BottomLeft;
    if (bottom && right)
        return CropHandle::BottomRight;
    if (left)
        return CropHandle::Left;
    if (right)
        return CropHandle::Right;
    if (top)
        return CropHandle::Top;
    if (bottom)
        return CropHandle::Bottom;
    return c.contains(p) ? CropHandle::Inside : CropHandle::None;
}

QRect ClampedCrop(const QRect& crop, QSize picture)
{
    if (picture.isEmpty())
        return {};
    // Size before position, so the limits below are never negative. A crop that fits is moved, not
    // cut: 300 wide at x 900 in a picture of 1000 goes to 700. An empty crop grows to one pixel.
    const int width = std::clamp(crop.width(), 1, picture.width());
    const int height = std::clamp(crop.height(), 1, picture.height());
    const int x = std::clamp(crop.x(), 0, picture.width() - width);
    const int y = std::clamp(crop.y(), 0, picture.height() - height);
    return QRect(x, y, width, height);
}

QRect DraggedCrop(const QRect& start, CropHandle handle, QPointF delta, QSize picture, CropAspect aspect)
{
    if (picture.isEmpty())
        return {};
    const QRect from = ClampedCrop(start, picture);
    const double W = picture.width();
    const double H = picture.height();
    double l = from.x();
    double t = from.y();
    // The edges are borders between pixels, so r and b lie just past the last pixel and may equal
    // W and H.
    double r = l + from.width();
    double b = t + from.height();
    if (handle == CropHandle::None)
        return from;
    if (handle == CropHandle::Inside) {
        // The position is clamped and the size left alone, so a crop pushed against the border
        // stops there without shrinking.
        const double x = std::clamp(l + delta.x(), 0.0, W - from.width());
        const double y = std::clamp(t + delta.y(), 0.0, H - from.height());
        return RoundedRect(x, y, from.width(), from.height(), picture);
    }
    const bool ml = MovesLeft(handle), mr = MovesRight(handle), mt = MovesTop(handle), mb = MovesBottom(handle);
    if (aspect.isFree()) {
        // Each edge stops one pixel short of its opposite, so they never cross: with edges 100 and
        // 200, dragging the left one by 150 stops it at 199.
        if (ml)
            l = std::clamp(l + delta.x(), 0.0, r - 1);
        if (mr)
            r = std::clamp(r + delta.x(), l + 1, W);
        if (mt)
            t = std::clamp(t + delta.y(), 0.0, b - 1);
        if (mb)
            b = std::clamp(b + delta.y(), t + 1, H);
        return RoundedRect(l, t, r - l, b - t, picture);
    }
    const double q = Ratio(aspect);
    const bool horizontal = ml || mr;
    const bool vertical = mt || mb;
    if (horizontal && vertical) {
        // The opposite corner stays; the side dragged further for the shape decides the size.
        const double ax = ml ? r : l;
        const double ay = mt ? b : t;
        // At least 1, as a corner dragged past the fixed one would give a negative size, and `fit`
        // divides by both.
        double w = std::max(1.0, ml ? ax - (l + delta.x()) : (r + delta.x()) - ax);
        double h = std::max(1.0, mt ? ay - (t + delta.y()) : (b + delta.y()) - ay);
        if (w / q >= h)
            h = w / q;
        else
            w = h * q;
        const double roomW = ml ? ax : W - ax;
        const double roomH = mt ? ay : H - ay;
        // One factor for both sides keeps the shape, and the 1.0 prevents growing. At 2:1 from
        // corner (0, 0), a drag to 300x110 becomes 300x150; in a picture 120 high, `fit` is 0.8
        // and the result 240x120.
        const double fit = std::min({1.0, roomW / w, roomH / h});
        w *= fit;
        h *= fit;
        return RoundedRect(ml ? ax - w : ax, mt ? ay - h : ay, w, h, picture);
    }
    if (horizontal) {
        const double length = ml ? r - (l + delta.x()) : (r + delta.x()) - l;
        // The length here is a width, so the height follows by 1/q, about the crop's vertical
        // middle; the top and bottom handles below pass q itself.
        const SideSpan s = KeptShapeSide(length, ml ? r : W - l, 1.0 / q, (t + b) / 2, H);
        return RoundedRect(ml ? r - s.length : l, s.otherStart, s.length, s.otherLength, picture);
    }
    const double length = mt ? b - (t + delta.y()) : (b + delta.y()) - t;
    const SideSpan s = KeptShapeSide(length, mt ? b : H - t, q, (l + r) / 2, W);
    return RoundedRect(s.otherStart, mt ? b - s.length : t, s.otherLength, s.length, picture);
}

QRect DrawnCrop(QPointF from, QPointF to, QSize picture, CropAspect aspect)
{
    if (picture.isEmpty())
        return {};
    const double W = picture.width();
    const double H = picture.height();
    const QPointF a(std::clamp(from.x(), 0.0, W), std::clamp(from.y(), 0.0, H));
    const QPointF b(std::clamp(to.x(), 0.0, W), std::clamp(to.y(), 0.0, H));
    // The point `a` stays a corner of the crop; drawing left or up makes it the right or bottom
    // one. At 1:1, from (100, 100) to (40, 80) the longer 60 decides, giving 60x60 at (40, 40).
    const bool left = b.x() < a.x();
    const bool up = b.y() < a.y();
    double w = std::abs(b.x() - a.x());
    double h = std::abs(b.y() - a.y());
    if (!aspect.isFree()) {
        const double q = Ratio(aspect);
        if (w / q >= h)
            h = w / q;
        else
            w = h * q;
        const double roomW = left ? a.x() : W - a.x();
        const double roomH = up ? a.y() : H - a.y();
        // Without any movement both sides are 0 and must not be divided by; RoundedRect then makes
        // the crop one pixel.
        const double fit = w > 0 && h > 0 ? std::min({1.0, roomW / w, roomH / h}) : 1.0;
        w *= fit;
        h *= fit;
    }
    return RoundedRect(left ? a.x() - w : a.x(), up ? a.y() - h : a.y(), w, h, picture);
}

QRect CropWithAspect(const QRect& crop, QSize picture, CropAspect aspect)
{
    const QRect from = ClampedCrop(crop, picture);
    if (aspect.isFree() || from.isEmpty())
        return from;
    const double q = Ratio(aspect);
    double w = from.width();
    double h = from.height();
    // Only the side too long for the shape is shortened, about the crop's middle, so changing
    // shapes in turn keeps shrinking it: 400x400 becomes 400x200 at 2:1, then 100x200 at 1:2.
    if (w / h > q)
        w = h * q;
    else
        h = w / q;
    const QPointF middle(from.x() + from.width() / 2.0, from.y() + from.height() / 2.0);
    return RoundedRect(middle.x() - w / 2, middle.y() - h / 2, w, h, picture);
}

QRect TypedCrop(const QRect& crop, CropField field, int value, QSize picture, CropAspect aspect)
{
    QRect c = ClampedCrop(crop, picture);
    if (c.isEmpty())
        return c;
    const int W = picture.width();
    const int H = picture.height();
    switch (field) {
    // A typed position moves the crop without resizing it: 900 for a crop 300 wide in a picture of
    // 1000 gives 700.
    case CropField::X: c.moveLeft(std::clamp(value, 0, W - c.width())); return c;
    case CropField::Y: c.moveTop(std::clamp(value, 0, H - c.height())); return c;
    case CropField::Width: {
        // The top left corner stays, so only the room to its right counts; the clamped crop leaves
        // at least one pixel there.
        const int width = std::clamp(value, 1, W - c.x());
        if (aspect.isFree())
            return QRect(c.x(), c.y(), width, c.height());
        const double q = Ratio(aspect);
        double w = width;
        double h = w / q;
        // When the height that follows has no room below, it decides instead: at 1:1 with y 200 in
        // a picture 500 high, a typed width of 400 ends as 300x300.
        if (h > H - c.y()) {
            h = H - c.y();
            w = h * q;
        }
        return RoundedRect(c.x(), c.y(), w, h, picture);
    }
    case CropField::Height: {
        const int height = std::clamp(value, 1, H - c.y());
        if (aspect.isFree())
            return QRect(c.x(), c.y(), c.width(), height);
        const double q = Ratio(aspect);
        double h = height;
        double w = h * q;
        // The same with the sides exchanged: the room to the right limits the width, and the typed
        // height gives way.
        if (w > W - c.x()) {
            w = W - c.x();
            h = w / q;
        }
        return RoundedRect(c.x(), c.y(), w, h, picture);
    }
    }
    return c;
}
