// The deflate block walker against zlib's inflate: zlib is the stricter reader (it refuses
// incomplete literal codes the walker takes), so every input zlib reads as one whole raw stream the
// walker reads as whole too, with the final block's flag and the unused bits where zlib finds them.
// Every other input only has to be read without harm.
#include "fuzz_support.h"

#include "support/inflated_end.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<unsigned char> stream(data, data + size);
    DeflateEnd found;
    const bool walked = FindDeflateEnd(stream.data(), stream.size(), found);
    if (walked && (found.finalFlagBit >= size * 8 || found.unusedBits < 0 || found.unusedBits > 7))
        std::abort();
    if (const std::optional<DeflateEnd> expected = InflatedEnd(stream)) {
        if (!walked || found.finalFlagBit != expected->finalFlagBit || found.unusedBits != expected->unusedBits)
            std::abort();
    }
    return 0;
}
