#include "imageio/thumbnail_loader.h"

#include "imageio/decode.h"
#include "imageio/picture_file.h"
#include "imageio/reduced_picture_cache.h"
#include "imageio/thumbnail_rule.h"

#include <utility>

LoadedThumbnail LoadThumbnail(const QString& path, qreal pixelRatio, ReducedPictureCache* keepReduced)
{
    // Before the read: a file changed while it is read gets a newer stamp, so what is kept of it
    // never passes for the new version.
    const FileStamp stamp = keepReduced ? StampOfFile(path) : FileStamp();
    const Result<PictureFileBytes> file = ReadPictureFile(path);
    if (!file.ok())
        return file.failure();
    const ImageSizeResult header = ReadImageSizeData(file->bytes);
    if (!header.ok())
        return header.failure();

    // JPEG decodes at the smallest DCT scale that is still no smaller than the thumbnail, so a
    // 12-megapixel photo costs a fraction of its full decode; the smooth resize does the rest.
    // The rule gives the logical size; a sharper screen gets as many more pixels.
    const ThumbnailSize rule = ComputeThumbnailSize(header->size.width(), header->size.height());
    const qreal ratio = ThumbnailPixelRatio(pixelRatio);
    const QSize pixels = ThumbnailPixelSize(rule.size, ratio);
    DecodeOptions options;
    options.atLeast = pixels;
    DecodedImage decoded = DecodeImageData(file->bytes, options);
    if (!decoded.ok())
        return decoded.failure();

    if (keepReduced)
        keepReduced->Keep(path, stamp, decoded->image, decoded->format);  // shares the pixels
    QImage picture = std::move(decoded->image);
    // Qt's smooth scaling of RGB32 and premultiplied ARGB is many times faster than of straight
    // ARGB, so alpha pictures are premultiplied before, not after.
    if (picture.hasAlphaChannel())
        picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (picture.size() != pixels)
        picture = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (picture.isNull())
        return Failure::Of(FailureKind::ThumbnailOutOfMemory, decoded->format);
    picture.setDevicePixelRatio(ratio);
    return Thumbnail{picture, header->size, decoded->format};
}
