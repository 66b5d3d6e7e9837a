/*
 * Flattens a thumbnail with alpha onto an opaque image, filling the backdrop first and then
 * blending the picture in row by row.
 */
#include "zones/zone_backdrop.h"

#include "imageio/pixel_rows.h"
#include "ui/checkerboard.h"

QImage ThumbnailOverBackground(const QImage& thumbnail, QRgb background)
{
    if (thumbnail.isNull() || !thumbnail.hasAlphaChannel())
        return thumbnail;
    // Straight alpha, as the strip's rows are blended: the thumbnail is kept premultiplied.
    const QImage picture = thumbnail.convertToFormat(QImage::Format_ARGB32);
    QImage shown(thumbnail.size(), QImage::Format_RGB32);
    // A failed allocation leaves a null image; the thumbnail then goes back unblended, its alpha
    // intact.
    if (shown.isNull())
        return thumbnail;
    shown.setDevicePixelRatio(thumbnail.devicePixelRatio());
    FillBackdrop(shown, background);
    for (int y = 0; y < shown.height(); ++y)
        BlendRow(reinterpret_cast<QRgb*>(shown.scanLine(y)), reinterpret_cast<const QRgb*>(picture.constScanLine(y)),
                 shown.width());
    return shown;
}
