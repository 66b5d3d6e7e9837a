// Run-length BMP and ICO through Qt's own readers, with the format forced so Qt never guesses, and
// Qt's allocation limit set from ours. Every other BMP goes to our own reader (bmp_pixels.cpp).
#include "imageio/bmp_header.h"
#include "imageio/format_decoders.h"
#include "imageio/ico_directory.h"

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

// The size from our own reading of the header, then the length of the pixel data. Qt would
// also warn on stderr when told to seek past the end of the data.
std::optional<Failure> BmpHeaderError(ImageBytes data)
{
    const std::optional<BmpHeader> header = ParseBmpHeader(data);
    if (!header)
        return TruncatedFileError(ImageFormat::Bmp);
    const std::optional<Failure> sizeError = PictureSizeError(header->width, std::abs(header->height));
    if (sizeError.has_value())
        return sizeError;
    if (header->pixelOffset >= qint64(data.size()))
        return TruncatedFileError(ImageFormat::Bmp);
    // Qt keeps a two-colour picture in a format with room for two colours and warns on stderr
    // for each further colour the palette declares (fuzzing found a 1-bit file declaring four).
    if (header->bitsPerPixel == 1 && header->coloursUsed > 2)
        return UnreadableFileError(ImageFormat::Bmp,
            QStringLiteral("a palette of %1 colours for pixels of two colours").arg(header->coloursUsed));
    return std::nullopt;
}

// Every image an icon's directory lists must lie inside the file: Qt seeks to each one and warns
// on stderr when it cannot.
std::optional<Failure> IcoDirectoryError(ImageBytes data)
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
    return std::nullopt;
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
    if (!runLengths || PictureSizeError(header->width, std::abs(header->height)).has_value())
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
        const std::optional<Failure> sizeError = PictureSizeError(header.width(), header.height());
        if (sizeError.has_value())
            return DecodeFailure(format, *sizeError);
    }
    QImage image = format == ImageFormat::Bmp ? BlankForRunLengths(data) : QImage();
    const uchar* blank = image.isNull() ? nullptr : image.constBits();
    if (!qt.reader.read(&image) || image.isNull())
        return DecodeFailure(format, UnreadableFileError(format, qt.reader.errorString()));
    if (blank && image.constBits() != blank)  // a Qt that no longer reads into the given image
        return DecodeFailure(format, UnreadableFileError(format, QStringLiteral("run-length data not supported")));
    const std::optional<Failure> sizeError = PictureSizeError(image.width(), image.height());
    if (sizeError.has_value())
        return DecodeFailure(format, *sizeError);
    // Our pictures are RGB32 when opaque and straight (not premultiplied) ARGB32 with alpha. The
    // decoded size, not the header's: a top-down BMP's header height is negative.
    const QSize decoded = image.size();
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return DecodeFailure(format, OutOfMemoryError(decoded.width(), decoded.height()));
    return DecodedPicture{image, format};
}

// An icon file holding only `image`, its directory entry giving the image's own size: Qt reads
// the first image and takes its size from the directory entry, not from the bitmap.
QByteArray SingleImageIcon(const IcoImage& chosen, ImageBytes image)
{
    const auto sizeByte = [](int side) { return char(side >= 256 ? 0 : side); };
    QByteArray icon;
    icon.reserve(6 + 16 + qsizetype(image.size()));
    const auto put16 = [&](int v) { icon.append(char(v)).append(char(v >> 8)); };
    const auto put32 = [&](quint32 v) { put16(int(v & 0xFFFF)); put16(int(v >> 16)); };
    put16(0);
    put16(1);  // an icon
    put16(1);  // of one image
    icon.append(sizeByte(chosen.width)).append(sizeByte(chosen.height)).append(char(chosen.directoryColours)).append('\0');
    put16(chosen.directoryPlanes);
    put16(chosen.directoryBits);
    put32(quint32(image.size()));
    put32(6 + 16);
    icon.append(reinterpret_cast<const char*>(image.data()), qsizetype(image.size()));
    return icon;
}

}  // namespace

bool LooksLikeBmp(ImageBytes data)
{
    return data.size() >= 2 && std::memcmp(data.data(), "BM", 2) == 0;
}

ImageSizeResult ReadBmpSize(ImageBytes data)
{
    const std::optional<Failure> error = BmpHeaderError(data);
    if (error.has_value())
        return SizeFailure(ImageFormat::Bmp, *error);
    // Our own reading of the header, not Qt's: Qt 6.4's BMP handler reports the height of a
    // top-down picture (stored with a negative height) as negative, an invalid size, although it
    // decodes the picture itself.
    const BmpHeader header = *ParseBmpHeader(data);
    return SizeResult(ImageFormat::Bmp, header.width, std::abs(header.height));
}

DecodedImage DecodeBmp(ImageBytes data, const DecodeOptions&)
{
    const std::optional<Failure> error = BmpHeaderError(data);
    if (error.has_value())
        return DecodeFailure(ImageFormat::Bmp, *error);
    // Qt's reader for run-length pictures only; our own for every other kind.
    const BmpHeader header = *ParseBmpHeader(data);
    if (header.runLengths())
        return DecodeWithQt(data, ImageFormat::Bmp);
    return DecodeBmpPixels(data, header);
}

FormatRows OpenBmpRows(ImageBytes data)
{
    if (BmpHeaderError(data).has_value())
        return DecodeWholeInstead();
    const BmpHeader header = *ParseBmpHeader(data);
    if (header.runLengths())
        return DecodeWholeInstead();
    return OpenBmpPixelRows(data, header);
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
        return SizeFailure(ImageFormat::Ico, decoded.failure());
    return PictureSize{decoded->image.size(), ImageFormat::Ico};
}

DecodedImage DecodeIco(ImageBytes data, const DecodeOptions& options)
{
    const std::optional<Failure> error = IcoDirectoryError(data);
    if (error.has_value())
        return DecodeFailure(ImageFormat::Ico, *error);
    // The largest image is the one shown (Qt would read the first). When it is a PNG (as large
    // icons are), our own PNG decoder reads it: Qt would hand it to its PNG reader, which has its
    // own, smaller size limit and reports libpng's warnings on stderr.
    const std::vector<IcoImage> images = ReadIcoImages(data);
    const IcoImage& chosen = images[ChooseIcoImage(images)];
    const ImageBytes image = data.subspan(size_t(chosen.offset), size_t(chosen.bytes));
    if (chosen.png) {
        DecodedImage decoded = DecodePng(image, options);
        if (decoded.ok())
            decoded->format = ImageFormat::Ico;
        return decoded;
    }
    // A 32-bit bitmap without its AND mask (Pillow writes them so) is read by its colour rows and
    // alpha, which is all it needs.
    if (chosen.sizeFromBitmap) {
        QImage withoutMask = IcoBitmapWithoutMask(image, chosen.width, chosen.height);
        if (!withoutMask.isNull())
            return DecodedPicture{std::move(withoutMask), ImageFormat::Ico};
    }
    // Qt's reader cannot take a rotten pixel count: it reads past the image into what follows.
    if (chosen.sizeFromBitmap && IcoBitmapBytes(image, chosen.width, chosen.height) > chosen.bytes)
        return DecodeFailure(ImageFormat::Ico, TruncatedFileError(ImageFormat::Ico));
    const QByteArray icon = SingleImageIcon(chosen, image);
    return DecodeWithQt(std::as_bytes(std::span(icon.constData(), size_t(icon.size()))), ImageFormat::Ico);
}
