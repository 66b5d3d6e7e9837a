#include "pipeline/deflate_end.h"

#include <array>
#include <cstdint>
#include <cstring>

// Walks a raw deflate stream's blocks the way an inflater reads them, but writes nothing: the
// Huffman codes are decoded only to learn where each block ends. Joining the pieces of a PNG's
// stream needs no more, and an inflater's copying of every match was a quarter of a photo strip's
// PNG save.

namespace {

constexpr int kMaxCodeBits = 15;
constexpr int kLiteralLengthCodes = 288;
constexpr int kDistanceCodes = 32;
constexpr int kEndOfBlock = 256;
// Codes up to this many bits are found by one look-up; longer ones (rare: they are the rarest
// symbols) bit by bit.
constexpr int kTableBits = 11;

constexpr std::array<std::uint8_t, 29> kLengthExtraBits = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10,  11,  13,
                                                       15, 17, 19, 23, 27, 31, 35, 43,  51,  59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 30> kDistanceExtraBits = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr std::array<std::uint32_t, 30> kDistanceBase = {1,    2,    3,    4,    5,    7,     9,     13,    17,    25,
                                                         33,   49,   65,   97,   129,  193,   257,   385,   513,   769,
                                                         1025, 1537, 2049, 3073, 4097, 6145,  8193,  12289, 16385, 24577};
// The order in which a dynamic block gives the lengths of its code-length code.
constexpr std::array<std::uint8_t, 19> kCodeLengthOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5,
                                                           11, 4,  12, 3, 13, 2, 14, 1, 15};

// The stream's bits, lowest first, through a 64-bit buffer refilled a word at a time; reading
// past the end gives zeros, and `overran` tells.
class BitReader {
public:
    BitReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    // Makes at least 56 bits ready: enough for a length, its extra bits, a distance and its extra
    // bits.
    void Refill()
    {
        if (next_ + 8 <= size_) {
            std::uint64_t word;
            std::memcpy(&word, data_ + next_, 8);  // little-endian, as every machine Qt targets here
            buffer_ |= word << count_;
            next_ += std::size_t(63 - count_) / 8;
            count_ |= 56;
            return;
        }
        while (count_ <= 56) {
            buffer_ |= std::uint64_t(next_ < size_ ? data_[next_] : 0) << count_;
            ++next_;
            count_ += 8;
        }
    }
    // The next bits, the first in the lowest: as many as the last Refill made ready.
    std::uint64_t Peek() const { return buffer_; }
    void Skip(int count)
    {
        buffer_ >>= count;
        count_ -= count;
    }
    std::uint32_t Take(int count)
    {
        const auto value = std::uint32_t(buffer_ & ((std::uint64_t(1) << count) - 1));
        Skip(count);
        return value;
    }
    // For the few fields read outside a refilled symbol (block headers).
    std::uint32_t TakeFresh(int count)
    {
        Refill();
        return Take(count);
    }
    void AlignToByte() { Skip(count_ % 8); }
    // Skips whole bytes (a stored block's), the buffer's first.
    void SkipBytes(std::size_t count)
    {
        const std::size_t buffered = std::size_t(count_) / 8;
        if (count <= buffered) {
            Skip(int(count * 8));
            return;
        }
        next_ += count - buffered;
        buffer_ = 0;
        count_ = 0;
    }

    std::size_t position() const { return next_ * 8 - std::size_t(count_); }
    bool overran() const { return position() > size_ * 8; }

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t next_ = 0;  // the first byte not yet in the buffer
    std::uint64_t buffer_ = 0;
    int count_ = 0;  // bits in the buffer
};

std::uint32_t ReverseBits(std::uint32_t code, int length)
{
    std::uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) {
        reversed = (reversed << 1) | (code & 1);
        code >>= 1;
    }
    return reversed;
}

