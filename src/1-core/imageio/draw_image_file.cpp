// Draws a picture file onto the strip canvas through its row reader: JPEG, non-interlaced PNG,
// TGA, TIFF and uncompressed BMP rows as they are read, every other picture decoded first and then
// copied (ICO: blended).
#include "imageio/decode.h"

#include "imageio/picture_rows.h"

DrawnImage DrawImageFileOnto(QImage& canvas, QPoint at, const QString& path)
{
    const QImage::Format canvasFormat = canvas.format();
    if (canvasFormat != QImage::Format_RGB32 && canvasFormat != QImage::Format_ARGB32
        && canvasFormat != QImage::Format_ARGB32_Premultiplied)
        return Failure::Of(FailureKind::CanvasNot32Bit);
    const OpenedPictureRows opened = OpenPictureRows(path);
    if (!opened.ok())
        return opened.failure();
    PictureRows& rows = **opened;
    if (!DrawPictureRowsOnto(rows, canvas, 0, at))
        return *rows.error();
    return DrawnPicture{rows.size(), rows.format()};
}
