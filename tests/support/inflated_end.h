#pragma once

#include "pipeline/deflate_end.h"

#include <optional>
#include <vector>

#include <zlib.h>

// zlib's inflate, stopping at every block's end, as the reference for FindDeflateEnd: the bit of the
// final block's flag and the unused high bits of the last byte, or nothing when zlib does not read
// the bytes as one whole stream.
inline std::optional<DeflateEnd> InflatedEnd(const std::vector<unsigned char>& stream)
{
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK)
        return std::nullopt;
    std::vector<unsigned char> scratch(256 * 1024);
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = uInt(stream.size());
    std::size_t nextBlockBit = 0;
    DeflateEnd end;
    bool finalEnded = false;
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = scratch.data();
        z.avail_out = uInt(scratch.size());
        status = inflate(&z, Z_BLOCK);
        if (status != Z_OK || !(z.data_type & 128))
            continue;
        if (z.data_type & 64) {
            end.unusedBits = z.data_type & 7;
            finalEnded = true;
        } else {
            nextBlockBit = std::size_t(z.total_in) * 8 - std::size_t(z.data_type & 7);
        }
    }
    const bool whole = status == Z_STREAM_END && finalEnded && z.avail_in == 0;
    inflateEnd(&z);
    end.finalFlagBit = nextBlockBit;
    if (!whole)
        return std::nullopt;
    return end;
}