// A canonical Huffman code, as deflate builds it from its code lengths.
class HuffmanCode {
public:
    // False when the lengths over-subscribe the code. An incomplete code is taken (zlib takes a
    // distance code of one symbol); a bit pattern no symbol has is then refused when it is read.
    bool Build(const std::uint8_t* lengths, int count)
    {
        counts_.fill(0);
        for (int symbol = 0; symbol < count; ++symbol)
            ++counts_[lengths[symbol]];
        counts_[0] = 0;
        int left = 1;
        for (int length = 1; length <= kMaxCodeBits; ++length) {
            left = left * 2 - counts_[std::size_t(length)];
            if (left < 0)
                return false;
        }
        std::array<std::uint16_t, kMaxCodeBits + 2> offsets{};
        for (int length = 1; length <= kMaxCodeBits; ++length)
            offsets[std::size_t(length) + 1] = std::uint16_t(offsets[std::size_t(length)] + counts_[std::size_t(length)]);
        for (int symbol = 0; symbol < count; ++symbol) {
            if (lengths[symbol] != 0)
                sorted_[offsets[lengths[symbol]]++] = std::uint16_t(symbol);
        }
        // The short codes, each entered at every index whose low bits are its bits, reversed.
        table_.fill(0);
        std::uint32_t code = 0;
        int index = 0;
        for (int length = 1; length <= kTableBits; ++length) {
            for (int n = 0; n < counts_[std::size_t(length)]; ++n, ++code, ++index) {
                const std::uint32_t entry = (std::uint32_t(length) << 16) | sorted_[std::size_t(index)];
                for (std::uint32_t at = ReverseBits(code, length); at < (1u << kTableBits); at += 1u << length)
                    table_[at] = entry;
            }
            code <<= 1;
        }
        return true;
    }

    // The next symbol, or -1 when its bits are no code.
    int Decode(BitReader& bits) const
    {
        const std::uint64_t peeked = bits.Peek();
        const std::uint32_t entry = table_[peeked & ((1u << kTableBits) - 1)];
        if (entry != 0) {
            bits.Skip(int(entry >> 16));
            return int(entry & 0xFFFF);
        }
        // Bit by bit, as the canonical code counts: the first code of each length follows the last
        // of the shorter one.
        int code = 0;
        int first = 0;
        int index = 0;
        for (int length = 1; length <= kMaxCodeBits; ++length) {
            code |= int((peeked >> (length - 1)) & 1);
            const int count = counts_[std::size_t(length)];
            if (code - first < count) {
                bits.Skip(length);
                return sorted_[std::size_t(index + code - first)];
            }
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return -1;
    }

private:
    std::array<std::uint16_t, kMaxCodeBits + 1> counts_{};
    std::array<std::uint16_t, kLiteralLengthCodes> sorted_{};
    std::array<std::uint32_t, 1u << kTableBits> table_{};  // length << 16 | symbol; 0: a longer code
};

struct BlockCodes {
    HuffmanCode literalLength;
    HuffmanCode distance;
};

bool BuildFixedCodes(BlockCodes& codes)
{
    std::array<std::uint8_t, kLiteralLengthCodes> lengths{};
    for (int symbol = 0; symbol < kLiteralLengthCodes; ++symbol)
        lengths[std::size_t(symbol)] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
    std::array<std::uint8_t, kDistanceCodes> distances;
    distances.fill(5);
    return codes.literalLength.Build(lengths.data(), kLiteralLengthCodes)
        && codes.distance.Build(distances.data(), kDistanceCodes);
}

bool ReadDynamicCodes(BitReader& bits, BlockCodes& codes)
{
    const int literalLengthCount = int(bits.TakeFresh(5)) + 257;
    const int distanceCount = int(bits.TakeFresh(5)) + 1;
    const int codeLengthCount = int(bits.TakeFresh(4)) + 4;
    if (literalLengthCount > 286 || distanceCount > 30)
        return false;
    std::array<std::uint8_t, 19> codeLengthLengths{};
    for (int i = 0; i < codeLengthCount; ++i)
        codeLengthLengths[kCodeLengthOrder[std::size_t(i)]] = std::uint8_t(bits.TakeFresh(3));
    HuffmanCode codeLengthCode;
    if (!codeLengthCode.Build(codeLengthLengths.data(), 19))
        return false;
    std::array<std::uint8_t, 286 + 30> lengths{};
    const int total = literalLengthCount + distanceCount;
    for (int i = 0; i < total;) {
        bits.Refill();
        const int symbol = codeLengthCode.Decode(bits);
        if (symbol < 0 || bits.overran())
            return false;
        if (symbol < 16) {
            lengths[std::size_t(i++)] = std::uint8_t(symbol);
            continue;
        }
        int repeat = 0;
        std::uint8_t value = 0;
        if (symbol == 16) {
            if (i == 0)
                return false;
            value = lengths[std::size_t(i - 1)];
            repeat = 3 + int(bits.Take(2));
        } else if (symbol == 17) {
            repeat = 3 + int(bits.Take(3));
        } else {
            repeat = 11 + int(bits.Take(7));
        }
        if (i + repeat > total)
            return false;
        while (repeat-- > 0)
            lengths[std::size_t(i++)] = value;
    }
    if (lengths[kEndOfBlock] == 0)
        return false;
    return codes.literalLength.Build(lengths.data(), literalLengthCount)
        && codes.distance.Build(lengths.data() + literalLengthCount, distanceCount);
}

// Reads a Huffman block's symbols up to its end. `produced` counts the bytes the stream has given
// so far, so a match reaching back before its start is refused, as an inflater refuses it.
bool SkipCodedBlock(BitReader& bits, const BlockCodes& codes, std::uint64_t& produced)
{
    for (;;) {
        bits.Refill();
        const int symbol = codes.literalLength.Decode(bits);
        // Past the end the reader gives zeros, which may read as symbols for ever.
        if (symbol < 0 || bits.overran())
            return false;
        if (symbol < 256) {
            ++produced;
            continue;
        }
        if (symbol == kEndOfBlock)
            return true;
        const std::size_t lengthCode = std::size_t(symbol - 257);
        if (lengthCode >= kLengthBase.size())
            return false;
        const std::uint64_t before = produced;
        produced += kLengthBase[lengthCode] + bits.Take(kLengthExtraBits[lengthCode]);
        const int distanceCode = codes.distance.Decode(bits);
        if (distanceCode < 0 || std::size_t(distanceCode) >= kDistanceBase.size())
            return false;
        const std::uint32_t distance =
            kDistanceBase[std::size_t(distanceCode)] + bits.Take(kDistanceExtraBits[std::size_t(distanceCode)]);
        if (distance > before)
            return false;
    }
}

}  // namespace

