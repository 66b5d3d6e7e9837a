// The AV1 decoder handed to libheif (see av1_decoder.h): dav1d for the one frame of a still
// picture, its samples converted into RGB planes here.
#include "imageio/av1_decoder.h"

#include "imageio/pipeline_limits.h"
#include "imageio/row_bands.h"

#include <dav1d/dav1d.h>
#include <libheif/heif.h>
#include <libheif/heif_plugin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// The hint for decodes on this thread, set by ScopedAv1DecodeHint and read by NewDecoder and
// DecodeImage. It is borrowed, not owned. Null means no hint: the general pixel limit and the
// codestream's own colours then apply, which is also what a decoder called on another thread gets.
thread_local const Av1DecodeHint* t_hint = nullptr;

// Above libheif's own AV1 decoders (dav1d 150, libaom 100).
constexpr int kPriority = 200;

heif_error Ok()
{
    return {heif_error_Ok, heif_suberror_Unspecified, "Success"};
}

// The error carries the pointer, not a copy, so the message must outlive it; the callers here pass
// string literals.
heif_error Failed(const char* message)
{
    return {heif_error_Decoder_plugin_error, heif_suberror_Unspecified, message};
}

// The state between libheif's calls for one picture: NewDecoder makes it, PushData fills `data`,
// DecodeImage empties it into `context`, FreeDecoder deletes it. A nonzero data.sz means bytes not
// yet taken by dav1d, which the destructor must release itself.
struct Decoder {
    Dav1dContext* context = nullptr;
    Dav1dData data{};
    ~Decoder()
    {
        if (data.sz)
            dav1d_data_unref(&data);
        if (context)
            dav1d_close(&context);
    }
};

// Drops the references a picture holds but does not free the struct, which is a local variable in
// DecodeImage.
struct PictureUnref {
    void operator()(Dav1dPicture* picture) const { dav1d_picture_unref(picture); }
};

struct ImageRelease {
    void operator()(heif_image* image) const { heif_image_release(image); }
};
using ImagePtr = std::unique_ptr<heif_image, ImageRelease>;

// Opens a dav1d context for one picture. The unique_ptr frees the Decoder when opening fails; only
// on success does ownership pass to libheif, which gives it back through FreeDecoder.
heif_error NewDecoder(void** out)
{
    auto decoder = std::make_unique<Decoder>();
    Dav1dSettings settings;
    dav1d_default_settings(&settings);
    // A hint can only lower the limit, never raise it above kMaxPicturePixels; a value of zero or
    // less counts as no hint.
    const qint64 limit = t_hint && t_hint->maxFramePixels > 0 ? std::min(t_hint->maxFramePixels, kMaxPicturePixels)
                                                               : kMaxPicturePixels;
    // The picture's real size is not known yet, so the thread count follows the largest size
    // allowed.
    settings.n_threads = DecodeThreadsFor(limit);
    settings.max_frame_delay = 1;  // one frame: no frame threading, no whole-frame coefficient buffers
    // dav1d takes 0 as no limit, so only a positive hint may reach this line.
    settings.frame_size_limit = unsigned(limit);
    // Of a layered stream only the highest spatial layer comes out, so the first picture received
    // is not a smaller preview layer.
    settings.all_layers = 0;
    settings.logger.callback = nullptr;  // a damaged stream is reported by the error, not on stderr
    if (dav1d_open(&decoder->context, &settings) != 0)
        return Failed("dav1d could not start");
    *out = decoder.release();
    return Ok();
}

void FreeDecoder(void* decoder)
{
    // The cast back to Decoder is needed for its destructor to run, which releases unsent data and
    // closes the context.
    delete static_cast<Decoder*>(decoder);
}

// Keeps a copy of the bytes, because dav1d reads them only later, in DecodeImage. The whole
// picture must come in one call: a second push is refused while the first is still held.
heif_error PushData(void* raw, const void* bytes, size_t size)
{
    auto* decoder = static_cast<Decoder*>(raw);
    if (decoder->data.sz)
        return Failed("AV1 data given twice");
    if (size == 0 || !bytes)
        return Failed("no AV1 data");
    uint8_t* copy = dav1d_data_create(&decoder->data, size);
    if (!copy)
        return {heif_error_Memory_allocation_error, heif_suberror_Unspecified, "out of memory"};
    std::memcpy(copy, bytes, size);
    return Ok();
}

