#include "imageio/checked_size.h"
#include "imageio/jpeg2000_structure.h"

#include "imageio/memory_budget.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>

namespace {

constexpr unsigned char kJ2kSignature[4] = {0xFF, 0x4F, 0xFF, 0x51};  // SOC then SIZ
constexpr int kSot = 0xFF90;
constexpr int kSod = 0xFF93;
constexpr int kCod = 0xFF52;
constexpr int kCoc = 0xFF53;
constexpr int kMaxLevels = 32;  // decomposition levels the standard allows
constexpr double kItemsPerTile = 26;  // a tile's own coding parameters weigh about 10 KB
constexpr double kBytesPerItem = 400;

class Bytes {
public:
    explicit Bytes(ImageBytes data) : p_(BytePointer(data)), size_(qint64(data.size())) {}
    qint64 size() const { return size_; }
    bool has(qint64 at, qint64 count) const { return at >= 0 && count >= 0 && at <= size_ - count; }
    int u8(qint64 at) const { return p_[at]; }
    int u16(qint64 at) const { return p_[at] << 8 | p_[at + 1]; }
    quint32 u32(qint64 at) const { return quint32(u16(at)) << 16 | quint32(u16(at + 2)); }
    quint64 u64(qint64 at) const { return quint64(u32(at)) << 32 | u32(at + 4); }
    bool is(qint64 at, const char* fourCc) const { return has(at, 4) && std::memcmp(p_ + at, fourCc, 4) == 0; }

private:
    const unsigned char* p_;
    qint64 size_;
};

// The smallest code-blocks and precincts and the most levels any coding style of the file asks
// for, all in one: the estimate then holds for every tile and component.
struct WorstCodingStyle {
    int levels = 0;
    int blockWidthExponent = 6;  // 64 x 64, the usual code-block
    int blockHeightExponent = 6;
    std::array<int, kMaxLevels + 1> precinctWidthExponent;
    std::array<int, kMaxLevels + 1> precinctHeightExponent;
    bool seen = false;

    WorstCodingStyle()
    {
        precinctWidthExponent.fill(15);  // no precincts: one per resolution
        precinctHeightExponent.fill(15);
    }

