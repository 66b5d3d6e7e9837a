// Our HEVC decoder for libheif (see heif_codecs.h): libde265, with worker threads for a large
// picture.
#include "imageio/heif_codec_image.h"

#include "imageio/row_bands.h"

#include <libde265/de265.h>
#include <libheif/heif_plugin.h>

#include <cstdint>
#include <memory>

namespace {

// Owns the libde265 context. NewDecoder holds it in a unique_ptr until the end, so an early return
// there frees a context that was already made, and the null test covers the case where none was.
struct Decoder {
    de265_decoder_context* context = nullptr;
    ~Decoder()
    {
        if (context)
            de265_free_decoder(context);
    }
};

// Writes `out` only on success, by releasing the unique_ptr: from then on the raw pointer is the
// owner, and it comes back as `raw` in PushData and DecodeImage.
heif_error NewDecoder(void** out)
{
    auto decoder = std::make_unique<Decoder>();
    decoder->context = de265_new_decoder();
    if (!decoder->context)
        return PluginFailed("libde265 could not start");
    const HeifDecodeHint* hint = CurrentHeifDecodeHint();
    // One worker thread at least, as libheif starts: libde265 decodes its stream's rows there.
    const int threads = hint ? DecodeThreadsFor(hint->maxFramePixels) : 1;
    if (!de265_isOK(de265_start_worker_threads(decoder->context, threads)))
        return PluginFailed("libde265 could not start");
    *out = decoder.release();
    return PluginOk();
}

// libheif hands over the stream's headers and the picture as NAL units, each after its length in
// four bytes.
heif_error PushData(void* raw, const void* bytes, size_t size)
{
    auto* decoder = static_cast<Decoder*>(raw);
    const auto* data = static_cast<const uint8_t*>(bytes);
    size_t at = 0;
    // For the bytes 00 00 00 05 and five more, `at` goes from 0 to 4 past the length, then to 9
    // past the unit. An empty input pushes nothing and succeeds.
    while (at < size) {
        if (size - at < 4)
            return {heif_error_Decoder_plugin_error, heif_suberror_End_of_data, "a NAL unit is cut short"};
        const size_t length = size_t(data[at]) << 24 | size_t(data[at + 1]) << 16 | size_t(data[at + 2]) << 8 | data[at + 3];
        at += 4;
        // Compared with what remains, since a sum of `at` and a huge length could wrap. The second
        // test keeps the cast to int below from turning negative.
        if (length > size - at || length > size_t(INT32_MAX))
            return {heif_error_Decoder_plugin_error, heif_suberror_End_of_data, "a NAL unit is cut short"};
        if (!de265_isOK(de265_push_NAL(decoder->context, data + at, int(length), 0, nullptr)))
            return PluginFailed("libde265 refused a NAL unit");
        at += length;
    }
    return PluginOk();
}

// Hands the picture back to libde265 on whichever return DecodeImage takes once it has one.
struct NextPictureRelease {
    de265_decoder_context* context;
    ~NextPictureRelease() { de265_release_next_picture(context); }
};

heif_error DecodeImage(void* raw, heif_image** out)
{
    auto* decoder = static_cast<Decoder*>(raw);
    // Tells libde265 that no more input follows, so it finishes the picture instead of waiting for
    // further units. PushData must have delivered everything before this.
    if (!de265_isOK(de265_flush_data(decoder->context)))
        return PluginFailed("the HEVC data is damaged");
    const de265_image* picture = nullptr;
    int more = 1;
    // Each turn decodes a step and then asks for a picture; the first one ends the loop. Clearing
    // `more` beforehand ends it too when a step leaves nothing further to do.
    while (more && !picture) {
        more = 0;
        const de265_error error = de265_decode(decoder->context, &more);
        // Waiting for input is no failure here: a picture may still be ready to fetch just below.
        if (error != DE265_OK && error != DE265_ERROR_WAITING_FOR_INPUT_DATA)
            return PluginFailed("the HEVC data is damaged");
        picture = de265_get_next_picture(decoder->context);
    }
    if (!picture)
        return PluginFailed("the HEVC data holds no picture");
    // The planes point into libde265's picture, so it is released only when this function returns,
    // after ImageFromCodecPlanes has run.
    const NextPictureRelease release{decoder->context};

    CodecPlanes planes;
    const de265_chroma chroma = de265_get_chroma_format(picture);
    planes.monochrome = chroma == de265_chroma_mono;
    // 4:2:0 halves the chroma both ways, 4:2:2 only across, and 4:4:4 leaves both shifts at 0.
    planes.chromaShiftX = chroma == de265_chroma_420 || chroma == de265_chroma_422;
    planes.chromaShiftY = chroma == de265_chroma_420;
    planes.width = de265_get_image_width(picture, 0);
    planes.height = de265_get_image_height(picture, 0);
    planes.bits = de265_get_bits_per_pixel(picture, 0);
    for (int c = 0; c < (planes.monochrome ? 1 : 3); ++c) {
        int stride = 0;
        planes.data[c] = de265_get_image_plane(picture, c, &stride);
        planes.stride[c] = stride;
        // Rounds up for odd sizes: a luma width of 5 with shift 1 gives (5 + 1) >> 1 = 3, and with
        // shift 0 stays 5.
        const int w = c ? (planes.width + planes.chromaShiftX) >> planes.chromaShiftX : planes.width;
        const int h = c ? (planes.height + planes.chromaShiftY) >> planes.chromaShiftY : planes.height;
        // CodecPlanes has one bit depth for the three planes, so chroma must match luma. The
        // stride counts bytes: a 10-bit row of 100 samples needs at least 200.
        if (!planes.data[c] || de265_get_bits_per_pixel(picture, c) != planes.bits || de265_get_image_width(picture, c) != w
            || de265_get_image_height(picture, c) != h || stride < w * (planes.bits > 8 ? 2 : 1))
            return PluginFailed("unsupported HEVC picture layout");
    }
    // The stream's colours from its VUI (HEVC's defaults where it has none: limited range,
    // unspecified matrix), which the container's nclx overrides.
    const StreamColours stream{true, de265_get_image_colour_primaries(picture),
                               de265_get_image_transfer_characteristics(picture),
                               de265_get_image_matrix_coefficients(picture), de265_get_image_full_range_flag(picture) != 0};
    return ImageFromCodecPlanes(planes, stream, out);
}

// What CodecPlugin is instantiated with. The leading :: reaches the functions and type of the
// enclosing scope, which the members of the same names would otherwise hide.
struct Codec {
    using Decoder = ::Decoder;
    static constexpr heif_compression_format kFormat = heif_compression_HEVC;
    static constexpr const char* kName = "Pictanza libde265";
    static constexpr const char* kId = "pictanza-libde265";
    static constexpr auto NewDecoder = ::NewDecoder;
    static constexpr auto PushData = ::PushData;
    static constexpr auto DecodeImage = ::DecodeImage;
};

constexpr heif_decoder_plugin kPlugin = CodecPlugin<Codec>();

}  // namespace

const heif_decoder_plugin& HevcDecoderPlugin()
{
    return kPlugin;
}
