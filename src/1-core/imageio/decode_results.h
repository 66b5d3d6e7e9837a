#pragma once
// What the decoding functions hand back: a picture, a size or a drawing, or the Failure that
// stopped it. Kept apart from the functions so that the decoders, the row readers and the format
// table can all name them without including one another.
#include "imageio/image_format.h"
#include "imageio/result.h"

#include <QImage>
#include <QSize>

// A decoded picture: Format_RGB32 when it is opaque, Format_ARGB32 (not premultiplied) when it has
// alpha; never null.
struct DecodedPicture {
    QImage image;
    ImageFormat format = ImageFormat::Unknown;
};
using DecodedImage = Result<DecodedPicture>;

// A picture's width and height read from its header, without decoding its pixels; never empty.
struct PictureSize {
    QSize size;
    ImageFormat format = ImageFormat::Unknown;
};
using ImageSizeResult = Result<PictureSize>;

struct DecodeOptions {
    // When valid, decoders that can decode at a reduced scale (JPEG's DCT scaling) may return a
    // smaller image, but never one narrower or lower than this. Invalid means full size.
    QSize atLeast;
};

// A picture file drawn onto a canvas (DrawImageFileOnto): the size of the picture that was drawn.
// On a failure half-way the rows drawn before it stay on the canvas.
struct DrawnPicture {
    QSize size;
    ImageFormat format = ImageFormat::Unknown;
};
using DrawnImage = Result<DrawnPicture>;
