/*
 * Hands out a file's bytes in order through one reused buffer, where begin_ and end_ bound what is
 * not yet taken. Both read and take go through fill, which overwrites the buffer only once that
 * range is empty. The end of the file and a read error look alike to callers, and only error_
 * tells them apart.
 */
#include "imageio/picture_stream.h"

#include "imageio/picture_file.h"
#include "imageio/pipeline_limits.h"

#include <algorithm>
#include <cstring>

Result<std::unique_ptr<PictureFileStream>> PictureFileStream::Open(const QString& path)
{
    std::unique_ptr<PictureFileStream> stream(new PictureFileStream());
    stream->path_ = path;
    // Unbuffered: the pieces are read straight into our own buffer, not copied through QFile's.
    if (std::optional<Failure> refused = OpenPictureFile(path, stream->file_, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return *refused;
    stream->buffer_.resize(size_t(kPictureStreamPieceBytes));
    // False without error_ means the first read gave no bytes at all.
    if (!stream->fill())
        return stream->error_ ? *stream->error_ : Failure::Of(FailureKind::EmptyFile).inFile(path);
    return stream;
}

std::span<const std::byte> PictureFileStream::pending() const
{
    return std::span(buffer_).subspan(begin_, end_ - begin_);
}

bool PictureFileStream::fill()
{
    if (begin_ < end_)
        return true;
    if (error_)
        return false;
    // Emptied before reading, so a failed read leaves nothing stale pending.
    begin_ = end_ = 0;
    const qint64 got = file_.read(reinterpret_cast<char*>(buffer_.data()), qint64(buffer_.size()));
    if (got < 0) {
        error_ = Failure::Of(FailureKind::CannotRead).inFile(path_).said(file_.errorString());
        return false;
    }
    end_ = size_t(got);
    return got > 0;
}

bool PictureFileStream::read(void* out, size_t count)
{
    auto* to = static_cast<std::byte*>(out);
    while (count > 0) {
        if (!fill())
            return false;
        // A request may span pieces: with 10 bytes pending, a read of 25 copies 10, refills, then
        // copies 15.
        const size_t n = std::min(count, end_ - begin_);
        std::memcpy(to, buffer_.data() + begin_, n);
        begin_ += n;
        to += n;
        count -= n;
    }
    return true;
}

std::span<const std::byte> PictureFileStream::take()
{
    if (!fill())
        return {};
    const std::span<const std::byte> bytes = pending();
    begin_ = end_;
    return bytes;
}
