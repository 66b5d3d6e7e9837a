#pragma once
// What our HEVC and AV1 decoders for libheif share (see heif_codecs.h): the hint of the decode on
// this thread, and the image handed back to libheif made from the codec's planes.
#include "imageio/heif_codecs.h"

#include <libheif/heif.h>
#include <libheif/heif_plugin.h>

#include <cstdint>

// The hint set by ScopedHeifDecodeHint on this thread, or null.
const HeifDecodeHint* CurrentHeifDecodeHint();

heif_error PluginOk();
heif_error PluginFailed(const char* message);  // `message` lives for the whole process

// A decoded frame as the codec holds it: 8-bit samples or, above 8 bits, 16-bit words.
struct CodecPlanes {
    const uint8_t* data[3] = {};  // Y, Cb, Cr (only Y when monochrome)
    qsizetype stride[3] = {};
    int width = 0;
    int height = 0;
    int bits = 8;
    bool monochrome = false;
    int chromaShiftX = 0;  // 1 for 4:2:0 and 4:2:2
    int chromaShiftY = 0;  // 1 for 4:2:0
};

// The colours the codestream itself states, when it states them.
struct StreamColours {
    bool known = false;
    int primaries = 2;
    int transfer = 2;
    int matrix = 2;
    bool fullRange = true;
};

// The image for libheif: R, G, B planes at the samples' depth, converted after the container's
// colours (else the stream's, else BT.601 in full range, as libheif has it); a monochrome frame (a
// grey picture or, as every encoder writes it, an alpha plane) as its Y plane, which libheif takes
// alpha from unconverted; and the YCbCr planes themselves, with the stream's colours, for the
// matrices left to libheif (YCgCo, the chromaticity-derived and ICtCp ones, identity in limited
// range or with subsampled chroma).
heif_error ImageFromCodecPlanes(const CodecPlanes& planes, const StreamColours& stream, heif_image** out);

// The plugin table libheif takes for one of our decoders, from what the decoder itself is: `Codec`
// names its compression format (kFormat), its plugin's names (kName, kId), its decoder (Decoder,
// freed by delete) and the steps libheif calls (NewDecoder, PushData, DecodeImage). Both rank
// above libheif's own decoders for their format.
inline constexpr int kOurDecoderPriority = 200;  // libheif's: libde265 100, dav1d 150, libaom 100

template <typename Codec>
constexpr heif_decoder_plugin CodecPlugin()
{
    return {
        3,
        [] { return Codec::kName; },
        nullptr,
        nullptr,
        [](heif_compression_format format) { return format == Codec::kFormat ? kOurDecoderPriority : 0; },
        Codec::NewDecoder,
        [](void* decoder) { delete static_cast<typename Codec::Decoder*>(decoder); },
        Codec::PushData,
        Codec::DecodeImage,
        nullptr,
        Codec::kId,
    };
}

const heif_decoder_plugin& Av1DecoderPlugin();
const heif_decoder_plugin& HevcDecoderPlugin();
