/*
 * Gathers small writes in a fixed buffer and passes them to the device in larger pieces, latching
 * the first refusal so that later writes fail without touching the device. A caller can also fill
 * the buffer in place, taking its free space and then committing what was filled. The last bytes
 * reach the device only through a closing flush, since destruction sends nothing. The row helpers
 * below keep no state.
 */
#include "pipeline/encode_output.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cstring>

DeviceWriter::DeviceWriter(QIODevice& device, std::size_t bufferSize)
    : device_(device), buffer_(bufferSize)
{
}

bool DeviceWriter::write(const void* data, std::size_t size)
{
    if (failed_)
        return false;
    const char* bytes = static_cast<const char*>(data);
    // Flushing first keeps the bytes in order: with 200 of 256 KiB used, a 100 KiB piece empties
    // the buffer, then starts it afresh.
    if (used_ + size > buffer_.size()) {
        if (!flush())
            return false;
        if (size >= buffer_.size())  // a big piece goes out as it is rather than through the buffer
            return writeThrough(bytes, size);
    }
    std::memcpy(buffer_.data() + used_, bytes, size);
    used_ += size;
    return true;
}

bool DeviceWriter::flush()
{
    if (failed_)
        return false;
    // Cleared before the device is tried, so refused bytes are dropped, never sent twice.
    const std::size_t pending = used_;
    used_ = 0;
    return pending == 0 || writeThrough(buffer_.data(), pending);
}

std::span<char> DeviceWriter::freeSpace()
{
    if (used_ == buffer_.size())
        flush();
    if (failed_)
        return {};
    return {buffer_.data() + used_, buffer_.size() - used_};
}

bool DeviceWriter::commit(std::size_t size)
{
    used_ = std::min(used_ + size, buffer_.size());
    return !failed_;
}

bool DeviceWriter::writeThrough(const char* data, std::size_t size)
{
    const qint64 written = device_.write(data, qint64(size));
    if (written != qint64(size))
        failed_ = true;
    return !failed_;
}

Failure DeviceWriter::failure() const
{
    return DeviceWriteFailure(device_);
}

Failure DeviceWriteFailure(const QIODevice& device)
{
    const QString reason = device.errorString();
    return Failure::Of(FailureKind::CannotWrite).said(reason == QLatin1String("Unknown error") ? QString() : reason);
}

QImage AsRgb32(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 ? image
                                                  : image.convertToFormat(QImage::Format_RGB32);
}

const uchar* OpaqueBgraRow(const QImage& rgb32, int y, std::vector<uchar>& scratch)
{
    const int width = rgb32.width();
    const auto* pixels = reinterpret_cast<const quint32*>(rgb32.constScanLine(y));
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // In memory a 0xAARRGGBB pixel already reads blue, green, red, alpha.
    quint32 allAlpha = 0xFF000000u;
    // One pixel with alpha 0xFE clears a bit of the AND, and the whole row is copied.
    for (int x = 0; x < width; ++x)
        allAlpha &= pixels[x];
    if ((allAlpha & 0xFF000000u) == 0xFF000000u)
        return reinterpret_cast<const uchar*>(pixels);
#endif
    // The returned pointer lasts only until scratch is next changed.
    scratch.resize(std::size_t(width) * 4);
    for (int x = 0; x < width; ++x)
        qToLittleEndian<quint32>(pixels[x] | 0xFF000000u, scratch.data() + std::size_t(x) * 4);
    return scratch.data();
}

int RowsPerBatch(int width)
{
    constexpr qint64 kBatchBytes = 1 << 20;
    // Width 1000 gives 1048576 / 4000 = 262 rows; width 100 is capped at 1024.
    return int(std::clamp<qint64>(kBatchBytes / (qint64(std::max(width, 1)) * 4), 1, 1024));
}
