#include "imageio/tga_header.h"

#include <climits>

namespace {

constexpr qint64 kHeaderBytes = 18;

// Alpha (attribute) bits a pixel or colour-map entry of this many bits can hold. A 16-bit colour
// carries one attribute bit whatever the header says, and writers that declare 8 for it are
// common enough to be read; no other format's first bytes fit these headers either way.
bool AlphaBitsFit(int alphaBits, int entryBits, bool grey)
{
    switch (entryBits) {
    case 32: return alphaBits == 0 || alphaBits == 8;
    case 16: return alphaBits == 0 || alphaBits == 8 || (!grey && alphaBits == 1);
    case 15: return alphaBits == 0 || alphaBits == 1;
    default: return alphaBits == 0;  // 8-bit grey, 24-bit colour
    }
}

}  // namespace

qint64 TgaHeader::colourMapOffset() const
{
    return kHeaderBytes + idLength;
}

qint64 TgaHeader::pixelDataOffset() const
{
    return colourMapOffset() + (colourMapType == 1 ? qint64(mapLength) * ((mapEntryBits + 7) / 8) : 0);
}

std::optional<TgaHeader> ParseTgaHeader(ImageBytes data)
{
    if (qint64(data.size()) < kHeaderBytes)
        return std::nullopt;
    const unsigned char* p = BytePointer(data);
    TgaHeader h;
    h.idLength = p[0];
    h.colourMapType = p[1];
    h.imageType = p[2];
    h.mapFirst = int(Little16(p + 3));
    h.mapLength = int(Little16(p + 5));
    h.mapEntryBits = p[7];
    h.width = int(Little16(p + 12));
    h.height = int(Little16(p + 14));
    h.pixelBits = p[16];
    h.descriptor = p[17];

    switch (h.imageType) {
    case 1: case 2: case 3: case 9: case 10: case 11: break;
    default: return std::nullopt;
    }
    // A colour map exactly when the type uses one: the (legal but useless) map of a true-colour
    // picture is refused too, which keeps other formats' first bytes out.
    if (h.colourMapType != (h.colourMapped() ? 1 : 0))
        return std::nullopt;
    if (h.colourMapped()) {
        const bool entryOk = h.mapEntryBits == 15 || h.mapEntryBits == 16 || h.mapEntryBits == 24 || h.mapEntryBits == 32;
        if (h.mapLength == 0 || !entryOk || (h.pixelBits != 8 && h.pixelBits != 16))
            return std::nullopt;
        if (!AlphaBitsFit(h.alphaBits(), h.mapEntryBits, false))
            return std::nullopt;
    } else {
        if (h.mapLength != 0)
            return std::nullopt;
        const bool depthOk = h.grey() ? (h.pixelBits == 8 || h.pixelBits == 16)
                                      : (h.pixelBits == 15 || h.pixelBits == 16 || h.pixelBits == 24 || h.pixelBits == 32);
        if (!depthOk || !AlphaBitsFit(h.alphaBits(), h.pixelBits, h.grey()))
            return std::nullopt;
    }
    if (h.width == 0 || h.height == 0)
        return std::nullopt;
    if (h.descriptor & 0xC0)  // reserved (once "interleaving") bits
        return std::nullopt;
    if (qint64(data.size()) < h.pixelDataOffset())
        return std::nullopt;
    return h;
}

std::optional<qint64> TgaPixelDataEnd(const TgaHeader& header, ImageBytes data, std::vector<TgaRunState>* rowStarts)
{
    const qint64 size = qint64(data.size());
    const qint64 pixels = qint64(header.width) * header.height;
    const int pixelBytes = header.bytesPerPixel();
    qint64 at = header.pixelDataOffset();
    if (!header.runLengthEncoded()) {
        at += pixels * pixelBytes;
        return at <= size ? std::optional(at) : std::nullopt;
    }
    // Each packet: a count byte, then one pixel repeated (bit 7 set) or that many pixels.
    const unsigned char* p = BytePointer(data);
    if (rowStarts) {
        rowStarts->clear();
        rowStarts->reserve(size_t(header.height));
    }
    for (qint64 done = 0; done < pixels;) {
        if (at >= size)
            return std::nullopt;
        const qint64 packetAt = at;
        const int packet = p[at++];
        const int count = (packet & 0x7F) + 1;
        at += (packet & 0x80) ? pixelBytes : qint64(count) * pixelBytes;
        if (at > size)
            return std::nullopt;
        // The rows that start inside this packet.
        if (rowStarts) {
            for (qint64 row = qint64(rowStarts->size()); row < header.height && row * header.width < done + count; ++row)
                rowStarts->push_back({packetAt, int(row * header.width - done)});
        }
        done += count;
    }
    return at;
}

ImageSizeResult ReadTgaHeaderSize(ImageBytes data, TgaHeader& header)
{
    const std::optional<TgaHeader> parsed = ParseTgaHeader(data);
    if (!parsed)
        return SizeFailure(ImageFormat::Tga, UnreadableFileError(ImageFormat::Tga, QStringLiteral("bad header")));
    header = *parsed;
    return SizeResult(ImageFormat::Tga, header.width, header.height);
}

Result<TgaLayout> ReadTgaLayout(ImageBytes data, std::vector<TgaRunState>* rowStarts)
{
    TgaLayout layout;
    const ImageSizeResult size = ReadTgaHeaderSize(data, layout.header);
    const TgaHeader& header = layout.header;
    if (!size.ok())
        return size.failure();
    // stb_image skips mapFirst bytes and indexes the map from its start, which is only right when
    // the map starts at entry 0 -- as it does in every writer we know.
    if (header.colourMapped() && header.mapFirst != 0)
        return UnreadableFileError(ImageFormat::Tga,
            QStringLiteral("colour maps starting at entry %1 are not supported").arg(header.mapFirst));
    const std::optional<qint64> end = TgaPixelDataEnd(header, data, rowStarts);
    if (!end)
        return TruncatedFileError(ImageFormat::Tga);
    if (*end > INT_MAX)  // stb_image takes an int length
        return SizeFailure(ImageFormat::Tga, TooLargeError(header.width, header.height)).failure();
    layout.pixelDataEnd = *end;
    return layout;
}