// The first frame of the data.
int DecodeFrame(Decoder& decoder, Dav1dPicture& picture)
{
    // Each round offers the remaining data, then asks for a picture. EAGAIN from sending means
    // pictures must be fetched first, and EAGAIN from fetching means more data is needed, so
    // neither is a failure by itself. The bound ends a stream that keeps answering EAGAIN.
    for (int round = 0; round < 1024; ++round) {
        if (decoder.data.sz) {
            const int sent = dav1d_send_data(decoder.context, &decoder.data);
            if (sent < 0 && sent != DAV1D_ERR(EAGAIN))
                return sent;
        }
        const int got = dav1d_get_picture(decoder.context, &picture);
        if (got != DAV1D_ERR(EAGAIN))
            return got;
        if (!decoder.data.sz)
            return dav1d_get_picture(decoder.context, &picture);  // all sent: what the decoder still holds
    }
    return DAV1D_ERR(EINVAL);
}

// YCbCr into R'G'B' at the samples' own depth, after the matrix (Kr, Kb) and the range, one table
// entry per sample value: r = y + rCr, g = y + gCb + gCr, b = y + bCb, in 1/65536ths.
struct ConversionTables {
    std::vector<qint32> y, rCr, gCb, gCr, bCb;
    // The largest sample value, 255, 1023 or 4095. Being one less than a power of two, it also
    // serves as the bit mask that keeps table indexes in range.
    int maximum = 255;
};

// Kr and Kb of the matrix code points a plain YCbCr matrix describes (0: identity, G B R; -1: one
// left to libheif: YCgCo, the chromaticity-derived and the ICtCp ones). Unspecified and reserved
// values are taken as BT.601, as libheif takes them.
bool MatrixKrKb(int matrix, double& kr, double& kb)
{
    switch (matrix) {
    case 1: kr = 0.2126; kb = 0.0722; return true;
    case 4: kr = 0.30; kb = 0.11; return true;
    case 7: kr = 0.212; kb = 0.087; return true;
    case 9:
    case 10: kr = 0.2627; kb = 0.0593; return true;
    // False leaves kr and kb untouched and makes DecodeImage pass the planes on unconverted.
    // Identity (0) gets here only when it is not full range 4:4:4, since DecodeImage handles that
    // case earlier.
    case 0:
    case 8:
    case 11:
    case 12:
    case 13:
    case 14: return false;
    default: kr = 0.299; kb = 0.114; return true;
    }
}

// Builds the tables for one depth, range and matrix, so that converting a pixel takes only
// lookups, additions and a shift. `bits` must be at least 8, because the scale shifts by bits - 8.
ConversionTables MakeTables(int bits, bool fullRange, double kr, double kb)
{
    ConversionTables t;
    const int count = 1 << bits;
    t.maximum = count - 1;
    const double scale = double(1 << (bits - 8));
    const double half = double(count / 2);
    const double rCr = 2 * (1 - kr), bCb = 2 * (1 - kb);
    // Green follows from solving the luma equation, whose green weight is 1 - kb - kr. For BT.601
    // the four factors are rCr 1.402, bCb 1.772, gCb about -0.344 and gCr about -0.714.
    const double gCb = -2 * kb * (1 - kb) / (1 - kb - kr), gCr = -2 * kr * (1 - kr) / (1 - kb - kr);
    for (auto* table : {&t.y, &t.rCr, &t.gCb, &t.gCr, &t.bCb})
        table->resize(size_t(count));
    for (int v = 0; v < count; ++v) {
        // Limited range is stretched to the full one: at 8 bits 16 becomes 0 and 235 becomes 255;
        // at 10 bits scale is 4, so 64 becomes 0 and 940 becomes 1023. Samples outside that range
        // give values below 0 or above the maximum, which ConvertRows clamps.
        const double luma = fullRange ? v : (v - 16 * scale) * t.maximum / (219 * scale);
        const double chroma = fullRange ? v - half : (v - half) * t.maximum / (224 * scale);
        // Even at 12 bits a luma and a chroma entry together stay under 600 million, well inside a
        // qint32.
        const auto fixed = [](double value) { return qint32(std::lround(value * 65536)); };
        // Half of 65536 goes into the y table because every sum takes exactly one y entry; in a
        // chroma table as well it would count twice.
        t.y[size_t(v)] = fixed(luma) + 32768;  // the rounding of every sum
        t.rCr[size_t(v)] = fixed(rCr * chroma);
        t.gCb[size_t(v)] = fixed(gCb * chroma);
        t.gCr[size_t(v)] = fixed(gCr * chroma);
        t.bCb[size_t(v)] = fixed(bCb * chroma);
    }
    return t;
}

