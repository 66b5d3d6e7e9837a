#pragma once

#include <cstddef>
#include <vector>

// Where a raw deflate stream's blocks lie, for joining streams into one: the bit, counted from the
// first byte's lowest, that is the final block's "last block" flag, and how many high bits of the
// last byte follow the final block's end. False when the bytes are not one whole deflate stream.
struct DeflateEnd {
    std::size_t finalFlagBit = 0;
    int unusedBits = 0;
};
bool FindDeflateEnd(const unsigned char* stream, std::size_t size, DeflateEnd& end);

// Turns one whole raw deflate stream into the middle of a longer one: clears its final block's
// flag and appends an empty stored block, so the next stream's first block follows on a byte
// boundary. False when the bytes are not one whole deflate stream.
bool MakeStreamContinue(std::vector<unsigned char>& stream);
