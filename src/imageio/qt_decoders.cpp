// BMP and ICO through Qt's own readers, with the format forced so Qt never guesses, and Qt's
// allocation limit set from ours.
#include "imageio/format_decoders.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdlib>
#include <cstring>

namespace {

// QImageReader counts its limit in megabytes.
constexpr int kAllocationLimitMb = int(kMaxPicturePixels * 4 / (1024 * 1024));

quint32 Little32(const unsigned char* p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// Qt's BMP reader stops quietly at the end of the data and leaves the rest of the picture
// uninitialised, so an uncompressed BMP must hold all its rows before Qt sees it.
bool BmpRowsFit(ImageBytes data)
{
    const unsigned char* p = BytePointer(data);
    if (data.size() < 14 + 16)
        return false;
    const qint64 pixelOffset = Little32(p + 10);
    const quint32 headerSize = Little32(p + 14);
    qint64 width = 0, height = 0;
    int bitsPerPixel = 0;
    quint32 compression = 0;
    if (headerSize == 12) {  // OS/2 BITMAPCOREHEADER
        width = p[18] | p[19] << 8;
        height = p[20] | p[21] << 8;
        bitsPerPixel = p[24] | p[25] << 8;
    } else {
        if (data.size() < 14 + 20)
            return false;
        width = qint32(Little32(p + 18));
        height = qint32(Little32(p + 22));
        bitsPerPixel = p[28] | p[29] << 8;
        compression = Little32(p + 30);
    }
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;  // RGB, BITFIELDS, ALPHABITFIELDS
    if (!uncompressed || width <= 0 || bitsPerPixel <= 0 || bitsPerPixel > 32)
        return true;  // compressed or odd: Qt's own checks apply
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return pixelOffset + rowBytes * std::abs(height) <= qint64(data.size());
}

const char* QtFormatName(ImageFormat format)
{
    return format == ImageFormat::Ico ? "ico" : "bmp";
}

// The reader owns nothing but the buffer over `bytes`, which must outlive it.
struct QtReader {
    QByteArray bytes;
    QBuffer buffer;
    QImageReader reader;

    QtReader(ImageBytes data, ImageFormat format)
        : bytes(QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()), qsizetype(data.size())))
        , buffer(&bytes)
    {
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        reader.setFormat(QtFormatName(format));
        reader.setAllocationLimit(kAllocationLimitMb);
    }
};

ImageSizeResult ReadSizeWithQt(ImageBytes data, ImageFormat format)
{
    QtReader qt(data, format);
    const QSize size = qt.reader.size();
    if (!size.isValid())
        return SizeFailure(format, UnreadableFileError(format, qt.reader.errorString()));
    return SizeResult(format, size.width(), size.height());
}

DecodedImage DecodeWithQt(ImageBytes data, ImageFormat format)
{
    QtReader qt(data, format);
    const QSize header = qt.reader.size();
    if (header.isValid()) {
        const QString sizeError = PictureSizeError(header.width(), header.height());
        if (!sizeError.isEmpty())
            return DecodeFailure(format, sizeError);
    }
    QImage image = qt.reader.read();
    if (image.isNull())
        return DecodeFailure(format, UnreadableFileError(format, qt.reader.errorString()));
    const QString sizeError = PictureSizeError(image.width(), image.height());
    if (!sizeError.isEmpty())
        return DecodeFailure(format, sizeError);
    // Our pictures are RGB32 when opaque and straight (not premultiplied) ARGB32 with alpha.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return DecodeFailure(format, OutOfMemoryError(header.width(), header.height()));
    return {image, format, QString()};
}

}  // namespace

bool LooksLikeBmp(ImageBytes data)
{
    return data.size() >= 2 && std::memcmp(data.data(), "BM", 2) == 0;
}

ImageSizeResult ReadBmpSize(ImageBytes data)
{
    if (!BmpRowsFit(data))
        return SizeFailure(ImageFormat::Bmp, TruncatedFileError(ImageFormat::Bmp));
    return ReadSizeWithQt(data, ImageFormat::Bmp);
}

DecodedImage DecodeBmp(ImageBytes data, const DecodeOptions&)
{
    if (!BmpRowsFit(data))
        return DecodeFailure(ImageFormat::Bmp, TruncatedFileError(ImageFormat::Bmp));
    return DecodeWithQt(data, ImageFormat::Bmp);
}

bool LooksLikeIco(ImageBytes data)
{
    // ICONDIR: reserved 0, type 1 (icon; 2 would be a cursor), at least one image.
    const unsigned char* p = BytePointer(data);
    return data.size() >= 6 && p[0] == 0 && p[1] == 0 && p[2] == 1 && p[3] == 0 && (p[4] | p[5]) != 0;
}

ImageSizeResult ReadIcoSize(ImageBytes data)
{
    // An icon's directory entry may disagree with the image it points to (0 stands for 256, and
    // PNG entries carry their own size), so the size comes from decoding; icons are small.
    const DecodedImage decoded = DecodeIco(data, {});
    if (!decoded.ok())
        return SizeFailure(ImageFormat::Ico, decoded.error);
    return {decoded.image.size(), ImageFormat::Ico, QString()};
}

DecodedImage DecodeIco(ImageBytes data, const DecodeOptions&)
{
    return DecodeWithQt(data, ImageFormat::Ico);
}
