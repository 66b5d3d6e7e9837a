/*
 * Turns the first bytes of a BMP into a BmpHeader, from which the palette length and the start of
 * the rows are then worked out. ParseBmpHeader must run first, since both results rest on the
 * paletteStart it sets after the headers and any masks. ScaleChannelTo8Bits stands apart and
 * widens or narrows one channel value.
 */
#include "imageio/bmp_header.h"

#include <algorithm>

namespace {

constexpr qint64 kFileHeaderBytes = 14;
constexpr qint64 kCoreHeaderBytes = 12;  // OS/2 1.x: BITMAPCOREHEADER

}  // namespace

qint64 BmpHeader::paletteEntries() const
{
    if (!indexed())
        return 0;
    const qint64 most = qint64(1) << bitsPerPixel;
    const qint64 declared = coloursUsed == 0 ? most : std::min<qint64>(coloursUsed, most);
    if (pixelOffset < paletteStart)
        return declared;
    // With a 3-byte palette at 26 and pixels at 74, 48 bytes lie between, so 256 declared entries
    // become 16.
    return std::min(declared, (pixelOffset - paletteStart) / paletteEntryBytes);
}

qint64 BmpHeader::pixelStart() const
{
    if (pixelOffset >= paletteStart)
        return pixelOffset;
    return paletteStart + paletteEntries() * paletteEntryBytes;
}

std::optional<BmpHeader> ParseBmpHeader(ImageBytes data)
{
    const unsigned char* p = BytePointer(data);
    const qint64 size = qint64(data.size());
    if (size < kFileHeaderBytes + kCoreHeaderBytes)
        return std::nullopt;
    BmpHeader h;
    h.pixelOffset = Little32(p + 10);
    h.infoSize = Little32(p + 14);
    const unsigned char* info = p + kFileHeaderBytes;
    // Core headers hold no compression or colour count, so both stay 0 and the palette counts as
    // full.
    if (h.infoSize == kCoreHeaderBytes) {
        h.width = Little16(info + 4);
        h.height = Little16(info + 6);
        h.bitsPerPixel = Little16(info + 10);
        h.paletteEntryBytes = 3;
    } else {
        if (size < kFileHeaderBytes + 40)
            return std::nullopt;
        // The signed cast keeps a top-down height negative.
        h.width = qint32(Little32(info + 4));
        h.height = qint32(Little32(info + 8));
        h.bitsPerPixel = Little16(info + 14);
        h.compression = Little32(info + 16);
        h.coloursUsed = Little32(info + 32);
    }
    qint64 afterHeaders = kFileHeaderBytes + h.infoSize;
    if (h.compression == 3 || h.compression == 6) {
        // Bit fields: inside version 2 and later headers, after a version 1 header otherwise
        // (four masks for ALPHABITFIELDS); version 3 and later headers hold an alpha mask too.
        const int count = h.compression == 6 ? 4 : 3;
        if (h.infoSize == 40)
            afterHeaders += 4 * count;
        // infoSize may claim less than the masks need, so the larger end is checked before they
        // are read.
        if (std::max(afterHeaders, kFileHeaderBytes + 40 + 4 * count) > size)
            return std::nullopt;
        for (int i = 0; i < count; ++i)
            h.masks[i] = Little32(info + 40 + 4 * i);
        if (count == 3 && h.infoSize >= 56)
            h.masks[3] = Little32(info + 52);
    } else if (h.compression == 0 && h.bitsPerPixel == 16) {  // 5-5-5
        h.masks[0] = 0x7C00;
        h.masks[1] = 0x03E0;
        h.masks[2] = 0x001F;
    } else if (h.compression == 0 && (h.bitsPerPixel == 24 || h.bitsPerPixel == 32)) {
        h.masks[0] = 0xFF0000;
        h.masks[1] = 0x00FF00;
        h.masks[2] = 0x0000FF;
    }
    h.paletteStart = afterHeaders;
    return h;
}

int ScaleChannelTo8Bits(quint32 value, int bits)
{
    // Without this, zero bits would loop forever below, as filled would never grow.
    if (bits <= 0)
        return 0;
    if (bits >= 8)
        return int(value >> (bits - 8));
    quint32 repeated = 0;
    int filled = 0;
    while (filled < 8) {
        repeated = repeated << bits | value;
        filled += bits;
    }
    // Five bits holding 16 repeat to 528 in ten bits, and dropping two gives 132.
    return int(repeated >> (filled - 8));
}
