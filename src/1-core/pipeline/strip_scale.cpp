/*
 * Converts sizes and rectangles of a full strip to a drawing scale. Positions are computed in
 * double, rounded to 64-bit integers and narrowed to int last, and the transform is built from the
 * rounded rectangle so that overlays follow its pixels.
 */
#include "pipeline/strip_scale.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Clamped first, since llround's result is unspecified for values its type can't hold.
qint64 Rounded(double value)
{
    return std::llround(std::clamp(value, -double(qint64(1) << 40), double(qint64(1) << 40)));
}

int ClampedToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, -(qint64(1) << 30), qint64(1) << 30));
}

}  // namespace

QSize ScaledStripSize(qint64 width, qint64 height, double scale)
{
    return QSize(ClampedToInt(std::max<qint64>(Rounded(double(width) * scale), 1)),
                 ClampedToInt(std::max<qint64>(Rounded(double(height) * scale), 1)));
}

QRect ScaledStripRect(QPoint at, QSize size, double scale)
{
    const qint64 left = Rounded(double(at.x()) * scale);
    const qint64 top = Rounded(double(at.y()) * scale);
    // The edge is rounded, not the width: at 0.5, x 10 and width 5 give 5 to 8, and a neighbour at
    // 15 also starts at 8.
    const qint64 right = std::max(Rounded((double(at.x()) + size.width()) * scale), left + 1);
    const qint64 bottom = std::max(Rounded((double(at.y()) + size.height()) * scale), top + 1);
    return QRect(ClampedToInt(left), ClampedToInt(top), int(right - left), int(bottom - top));
}

QTransform PictureScaleTransform(QPoint at, QSize size, const QRect& scaled)
{
    // Taken from the rounded rectangle, so 5 pixels drawn as 3 give 0.6 even at scale 0.5.
    const double sx = size.width() > 0 ? double(scaled.width()) / size.width() : 1;
    const double sy = size.height() > 0 ? double(scaled.height()) / size.height() : 1;
    // x' = scaled.left + (x - at.x) * sx
    return QTransform(sx, 0, 0, sy, scaled.left() - at.x() * sx, scaled.top() - at.y() * sy);
}
