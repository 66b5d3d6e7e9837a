#pragma once

#include "imageio/image_format.h"
#include "imageio/pipeline_limits.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <cstddef>
#include <span>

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

// The format the first bytes show, trying JPEG, PNG, JPEG 2000, TGA, TIFF, GIF, BMP, ICO in turn.
ImageFormat DetectImageFormat(std::span<const std::byte> data);

// Tries the decoders in the order JPEG, PNG, JPEG 2000, TGA, TIFF, GIF, BMP, ICO by content.
DecodedImage DecodeImageData(std::span<const std::byte> data, const DecodeOptions& options = {});
DecodedImage DecodeImageFile(const QString& path, const DecodeOptions& options = {});

ImageSizeResult ReadImageSizeData(std::span<const std::byte> data);
ImageSizeResult ReadImageSizeFile(const QString& path);

// Decodes a picture straight onto `canvas` (Format_RGB32) with its top-left corner at `at`, clipped
// to the canvas. Colour channels replace the canvas's and alpha is ignored, except for ICO pictures,
// which are blended over the canvas by their alpha (source over), so the canvas stays opaque.
// JPEG and non-interlaced PNG rows are decoded directly into the canvas, TIFF a strip or a row of
// tiles at a time and uncompressed BMP a row at a time, so no full-size copy of a photo is ever
// held. The canvas must be a 32-bit image (RGB32, or opaque ARGB32). When such a file turns out
// damaged half-way, the rows decoded before the fault stay on the canvas and the error is returned.
struct DrawnImage {
    QSize size;  // the size of the picture that was drawn
    ImageFormat format = ImageFormat::Unknown;
    QString error;

    bool ok() const { return error.isEmpty(); }
};
DrawnImage DrawImageFileOnto(QImage& canvas, QPoint at, const QString& path);