bool FindDeflateEnd(const unsigned char* stream, std::size_t size, DeflateEnd& end)
{
    if (size == 0)
        return false;
    BitReader bits(stream, size);
    BlockCodes fixed;
    BuildFixedCodes(fixed);
    BlockCodes dynamic;
    std::uint64_t produced = 0;
    for (;;) {
        const std::size_t blockStart = bits.position();
        const bool final = bits.TakeFresh(1) != 0;
        const std::uint32_t type = bits.TakeFresh(2);
        bool read = false;
        if (type == 0) {
            bits.AlignToByte();
            const std::uint32_t length = bits.TakeFresh(16);
            const std::uint32_t complement = bits.TakeFresh(16);
            read = (length ^ 0xFFFFu) == complement;
            bits.SkipBytes(length);
            produced += length;
        } else if (type == 1) {
            read = SkipCodedBlock(bits, fixed, produced);
        } else if (type == 2) {
            read = ReadDynamicCodes(bits, dynamic) && SkipCodedBlock(bits, dynamic, produced);
        }
        if (!read || bits.overran())
            return false;
        if (final) {
            // Whole when the final block ends in the last byte: nothing follows the stream.
            if ((bits.position() + 7) / 8 != size)
                return false;
            end.finalFlagBit = blockStart;
            end.unusedBits = int(size * 8 - bits.position());
            return true;
        }
    }
}

bool MakeStreamContinue(std::vector<unsigned char>& stream)
{
    DeflateEnd end;
    if (!FindDeflateEnd(stream.data(), stream.size(), end))
        return false;
    stream[end.finalFlagBit / 8] &= static_cast<unsigned char>(~(1u << (end.finalFlagBit % 8)));
    // The bits after the end are zero already when libdeflate wrote them; made sure of here, as the
    // empty stored block's three header bits (not last, type 0) are zeros too and may lie there.
    stream.back() &= static_cast<unsigned char>(0xFFu >> end.unusedBits);
    if (end.unusedBits < 3)
        stream.push_back(0);  // the header does not fit in the last byte: it goes on into this one
    // Then, on the byte boundary: the stored block's length 0 and its complement.
    const unsigned char emptyStored[4] = {0x00, 0x00, 0xFF, 0xFF};
    stream.insert(stream.end(), emptyStored, emptyStored + 4);
    return true;
}
