// BMP and ICO through Qt's own readers, with the format forced so Qt never guesses, and Qt's
// allocation limit set from ours.
#include "imageio/format_decoders.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// Qt's readers allocate the picture (the largest allowed is 1 GiB as 32-bit pixels) and little
// else; converting an indexed picture to 32 bits adds the converted copy, within the budget's
// allowance. QImageReader counts its limit in megabytes.
constexpr int kAllocationLimitMb = int(kMaxPicturePixels * 4 / (1024 * 1024));

quint32 Little32(const unsigned char* p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

struct BmpHeader {
    qint64 pixelOffset = 0;
    qint64 width = 0;
    qint64 height = 0;  // negative for top-down rows
    int bitsPerPixel = 0;
    quint32 compression = 0;
    quint32 coloursUsed = 0;  // 0: as many as the bits per pixel allow
};

// The file header and the start of the info header (OS/2 core or Windows); nothing when too short.
std::optional<BmpHeader> ParseBmpHeader(ImageBytes data)
{
    const unsigned char* p = BytePointer(data);
    if (data.size() < 14 + 12)
        return std::nullopt;
    BmpHeader h;
    h.pixelOffset = Little32(p + 10);
    const quint32 infoSize = Little32(p + 14);
    if (infoSize == 12) {  // BITMAPCOREHEADER
        h.width = p[18] | p[19] << 8;
        h.height = p[20] | p[21] << 8;
        h.bitsPerPixel = p[24] | p[25] << 8;
        return h;
    }
    if (data.size() < 14 + 20)
        return std::nullopt;
    h.width = qint32(Little32(p + 18));
    h.height = qint32(Little32(p + 22));
    h.bitsPerPixel = p[28] | p[29] << 8;
    h.compression = Little32(p + 30);
    if (data.size() >= 14 + 36)
        h.coloursUsed = Little32(p + 46);
    return h;
}

// Qt's BMP reader stops quietly at the end of the data and leaves the rest of the picture
// uninitialised, so an uncompressed BMP must hold all its rows before Qt sees it.
bool BmpRowsFit(const BmpHeader& h, ImageBytes data)
{
    const bool uncompressed = h.compression == 0 || h.compression == 3 || h.compression == 6;  // RGB, BITFIELDS, ALPHABITFIELDS
    if (!uncompressed || h.bitsPerPixel <= 0 || h.bitsPerPixel > 32)
        return true;  // compressed or odd: Qt's own checks apply
    const qint64 rowBytes = (h.width * h.bitsPerPixel + 31) / 32 * 4;
    return h.pixelOffset + rowBytes * std::abs(h.height) <= qint64(data.size());
}

// The size from our own reading of the header, then the length of the pixel data. Qt would
// also warn on stderr when told to seek past the end of the data.
QString BmpHeaderError(ImageBytes data)
{
    const std::optional<BmpHeader> header = ParseBmpHeader(data);
    if (!header)
        return TruncatedFileError(ImageFormat::Bmp);
    const QString sizeError = PictureSizeError(header->width, std::abs(header->height));
    if (!sizeError.isEmpty())
        return sizeError;
    if (header->pixelOffset >= qint64(data.size()) || !BmpRowsFit(*header, data))
        return TruncatedFileError(ImageFormat::Bmp);
    // Qt keeps a two-colour picture in a format with room for two colours and warns on stderr
    // for each further colour the palette declares (fuzzing found a 1-bit file declaring four).
    if (header->bitsPerPixel == 1 && header->coloursUsed > 2)
        return UnreadableFileError(ImageFormat::Bmp,
            QStringLiteral("a palette of %1 colours for pixels of two colours").arg(header->coloursUsed));
    return QString();
}

// Every image an icon's directory lists must lie inside the file: Qt seeks to each one and warns
// on stderr when it cannot.
QString IcoDirectoryError(ImageBytes data)
{
    const unsigned char* p = BytePointer(data);
    const qint64 size = qint64(data.size());
    const int count = p[4] | p[5] << 8;
    const qint64 directoryEnd = 6 + 16 * qint64(count);
    if (directoryEnd > size)
        return TruncatedFileError(ImageFormat::Ico);
    for (int i = 0; i < count; ++i) {
        const unsigned char* entry = p + 6 + 16 * i;
        const qint64 bytes = Little32(entry + 8);
        const qint64 offset = Little32(entry + 12);
        if (offset + bytes > size)
            return TruncatedFileError(ImageFormat::Ico);
        if (bytes == 0 || offset < directoryEnd)
            return UnreadableFileError(ImageFormat::Ico, QStringLiteral("bad directory entry %1").arg(i + 1));
    }
    return QString();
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

// Qt's run-length BMP readers write only the pixels the runs name and leave every other pixel as
// whatever the memory held before, so old heap contents showed in the picture (and would in a
// saved strip). Qt 6 reads into an image it is given when size and format match, so it gets one
// filled with colour 0; null for every other kind of picture.
QImage BlankForRunLengths(ImageBytes data)
{
    const std::optional<BmpHeader> header = ParseBmpHeader(data);
    const bool runLengths = header && ((header->compression == 1 && header->bitsPerPixel == 8)
                                       || (header->compression == 2 && header->bitsPerPixel == 4));
    if (!runLengths || !PictureSizeError(header->width, std::abs(header->height)).isEmpty())
        return QImage();
    QImage blank(int(header->width), int(std::abs(header->height)), QImage::Format_Indexed8);
    blank.fill(0);
    return blank;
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
    QImage image = format == ImageFormat::Bmp ? BlankForRunLengths(data) : QImage();
    const uchar* blank = image.isNull() ? nullptr : image.constBits();
    if (!qt.reader.read(&image) || image.isNull())
        return DecodeFailure(format, UnreadableFileError(format, qt.reader.errorString()));
    if (blank && image.constBits() != blank)  // a Qt that no longer reads into the given image
        return DecodeFailure(format, UnreadableFileError(format, QStringLiteral("run-length data not supported")));
    const QString sizeError = PictureSizeError(image.width(), image.height());
    if (!sizeError.isEmpty())
        return DecodeFailure(format, sizeError);
    // Our pictures are RGB32 when opaque and straight (not premultiplied) ARGB32 with alpha. The
    // decoded size, not the header's: a top-down BMP's header height is negative.
    const QSize decoded = image.size();
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return DecodeFailure(format, OutOfMemoryError(decoded.width(), decoded.height()));
    return {image, format, QString()};
}

}  // namespace

bool LooksLikeBmp(ImageBytes data)
{
    return data.size() >= 2 && std::memcmp(data.data(), "BM", 2) == 0;
}

ImageSizeResult ReadBmpSize(ImageBytes data)
{
    const QString error = BmpHeaderError(data);
    if (!error.isEmpty())
        return SizeFailure(ImageFormat::Bmp, error);
    // Our own reading of the header, not Qt's: Qt 6.4's BMP handler reports the height of a
    // top-down picture (stored with a negative height) as negative, an invalid size, although it
    // decodes the picture itself.
    const BmpHeader header = *ParseBmpHeader(data);
    return SizeResult(ImageFormat::Bmp, header.width, std::abs(header.height));
}

DecodedImage DecodeBmp(ImageBytes data, const DecodeOptions&)
{
    const QString error = BmpHeaderError(data);
    if (!error.isEmpty())
        return DecodeFailure(ImageFormat::Bmp, error);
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

DecodedImage DecodeIco(ImageBytes data, const DecodeOptions& options)
{
    const QString error = IcoDirectoryError(data);
    if (!error.isEmpty())
        return DecodeFailure(ImageFormat::Ico, error);
    // The first image is the one shown. When it is a PNG (as large icons are), our own PNG
    // decoder reads it: Qt would hand it to its PNG reader, which has its own, smaller size limit
    // and reports libpng's warnings on stderr.
    const unsigned char* first = BytePointer(data) + 6;
    const ImageBytes image = data.subspan(Little32(first + 12), Little32(first + 8));
    if (LooksLikePng(image)) {
        DecodedImage decoded = DecodePng(image, options);
        decoded.format = ImageFormat::Ico;
        return decoded;
    }
    return DecodeWithQt(data, ImageFormat::Ico);
}
