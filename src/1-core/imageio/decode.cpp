// Picks the decoder by the first bytes of the data through the format table, never by the file
// name.
#include "imageio/decode.h"

#include "imageio/picture_file.h"
#include "imageio/picture_formats.h"
#include "imageio/window_thread_check.h"

namespace {

// Enough for the header of every format as writers usually lay it out: a JPEG's EXIF segment
// (at most 64 KiB) before its frame header, a HEIF's boxes, a TIFF's first directory. A file whose
// header lies further in is read whole.
constexpr qint64 kSizePrefixBytes = 256 * 1024;

}  // namespace

ImageFormat DetectImageFormat(std::span<const std::byte> data)
{
    const PictureFormat* format = PictureFormatOf(data);
    return format ? format->format : ImageFormat::Unknown;
}

DecodedImage DecodeImageData(std::span<const std::byte> data, const DecodeOptions& options)
{
    CheckDecodingOffWindowThread();
    if (data.empty())
        return Failure::Of(FailureKind::EmptyFile);
    const PictureFormat* format = PictureFormatOf(data);
    if (!format)
        return UnknownFormatError();
    DecodedImage decoded = DecodeAs(*format, data, options);
    Q_ASSERT(!decoded.ok() || decoded->image.format() == QImage::Format_RGB32 || decoded->image.format() == QImage::Format_ARGB32);
    return decoded;
}

DecodedImage DecodeImageFile(const QString& path, const DecodeOptions& options)
{
    const Result<PictureFileBytes> file = ReadPictureFile(path);
    if (!file.ok())
        return file.failure();
    return DecodeImageData(file->bytes, options);
}

ImageSizeResult ReadImageSizeData(std::span<const std::byte> data)
{
    if (data.empty())
        return Failure::Of(FailureKind::EmptyFile);
    const PictureFormat* format = PictureFormatOf(data);
    if (!format)
        return UnknownFormatError();
    return format->readSize(data);
}

ImageSizeResult ReadImageSizeFile(const QString& path)
{
    const Result<PictureFileBytes> prefix = ReadPictureFile(path, kSizePrefixBytes);
    if (!prefix.ok())
        return prefix.failure();
    const ImageSizeResult fromPrefix = ReadImageSizeData(prefix->bytes);
    // A size read from the prefix is the whole file's; a failure may only mean the header goes on
    // past it, so the whole file decides.
    if (fromPrefix.ok() || !prefix->cut)
        return fromPrefix;
    const Result<PictureFileBytes> whole = ReadPictureFile(path);
    if (!whole.ok())
        return whole.failure();
    return ReadImageSizeData(whole->bytes);
}
