#pragma once
// Grey, RGB and CMYK TIFF pictures whose samples libtiff's RGBA reader refuses (12-bit grey,
// 16-bit CMYK, 32-bit grey and other depths from 1 to 32 bits, signed and float samples): the
// samples are read band by band and scaled to 8 bits here.
#include <QImage>

#include <tiffio.h>

// Whether ReadTiffSamples can read the current directory's pixels: unsigned integer samples of
// 1 to 32 bits, signed ones of 8, 16 or 32, or floats of 32 or 64 bits (by their range, 0-1 unless
// SMinSampleValue and SMaxSampleValue say otherwise); grey (black or white is zero), RGB, or CMYK.
bool TiffSamplesReadable(TIFF* tiff);

// Fills `image` (RGB32, the picture's size) with the picture, flipped to top-left origin as
// libtiff's RGBA reader does. False when libtiff could not read the pixels (its error handler
// has the reason) or the memory for one band could not be had.
// With `raw`, the pieces' bytes are taken as stored where TiffSamplesReadRaw allows it.
bool ReadTiffSamples(TIFF* tiff, QImage& image, bool raw = false);

// Whether ReadTiffSamples reads the pieces' bytes as stored rather than through libtiff's
// decoding: uncompressed data in the machine's byte order with the usual bit order, whose byte
// counts libtiff would check against the size the rows need.
bool TiffSamplesReadRaw(TIFF* tiff);
