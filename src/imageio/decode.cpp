// Temporary dispatcher over Qt's readers; replaced by the libjpeg/libpng/... decoders.
#include "imageio/decode.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

QString ImageFormatName(ImageFormat format)
{
    switch (format) {
    case ImageFormat::Jpeg: return QStringLiteral("JPEG");
    case ImageFormat::Png: return QStringLiteral("PNG");
    case ImageFormat::Jpeg2000: return QStringLiteral("JPEG 2000");
    case ImageFormat::Tga: return QStringLiteral("TGA");
    case ImageFormat::Tiff: return QStringLiteral("TIFF");
    case ImageFormat::Gif: return QStringLiteral("GIF");
    case ImageFormat::Bmp: return QStringLiteral("BMP");
    case ImageFormat::Ico: return QStringLiteral("ICO");
    case ImageFormat::Unknown: break;
    }
    return QStringLiteral("unknown");
}

DecodedImage DecodeImageData(std::span<const std::byte> data, const DecodeOptions&)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    DecodedImage result;
    QImage image = reader.read();
    if (image.isNull()) {
        result.error = reader.errorString();
        return result;
    }
    result.format = reader.format() == "ico" ? ImageFormat::Ico : ImageFormat::Png;
    result.image = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32)
                                           : image.convertToFormat(QImage::Format_RGB32);
    return result;
}

DecodedImage DecodeImageFile(const QString& path, const DecodeOptions& options)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QImage(), ImageFormat::Unknown, file.errorString()};
    const QByteArray bytes = file.readAll();
    return DecodeImageData(std::as_bytes(std::span(bytes.constData(), size_t(bytes.size()))), options);
}

ImageSizeResult ReadImageSizeData(std::span<const std::byte> data)
{
    DecodedImage d = DecodeImageData(data);
    return {d.image.size(), d.format, d.error};
}

ImageSizeResult ReadImageSizeFile(const QString& path)
{
    DecodedImage d = DecodeImageFile(path);
    return {d.image.size(), d.format, d.error};
}

DrawnImage DrawImageFileOnto(QImage& canvas, QPoint at, const QString& path)
{
    DecodedImage d = DecodeImageFile(path);
    if (!d.ok())
        return {QSize(), d.format, d.error};
    const QImage src = d.image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < src.height(); ++y) {
        const int cy = at.y() + y;
        if (cy < 0 || cy >= canvas.height())
            continue;
        auto* dst = reinterpret_cast<QRgb*>(canvas.scanLine(cy));
        const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const int cx = at.x() + x;
            if (cx >= 0 && cx < canvas.width())
                dst[cx] = row[x] | 0xff000000u;
        }
    }
    return {src.size(), d.format, QString()};
}
