// The image our HEVC and AV1 decoders hand to libheif, their hint and their registration.
#include "imageio/heif_codec_image.h"

#include "imageio/hdr_to_sdr.h"
#include "imageio/row_bands.h"

#include <libheif/heif_plugin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

thread_local const HeifDecodeHint* t_hint = nullptr;

struct ImageRelease {
    void operator()(heif_image* image) const { heif_image_release(image); }
};
using ImagePtr = std::unique_ptr<heif_image, ImageRelease>;

// YCbCr into R'G'B' at the samples' own depth, after the matrix (Kr, Kb) and the range, one table
// entry per sample value: r = y + rCr, g = y + gCb + gCr, b = y + bCb, in 1/65536ths.
struct ConversionTables {
    std::vector<qint32> y, rCr, gCb, gCr, bCb;
    int maximum = 255;
};

// Kr and Kb of the matrix code points a plain YCbCr matrix describes; false for those left to
// libheif (0 identity, 8 YCgCo, 11 SMPTE 2085, 12 and 13 chromaticity-derived, 14 ICtCp).
// Unspecified and reserved values are taken as BT.601, as libheif takes them.
bool MatrixKrKb(int matrix, double& kr, double& kb)
{
    switch (matrix) {
    case 1: kr = 0.2126; kb = 0.0722; return true;
    case 4: kr = 0.30; kb = 0.11; return true;
    case 7: kr = 0.212; kb = 0.087; return true;
    case 9:
    case 10: kr = 0.2627; kb = 0.0593; return true;
    case 0:
    case 8:
    case 11:
    case 12:
    case 13:
    case 14: return false;
    default: kr = 0.299; kb = 0.114; return true;
    }
}

ConversionTables MakeTables(int bits, bool fullRange, double kr, double kb)
{
    ConversionTables t;
    const int count = 1 << bits;
    t.maximum = count - 1;
    const double scale = double(1 << (bits - 8));
    const double half = double(count / 2);
    const double rCr = 2 * (1 - kr), bCb = 2 * (1 - kb);
    const double gCb = -2 * kb * (1 - kb) / (1 - kb - kr), gCr = -2 * kr * (1 - kr) / (1 - kb - kr);
    for (auto* table : {&t.y, &t.rCr, &t.gCb, &t.gCr, &t.bCb})
        table->resize(size_t(count));
    for (int v = 0; v < count; ++v) {
        const double luma = fullRange ? v : (v - 16 * scale) * t.maximum / (219 * scale);
        const double chroma = fullRange ? v - half : (v - half) * t.maximum / (224 * scale);
        const auto fixed = [](double value) { return qint32(std::lround(value * 65536)); };
        t.y[size_t(v)] = fixed(luma) + 32768;  // the rounding of every sum
        t.rCr[size_t(v)] = fixed(rCr * chroma);
        t.gCb[size_t(v)] = fixed(gCb * chroma);
        t.gCr[size_t(v)] = fixed(gCr * chroma);
        t.bCb[size_t(v)] = fixed(bCb * chroma);
    }
    return t;
}

struct RgbPlanes {
    uint8_t* data[3];
    int stride[3];
};

// A sum of the tables (1/65536ths of a sample of `maximum`) as a 16-bit sample, clipped.
inline unsigned Sixteen(qint32 sum, int maximum)
{
    return unsigned(std::clamp<qint64>(qint64(sum) * 65535 / (qint64(maximum) << 16), 0, 65535));
}

// Row y of the planes in (Y, Cb and Cr, the chroma row under it) and out (R, G, B).
template <typename Sample>
struct PlaneRows {
    const Sample* luma;
    const Sample* cb;
    const Sample* cr;
    Sample* r;
    Sample* g;
    Sample* b;
};

template <typename Sample>
PlaneRows<Sample> RowAt(const CodecPlanes& in, const RgbPlanes& out, int y)
{
    const int chromaY = y >> in.chromaShiftY;
    return {reinterpret_cast<const Sample*>(in.data[0] + y * in.stride[0]),
            reinterpret_cast<const Sample*>(in.data[1] + chromaY * in.stride[1]),
            reinterpret_cast<const Sample*>(in.data[2] + chromaY * in.stride[2]),
            reinterpret_cast<Sample*>(out.data[0] + qsizetype(y) * out.stride[0]),
            reinterpret_cast<Sample*>(out.data[1] + qsizetype(y) * out.stride[1]),
            reinterpret_cast<Sample*>(out.data[2] + qsizetype(y) * out.stride[2])};
}

