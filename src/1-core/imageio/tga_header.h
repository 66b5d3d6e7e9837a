#pragma once
// The TGA header and the strict check that stands in for the signature TGA lacks. The check must
// never accept a file of another format, so it demands a header that is consistent in every field.
#include "imageio/decode_support.h"

#include <optional>
#include <vector>

struct TgaHeader {
    int idLength = 0;
    int colourMapType = 0;
    int imageType = 0;
    int mapFirst = 0;
    int mapLength = 0;
    int mapEntryBits = 0;
    int width = 0;
    int height = 0;
    int pixelBits = 0;
    int descriptor = 0;

    bool colourMapped() const { return imageType == 1 || imageType == 9; }
    bool grey() const { return imageType == 3 || imageType == 11; }
    bool runLengthEncoded() const { return imageType >= 9; }
    int alphaBits() const { return descriptor & 0x0F; }
    bool rightToLeft() const { return descriptor & 0x10; }
    bool topDown() const { return descriptor & 0x20; }
    int bytesPerPixel() const { return (pixelBits + 7) / 8; }
    qint64 colourMapOffset() const;
    qint64 pixelDataOffset() const;
};

// The header when `data` starts with a TGA header this program reads (image types 1, 2, 3, 9, 10
// and 11); nothing otherwise.
std::optional<TgaHeader> ParseTgaHeader(ImageBytes data);

// Where a run-length packet stands: the offset of its count byte and how many of its pixels are
// behind. Packets run on from one row into the next.
struct TgaRunState {
    qint64 packet = 0;
    int used = 0;
};

// The offset just past the pixel data: the header gives it for uncompressed pictures, the
// run-length packets are walked for compressed ones. Nothing when the file ends before. With
// `rowStarts`, the state at the start of each stored row of a run-length picture is kept there.
std::optional<qint64> TgaPixelDataEnd(const TgaHeader& header, ImageBytes data,
                                      std::vector<TgaRunState>* rowStarts = nullptr);

// A picture whose header and pixel data pass every check the decoder makes before decoding, or
// the failure that refuses it (Truncated, ...).
struct TgaLayout {
    TgaHeader header;
    qint64 pixelDataEnd = 0;
};

// The header alone, checked against the size limits (see PictureSizeError).
ImageSizeResult ReadTgaHeaderSize(ImageBytes data, TgaHeader& header);
// The header, the pixel data's end and, with `rowStarts`, the run-length state of each stored row.
Result<TgaLayout> ReadTgaLayout(ImageBytes data, std::vector<TgaRunState>* rowStarts = nullptr);
