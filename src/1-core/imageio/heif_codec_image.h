#pragma once
// What our HEVC and AV1 decoders for libheif share (see heif_codecs.h): the hint of the decode on
// this thread, and the image handed back to libheif made from the codec's planes.
#include "imageio/heif_codecs.h"

#include <libheif/heif.h>

#include <cstdint>

struct heif_decoder_plugin;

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

const heif_decoder_plugin& Av1DecoderPlugin();
const heif_decoder_plugin& HevcDecoderPlugin();
