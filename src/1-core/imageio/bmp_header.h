#pragma once
// The BMP file and info headers (OS/2 core headers and Windows headers up to version 5), read
// strictly and without trusting any field: the place and length of the palette and of the pixel
// rows are worked out here, so the readers never look outside the file.
#include "imageio/decode_support.h"

#include <optional>

struct BmpHeader {
    qint64 pixelOffset = 0;  // as the file header says; may be bogus (see pixelStart)
    qint64 infoSize = 0;
    qint64 width = 0;
    qint64 height = 0;  // negative for top-down rows
    int bitsPerPixel = 0;
    quint32 compression = 0;
    quint32 coloursUsed = 0;  // 0: as many as the bits per pixel allow
    // Red, green, blue and alpha masks: those the file gives for bit fields, the fixed ones of
    // uncompressed 16-, 24- and 32-bit pixels otherwise, none for palette pictures.
    quint32 masks[4] = {};
    qint64 paletteStart = 0;
    int paletteEntryBytes = 4;  // 3 in OS/2 core headers

    bool runLengths() const { return compression == 1 || compression == 2; }
    bool indexed() const { return bitsPerPixel <= 8; }
    qint64 rowBytes() const { return (width * bitsPerPixel + 31) / 32 * 4; }
    // The palette entries there are: as many as declared, but no more than the pixels can index
    // and no more than fit before the pixel data (OS/2 files declare none and store fewer).
    qint64 paletteEntries() const;
    // Where the pixel rows start: at the offset the file header gives, unless that offset points
    // into the headers or the palette, where it is bogus and the rows follow the palette.
    qint64 pixelStart() const;
};

// The headers when `data` holds them whole; nothing when it ends inside them.
std::optional<BmpHeader> ParseBmpHeader(ImageBytes data);

// The 8-bit value of a channel held in `bits` bits: the high bits repeated below themselves, so
// that the largest value is 255, or the top 8 bits of a wider channel.
int ScaleChannelTo8Bits(quint32 value, int bits);
