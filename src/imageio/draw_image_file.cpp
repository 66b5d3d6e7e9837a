// Draws a picture file onto the strip canvas: JPEG rows straight into the canvas, every other
// format decoded first and then copied (ICO: blended) row by row.
#include "imageio/decode.h"

#include "imageio/format_decoders.h"
#include "imageio/picture_file.h"
#include "imageio/pixel_rows.h"

DrawnImage DrawImageFileOnto(QImage& canvas, QPoint at, const QString& path)
{
    const QImage::Format canvasFormat = canvas.format();
    if (canvasFormat != QImage::Format_RGB32 && canvasFormat != QImage::Format_ARGB32
        && canvasFormat != QImage::Format_ARGB32_Premultiplied)
        return {QSize(), ImageFormat::Unknown, QStringLiteral("The canvas is not a 32-bit image")};
    const PictureFileBytes file = ReadPictureFile(path);
    if (!file.ok())
        return {QSize(), ImageFormat::Unknown, file.error};
    if (LooksLikeJpeg(file.bytes))
        return DrawJpegOnto(canvas, at, file.bytes);

    const DecodedImage decoded = DecodeImageData(file.bytes);
    if (!decoded.ok())
        return {QSize(), decoded.format, decoded.error};
    // Icons are the one format whose transparency shows the background (the strip's colour).
    if (decoded.format == ImageFormat::Ico)
        BlendOnto(canvas, at, decoded.image);
    else
        CopyOpaqueOnto(canvas, at, decoded.image);
    return {decoded.image.size(), decoded.format, QString()};
}