// Pointers into a heif_image's planes, in the order R, G, B. Strides are in bytes for 16-bit
// samples too, so rows are stepped as bytes before the cast to the sample type.
struct Planes {
    uint8_t* data[3];
    int stride[3];
};

// Rows [first, end) of the picture into the R, G and B planes. Chroma is taken from the nearest
// sample (as libheif upsamples); `identity` stores G, B, R as Y, Cb, Cr.
template <typename Sample>
void ConvertRows(const Dav1dPicture& picture, const ConversionTables& t, bool identity, const Planes& out, int first,
                 int end)
{
    // Shifts from picture to chroma coordinates: 4:2:0 halves both directions, 4:2:2 only the
    // width, 4:4:4 neither. In 4:2:0 the pixel at x 5, y 3 uses the chroma sample at 2, 1.
    const int ssx = picture.p.layout == DAV1D_PIXEL_LAYOUT_I444 ? 0 : 1;
    const int ssy = picture.p.layout == DAV1D_PIXEL_LAYOUT_I420 ? 1 : 0;
    const unsigned mask = unsigned(t.maximum);
    const int maximum = t.maximum;
    // Strong colours overshoot: with 8-bit full range BT.601, Y 255 and Cr 255 give red 255 +
    // 1.402 * 127, about 433, stored as 255.
    const auto clamped = [maximum](qint32 sum) { return Sample(std::clamp(sum >> 16, 0, maximum)); };
    for (int y = first; y < end; ++y) {
        const auto* luma = reinterpret_cast<const Sample*>(static_cast<const uint8_t*>(picture.data[0]) + y * picture.stride[0]);
        const qsizetype chromaRow = qsizetype(y >> ssy) * picture.stride[1];
        const auto* cb = reinterpret_cast<const Sample*>(static_cast<const uint8_t*>(picture.data[1]) + chromaRow);
        const auto* cr = reinterpret_cast<const Sample*>(static_cast<const uint8_t*>(picture.data[2]) + chromaRow);
        auto* r = reinterpret_cast<Sample*>(out.data[0] + qsizetype(y) * out.stride[0]);
        auto* g = reinterpret_cast<Sample*>(out.data[1] + qsizetype(y) * out.stride[1]);
        auto* b = reinterpret_cast<Sample*>(out.data[2] + qsizetype(y) * out.stride[2]);
        // No matrix is applied, and chroma is read at x without a shift, so this branch needs
        // 4:4:4; DecodeImage asks for it only then.
        if (identity) {
            for (int x = 0; x < picture.p.w; ++x) {
                g[x] = Sample(luma[x] & mask);
                b[x] = Sample(cb[x] & mask);
                r[x] = Sample(cr[x] & mask);
            }
            continue;
        }
        for (int x = 0; x < picture.p.w; ++x) {
            const qint32 yv = t.y[luma[x] & mask];
            const unsigned u = cb[x >> ssx] & mask, v = cr[x >> ssx] & mask;
            r[x] = clamped(yv + t.rCr[v]);
            g[x] = clamped(yv + t.gCb[u] + t.gCr[v]);
            b[x] = clamped(yv + t.bCb[u]);
        }
    }
}

// The conversion of every row, in bands over the picture's threads.
void ConvertPicture(const Dav1dPicture& picture, const ConversionTables& t, bool identity, const Planes& out)
{
    // Each call writes only its own rows and just reads the picture and tables, so bands can run
    // side by side. Depths above 8 bits are stored as 16-bit samples.
    const auto run = [&](int first, int end) {
        if (picture.p.bpc > 8)
            ConvertRows<uint16_t>(picture, t, identity, out, first, end);
        else
            ConvertRows<uint8_t>(picture, t, identity, out, first, end);
    };
    ConvertInBands(picture.p.h, DecodeThreadsFor(qint64(picture.p.w) * picture.p.h), run);
}