// Rows [first, end) of an HDR picture: each pixel's R'G'B' at the full precision of the sums,
// mapped to SDR sRGB, stored as 8-bit values scaled to the planes' depth (whose top 8 bits are
// those values again).
template <typename Sample>
void ConvertHdrRows(const CodecPlanes& in, const ConversionTables& t, const HdrToSdr& hdr, const RgbPlanes& out,
                    int first, int end)
{
    const unsigned mask = unsigned(t.maximum);
    const int maximum = t.maximum;
    const auto stored = [maximum](int value) { return Sample((value * maximum + 127) / 255); };
    const int ssx = in.chromaShiftX;
    for (int y = first; y < end; ++y) {
        const auto [luma, cb, cr, r, g, b] = RowAt<Sample>(in, out, y);
        for (int x = 0; x < in.width; ++x) {
            // The tables' sums carry the rounding half: taken off again for the exact value.
            const qint32 yv = t.y[luma[x] & mask] - 32768;
            const unsigned u = cb[x >> ssx] & mask, v = cr[x >> ssx] & mask;
            const QRgb mapped = hdr.Map(Sixteen(yv + t.rCr[v], maximum), Sixteen(yv + t.gCb[u] + t.gCr[v], maximum),
                                        Sixteen(yv + t.bCb[u], maximum), 255);
            r[x] = stored(qRed(mapped));
            g[x] = stored(qGreen(mapped));
            b[x] = stored(qBlue(mapped));
        }
    }
}

// Rows [first, end) into the R, G and B planes. Chroma is taken from the nearest sample (as
// libheif upsamples); `identity` stores G, B, R as Y, Cb, Cr.
template <typename Sample>
void ConvertRows(const CodecPlanes& in, const ConversionTables& t, bool identity, const RgbPlanes& out, int first,
                 int end)
{
    const unsigned mask = unsigned(t.maximum);
    const int maximum = t.maximum;
    const auto clamped = [maximum](qint32 sum) { return Sample(std::clamp(sum >> 16, 0, maximum)); };
    const int ssx = in.chromaShiftX;
    for (int y = first; y < end; ++y) {
        const auto [luma, cb, cr, r, g, b] = RowAt<Sample>(in, out, y);
        if (identity) {
            for (int x = 0; x < in.width; ++x) {
                g[x] = Sample(luma[x] & mask);
                b[x] = Sample(cb[x] & mask);
                r[x] = Sample(cr[x] & mask);
            }
            continue;
        }
        for (int x = 0; x < in.width; ++x) {
            const qint32 yv = t.y[luma[x] & mask];
            const unsigned u = cb[x >> ssx] & mask, v = cr[x >> ssx] & mask;
            r[x] = clamped(yv + t.rCr[v]);
            g[x] = clamped(yv + t.gCb[u] + t.gCr[v]);
            b[x] = clamped(yv + t.bCb[u]);
        }
    }
}

heif_error RgbImage(const CodecPlanes& in, const ConversionTables& tables, bool identity, heif_image** out,
                    const HdrToSdr* hdr = nullptr)
{
    heif_image* raw = nullptr;
    heif_error error = heif_image_create(in.width, in.height, heif_colorspace_RGB, heif_chroma_444, &raw);
    if (error.code != heif_error_Ok)
        return error;
    ImagePtr image(raw);
    RgbPlanes planes{};
    const heif_channel channels[3] = {heif_channel_R, heif_channel_G, heif_channel_B};
    for (int c = 0; c < 3; ++c) {
        error = heif_image_add_plane(image.get(), channels[c], in.width, in.height, in.bits);
        if (error.code != heif_error_Ok)
            return error;
        planes.data[c] = heif_image_get_plane(image.get(), channels[c], &planes.stride[c]);
        if (!planes.data[c])
            return PluginFailed("no plane");
    }
    ConvertInBands(in.height, DecodeThreadsFor(qint64(in.width) * in.height), [&](int first, int end) {
        if (hdr && in.bits > 8)
            ConvertHdrRows<uint16_t>(in, tables, *hdr, planes, first, end);
        else if (hdr)
            ConvertHdrRows<uint8_t>(in, tables, *hdr, planes, first, end);
        else if (in.bits > 8)
            ConvertRows<uint16_t>(in, tables, identity, planes, first, end);
        else
            ConvertRows<uint8_t>(in, tables, identity, planes, first, end);
    });
    *out = image.release();
    return PluginOk();
}

