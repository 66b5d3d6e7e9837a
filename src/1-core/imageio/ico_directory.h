#pragma once
// The images an icon file lists, each with its own size and depth, and the one to show.
#include "imageio/decode_support.h"

#include <vector>

struct IcoImage {
    qint64 offset = 0;
    qint64 bytes = 0;
    int width = 0;   // the image's own size: a PNG's header, a bitmap's header when it gives a
    int height = 0;  // sensible one, the directory's (0 standing for 256) otherwise
    int depth = 0;   // bits per pixel
    bool png = false;
    bool sizeFromBitmap = false;
    int directoryBits = 0;  // what the directory entry says, carried over when it is rewritten
    int directoryColours = 0;
    int directoryPlanes = 0;
};

// Every entry of the directory; the directory must have been checked to lie inside the file,
// each image in it.
std::vector<IcoImage> ReadIcoImages(ImageBytes data);

// The index of the image to show: the largest, then the deepest, then the first listed.
size_t ChooseIcoImage(const std::vector<IcoImage>& images);

// The bytes a bitmap image needs: header, palette, colour rows and the rows of the AND mask.
// 0 when the header is one Qt refuses anyway.
qint64 IcoBitmapBytes(ImageBytes image, int width, int height);

// A 32-bit bitmap of `width` x `height` whose bytes hold its colour rows and no AND mask, as Pillow
// and the tools that follow it write them: its pixels, straight alpha, read from the colour rows
// (opaque when every alpha is 0, as old icons leave them); null for any other bitmap.
QImage IcoBitmapWithoutMask(ImageBytes image, int width, int height);
