#pragma once
// What a JPEG 2000 file's headers ask OpenJPEG to set up, read by us before OpenJPEG sees the file.
// OpenJPEG allocates its bookkeeping for every tile, component, resolution, precinct and code-block
// as soon as it reads the headers or starts a tile, before it has seen any pixel data: a
// codestream of 81 bytes cut into 65,025 tiles cost 630 MB and 6 s in the header read alone, and
// one of 70 bytes asking for 4 x 4 code-blocks in an 8192 x 8192 tile cost 1.6 GB and 7 s.
#include "imageio/decode_support.h"

#include <optional>

struct Jpeg2000Structure {
    qint64 width = 0;
    qint64 height = 0;
    qint64 tiles = 0;
    int components = 0;
    int paletteChannels = 0;  // channels of the JP2 palette box; 0 without one
    qint64 codestreamBytes = 0;
    // OpenJPEG's items of bookkeeping (tiles, resolutions, precincts, code-blocks), estimated from
    // the coding styles of the main header and of every tile-part header; each item is about
    // 400 bytes and 1.4 microseconds of work.
    double bookkeeping = 0;
    // The most memory decoding the file takes at once, in bytes: OpenJPEG's plane of 32-bit
    // samples for every component, the buffers of one tile when there are several (a single tile
    // becomes the planes), a plane for every palette channel (made while the indexed plane still
    // lives), the bookkeeping, and the decoded picture unless it is converted inside the first
    // plane (it is when no component is subsampled).
    double workingBytes = 0;
};

// At most this many items: about 200 MB and 0.7 s. A 100-megapixel RGB picture needs 100,000
// with the usual 64 x 64 code-blocks, 400,000 with 32 x 32 ones.
inline constexpr double kMaxJpeg2000Bookkeeping = 1 << 19;

// A codestream may describe a picture in next to no bytes: 159 bytes found by fuzzing decoded to
// a blank 16384 x 16384 picture in 8 s and 2 GB. Real pictures, even a nearly blank scan or a
// flat-coloured graphic, carry far more than a byte for every 65,536 pixels (4 KB at the pixel
// limit); a file with less is refused as truncated.
inline constexpr double kMaxJpeg2000PixelsPerByte = 65536;

// Nothing when the main header cannot be read that far; OpenJPEG then gives its own reason.
std::optional<Jpeg2000Structure> ReadJpeg2000Structure(ImageBytes data);

// The failure that refuses the file (the picture's size first, then the pieces it is cut into,
// the memory it needs, then the data it lacks), or nothing.
std::optional<Failure> Jpeg2000StructureError(const Jpeg2000Structure& structure);