// The codec's planes copied as they are: Y alone for a monochrome frame, else Y, Cb and Cr with
// the stream's colours for libheif to convert.
heif_error CopiedImage(const CodecPlanes& in, const StreamColours& stream, heif_image** out)
{
    if (in.monochrome && t_hint && t_hint->streamLimitedGrey < 0 && stream.known)
        t_hint->streamLimitedGrey = stream.fullRange ? 0 : 1;
    heif_chroma chroma = heif_chroma_monochrome;
    if (!in.monochrome)
        chroma = in.chromaShiftY ? heif_chroma_420 : in.chromaShiftX ? heif_chroma_422 : heif_chroma_444;
    heif_image* raw = nullptr;
    heif_error error = heif_image_create(in.width, in.height,
                                         in.monochrome ? heif_colorspace_monochrome : heif_colorspace_YCbCr, chroma, &raw);
    if (error.code != heif_error_Ok)
        return error;
    ImagePtr image(raw);
    const heif_channel channels[3] = {heif_channel_Y, heif_channel_Cb, heif_channel_Cr};
    const size_t sampleBytes = in.bits > 8 ? 2 : 1;
    for (int c = 0; c < (in.monochrome ? 1 : 3); ++c) {
        const int w = c ? (in.width + in.chromaShiftX) >> in.chromaShiftX : in.width;
        const int h = c ? (in.height + in.chromaShiftY) >> in.chromaShiftY : in.height;
        error = heif_image_add_plane(image.get(), channels[c], w, h, in.bits);
        if (error.code != heif_error_Ok)
            return error;
        int stride = 0;
        uint8_t* plane = heif_image_get_plane(image.get(), channels[c], &stride);
        if (!plane)
            return PluginFailed("no plane");
        for (int y = 0; y < h; ++y)
            std::memcpy(plane + qsizetype(y) * stride, in.data[c] + y * in.stride[c], size_t(w) * sampleBytes);
    }
    if (stream.known && !in.monochrome) {
        heif_color_profile_nclx* nclx = heif_nclx_color_profile_alloc();
        if (nclx) {
            nclx->color_primaries = heif_color_primaries(stream.primaries);
            nclx->transfer_characteristics = heif_transfer_characteristics(stream.transfer);
            nclx->matrix_coefficients = heif_matrix_coefficients(stream.matrix);
            nclx->full_range_flag = uint8_t(stream.fullRange);
            heif_image_set_nclx_color_profile(image.get(), nclx);
            heif_nclx_color_profile_free(nclx);
        }
    }
    *out = image.release();
    return PluginOk();
}

}  // namespace

const HeifDecodeHint* CurrentHeifDecodeHint()
{
    return t_hint;
}

heif_error PluginOk()
{
    return {heif_error_Ok, heif_suberror_Unspecified, "Success"};
}

heif_error PluginFailed(const char* message)
{
    return {heif_error_Decoder_plugin_error, heif_suberror_Unspecified, message};
}

heif_error ImageFromCodecPlanes(const CodecPlanes& planes, const StreamColours& stream, heif_image** out)
{
    if (planes.width <= 0 || planes.height <= 0 || planes.bits < 8 || planes.bits > 16)
        return PluginFailed("unsupported picture layout");
    if (planes.monochrome)
        return CopiedImage(planes, stream, out);
    if (t_hint && t_hint->streamTransfer < 0 && stream.known) {
        t_hint->streamTransfer = stream.transfer;
        t_hint->streamPrimaries = stream.primaries;
    }
    const bool container = t_hint && t_hint->containerColours;
    const int matrix = container ? t_hint->matrix : stream.known ? stream.matrix : 2;
    const bool fullRange = container ? t_hint->fullRange : stream.known ? stream.fullRange : true;
    const bool subsampled = planes.chromaShiftX || planes.chromaShiftY;
    if (matrix == 0 && fullRange && !subsampled)
        return RgbImage(planes, MakeTables(planes.bits, true, 0.299, 0.114), true, out);
    double kr = 0, kb = 0;
    if (!MatrixKrKb(matrix, kr, kb))
        return CopiedImage(planes, stream, out);
    // HDR (PQ, HLG: by the container's colours, else the stream's) is mapped to SDR here, from the
    // sums' full precision: one step of a 10-bit PQ sample is two 8-bit levels in the mid-tones.
    const int transfer = container && t_hint->containerTransfer >= 0 ? t_hint->containerTransfer
                         : stream.known                             ? stream.transfer
                                                                    : 2;
    // Primaries left unspecified (or of a code point without xy) are taken as BT.709's, as the
    // colour conversion of SDR pictures takes them.
    NclxColours primaries{};
    if (container && t_hint->containerTransfer >= 0)
        primaries = t_hint->containerPrimaries;
    if (!(primaries.redY > 0 && primaries.greenY > 0 && primaries.blueY > 0 && primaries.whiteY > 0)
        && !NclxPrimaries(container ? primaries.primaries : stream.known ? stream.primaries : 2, primaries))
        NclxPrimaries(1, primaries);
    HdrTransfer hdr;
    if (t_hint && HdrTransferOf(transfer, hdr)) {
        const HdrToSdr mapping(hdr, primaries, 16);
        t_hint->mappedToSdr = true;
        return RgbImage(planes, MakeTables(planes.bits, fullRange, kr, kb), false, out, &mapping);
    }
    return RgbImage(planes, MakeTables(planes.bits, fullRange, kr, kb), false, out);
}

void RegisterHeifDecoders()
{
    static std::once_flag once;
    std::call_once(once, [] {
        heif_register_decoder_plugin(&HevcDecoderPlugin());
        heif_register_decoder_plugin(&Av1DecoderPlugin());
    });
}

ScopedHeifDecodeHint::ScopedHeifDecodeHint(const HeifDecodeHint& hint) : previous_(t_hint)
{
    t_hint = &hint;
}

ScopedHeifDecodeHint::~ScopedHeifDecodeHint()
{
    t_hint = previous_;
}
