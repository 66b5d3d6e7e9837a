#pragma once
// The decoder of each format. The format table (picture_formats.cpp) tries them by content in its
// order; the recognisers look at the first bytes only and never at a file name.
#include "imageio/decode_support.h"
#include "imageio/picture_rows.h"

#include <QPoint>

#include <memory>

class PictureFileStream;

bool LooksLikeJpeg(ImageBytes data);
DecodedImage DecodeJpeg(ImageBytes data, const DecodeOptions& options);
ImageSizeResult ReadJpegSize(ImageBytes data);
// Decodes the rows as they are drawn, whole rows straight into the target (see picture_rows.h).
// With a valid `atLeast`, rows at the smallest of 1/8, 1/4, 1/2 or the full size that is at least
// that large each way (DCT scaling).
FormatRows OpenJpegRows(ImageBytes data, QSize atLeast = QSize());
// The same, read from the file in pieces as the rows are decoded.
FormatRows OpenJpegFileRows(std::unique_ptr<PictureFileStream> stream, QSize atLeast = QSize());

bool LooksLikePng(ImageBytes data);
DecodedImage DecodePng(ImageBytes data, const DecodeOptions& options);
ImageSizeResult ReadPngSize(ImageBytes data);
// Non-interlaced pictures only: an interlaced one gives neither rows nor an error (decode it whole).
FormatRows OpenPngRows(ImageBytes data);
// The same, read from the file in pieces as the rows are inflated.
FormatRows OpenPngFileRows(std::unique_ptr<PictureFileStream> stream);

// JP2 files and raw JPEG 2000 codestreams (J2K).
bool LooksLikeJpeg2000(ImageBytes data);
DecodedImage DecodeJpeg2000(ImageBytes data, const DecodeOptions& options);
ImageSizeResult ReadJpeg2000Size(ImageBytes data);

// TGA has no signature; LooksLikeTga is the strict header check of tga_header.h.
bool LooksLikeTga(ImageBytes data);
DecodedImage DecodeTga(ImageBytes data, const DecodeOptions& options);
ImageSizeResult ReadTgaSize(ImageBytes data);
// Every picture the decoder takes, converted a row at a time from the file's bytes; one it refuses
// (truncated, a colour map not starting at entry 0, too large) gives neither rows nor an error, and
// the whole decode gives its reason.
FormatRows OpenTgaRows(ImageBytes data);

bool LooksLikeTiff(ImageBytes data);
DecodedImage DecodeTiff(ImageBytes data, const DecodeOptions& options);
ImageSizeResult ReadTiffSize(ImageBytes data);
// Orientations 1-4 read by the RGBA reader, one strip or row of tiles at a time. Every other
// picture (turned a quarter, samples the RGBA reader refuses, a damaged header) gives neither rows
// nor an error: the whole decode reads it, or gives its error.
FormatRows OpenTiffRows(ImageBytes data);

bool LooksLikeGif(ImageBytes data);
DecodedImage DecodeGif(ImageBytes data, const DecodeOptions& options);
ImageSizeResult ReadGifSize(ImageBytes data);

// Run-length BMP and ICO go through Qt's own readers, every other BMP through our own.
struct BmpHeader;
bool LooksLikeBmp(ImageBytes data);
DecodedImage DecodeBmp(ImageBytes data, const DecodeOptions& options);
ImageSizeResult ReadBmpSize(ImageBytes data);
// An uncompressed BMP whose headers ParseBmpHeader read.
DecodedImage DecodeBmpPixels(ImageBytes data, const BmpHeader& header);
// Uncompressed BMPs our own reader takes, converted a row at a time from the file's bytes; every
// other BMP (run lengths, a header or palette it refuses, truncated pixels) gives neither rows nor
// an error, and the whole decode reads it or gives its error.
FormatRows OpenBmpRows(ImageBytes data);
FormatRows OpenBmpPixelRows(ImageBytes data, const BmpHeader& header);

// WebP through libwebp: still pictures and the first frame of an animation.
bool LooksLikeWebp(ImageBytes data);
DecodedImage DecodeWebp(ImageBytes data, const DecodeOptions& options);
ImageSizeResult ReadWebpSize(ImageBytes data);

// HEIF and AVIF through libheif: the same container, told apart by the brands of its ftyp box.
bool LooksLikeHeif(ImageBytes data);
DecodedImage DecodeHeif(ImageBytes data, const DecodeOptions& options);
ImageSizeResult ReadHeifSize(ImageBytes data);
bool LooksLikeAvif(ImageBytes data);
DecodedImage DecodeAvif(ImageBytes data, const DecodeOptions& options);
ImageSizeResult ReadAvifSize(ImageBytes data);

bool LooksLikeJpegXl(ImageBytes data);
DecodedImage DecodeJpegXl(ImageBytes data, const DecodeOptions& options);
ImageSizeResult ReadJpegXlSize(ImageBytes data);

bool LooksLikeIco(ImageBytes data);
DecodedImage DecodeIco(ImageBytes data, const DecodeOptions& options);
ImageSizeResult ReadIcoSize(ImageBytes data);
