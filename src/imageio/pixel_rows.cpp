/*
 * Draws one picture onto another at an offset that may lie partly or wholly outside the canvas.
 * The clipping is done once, then each visible row goes to a function that copies or blends it.
 * Rows are reinterpreted as QRgb unchecked, so both images must have 32-bit pixels.
 */
#include "imageio/pixel_rows.h"

#include <algorithm>

// The result is in the picture's coordinates: 100 wide at x = -30 on a canvas 50 wide gives left
// 30, right min(100, 80) = 80.
QRect VisiblePart(QSize picture, QPoint at, QSize canvas)
{
    // 64-bit so that a far-away `at` cannot overflow.
    const qint64 left = std::max<qint64>(0, -qint64(at.x()));
    const qint64 top = std::max<qint64>(0, -qint64(at.y()));
    const qint64 right = std::min<qint64>(picture.width(), qint64(canvas.width()) - at.x());
    const qint64 bottom = std::min<qint64>(picture.height(), qint64(canvas.height()) - at.y());
    if (left >= right || top >= bottom)
        return QRect();
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

void CopyOpaqueRow(QRgb* dst, const QRgb* src, int count)
{
    for (int x = 0; x < count; ++x)
        dst[x] = src[x] | 0xff000000u;
}

void BlendRow(QRgb* dst, const QRgb* src, int count)
{
    for (int x = 0; x < count; ++x) {
        const QRgb s = src[x];
        const QRgb c = dst[x];
        const unsigned a = qAlpha(s);
        // Expects straight alpha and rounds down: 200 over 100 at alpha 128 gives 38300 / 255 =
        // 150.
        const auto mix = [a](unsigned sv, unsigned cv) { return (sv * a + cv * (255 - a)) / 255; };
        dst[x] = qRgb(int(mix(qRed(s), qRed(c))), int(mix(qGreen(s), qGreen(c))), int(mix(qBlue(s), qBlue(c))));
    }
}

namespace {

void DrawRows(QImage& canvas, QPoint at, const QImage& picture, void (*drawRow)(QRgb*, const QRgb*, int))
{
    const QRect part = VisiblePart(picture.size(), at, canvas.size());
    // A null QRect has bottom -1, so nothing is drawn.
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(picture.constScanLine(y)) + part.left();
        auto* dst = reinterpret_cast<QRgb*>(canvas.scanLine(at.y() + y)) + at.x() + part.left();
        drawRow(dst, src, part.width());
    }
}

}  // namespace

void CopyOpaqueOnto(QImage& canvas, QPoint at, const QImage& picture)
{
    DrawRows(canvas, at, picture, CopyOpaqueRow);
}

void BlendOnto(QImage& canvas, QPoint at, const QImage& picture)
{
    DrawRows(canvas, at, picture, BlendRow);
}
