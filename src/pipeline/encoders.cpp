/*
 * Routes a strip to the encoder of its file type and holds the size limits. CheckStripSize needs
 * only dimensions, so SaveStripInBands can refuse a strip before drawing it. CheckStripEncodable
 * adds the null test for an image already in memory.
 */
#include "pipeline/encoders.h"

#include <cstdint>

SaveResult EncodeStrip(const QImage& strip, StripFileType type, QIODevice& out,
                       const EncodeOptions& options)
{
    switch (type) {
    case StripFileType::Jpeg:
        return EncodeJpeg(strip, out, options);
    case StripFileType::Png:
        return EncodePng(strip, out, options);
    case StripFileType::Bmp:
        return EncodeBmp(strip, out, options);
    }
    // Reached only when type holds a value outside the enumerators.
    return {QStringLiteral("Unknown file type.")};
}

SaveResult CheckStripEncodable(const QImage& strip, StripFileType type)
{
    if (strip.isNull())
        return {QStringLiteral("There is no picture to save.")};
    return CheckStripSize(strip.size(), type);
}

SaveResult CheckStripSize(QSize size, StripFileType type)
{
    if (size.width() <= 0 || size.height() <= 0)
        return {QStringLiteral("There is no picture to save.")};
    // Widened before multiplying: the product of two positive ints fits 64 bits, while 65536 x
    // 65536 would overflow an int.
    const qint64 width = size.width();
    const qint64 height = size.height();
    switch (type) {
    case StripFileType::Jpeg:
        if (width > kMaxJpegSide || height > kMaxJpegSide)
            return {QStringLiteral("The picture is too large for JPEG: it is %1 x %2 pixels and a "
                                   "JPEG side can be at most %3 pixels.")
                        .arg(width)
                        .arg(height)
                        .arg(kMaxJpegSide)};
        break;
    case StripFileType::Png:
        // PNG sides go up to 2^31 - 1, beyond anything a QImage holds.
        break;
    // The limit comes to 1,073,741,810 pixels, so 32768 x 32768 (1,073,741,824) is refused and
    // 32768 x 32767 passes.
    case StripFileType::Bmp:
        // The file size field (54 + W x H x 4) is an unsigned 32-bit number.
        if (width * height > (qint64(UINT32_MAX) - 54) / 4)
            return {QStringLiteral("The picture is too large for BMP: it is %1 x %2 pixels and a "
                                   "BMP file can hold at most 4 GiB.")
                        .arg(width)
                        .arg(height)};
        break;
    }
    return {};
}
