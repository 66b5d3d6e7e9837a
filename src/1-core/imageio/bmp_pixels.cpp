// Uncompressed BMP pixels (palette, 16-, 24- and 32-bit, bit fields) by our own reader. Qt's
// reader multiplies 5- and 6-bit channels by 8 or 4 rather than scaling them (white became
// 248, 248, 248), drops channels wider than 8 bits to 0, and reads the 256-entry palette an OS/2
// 8-bit file does not have, finding the pixels that many bytes too late.
#include "imageio/checked_size.h"
#include "imageio/bmp_header.h"
#include "imageio/format_decoders.h"
#include "imageio/pixel_rows.h"

#include <bit>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct Channel {
    quint32 mask = 0;
    int shift = 0;
    int bits = 0;

    explicit Channel(quint32 m) : mask(m), shift(m ? std::countr_zero(m) : 0), bits(std::popcount(m)) {}
    int of(quint32 pixel) const { return ScaleChannelTo8Bits((pixel & mask) >> shift, bits); }
};

// Each mask one run of bits inside the pixel, no two sharing a bit.
bool MasksUsable(const BmpHeader& h)
{
    quint32 seen = 0;
    for (const quint32 mask : h.masks) {
        const quint32 run = mask >> (mask ? std::countr_zero(mask) : 0);
        if ((run & (run + 1)) != 0 || (mask & seen) != 0)
            return false;
        if (h.bitsPerPixel == 16 && mask > 0xFFFF)
            return false;
        seen |= mask;
    }
    return true;
}

// Empty when our reader takes this picture; otherwise why not.
QString UnsupportedReason(const BmpHeader& h)
{
    switch (h.infoSize) {
    case 12: case 40: case 52: case 56: case 64: case 108: case 124: break;
    default: return QStringLiteral("an info header of %1 bytes").arg(h.infoSize);
    }
    switch (h.bitsPerPixel) {
    case 1: case 2: case 4: case 8: case 16: case 24: case 32: break;
    default: return QStringLiteral("pixels of %1 bits").arg(h.bitsPerPixel);
    }
    const bool bitFields = h.compression == 3 || h.compression == 6;
    if (h.compression != 0 && !bitFields)
        return QStringLiteral("compression %1").arg(h.compression);
    if (bitFields && (h.infoSize == 64 || (h.bitsPerPixel != 16 && h.bitsPerPixel != 32)))
        return QStringLiteral("colour masks for pixels of %1 bits").arg(h.bitsPerPixel);
    if (!MasksUsable(h))
        return QStringLiteral("colour masks that overlap or have gaps");
    if (h.coloursUsed > 256)
        return QStringLiteral("a palette of %1 colours").arg(h.coloursUsed);
    return QString();
}

std::vector<QRgb> ReadPalette(const BmpHeader& h, const unsigned char* file)
{
    // Indexes past the palette show black.
    std::vector<QRgb> palette(size_t(1) << h.bitsPerPixel, qRgb(0, 0, 0));
    for (qint64 i = 0; i < h.paletteEntries(); ++i) {
        const unsigned char* entry = file + h.paletteStart + i * h.paletteEntryBytes;
        palette[size_t(i)] = qRgb(entry[2], entry[1], entry[0]);
    }
    return palette;
}

// Turns the file's rows into 32-bit pixels, a row or part of one at a time.
class BmpRowConverter {
public:
    BmpRowConverter(ImageBytes data, const BmpHeader& h)
        : h_(h), file_(BytePointer(data)), palette_(h.indexed() ? ReadPalette(h, file_) : std::vector<QRgb>()),
          red_(h.masks[0]), green_(h.masks[1]), blue_(h.masks[2]), alpha_(h.masks[3])
    {
    }

    bool hasAlpha() const { return h_.masks[3] != 0; }

