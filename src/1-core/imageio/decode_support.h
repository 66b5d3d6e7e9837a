#pragma once
// Small pieces every decoder shares: the size limit, the output image, the failure texts.
#include "imageio/decode_results.h"
#include "imageio/pipeline_limits.h"

#include <QSysInfo>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

using ImageBytes = std::span<const std::byte>;

inline const unsigned char* BytePointer(ImageBytes data)
{
    return reinterpret_cast<const unsigned char*>(data.data());
}

// Unsigned integers stored in the file's bytes.
inline quint32 Little16(const unsigned char* p)
{
    return quint32(p[0]) | quint32(p[1]) << 8;
}
inline quint32 Little32(const unsigned char* p)
{
    return Little16(p) | Little16(p + 2) << 16;
}
inline quint32 Big32(const unsigned char* p)
{
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}

// QImage's 32-bit formats keep a pixel as one 0xAARRGGBB word, so the byte order in memory is
// B, G, R, A on little-endian machines. Decoders that write bytes pick their channel order by this.
inline constexpr bool kLittleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;

// Nothing when a picture of this size may be decoded; otherwise the failure that refuses it (no
// pixels, or too large). Checked before any pixel is allocated.
std::optional<Failure> PictureSizeError(qint64 width, qint64 height);
Failure TooLargeError(qint64 width, qint64 height);

// The image a decoder writes into: Format_ARGB32 when the picture has alpha, Format_RGB32 otherwise.
// Null when the memory could not be had (see OutOfMemoryError).
QImage AllocatePicture(int width, int height, bool hasAlpha);
Failure OutOfMemoryError(int width, int height);

// A library's message as one line: no trailing newline, several lines joined by "; ".
QString OneLine(const QString& text);
// The reason a decoder that recognised its format gives up, in the decoder's or its library's words
// made one line ("The TIFF file can't be read: <detail>" when shown).
Failure UnreadableFileError(ImageFormat format, const QString& detail);
Failure TruncatedFileError(ImageFormat format);

// The failure of a decoder of `format`: the format is the failure's own when it has one already
// (an icon's PNG image that fails is a PNG failure, and says so).
inline Failure OfFormat(ImageFormat format, Failure failure)
{
    if (failure.format == ImageFormat::Unknown)
        failure.format = format;
    return failure;
}
inline DecodedImage DecodeFailure(ImageFormat format, Failure failure)
{
    return OfFormat(format, std::move(failure));
}
inline ImageSizeResult SizeFailure(ImageFormat format, Failure failure)
{
    return OfFormat(format, std::move(failure));
}
inline ImageSizeResult SizeResult(ImageFormat format, qint64 width, qint64 height)
{
    if (std::optional<Failure> error = PictureSizeError(width, height))
        return SizeFailure(format, *error);
    return PictureSize{QSize(int(width), int(height)), format};
}
