#include "imageio/checked_size.h"
#include "imageio/pipeline_limits.h"
#include "imageio/tiff_samples.h"

#include <QSysInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

struct Layout {
    uint16_t bits = 1;
    uint16_t samplesPerPixel = 1;
    uint16_t planar = PLANARCONFIG_CONTIG;
    uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    int colours = 0;  // samples that make the colour: 1 grey, 3 RGB, 4 CMYK
    uint16_t format = SAMPLEFORMAT_UINT;
    // Float samples: the range shown from black to white (SMinSampleValue, SMaxSampleValue; 0-1
    // unless the file says otherwise).
    double floatMin = 0;
    double floatMax = 1;
};

Layout ReadLayout(TIFF* tiff)
{
    Layout l;
    uint16_t format = SAMPLEFORMAT_UINT;
    uint16_t inks = INKSET_CMYK;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &l.bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &l.samplesPerPixel);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &l.planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &format);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_INKSET, &inks);
    l.format = format;
    const bool integers = format == SAMPLEFORMAT_UINT && l.bits >= 1 && l.bits <= 32;
    const bool floats = format == SAMPLEFORMAT_IEEEFP && (l.bits == 32 || l.bits == 64);
    const bool signedIntegers = format == SAMPLEFORMAT_INT && (l.bits == 8 || l.bits == 16 || l.bits == 32);
    if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &l.photometric) || !(integers || floats || signedIntegers))
        return l;
    if (floats) {
        double low = 0, high = 0;
        if (TIFFGetField(tiff, TIFFTAG_SMINSAMPLEVALUE, &low) && TIFFGetField(tiff, TIFFTAG_SMAXSAMPLEVALUE, &high)
            && std::isfinite(low) && std::isfinite(high) && high > low) {
            l.floatMin = low;
            l.floatMax = high;
        }
    }
    switch (l.photometric) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK: l.colours = 1; break;
    case PHOTOMETRIC_RGB: l.colours = 3; break;
    case PHOTOMETRIC_SEPARATED: l.colours = inks == INKSET_CMYK ? 4 : 0; break;
    default: break;
    }
    if (l.samplesPerPixel < l.colours || (l.planar != PLANARCONFIG_CONTIG && l.planar != PLANARCONFIG_SEPARATE))
        l.colours = 0;
    return l;
}

// One sample of `bits` bits at bit `at` of a decoded row. libtiff hands 16-, 24- and 32-bit
// samples over in the machine's byte order; other sizes stay packed, most significant bit first.
quint32 SampleAt(const uint8_t* row, qint64 at, int bits)
{
    const uint8_t* p = row + at / 8;
    switch (bits) {
    case 8: return *p;
    case 16: { uint16_t v; std::memcpy(&v, p, 2); return v; }
    case 32: { uint32_t v; std::memcpy(&v, p, 4); return v; }
    case 24:
        return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? p[0] | p[1] << 8 | quint32(p[2]) << 16
                                                              : quint32(p[0]) << 16 | p[1] << 8 | p[2];
    default: break;
    }
    // Up to 32 bits starting anywhere in a byte span at most five bytes.
    quint64 window = 0;
    const int skip = int(at % 8);
    const int bytes = (skip + bits + 7) / 8;
    for (int i = 0; i < bytes; ++i)
        window = window << 8 | p[i];
    return quint32(window >> (bytes * 8 - skip - bits)) & quint32((quint64(1) << bits) - 1);
}

int To8Bits(quint32 value, int bits);

// A sample of the layout's format as 8 bits: unsigned integers scaled from their full range,
// signed ones from theirs (the most negative black), floats from the range the file states.
int SampleTo8Bits(const uint8_t* row, qint64 at, const Layout& l)
{
    if (l.format == SAMPLEFORMAT_IEEEFP) {
        double v = 0;
        if (l.bits == 32) {
            float f;
            std::memcpy(&f, row + at / 8, 4);
            v = f;
        } else {
            std::memcpy(&v, row + at / 8, 8);
        }
        if (!(v == v))
            return 0;  // NaN
        return int(std::lround(std::clamp((v - l.floatMin) / (l.floatMax - l.floatMin), 0.0, 1.0) * 255));
    }
    const quint32 raw = SampleAt(row, at, l.bits);
    if (l.format == SAMPLEFORMAT_INT)
        return To8Bits(raw ^ (quint32(1) << (l.bits - 1)), l.bits);  // offset binary: the most negative is 0
    return To8Bits(raw, l.bits);
}

int To8Bits(quint32 value, int bits)
{
    const quint64 most = (quint64(1) << bits) - 1;
    return int((quint64(value) * 255 + most / 2) / most);
}

// Orientations as libtiff's RGBA reader takes them when asked for top-left rows: the transposed
// ones (5 to 8) are flipped like their plain partners.
void Orient(TIFF* tiff, QImage& image)
{
    uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &orientation);
    const bool horizontal = orientation == ORIENTATION_TOPRIGHT || orientation == ORIENTATION_RIGHTTOP
        || orientation == ORIENTATION_BOTRIGHT || orientation == ORIENTATION_RIGHTBOT;
    const bool vertical = orientation == ORIENTATION_BOTRIGHT || orientation == ORIENTATION_RIGHTBOT
        || orientation == ORIENTATION_BOTLEFT || orientation == ORIENTATION_LEFTBOT;
    if (horizontal || vertical)
        image = std::move(image).mirrored(horizontal, vertical);
}

}  // namespace

