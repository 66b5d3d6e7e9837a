#pragma once
// The AV1 decoder libheif uses for AVIF pictures: our own, registered with libheif above its
// built-in ones. libheif's own dav1d plugin opens dav1d with its defaults, which for one still
// picture means frame threading (several frame contexts, each with coefficient buffers for the
// whole frame, cleared before use) and a thread per core; and libheif then converts the YCbCr
// planes it gets into RGB planes in a slow pass of its own. This one decodes the single frame
// without frame threading, caps dav1d's frame size at the picture's, and converts the samples into
// RGB planes itself, so libheif has nothing left to convert.
#include <QtGlobal>

// What the decode running on this thread knows before the pixels: the colours the container
// states (they win over the codestream's, as in libheif) and the picture's pixels, which no frame
// may exceed (a grid's tiles and the alpha plane are never larger than the picture).
struct Av1DecodeHint {
    bool containerColours = false;  // the container has an nclx box: the two fields below
    int matrix = 2;                 // matrix_coefficients code point
    bool fullRange = true;
    qint64 maxFramePixels = 0;
};

// Registers the decoder with libheif, once for the process; later calls return at once.
void RegisterAv1Decoder();

// Sets the hint for the AV1 decodes on this thread while it lives.
class ScopedAv1DecodeHint {
public:
    explicit ScopedAv1DecodeHint(const Av1DecodeHint& hint);
    ~ScopedAv1DecodeHint();
    ScopedAv1DecodeHint(const ScopedAv1DecodeHint&) = delete;
    ScopedAv1DecodeHint& operator=(const ScopedAv1DecodeHint&) = delete;

private:
    const Av1DecodeHint* previous_;
};
