/*
 * Maps each picture format to a fixed, untranslated display name through a single switch that
 * keeps no state.
 */
#include "imageio/image_format.h"

QString ImageFormatName(ImageFormat format)
{
    switch (format) {
    case ImageFormat::Jpeg: return QStringLiteral("JPEG");
    case ImageFormat::Png: return QStringLiteral("PNG");
    case ImageFormat::Jpeg2000: return QStringLiteral("JPEG 2000");
    case ImageFormat::Tga: return QStringLiteral("TGA");
    case ImageFormat::Tiff: return QStringLiteral("TIFF");
    case ImageFormat::Gif: return QStringLiteral("GIF");
    case ImageFormat::Bmp: return QStringLiteral("BMP");
    case ImageFormat::Ico: return QStringLiteral("ICO");
    case ImageFormat::Heif: return QStringLiteral("HEIF");
    case ImageFormat::Avif: return QStringLiteral("AVIF");
    case ImageFormat::Webp: return QStringLiteral("WebP");
    case ImageFormat::JpegXl: return QStringLiteral("JPEG XL");
    // There is no default label, so a compiler that checks enum switches can point out a newly
    // added format that has no name here.
    case ImageFormat::Unknown: break;
    }
    // Reached for Unknown and for a value outside the enumerators, so the result is never an empty
    // string.
    return QStringLiteral("unknown");
}