    // SPcod or SPcoc at `at`, `count` bytes; `userPrecincts` is bit 0 of Scod or Scoc.
    void add(const Bytes& b, qint64 at, qint64 count, bool userPrecincts)
    {
        if (count < 5)
            return;
        const int levelsHere = std::min(b.u8(at), kMaxLevels);
        const int width = std::min(b.u8(at + 1) & 0x0F, 8) + 2;
        const int height = std::min(b.u8(at + 2) & 0x0F, 8) + 2;
        blockWidthExponent = seen ? std::min(blockWidthExponent, width) : width;
        blockHeightExponent = seen ? std::min(blockHeightExponent, height) : height;
        levels = std::max(levels, levelsHere);
        seen = true;
        if (!userPrecincts)
            return;
        for (int r = 0; r <= levelsHere && r + 5 < count; ++r) {
            const int sizes = b.u8(at + 5 + r);
            precinctWidthExponent[size_t(r)] = std::min(precinctWidthExponent[size_t(r)], sizes & 0x0F);
            precinctHeightExponent[size_t(r)] = std::min(precinctHeightExponent[size_t(r)], sizes >> 4);
        }
    }
};

double CeilDiv(double value, int exponent)
{
    return std::ceil(value / std::ldexp(1.0, exponent));
}

// Resolutions, precincts and code-blocks of one component of one tile of `width` x `height`.
double TileComponentItems(double width, double height, const WorstCodingStyle& style)
{
    const int levels = style.levels;
    double items = 0;
    for (int r = 0; r <= levels; ++r) {
        const double rw = CeilDiv(width, levels - r);
        const double rh = CeilDiv(height, levels - r);
        const int px = style.precinctWidthExponent[size_t(r)];
        const int py = style.precinctHeightExponent[size_t(r)];
        // Above the lowest resolution a precinct holds half its size in each of three bands.
        const int cbx = std::max(0, std::min(style.blockWidthExponent, r == 0 ? px : px - 1));
        const int cby = std::max(0, std::min(style.blockHeightExponent, r == 0 ? py : py - 1));
        const double bands = r == 0 ? 1 : 3;
        const double bw = r == 0 ? rw : CeilDiv(rw, 1);
        const double bh = r == 0 ? rh : CeilDiv(rh, 1);
        items += 1 + CeilDiv(rw, px) * CeilDiv(rh, py) + bands * CeilDiv(bw, cbx) * CeilDiv(bh, cby);
    }
    return items;
}

// A coding style marker segment (COD or COC) whose body starts at `at`.
void ReadCodingStyle(const Bytes& b, int marker, qint64 at, qint64 length, int components, WorstCodingStyle& style)
{
    if (marker == kCod && length >= 5)
        style.add(b, at + 5, length - 5, b.u8(at) & 1);  // Scod, SGcod (4 bytes), SPcod
    const qint64 indexBytes = components < 257 ? 1 : 2;
    if (marker == kCoc && length >= indexBytes + 1)
        style.add(b, at + indexBytes + 1, length - indexBytes - 1, b.u8(at + indexBytes) & 1);
}

// Walks marker segments from `at` until `stop` (or anything that is not a marker segment), reading
// the coding styles on the way. Returns where it stopped.
qint64 WalkMarkers(const Bytes& b, qint64 at, int stop, int components, WorstCodingStyle& style)
{
    while (b.has(at, 4)) {
        const int marker = b.u16(at);
        if (marker == stop || (marker & 0xFF00) != 0xFF00)
            break;
        const int length = b.u16(at + 2);
        if (length < 2 || !b.has(at + 2, length))
            break;
        ReadCodingStyle(b, marker, at + 4, length - 2, components, style);
        at += 2 + length;
    }
    return at;
}

// The codestream inside a JP2 file (the jp2c box), and the largest palette's channel count on the
// way. A codestream box claiming more bytes than the file holds ends with the file, as OpenJPEG
// reads it (its strict mode then refuses the codestream if it is cut short).
std::optional<std::pair<qint64, qint64>> FindCodestream(const Bytes& b, int& paletteChannels)
{
    qint64 at = 0;
    while (b.has(at, 8)) {
        qint64 length = b.u32(at);
        qint64 header = 8;
        if (length == 1) {
            if (!b.has(at, 16) || b.u64(at + 8) > quint64(b.size()))
                return std::nullopt;
            length = qint64(b.u64(at + 8));
            header = 16;
        } else if (length == 0) {
            length = b.size() - at;  // the last box runs to the end of the file
        }
        if (b.is(at + 4, "jp2c") && length >= header && !b.has(at, length))
            length = b.size() - at;
        if (length < header || !b.has(at, length))
            return std::nullopt;
        if (b.is(at + 4, "jp2h")) {
            for (qint64 sub = at + header; b.has(sub, 8) && sub < at + length;) {
                const qint64 subLength = b.u32(sub);
                if (subLength < 8 || !b.has(sub, subLength))
                    break;
                if (b.is(sub + 4, "pclr") && subLength >= 8 + 3)
                    paletteChannels = std::max(paletteChannels, b.u8(sub + 8 + 2));
                sub += subLength;
            }
        }
        if (b.is(at + 4, "jp2c"))
            return std::pair(at + header, length - header);
        at += length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Jpeg2000Structure> ReadJpeg2000Structure(ImageBytes data)
{
    const Bytes file(data);
    Jpeg2000Structure s;
    qint64 start = 0;
    qint64 length = file.size();
    if (!(file.has(0, 4) && std::memcmp(data.data(), kJ2kSignature, 4) == 0)) {
        const auto codestream = FindCodestream(file, s.paletteChannels);
        if (!codestream)
            return std::nullopt;
        std::tie(start, length) = *codestream;
    }
    s.codestreamBytes = length;
    const Bytes b(data.subspan(size_t(start), size_t(length)));
    if (!(b.has(0, 4) && b.u16(0) == 0xFF4F && b.u16(2) == 0xFF51) || !b.has(4, 2))
        return std::nullopt;

    // SIZ: Lsiz Rsiz Xsiz Ysiz XOsiz YOsiz XTsiz YTsiz XTOsiz YTOsiz Csiz, then 3 bytes a component.
    const qint64 sizLength = b.u16(4);
    if (!b.has(4, sizLength) || sizLength < 38)
        return std::nullopt;
    const qint64 xsiz = b.u32(8), ysiz = b.u32(12), x0 = b.u32(16), y0 = b.u32(20);
    const qint64 tileWidth = b.u32(24), tileHeight = b.u32(28), tileX0 = b.u32(32), tileY0 = b.u32(36);
    s.components = b.u16(40);
    if (xsiz <= x0 || ysiz <= y0 || tileWidth == 0 || tileHeight == 0 || tileX0 > x0 || tileY0 > y0
        || s.components == 0 || sizLength < 38 + 3 * qint64(s.components))
        return std::nullopt;  // OpenJPEG refuses these with its own words
    s.width = xsiz - x0;
    s.height = ysiz - y0;
    // Each count fits 32 bits; their product may not fit 64 (found by fuzzing the size read).
    s.tiles = SaturatingMul((xsiz - tileX0 + tileWidth - 1) / tileWidth, (ysiz - tileY0 + tileHeight - 1) / tileHeight);
    if (PictureSizeError(s.width, s.height).has_value())
        return s;

    WorstCodingStyle style;
    qint64 at = WalkMarkers(b, 4 + sizLength, kSot, s.components, style);
    // Tile-parts: SOT (Lsot = 10, Isot, Psot, TPsot, TNsot), their own header up to SOD, then data;
    // Psot counts from the SOT marker, 0 meaning "to the end of the codestream".
    while (b.has(at, 12) && b.u16(at) == kSot && b.u16(at + 2) == 10) {
        const qint64 partLength = b.u32(at + 6);
        WalkMarkers(b, at + 12, kSod, s.components, style);
        if (partLength < 14)
            break;
        at += partLength;
    }

    const double width = double(std::min(tileWidth, s.width));
    const double height = double(std::min(tileHeight, s.height));
    // OpenJPEG decodes a single tile covering the picture straight into the planes.
    const bool tileIsPlanes = s.tiles == 1 && tileX0 == 0 && tileY0 == 0 && x0 == 0 && y0 == 0
        && tileWidth == xsiz && tileHeight == ysiz;
    double perTile = kItemsPerTile;
    double planes = 0;
    double largestPlane = 0;
    double tileBuffers = 0;
    bool subsampled = false;
    for (int c = 0; c < s.components; ++c) {
        const int dx = std::max(b.u8(42 + 3 * c + 1), 1);
        const int dy = std::max(b.u8(42 + 3 * c + 2), 1);
        perTile += TileComponentItems(std::ceil(width / dx), std::ceil(height / dy), style);
        const double plane = (std::ceil(double(s.width) / dx) + 1) * (std::ceil(double(s.height) / dy) + 1) * 4;
        planes += plane;
        largestPlane = std::max(largestPlane, plane);
        if (!tileIsPlanes)
            tileBuffers += (std::ceil(width / dx) + 1) * (std::ceil(height / dy) + 1) * 4;
        subsampled = subsampled || dx > 1 || dy > 1;
    }
    s.bookkeeping = perTile * double(s.tiles);
    const double picture = subsampled ? double(s.width) * double(s.height) * 4 : 0;
    s.workingBytes = planes + tileBuffers + s.paletteChannels * largestPlane + s.bookkeeping * kBytesPerItem + picture;
    return s;
}

std::optional<Failure> Jpeg2000StructureError(const Jpeg2000Structure& s)
{
    const std::optional<Failure> sizeError = PictureSizeError(s.width, s.height);
    if (sizeError.has_value())
        return sizeError;
    if (s.bookkeeping > kMaxJpeg2000Bookkeeping)
        return UnreadableFileError(ImageFormat::Jpeg2000,
            QStringLiteral("it is cut into too many tiles, precincts or code-blocks"));
    const qint64 budget = DecodeBudgetBytes(s.width, s.height);
    if (s.workingBytes > double(budget))
        return OverBudgetError(ImageFormat::Jpeg2000, s.workingBytes, budget);
    if (double(s.width) * double(s.height) > double(s.codestreamBytes) * kMaxJpeg2000PixelsPerByte)
        return TruncatedFileError(ImageFormat::Jpeg2000);
    return std::nullopt;
}
