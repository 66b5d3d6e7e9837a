#include "imageio/picture_formats.h"

#include "imageio/format_decoders.h"
#include "imageio/picture_stream.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace {

// The row readers that take no drawn size resize through the area scaler (picture_rows.cpp).
FormatRows JpegRows(ImageBytes data, QSize drawnSize)
{
    return OpenJpegRows(data, drawnSize);
}
FormatRows PngRows(ImageBytes data, QSize)
{
    return OpenPngRows(data);
}
FormatRows JpegFileRows(std::unique_ptr<PictureFileStream> stream, QSize drawnSize)
{
    return OpenJpegFileRows(std::move(stream), drawnSize);
}
FormatRows PngFileRows(std::unique_ptr<PictureFileStream> stream, QSize)
{
    return OpenPngFileRows(std::move(stream));
}
FormatRows TgaRows(ImageBytes data, QSize)
{
    return OpenTgaRows(data);
}
FormatRows TiffRows(ImageBytes data, QSize)
{
    return OpenTiffRows(data);
}
FormatRows BmpRows(ImageBytes data, QSize)
{
    return OpenBmpRows(data);
}

// TGA has no signature and comes after the formats that have one; its strict header check never
// accepts a file of the formats before it (JPEG 2000's signatures give image type 0 and colour map
// type 0x4F, a WebP file colour map type 'I', a HEIF or AVIF box image type 0, JPEG XL colour map
// type 0x0A) nor a TIFF, GIF, BMP or ICO file.
constexpr PictureFormat kFormats[] = {
    {ImageFormat::Jpeg, "*.jpg *.jpeg *.jpe *.jfif", LooksLikeJpeg, ReadJpegSize, DecodeJpeg, JpegRows, JpegFileRows},
    {ImageFormat::Png, "*.png", LooksLikePng, ReadPngSize, DecodePng, PngRows, PngFileRows},
    {ImageFormat::Jpeg2000, "*.jp2 *.j2k *.j2c *.jpf *.jpx", LooksLikeJpeg2000, ReadJpeg2000Size, DecodeJpeg2000, kDecodedWhole, kRowsFromMemory},
    {ImageFormat::Webp, "*.webp", LooksLikeWebp, ReadWebpSize, DecodeWebp, kDecodedWhole, kRowsFromMemory},
    {ImageFormat::Heif, "*.heic *.heif *.hif", LooksLikeHeif, ReadHeifSize, DecodeHeif, kDecodedWhole, kRowsFromMemory},
    {ImageFormat::Avif, "*.avif", LooksLikeAvif, ReadAvifSize, DecodeAvif, kDecodedWhole, kRowsFromMemory},
    {ImageFormat::JpegXl, "*.jxl", LooksLikeJpegXl, ReadJpegXlSize, DecodeJpegXl, kDecodedWhole, kRowsFromMemory},
    {ImageFormat::Tga, "*.tga *.icb *.vda *.vst", LooksLikeTga, ReadTgaSize, DecodeTga, TgaRows, kRowsFromMemory},
    {ImageFormat::Tiff, "*.tif *.tiff", LooksLikeTiff, ReadTiffSize, DecodeTiff, TiffRows, kRowsFromMemory},
    {ImageFormat::Gif, "*.gif", LooksLikeGif, ReadGifSize, DecodeGif, kDecodedWhole, kRowsFromMemory},
    {ImageFormat::Bmp, "*.bmp *.dib", LooksLikeBmp, ReadBmpSize, DecodeBmp, BmpRows, kRowsFromMemory},
    {ImageFormat::Ico, "*.ico", LooksLikeIco, ReadIcoSize, DecodeIco, kDecodedWhole, kRowsFromMemory},
};

}  // namespace

std::span<const PictureFormat> PictureFormats()
{
    return kFormats;
}

const PictureFormat* PictureFormatOf(ImageBytes data)
{
    for (const PictureFormat& format : kFormats) {
        if (format.recognises(data))
            return &format;
    }
    return nullptr;
}

DecodedImage DecodeAs(const PictureFormat& format, ImageBytes data, const DecodeOptions& options)
{
    DecodedImage decoded = format.decode(data, options);
    if (decoded.ok() && decoded->image.isNull())
        return Failure::Of(FailureKind::NotDecoded, format.format);
    return decoded;
}

Failure UnknownFormatError()
{
    return Failure::Of(FailureKind::NotAPicture);
}

QStringList ReadableFormatNames()
{
    QStringList names;
    for (const PictureFormat& format : kFormats)
        names << ImageFormatName(format.format);
    return names;
}

QString StartupFormatsText()
{
    // The formats the window names at start-up, by their short names, in the order it has always
    // shown them: the first the program read.
    struct Named {
        ImageFormat format;
        const char* shortName;
    };
    static constexpr Named kNamed[] = {{ImageFormat::Jpeg, "Jpg"}, {ImageFormat::Jpeg2000, "Jpg2000"},
                                       {ImageFormat::Png, "Png"},  {ImageFormat::Bmp, "Bmp"},
                                       {ImageFormat::Tga, "Tga"},  {ImageFormat::Tiff, "Tiff"}};
    QStringList names;
    for (const Named& named : kNamed) {
        // Only formats of the table: one that stops being read stops being named.
        if (std::any_of(std::begin(kFormats), std::end(kFormats), [&](const PictureFormat& f) { return f.format == named.format; }))
            names << QString::fromLatin1(named.shortName);
    }
    return QCoreApplication::translate("PictureFormats", "Images Types: %1").arg(names.join(QStringLiteral(", ")));
}

QStringList ReadablePictureNamePatterns()
{
    QStringList patterns;
    for (const PictureFormat& format : kFormats) {
        for (const QString& pattern : QString::fromLatin1(format.namePatterns).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (!patterns.contains(pattern))
                patterns << pattern;
        }
    }
    return patterns;
}