bool TiffSamplesReadRaw(TIFF* tiff)
{
    uint16_t compression = COMPRESSION_NONE, fillOrder = FILLORDER_MSB2LSB, bits = 1;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_FILLORDER, &fillOrder);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    return compression == COMPRESSION_NONE && fillOrder == FILLORDER_MSB2LSB && (bits <= 8 || !TIFFIsByteSwapped(tiff));
}

bool TiffSamplesReadable(TIFF* tiff)
{
    return ReadLayout(tiff).colours > 0;
}

bool ReadTiffSamples(TIFF* tiff, QImage& image, bool raw)
{
    const Layout l = ReadLayout(tiff);
    const int width = image.width();
    const int height = image.height();
    const bool separate = l.planar == PLANARCONFIG_SEPARATE;
    const int planes = separate ? l.samplesPerPixel : 1;
    const int samplesInPlane = separate ? 1 : l.samplesPerPixel;

    // A band is one strip, or one row of tiles laid side by side; strips are one tile as wide
    // as the picture.
    const bool tiled = TIFFIsTiled(tiff);
    uint32_t tileWidth = uint32_t(width), bandRows = uint32_t(height);
    if (tiled) {
        TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &bandRows);
    } else {
        TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &bandRows);
    }
    bandRows = std::min(bandRows, uint32_t(height));
    const tmsize_t tileRowBytes = tiled ? TIFFTileRowSize(tiff) : TIFFScanlineSize(tiff);
    const tmsize_t pieceBytes = tiled ? TIFFTileSize(tiff) : TIFFStripSize(tiff);
    if (tileWidth == 0 || bandRows == 0 || tileRowBytes <= 0 || pieceBytes <= 0)
        return false;
    const qint64 tilesAcross = (qint64(width) + tileWidth - 1) / tileWidth;
    const qint64 bandStride = SaturatingMul(tilesAcross, tileRowBytes);
    if (SaturatingMul(bandStride, bandRows, planes) > kDecodeAllowanceBytes)  // as libtiff's own limit
        return false;
    // The band of each plane; a strip is decoded straight into its band, a tile into `piece`
    // first. The band of a strip is exactly the strip's size.
    std::unique_ptr<uint8_t[]> piece(tiled ? new (std::nothrow) uint8_t[size_t(pieceBytes)] : nullptr);
    std::unique_ptr<uint8_t[]> bands(new (std::nothrow) uint8_t[size_t(bandStride * bandRows * planes)]);
    if ((tiled && !piece) || !bands || (!tiled && pieceBytes != bandStride * bandRows))
        return false;

    raw = raw && TiffSamplesReadRaw(tiff);
    for (uint32_t top = 0; top < uint32_t(height); top += bandRows) {
        const uint32_t rows = std::min(bandRows, uint32_t(height) - top);
        for (int plane = 0; plane < planes; ++plane) {
            uint8_t* band = bands.get() + bandStride * bandRows * plane;
            if (!tiled) {
                const uint32_t strip = TIFFComputeStrip(tiff, top, uint16_t(plane));
                if ((raw ? TIFFReadRawStrip(tiff, strip, band, pieceBytes) : TIFFReadEncodedStrip(tiff, strip, band, pieceBytes))
                    < tileRowBytes * rows)
                    return false;
                continue;
            }
            for (qint64 across = 0; across < tilesAcross; ++across) {
                const uint32_t tile = TIFFComputeTile(tiff, uint32_t(across * tileWidth), top, 0, uint16_t(plane));
                if ((raw ? TIFFReadRawTile(tiff, tile, piece.get(), pieceBytes) : TIFFReadEncodedTile(tiff, tile, piece.get(), pieceBytes))
                    < tileRowBytes * rows)
                    return false;
                for (uint32_t r = 0; r < rows; ++r)
                    std::memcpy(band + bandStride * r + tileRowBytes * across, piece.get() + tileRowBytes * r, size_t(tileRowBytes));
            }
        }
        for (uint32_t r = 0; r < rows; ++r) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(int(top + r)));
            for (int x = 0; x < width; ++x) {
                int value[4] = {};
                for (int s = 0; s < l.colours; ++s) {
                    const uint8_t* row = bands.get() + bandStride * (bandRows * (separate ? s : 0) + r)
                        + tileRowBytes * (x / qint64(tileWidth));
                    const qint64 bit = (qint64(x % tileWidth) * samplesInPlane + (separate ? 0 : s)) * l.bits;
                    value[s] = SampleTo8Bits(row, bit, l);
                }
                switch (l.colours) {
                case 1: {
                    const int grey = l.photometric == PHOTOMETRIC_MINISWHITE ? 255 - value[0] : value[0];
                    line[x] = qRgb(grey, grey, grey);
                    break;
                }
                case 3: line[x] = qRgb(value[0], value[1], value[2]); break;
                default: {
                    // As libtiff's RGBA reader does for 8-bit CMYK.
                    const int white = 255 - value[3];
                    line[x] = qRgb((255 - value[0]) * white / 255, (255 - value[1]) * white / 255, (255 - value[2]) * white / 255);
                    break;
                }
                }
            }
        }
    }
    Orient(tiff, image);
    return true;
}
