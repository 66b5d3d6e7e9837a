#pragma once
// Small pieces every decoder shares: the size limit, the output image, the failure texts.
#include "imageio/decode_results.h"
#include "imageio/pipeline_limits.h"

#include <QSysInfo>

#include <cstddef>
#include <cstdint>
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

// Empty when a picture of this size may be decoded; otherwise the sentence that refuses it
// ("The picture is too large: 100000 x 100000 pixels"). Checked before any pixel is allocated.
QString PictureSizeError(qint64 width, qint64 height);
QString TooLargeError(qint64 width, qint64 height);

// The image a decoder writes into: Format_ARGB32 when the picture has alpha, Format_RGB32 otherwise.
// Null when the memory could not be had (see OutOfMemoryError).
QImage AllocatePicture(int width, int height, bool hasAlpha);
QString OutOfMemoryError(int width, int height);

// A library's message as one line: no trailing newline, several lines joined by "; ".
QString OneLine(const QString& text);
// "The TIFF file can't be read: <detail>" -- the reason a decoder that recognised its format gives
// up, always one line whatever the library's message holds.
QString UnreadableFileError(ImageFormat format, const QString& detail);
// "The GIF file is truncated".
QString TruncatedFileError(ImageFormat format);

inline DecodedImage DecodeFailure(ImageFormat format, const QString& error)
{
    return {QImage(), format, error};
}
inline ImageSizeResult SizeFailure(ImageFormat format, const QString& error)
{
    return {QSize(), format, error};
}
inline ImageSizeResult SizeResult(ImageFormat format, qint64 width, qint64 height)
{
    const QString error = PictureSizeError(width, height);
    if (!error.isEmpty())
        return SizeFailure(format, error);
    return {QSize(int(width), int(height)), format, QString()};
}
