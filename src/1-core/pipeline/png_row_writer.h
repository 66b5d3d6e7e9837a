#pragma once

#include "pipeline/encode_output.h"
#include "pipeline/parallel_deflate.h"

#include <QRgb>
#include "imageio/result.h"

#include <QString>

#include <vector>

// Writes a PNG one row at a time, so a strip can be saved without ever being whole in memory:
// 8-bit RGBA, no interlace, filter None on every row, one level-9 zlib stream made by libdeflate on
// every core (see ParallelDeflate), and no chunk besides IHDR, IDAT and IEND (and pHYs when a
// resolution is given).
class PngRowWriter {
public:
    // Writes the signature and IHDR at once, and pHYs with a resolution of `dpi` when it is above 0.
    // `threads` <= 0: one compressing thread per core.
    PngRowWriter(DeviceWriter& writer, int width, int height, int threads = 0, int dpi = 0);

    // The next row from the top: `width` pixels. Their fourth byte is written as their alpha with
    // `alpha` (straight ARGB32), otherwise as 255 whatever it holds, so the PNG is opaque.
    bool WriteRow(const QRgb* pixels, bool alpha = false);
    // After the last row: the end of the zlib stream and IEND.
    bool Finish();

    // Why writing stopped, for the user: the writer's failure, or the encoder's.
    Failure error() const;

private:
    bool WriteChunk(const char type[4], const unsigned char* data, std::size_t size);
    bool TakeCompressed(const unsigned char* data, std::size_t size);

    DeviceWriter& writer_;
    const int width_;
    std::vector<unsigned char> row_;   // the filter byte, then red, green, blue, alpha
    std::vector<unsigned char> idat_;  // compressed bytes waiting to fill an IDAT chunk
    ParallelDeflate deflate_;
};
