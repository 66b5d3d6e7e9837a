#pragma once
// The HEVC and AV1 decoders libheif uses for HEIF and AVIF pictures: our own, registered with
// libheif above its built-in ones (libde265 and dav1d, which Debian's libheif 1.15 builds in and
// gives no settings for).
// - libheif's libde265 plugin starts one worker thread: a large picture here gets several, which
//   decode the wavefront rows (x265's default) and tiles of its stream side by side.
// - libheif's dav1d plugin opens dav1d with its defaults, which for one still picture means frame
//   threading (several frame contexts, each with coefficient buffers for the whole frame, cleared
//   before use) and a thread per core. Ours decodes the one frame without frame threading and caps
//   dav1d's frame size at the picture's.
// - Both convert the YCbCr samples into RGB planes themselves, in bands of rows over the picture's
//   threads, which leaves libheif's own slow conversion pass nothing to do.
#include "imageio/nclx_profile.h"

#include <QtGlobal>

// What the decode running on this thread knows before the pixels: the colours the container
// states (they win over the codestream's, as in libheif) and the picture's pixels, which no
// frame may exceed (a grid's tiles and the alpha plane are never larger than the picture).
struct HeifDecodeHint {
    bool containerColours = false;  // the container has an nclx box: the two fields below
    int matrix = 2;                 // matrix_coefficients code point
    bool fullRange = true;
    int containerTransfer = -1;     // transfer_characteristics code point, when the container says
    NclxColours containerPrimaries{};  // the primaries and white the container's nclx names
    qint64 picturePixels = 0;       // what the decoders size their threads by
    qint64 maxFramePixels = 0;      // the largest coded frame accepted (see kCodedFrameSlack)
    int operatingPoint = 0;         // the AV1 operating point the file selects (its a1op)
    // Set by the decoder of the first monochrome frame: whether its samples are in limited range
    // by the stream's own colours (for a grey picture without container colours).
    mutable int streamLimitedGrey = -1;  // -1: no monochrome frame yet
    // Set by the decoder of the first colour frame: the stream's transfer and primaries code
    // points (for an HDR picture without container colours).
    mutable int streamTransfer = -1;
    mutable int streamPrimaries = -1;
    // Set by the decoders when they mapped an HDR picture to SDR sRGB themselves (hdr_to_sdr.h),
    // from the full precision of their conversion: the planes then hold sRGB.
    mutable bool mappedToSdr = false;
};

// A coded frame may be this many times the picture's declared size each way (the full layers of a
// multi-layer AV1 file, a crop that leaves most of the frame out), plus a small frame whatever
// the declared size; the decode then reads the declared size. Within the picture limits always.
inline constexpr qint64 kCodedFrameSlack = 4;
inline constexpr qint64 kSmallFramePixels = 256 * 256;

// Registers the decoders with libheif, once for the process; later calls return at once.
void RegisterHeifDecoders();

// Sets the hint for the decodes on this thread while it lives.
class ScopedHeifDecodeHint {
public:
    explicit ScopedHeifDecodeHint(const HeifDecodeHint& hint);
    ~ScopedHeifDecodeHint();
    ScopedHeifDecodeHint(const ScopedHeifDecodeHint&) = delete;
    ScopedHeifDecodeHint& operator=(const ScopedHeifDecodeHint&) = delete;

private:
    const HeifDecodeHint* previous_;
};
