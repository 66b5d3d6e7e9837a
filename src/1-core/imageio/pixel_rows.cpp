#include "imageio/pixel_rows.h"

#include <algorithm>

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

namespace {

QRgb BlendPixel(QRgb s, QRgb c)
{
    const unsigned a = qAlpha(s);
    if (a == 255)
        return s;
    // Rounded to nearest: (v + 127) / 255 for v = sv * a + cv * (255 - a), exact for v < 65536.
    const auto mix = [a](unsigned sv, unsigned cv) { return (sv * a + cv * (255 - a) + 127) / 255; };
    return qRgb(int(mix(qRed(s), qRed(c))), int(mix(qGreen(s), qGreen(c))), int(mix(qBlue(s), qBlue(c))));
}

}  // namespace

void BlendRow(QRgb* dst, const QRgb* src, int count)
{
    for (int x = 0; x < count; ++x)
        dst[x] = BlendPixel(src[x], dst[x]);
}

namespace {

// Where the shown pixel (x, y) of an oriented picture lies in the stored one, as offsets in
// pixels: origin + x * stepX + y * stepY, with `stride` pixels from one stored row to the next.
struct SourceWalk {
    qsizetype origin;
    qsizetype stepX;
    qsizetype stepY;
};

SourceWalk WalkFor(PictureOrientation orientation, QSize stored, qsizetype stride)
{
    const qsizetype lastX = stored.width() - 1;
    const qsizetype lastRow = (stored.height() - 1) * stride;
    switch (orientation) {
    case PictureOrientation::Normal: break;
    case PictureOrientation::MirrorHorizontal: return {lastX, -1, stride};
    case PictureOrientation::Rotate180: return {lastRow + lastX, -1, -stride};
    case PictureOrientation::MirrorVertical: return {lastRow, 1, -stride};
    case PictureOrientation::Transpose: return {0, stride, 1};
    case PictureOrientation::Rotate90: return {lastRow, -stride, 1};
    case PictureOrientation::Transverse: return {lastRow + lastX, -stride, -1};
    case PictureOrientation::Rotate270: return {lastX, stride, -1};
    }
    return {0, 1, stride};
}

// Turned pictures are walked in tiles, so that reading the stored picture column by column stays
// within the cache (a 12-megapixel transpose takes a quarter of the time this way).
constexpr int kTile = 64;

template <typename Mix>
void DrawRows(QImage& canvas, QPoint at, const QImage& picture, PictureOrientation orientation, Mix mix)
{
    const QSize shown = OrientedSize(picture.size(), orientation);
    const QRect part = VisiblePart(shown, at, canvas.size());
    if (part.isEmpty())
        return;
    const auto* stored = reinterpret_cast<const QRgb*>(picture.constBits());
    const SourceWalk walk = WalkFor(orientation, picture.size(), picture.bytesPerLine() / 4);
    const int tileWidth = SwapsSides(orientation) ? kTile : part.width();
    for (int left = part.left(); left <= part.right(); left += tileWidth) {
        const int right = std::min(part.right(), left + tileWidth - 1);
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const QRgb* src = stored + (walk.origin + y * walk.stepY + left * walk.stepX);
            auto* dst = reinterpret_cast<QRgb*>(canvas.scanLine(at.y() + y)) + at.x() + left;
            if (walk.stepX == 1) {
                for (int x = 0; x <= right - left; ++x)
                    dst[x] = mix(src[x], dst[x]);
            } else {
                for (int x = 0; x <= right - left; ++x)
                    dst[x] = mix(src[x * walk.stepX], dst[x]);
            }
        }
    }
}

QRgb Opaque(QRgb s, QRgb)
{
    return s | 0xff000000u;
}

}  // namespace

void CopyOpaqueOnto(QImage& canvas, QPoint at, const QImage& picture)
{
    DrawRows(canvas, at, picture, PictureOrientation::Normal, Opaque);
}

void BlendOnto(QImage& canvas, QPoint at, const QImage& picture)
{
    DrawRows(canvas, at, picture, PictureOrientation::Normal, BlendPixel);
}

void CopyOrientedOnto(QImage& canvas, QPoint at, const QImage& picture, PictureOrientation orientation)
{
    DrawRows(canvas, at, picture, orientation, [](QRgb s, QRgb) { return s; });
}
