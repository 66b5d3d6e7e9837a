// Uncompressed BMP pixels (palette, 16-, 24- and 32-bit, bit fields) by our own reader. Qt's
// reader multiplies 5- and 6-bit channels by 8 or 4 rather than scaling them (white became
// 248, 248, 248), drops channels wider than 8 bits to 0, and reads the 256-entry palette an OS/2
// 8-bit file does not have, finding the pixels that many bytes too late.
#include "imageio/bmp_header.h"
#include "imageio/format_decoders.h"

#include <bit>
#include <vector>

namespace {

// One colour mask taken apart, so that of() can move a channel's field down to bit 0 and pass it
// on with its width. Mask 0x07E0 gives shift 5 and 6 bits, so pixel 0xFFFF yields 63 before
// scaling.
struct Channel {
    quint32 mask = 0;
    int shift = 0;
    int bits = 0;

    // countr_zero(0) is 32, and shifting a 32-bit value by 32 is undefined, so an absent channel
    // gets shift 0.
    explicit Channel(quint32 m) : mask(m), shift(m ? std::countr_zero(m) : 0), bits(std::popcount(m)) {}
    int of(quint32 pixel) const { return ScaleChannelTo8Bits((pixel & mask) >> shift, bits); }
};

// Each mask one run of bits inside the pixel, no two sharing a bit.
bool MasksUsable(const BmpHeader& h)
{
    quint32 seen = 0;
    for (const quint32 mask : h.masks) {
        // Shifted down, an unbroken run is 2^n - 1 and shares no bit with its successor: 0x07E0
        // becomes 0x3F, and 0x3F & 0x40 is 0. A mask of 5 has a gap, since 5 & 6 is 4. A zero mask
        // passes as an absent channel.
        const quint32 run = mask >> (mask ? std::countr_zero(mask) : 0);
        if ((run & (run + 1)) != 0 || (mask & seen) != 0)
            return false;
        // A 16-bit pixel is built from two bytes, so mask bits above the 15th would select nothing
        // but zeros.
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

// The table has an entry for every index the pixel bits can form, 16 at 4 bits, so the pixel loop
// looks up without a range check. The caller must first have checked that the stored palette lies
// inside the file.
std::vector<QRgb> ReadPalette(const BmpHeader& h, const unsigned char* file)
{
    // Indexes past the palette show black.
    std::vector<QRgb> palette(size_t(1) << h.bitsPerPixel, qRgb(0, 0, 0));
    for (qint64 i = 0; i < h.paletteEntries(); ++i) {
        const unsigned char* entry = file + h.paletteStart + i * h.paletteEntryBytes;
        // Entries are stored blue, green, red; any further byte is ignored and the colour is
        // opaque.
        palette[size_t(i)] = qRgb(entry[2], entry[1], entry[0]);
    }
    return palette;
}

}  // namespace

DecodedImage DecodeBmpPixels(ImageBytes data, const BmpHeader& h)
{
    const QString unsupported = UnsupportedReason(h);
    if (!unsupported.isEmpty())
        return DecodeFailure(ImageFormat::Bmp, UnreadableFileError(ImageFormat::Bmp, unsupported));
    const int width = int(h.width);
    const int height = int(std::abs(h.height));
    const qint64 size = qint64(data.size());
    const qint64 paletteEnd = h.paletteStart + h.paletteEntries() * h.paletteEntryBytes;
    // The pixel loops have no bounds checks of their own and rely on this one, which requires
    // every row at its full rowBytes() length.
    if (paletteEnd > size || h.pixelStart() + h.rowBytes() * height > size)
        return DecodeFailure(ImageFormat::Bmp, TruncatedFileError(ImageFormat::Bmp));

    const unsigned char* file = BytePointer(data);
    const bool hasAlpha = h.masks[3] != 0;
    QImage image = AllocatePicture(width, height, hasAlpha);
    if (image.isNull())
        return DecodeFailure(ImageFormat::Bmp, OutOfMemoryError(width, height));
    const std::vector<QRgb> palette = h.indexed() ? ReadPalette(h, file) : std::vector<QRgb>();
    // The masks serve compression 0 as well, so the header must supply them for all pixels without
    // a palette.
    const Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]), alpha(h.masks[3]);
    const int bits = h.bitsPerPixel;
    for (int y = 0; y < height; ++y) {
        const unsigned char* src = file + h.pixelStart() + h.rowBytes() * y;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(h.height < 0 ? y : height - 1 - y));
        for (int x = 0; x < width; ++x) {
            if (bits <= 8) {
                const int bit = x * bits;
                // The leftmost pixel sits in a byte's highest bits. At 4 bits, x = 0 shifts by 4
                // and x = 1 by 0.
                const int index = (src[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
                line[x] = palette[size_t(index)];
                continue;
            }
            const unsigned char* p = src + x * (bits / 8);
            // Bytes are little-endian, and the third and fourth are read only at depths that have
            // them, so the last pixel never reads beyond its row.
            quint32 pixel = p[0] | quint32(p[1]) << 8;
            if (bits >= 24)
                pixel |= quint32(p[2]) << 16;
            if (bits == 32)
                pixel |= quint32(p[3]) << 24;
            line[x] = qRgba(red.of(pixel), green.of(pixel), blue.of(pixel), hasAlpha ? alpha.of(pixel) : 255);
        }
    }
    return {image, ImageFormat::Bmp, QString()};
}