// The planes as the codec gives them, for libheif to convert (matrices it knows and we leave to
// it), with the codestream's colours for when the container states none.
heif_error YCbCrImage(const Dav1dPicture& picture, heif_image** out)
{
    // 4:2:0 is what remains after the two tests below, as DecodeImage has already sent monochrome
    // pictures elsewhere.
    heif_chroma chroma = heif_chroma_420;
    if (picture.p.layout == DAV1D_PIXEL_LAYOUT_I422)
        chroma = heif_chroma_422;
    else if (picture.p.layout == DAV1D_PIXEL_LAYOUT_I444)
        chroma = heif_chroma_444;
    heif_image* raw = nullptr;
    heif_error error = heif_image_create(picture.p.w, picture.p.h, heif_colorspace_YCbCr, chroma, &raw);
    if (error.code != heif_error_Ok)
        return error;
    // From here on every early return releases the image; ownership goes to the caller only at the
    // end.
    ImagePtr image(raw);
    const int ssx = picture.p.layout == DAV1D_PIXEL_LAYOUT_I444 ? 0 : 1;
    const int ssy = picture.p.layout == DAV1D_PIXEL_LAYOUT_I420 ? 1 : 0;
    const heif_channel channels[3] = {heif_channel_Y, heif_channel_Cb, heif_channel_Cr};
    const int bytes = picture.p.bpc > 8 ? 2 : 1;
    for (int c = 0; c < 3; ++c) {
        // Chroma sizes round up, so a picture 5 pixels wide has 3 chroma samples in a row.
        const int w = c ? (picture.p.w + ssx) >> ssx : picture.p.w;
        const int h = c ? (picture.p.h + ssy) >> ssy : picture.p.h;
        error = heif_image_add_plane(image.get(), channels[c], w, h, picture.p.bpc);
        if (error.code != heif_error_Ok)
            return error;
        int stride = 0;
        uint8_t* plane = heif_image_get_plane(image.get(), channels[c], &stride);
        if (!plane)
            return Failed("no plane");
        // Copied row by row because the two libraries may pad their rows differently.
        for (int y = 0; y < h; ++y)
            std::memcpy(plane + qsizetype(y) * stride,
                        static_cast<const uint8_t*>(picture.data[c]) + y * picture.stride[c ? 1 : 0], size_t(w) * bytes);
    }
    heif_color_profile_nclx* nclx = heif_nclx_color_profile_alloc();
    // If the profile cannot be allocated, the image is still returned, only without these colours.
    if (nclx) {
        nclx->color_primaries = heif_color_primaries(picture.seq_hdr->pri);
        nclx->transfer_characteristics = heif_transfer_characteristics(picture.seq_hdr->trc);
        nclx->matrix_coefficients = heif_matrix_coefficients(picture.seq_hdr->mtrx);
        nclx->full_range_flag = uint8_t(picture.seq_hdr->color_range != 0);
        heif_image_set_nclx_color_profile(image.get(), nclx);
        heif_nclx_color_profile_free(nclx);
    }
    *out = image.release();
    return Ok();
}

// A monochrome frame (a grey picture or, as every encoder writes it, an alpha plane) is handed on
// as its luma plane: libheif takes alpha from it unconverted.
heif_error MonochromeImage(const Dav1dPicture& picture, heif_image** out)
{
    heif_image* raw = nullptr;
    heif_error error = heif_image_create(picture.p.w, picture.p.h, heif_colorspace_monochrome, heif_chroma_monochrome, &raw);
    if (error.code != heif_error_Ok)
        return error;
    ImagePtr image(raw);
    error = heif_image_add_plane(image.get(), heif_channel_Y, picture.p.w, picture.p.h, picture.p.bpc);
    if (error.code != heif_error_Ok)
        return error;
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image.get(), heif_channel_Y, &stride);
    if (!plane)
        return Failed("no plane");
    const size_t rowBytes = size_t(picture.p.w) * (picture.p.bpc > 8 ? 2 : 1);
    for (int y = 0; y < picture.p.h; ++y)
        std::memcpy(plane + qsizetype(y) * stride, static_cast<const uint8_t*>(picture.data[0]) + y * picture.stride[0], rowBytes);
    *out = image.release();
    return Ok();
}

