#include "pipeline/png_row_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <zlib.h>

namespace {

// The size of every IDAT chunk but the last: large enough that the 12 bytes each adds are nothing,
// small enough to hold in memory.
constexpr std::size_t kIdatSize = 256 * 1024;
constexpr int kZlibLevel = 9;

void PutBigEndian32(unsigned char* at, quint32 value)
{
    at[0] = static_cast<unsigned char>(value >> 24);
    at[1] = static_cast<unsigned char>(value >> 16);
    at[2] = static_cast<unsigned char>(value >> 8);
    at[3] = static_cast<unsigned char>(value);
}

}  // namespace

PngRowWriter::PngRowWriter(DeviceWriter& writer, int width, int height, int threads, int dpi)
    : writer_(writer),
      width_(width),
      row_(1 + std::size_t(width) * 4),
      deflate_(kZlibLevel, threads,
               [this](const unsigned char* data, std::size_t size) { return TakeCompressed(data, size); })
{
    idat_.reserve(kIdatSize);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    writer_.write(kSignature, sizeof kSignature);
    unsigned char header[13] = {};
    PutBigEndian32(header, quint32(width));
    PutBigEndian32(header + 4, quint32(height));
    header[8] = 8;   // bits per sample
    header[9] = 6;   // red, green, blue, alpha
    header[10] = 0;  // deflate
    header[11] = 0;  // the five row filters (every row here uses None)
    header[12] = 0;  // no interlace
    WriteChunk("IHDR", header, sizeof header);
    if (dpi > 0) {
        unsigned char physical[9] = {};
        const auto perMetre = quint32(std::lround(dpi / 0.0254));
        PutBigEndian32(physical, perMetre);
        PutBigEndian32(physical + 4, perMetre);
        physical[8] = 1;  // the unit is the metre
        WriteChunk("pHYs", physical, sizeof physical);
    }
}

bool PngRowWriter::WriteRow(const QRgb* pixels, bool alpha)
{
    if (writer_.failed())
        return false;
    unsigned char* out = row_.data();
    out[0] = 0;  // filter None
    for (int x = 0; x < width_; ++x) {
        unsigned char* pixel = out + 1 + std::size_t(x) * 4;
        pixel[0] = static_cast<unsigned char>(qRed(pixels[x]));
        pixel[1] = static_cast<unsigned char>(qGreen(pixels[x]));
        pixel[2] = static_cast<unsigned char>(qBlue(pixels[x]));
        pixel[3] = alpha ? static_cast<unsigned char>(qAlpha(pixels[x])) : 255;
    }
    return deflate_.Append(row_.data(), row_.size());
}

bool PngRowWriter::Finish()
{
    if (writer_.failed() || !deflate_.Finish())
        return false;
    if (!idat_.empty() && !WriteChunk("IDAT", idat_.data(), idat_.size()))
        return false;
    idat_.clear();
    return WriteChunk("IEND", nullptr, 0);
}

Failure PngRowWriter::error() const
{
    if (writer_.failed())
        return writer_.failure();
    Failure failed = Failure::Of(FailureKind::EncoderFailed, ImageFormat::Png);
    if (const std::optional<Failure> deflate = deflate_.error())
        failed.causedBy(*deflate);
    return failed;
}

// The compressed stream, in order, on the writing thread: cut into IDAT chunks as it comes.
bool PngRowWriter::TakeCompressed(const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        const std::size_t take = std::min(size, kIdatSize - idat_.size());
        idat_.insert(idat_.end(), data, data + take);
        data += take;
        size -= take;
        if (idat_.size() == kIdatSize) {
            if (!WriteChunk("IDAT", idat_.data(), idat_.size()))
                return false;
            idat_.clear();
        }
    }
    return true;
}

bool PngRowWriter::WriteChunk(const char type[4], const unsigned char* data, std::size_t size)
{
    unsigned char length[4];
    PutBigEndian32(length, quint32(size));
    // The CRC covers the type and the data, not the length.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    if (size > 0)
        crc = crc32_z(crc, data, size);
    unsigned char crcBytes[4];
    PutBigEndian32(crcBytes, quint32(crc));
    return writer_.write(length, 4) && writer_.write(type, 4) && (size == 0 || writer_.write(data, size))
        && writer_.write(crcBytes, 4);
}
