#pragma once
// What the decoding functions hand back: a picture, a size or a drawing, each with the reason it
// failed. Kept apart from the functions so that the decoders, the row readers and the format table
// can all name them without including one another.
#include "imageio/image_format.h"

#include <QImage>
#include <QSize>
#include <QString>

// A decoded picture, or the reason it could not be decoded.
struct DecodedImage {
    // Format_RGB32 when the picture is opaque, Format_ARGB32 (not premultiplied) when it has alpha.
    QImage image;
    ImageFormat format = ImageFormat::Unknown;
    QString error;  // empty on success; otherwise a sentence for the user ("Not a picture file", ...)

    bool ok() const { return error.isEmpty() && !image.isNull(); }
};

// A picture's width and height read from its header, without decoding its pixels.
struct ImageSizeResult {
    QSize size;
    ImageFormat format = ImageFormat::Unknown;
    QString error;

    bool ok() const { return error.isEmpty() && size.isValid(); }
};

struct DecodeOptions {
    // When valid, decoders that can decode at a reduced scale (JPEG's DCT scaling) may return a
    // smaller image, but never one narrower or lower than this. Invalid means full size.
    QSize atLeast;
};

// The outcome of drawing a picture file onto a canvas (DrawImageFileOnto).
struct DrawnImage {
    QSize size;  // the size of the picture that was drawn
    ImageFormat format = ImageFormat::Unknown;
    QString error;

    bool ok() const { return error.isEmpty(); }
};