// The RGB planes keep the picture's own bit depth, so 10 and 12 bit pictures lose no precision to
// an 8-bit step.
heif_error RgbImage(const Dav1dPicture& picture, const ConversionTables& tables, bool identity, heif_image** out)
{
    heif_image* raw = nullptr;
    heif_error error = heif_image_create(picture.p.w, picture.p.h, heif_colorspace_RGB, heif_chroma_444, &raw);
    if (error.code != heif_error_Ok)
        return error;
    ImagePtr image(raw);
    Planes planes{};
    const heif_channel channels[3] = {heif_channel_R, heif_channel_G, heif_channel_B};
    for (int c = 0; c < 3; ++c) {
        error = heif_image_add_plane(image.get(), channels[c], picture.p.w, picture.p.h, picture.p.bpc);
        if (error.code != heif_error_Ok)
            return error;
        planes.data[c] = heif_image_get_plane(image.get(), channels[c], &planes.stride[c]);
        if (!planes.data[c])
            return Failed("no plane");
    }
    ConvertPicture(picture, tables, identity, planes);
    *out = image.release();
    return Ok();
}

// Decodes the pushed data and picks one of three outputs: a luma plane for monochrome, RGB for
// matrices handled here, or the original YCbCr planes for the rest. Each output is a copy, so the
// dav1d picture can be released on return.
heif_error DecodeImage(void* raw, heif_image** out)
{
    auto* decoder = static_cast<Decoder*>(raw);
    Dav1dPicture picture{};
    if (DecodeFrame(*decoder, picture) < 0)
        return Failed("the AV1 data is damaged");
    // Taken over only after a successful decode, and declared after `picture` so that the
    // references are dropped while the struct still exists.
    const std::unique_ptr<Dav1dPicture, PictureUnref> owned(&picture);
    // The depth check also protects MakeTables, which sizes its tables and shifts by this value.
    if (picture.p.w <= 0 || picture.p.h <= 0 || !picture.seq_hdr || (picture.p.bpc != 8 && picture.p.bpc != 10 && picture.p.bpc != 12))
        return Failed("unsupported AV1 picture");
    if (picture.p.layout == DAV1D_PIXEL_LAYOUT_I400)
        return MonochromeImage(picture, out);

    // Colours stated by the container win over those in the codestream, for matrix and range
    // together.
    const bool container = t_hint && t_hint->containerColours;
    const int matrix = container ? t_hint->matrix : int(picture.seq_hdr->mtrx);
    const bool fullRange = container ? t_hint->fullRange : picture.seq_hdr->color_range != 0;
    // The two weights have no effect here: the identity branch of ConvertRows uses only the
    // tables' maximum.
    if (matrix == 0 && fullRange && picture.p.layout == DAV1D_PIXEL_LAYOUT_I444)
        return RgbImage(picture, MakeTables(picture.p.bpc, true, 0.299, 0.114), true, out);
    double kr = 0, kb = 0;
    if (!MatrixKrKb(matrix, kr, kb))
        return YCbCrImage(picture, out);
    return RgbImage(picture, MakeTables(picture.p.bpc, fullRange, kr, kb), false, out);
}

const char* PluginName()
{
    return "Pictanza dav1d";
}

int SupportsFormat(heif_compression_format format)
{
    // Returning 0 tells libheif that the format is not supported; among decoders that do support
    // it, the highest number is chosen.
    return format == heif_compression_AV1 ? kPriority : 0;
}

// The entries follow the field order of heif_decoder_plugin, and null marks a hook that is not
// provided. libheif keeps the pointer it is given, so this must exist for as long as the program
// decodes.
const heif_decoder_plugin kPlugin = {
    3,
    PluginName,
    nullptr,
    nullptr,
    SupportsFormat,
    NewDecoder,
    FreeDecoder,
    PushData,
    DecodeImage,
    nullptr,
    "pictanza-dav1d",
};

}  // namespace

// May be called repeatedly and from several threads: the first call registers the plugin, and the
// others return once that is done.
void RegisterAv1Decoder()
{
    static std::once_flag once;
    std::call_once(once, [] { heif_register_decoder_plugin(&kPlugin); });
}

// Puts the hint in force for this thread until the scope ends. Only its address is kept, so the
// hint must outlive this object.
ScopedAv1DecodeHint::ScopedAv1DecodeHint(const Av1DecodeHint& hint) : previous_(t_hint)
{
    t_hint = &hint;
}

ScopedAv1DecodeHint::~ScopedAv1DecodeHint()
{
    // Restores the outer hint, so scopes can nest; they must end in reverse order, on the thread
    // that opened them.
    t_hint = previous_;
}
