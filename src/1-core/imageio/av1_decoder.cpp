// Our AV1 decoder for libheif (see heif_codecs.h): dav1d for the one frame of a still picture.
#include "imageio/heif_codec_image.h"

#include "imageio/pipeline_limits.h"
#include "imageio/row_bands.h"

#include <dav1d/dav1d.h>
#include <libheif/heif_plugin.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Runs dav1d behind the callbacks of a libheif decoder plugin. NewDecoder opens a context with
// limits from the current decode hint, PushData stores the compressed bytes, and DecodeImage turns
// them into planes for ImageFromCodecPlanes. The state between these calls lives in one Decoder,
// passed as a raw pointer, so the data has to be pushed before an image is asked for. Codec
// gathers the callbacks for the plugin table.
struct Decoder {
    Dav1dContext* context = nullptr;
    Dav1dData data{};
    ~Decoder()
    {
        // A size above zero means dav1d has not taken the data yet; a successful send clears it,
        // so nothing is released twice.
        if (data.sz)
            dav1d_data_unref(&data);
        if (context)
            dav1d_close(&context);
    }
};

struct PictureUnref {
    void operator()(Dav1dPicture* picture) const { dav1d_picture_unref(picture); }
};

heif_error NewDecoder(void** out)
{
    // Owned here until dav1d has opened, so a failed start frees it; after that the caller holds
    // it.
    auto decoder = std::make_unique<Decoder>();
    Dav1dSettings settings;
    dav1d_default_settings(&settings);
    const HeifDecodeHint* hint = CurrentHeifDecodeHint();
    // A hint can only lower the limit; a missing or zero one leaves kMaxPicturePixels.
    const qint64 limit = hint && hint->maxFramePixels > 0 ? std::min(hint->maxFramePixels, kMaxPicturePixels)
                                                           : kMaxPicturePixels;
    settings.n_threads = DecodeThreadsFor(hint && hint->picturePixels > 0 ? hint->picturePixels : limit);
    settings.max_frame_delay = 1;  // one frame: no frame threading, no whole-frame coefficient buffers
    settings.frame_size_limit = unsigned(limit);
    // The highest spatial layer of the operating point the file selects, as libavif decodes it.
    settings.all_layers = 0;
    // dav1d_open refuses values outside 0 to 31, so a hint of 40 becomes 31.
    settings.operating_point = hint ? std::clamp(hint->operatingPoint, 0, 31) : 0;
    settings.logger.callback = nullptr;  // a damaged stream is reported by the error, not on stderr
    if (dav1d_open(&decoder->context, &settings) != 0)
        return PluginFailed("dav1d could not start");
    *out = decoder.release();
    return PluginOk();
}

heif_error PushData(void* raw, const void* bytes, size_t size)
{
    auto* decoder = static_cast<Decoder*>(raw);
    // A second buffer would overwrite the reference to the first and leak it.
    if (decoder->data.sz)
        return PluginFailed("AV1 data given twice");
    if (size == 0 || !bytes)
        return PluginFailed("no AV1 data");
    uint8_t* copy = dav1d_data_create(&decoder->data, size);
    if (!copy)
        return {heif_error_Memory_allocation_error, heif_suberror_Unspecified, "out of memory"};
    std::memcpy(copy, bytes, size);
    return PluginOk();
}

// The first frame of the data.
int DecodeFrame(Decoder& decoder, Dav1dPicture& picture)
{
    // The bound ends a stream that keeps asking for another round without yielding a picture.
    for (int round = 0; round < 1024; ++round) {
        if (decoder.data.sz) {
            const int sent = dav1d_send_data(decoder.context, &decoder.data);
            // EAGAIN means dav1d can't take more until a picture is fetched, so the data is kept
            // for the next round.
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

heif_error DecodeImage(void* raw, heif_image** out)
{
    auto* decoder = static_cast<Decoder*>(raw);
    Dav1dPicture picture{};
    if (DecodeFrame(*decoder, picture) < 0)
        return PluginFailed("the AV1 data is damaged");
    // The struct itself is on the stack; only dav1d's reference is dropped, and not before the
    // planes have been used below.
    const std::unique_ptr<Dav1dPicture, PictureUnref> owned(&picture);
    if (!picture.seq_hdr)
        return PluginFailed("the AV1 data is damaged");
    CodecPlanes planes;
    for (int c = 0; c < 3; ++c) {
        planes.data[c] = static_cast<const uint8_t*>(picture.data[c]);
        // dav1d keeps two strides, one for luma and one shared by both chroma planes.
        planes.stride[c] = picture.stride[c ? 1 : 0];
    }
    planes.width = picture.p.w;
    planes.height = picture.p.h;
    planes.bits = picture.p.bpc;
    planes.monochrome = picture.p.layout == DAV1D_PIXEL_LAYOUT_I400;
    // 4:2:0 halves the chroma in both directions, 4:2:2 only across, 4:4:4 in neither.
    planes.chromaShiftX = picture.p.layout == DAV1D_PIXEL_LAYOUT_I420 || picture.p.layout == DAV1D_PIXEL_LAYOUT_I422;
    planes.chromaShiftY = picture.p.layout == DAV1D_PIXEL_LAYOUT_I420;
    const StreamColours stream{true, int(picture.seq_hdr->pri), int(picture.seq_hdr->trc), int(picture.seq_hdr->mtrx),
                               picture.seq_hdr->color_range != 0};
    return ImageFromCodecPlanes(planes, stream, out);
}

// The leading :: is needed, as each member has the same name as the function it refers to.
struct Codec {
    using Decoder = ::Decoder;
    static constexpr heif_compression_format kFormat = heif_compression_AV1;
    static constexpr const char* kName = "Pictanza dav1d";
    static constexpr const char* kId = "pictanza-dav1d";
    static constexpr auto NewDecoder = ::NewDecoder;
    static constexpr auto PushData = ::PushData;
    static constexpr auto DecodeImage = ::DecodeImage;
};

constexpr heif_decoder_plugin kPlugin = CodecPlugin<Codec>();

}  // namespace

const heif_decoder_plugin& Av1DecoderPlugin()
{
    return kPlugin;
}
