/*
 * Computes the preview's sizes with plain arithmetic, without touching any window.
 */
#include "preview/preview_fit.h"

#include <algorithm>

QSize PreviewAreaSize(QSize windowInner)
{
    return {windowInner.width() - 10, windowInner.height() - 40};
}

QSize PreviewViewSize(QSize windowInner)
{
    const QSize area = PreviewAreaSize(windowInner);
    return {area.width() - 20, area.height() - 20};
}

namespace {

// The smallest n >= 1 with side / n <= room: side / n <= room exactly when n > side / (room + 1).
qint64 FactorForSide(qint64 side, qint64 room)
{
    room = std::max<qint64>(room, 1);
    // For a side of 1000 and room for 290: 1000 / 291 + 1 = 4, and 1000 / 4 = 250 fits while 1000
    // / 3 = 333 would not.
    return side / (room + 1) + 1;
}

}  // namespace

int PreviewScaleFactor(QSize strip, QSize view)
{
    // Both sides share the larger factor, which keeps the proportions.
    const qint64 n = std::max({qint64(1), FactorForSide(strip.width(), view.width()),
                               FactorForSide(strip.height(), view.height())});
    return int(n);
}

QSize ScaledPreviewSize(QSize strip, int factor)
{
    factor = std::max(factor, 1);
    return {std::max(strip.width() / factor, 1), std::max(strip.height() / factor, 1)};
}
