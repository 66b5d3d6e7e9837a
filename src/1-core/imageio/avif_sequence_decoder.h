#pragma once
// AVIF files libheif 1.15 cannot open, read through libavif: image sequences (.avifs, whose
// tracks libheif does not read) show their first frame, as WebP and JPEG XL animations do, and
// files libheif refuses whose first image libavif reads (a pyramid of layers, ...).
#include "imageio/decode_support.h"

// The first image's size, or the reason there is none.
ImageSizeResult ReadAvifSizeWithLibavif(ImageBytes data);
// The first image, in sRGB, or the reason there is none.
DecodedImage DecodeAvifWithLibavif(ImageBytes data);
