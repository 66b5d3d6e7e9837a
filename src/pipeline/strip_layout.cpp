#include "pipeline/strip_layout.h"

#include "pipeline/render_strip.h"

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 kInt64Max = std::numeric_limits<qint64>::max();
constexpr qint64 kInt64Min = std::numeric_limits<qint64>::min();
constexpr qint64 kPositionLimit = qint64(1) << 30;

// Sizes are ints and a strip holds far fewer than 2^31 pictures, so the sums cannot reach the
// 64-bit limits in practice; saturating keeps even an absurd call well defined.
qint64 SaturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? kInt64Max : kInt64Min;
    return sum;
}

int ClampPosition(qint64 v)
{
    return int(std::clamp(v, -kPositionLimit, kPositionLimit));
}

}  // namespace

StripLayout ComputeStripLayout(const std::vector<QSize>& sizes, Orientation orientation, int margin)
{
    const bool across = orientation == Orientation::Landscape;
    const qint64 m = margin;

    StripLayout layout;
    layout.positions.reserve(sizes.size());
    layout.sizes = sizes;
    qint64 cursor = m;  // x across, y down
    qint64 thickest = 0;  // the tallest picture across, the widest down
    for (const QSize& size : sizes) {
        const qint64 along = across ? size.width() : size.height();
        const qint64 thickness = across ? size.height() : size.width();
        const int lead = ClampPosition(cursor);  // x across, y down
        const int side = ClampPosition(m);       // the other coordinate: one margin in
        layout.positions.push_back(across ? QPoint(lead, side) : QPoint(side, lead));
        cursor = SaturatingAdd(cursor, SaturatingAdd(along, m));
        thickest = std::max(thickest, thickness);
    }
    const qint64 length = cursor;
    const qint64 breadth = thickest + 2 * m;
    layout.width = across ? length : breadth;
    layout.height = across ? breadth : length;
    return layout;
}

QString StripCanvasSizeProblem(qint64 width, qint64 height)
{
    const QString size = QStringLiteral("%1 x %2").arg(width).arg(height);
    if (width <= 0 || height <= 0)
        return QStringLiteral("the strip would be %1 pixels, and a picture needs at least one pixel each way").arg(size);
    if (width > kMaxStripSide || height > kMaxStripSide)
        return QStringLiteral("the strip would be %1 pixels, and no side may be over %2").arg(size).arg(kMaxStripSide);
    if (width * height > kMaxCanvasBytes / 4)
        return QStringLiteral("the strip would be %1 pixels, more than the 4 GiB the program allows for it").arg(size);
    return {};
}