    // The stored bytes of shown row `y`: bottom-up files keep the top row last.
    const unsigned char* Row(int y) const
    {
        const qint64 stored = h_.height < 0 ? y : std::abs(h_.height) - 1 - y;
        return file_ + h_.pixelStart() + h_.rowBytes() * stored;
    }

    // Pixels [left, left + count) of the stored row `src` into `line`.
    void Convert(const unsigned char* src, QRgb* line, int left, int count) const
    {
        const int bits = h_.bitsPerPixel;
        for (int x = left; x < left + count; ++x) {
            if (bits <= 8) {
                const qint64 bit = qint64(x) * bits;
                const int index = (src[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
                *line++ = palette_[size_t(index)];
                continue;
            }
            const unsigned char* p = src + qint64(x) * (bits / 8);
            quint32 pixel = p[0] | quint32(p[1]) << 8;
            if (bits >= 24)
                pixel |= quint32(p[2]) << 16;
            if (bits == 32)
                pixel |= quint32(p[3]) << 24;
            *line++ = qRgba(red_.of(pixel), green_.of(pixel), blue_.of(pixel), hasAlpha() ? alpha_.of(pixel) : 255);
        }
    }

private:
    const BmpHeader& h_;
    const unsigned char* file_;
    std::vector<QRgb> palette_;
    Channel red_, green_, blue_, alpha_;
};

// Nothing when our reader can read the picture: the palette and every pixel row in the file.
std::optional<Failure> PixelsError(ImageBytes data, const BmpHeader& h)
{
    const QString unsupported = UnsupportedReason(h);
    if (!unsupported.isEmpty())
        return UnreadableFileError(ImageFormat::Bmp, unsupported);
    const qint64 size = qint64(data.size());
    const qint64 paletteEnd = h.paletteStart + h.paletteEntries() * h.paletteEntryBytes;
    if (paletteEnd > size || SaturatingAdd(h.pixelStart(), SaturatingMul(h.rowBytes(), std::abs(h.height))) > size)
        return TruncatedFileError(ImageFormat::Bmp);
    return std::nullopt;
}

// The rows converted as they are drawn, straight into the target.
class BmpRows final : public PictureRows {
public:
    BmpRows(ImageBytes data, const BmpHeader& h)
        : PictureRows(QSize(int(h.width), int(std::abs(h.height))), ImageFormat::Bmp), header_(h), converter_(data, header_)
    {
    }

protected:
    std::optional<Failure> readRow(QRgb* dst, int left, int count) override
    {
        if (dst) {
            converter_.Convert(converter_.Row(rowsRead()), dst, left, count);
            if (!converter_.hasAlpha())
                CopyOpaqueRow(dst, dst, count);
        }
        return {};
    }

public:
    bool hasAlpha() const override { return converter_.hasAlpha(); }

private:
    BmpHeader header_;  // before converter_, which refers to it
    BmpRowConverter converter_;
};

}  // namespace

DecodedImage DecodeBmpPixels(ImageBytes data, const BmpHeader& h)
{
    const std::optional<Failure> error = PixelsError(data, h);
    if (error.has_value())
        return DecodeFailure(ImageFormat::Bmp, *error);
    const int width = int(h.width);
    const int height = int(std::abs(h.height));
    const BmpRowConverter converter(data, h);
    QImage image = AllocatePicture(width, height, converter.hasAlpha());
    if (image.isNull())
        return DecodeFailure(ImageFormat::Bmp, OutOfMemoryError(width, height));
    for (int y = 0; y < height; ++y)
        converter.Convert(converter.Row(y), reinterpret_cast<QRgb*>(image.scanLine(y)), 0, width);
    return DecodedPicture{image, ImageFormat::Bmp};
}

FormatRows OpenBmpPixelRows(ImageBytes data, const BmpHeader& header)
{
    if (PixelsError(data, header).has_value())
        return DecodeWholeInstead();
    return RowsOpened(std::make_unique<BmpRows>(data, header));
}

