#pragma once

#include "imageio/decode_results.h"
#include "imageio/pipeline_limits.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <cstddef>
#include <span>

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
DrawnImage DrawImageFileOnto(QImage& canvas, QPoint at, const QString& path);
