#include "imageio/picture_stream.h"

#include "imageio/picture_file.h"
#include "imageio/pipeline_limits.h"

#include <algorithm>
#include <cstring>

std::unique_ptr<PictureFileStream> PictureFileStream::Open(const QString& path, QString* error)
{
    std::unique_ptr<PictureFileStream> stream(new PictureFileStream());
    // Unbuffered: the pieces are read straight into our own buffer, not copied through QFile's.
    *error = OpenPictureFile(path, stream->file_, QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (!error->isEmpty())
        return nullptr;
    stream->buffer_.resize(size_t(kPictureStreamPieceBytes));
    if (!stream->fill()) {
        *error = stream->error_.isEmpty() ? QStringLiteral("The file is empty") : stream->error_;
        return nullptr;
    }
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
    if (!error_.isEmpty())
        return false;
    begin_ = end_ = 0;
    const qint64 got = file_.read(reinterpret_cast<char*>(buffer_.data()), qint64(buffer_.size()));
    if (got < 0) {
        error_ = QStringLiteral("The file can't be read: %1").arg(file_.errorString());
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
