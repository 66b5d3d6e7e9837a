// Picks the decoder by the first bytes of the data, in a fixed order, never by the file name.
#include "imageio/decode.h"

#include "imageio/format_decoders.h"
#include "imageio/picture_file.h"

namespace {

// One row of the table below: recognises selects it, then decode or readSize gets the same bytes.
struct FormatDecoder {
    ImageFormat format;
    bool (*recognises)(ImageBytes);
    DecodedImage (*decode)(ImageBytes, const DecodeOptions&);
    ImageSizeResult (*readSize)(ImageBytes);
};

// TGA has no signature and comes after the formats that have one; its strict header check
// never accepts a TIFF, GIF, BMP or ICO file.
constexpr FormatDecoder kDecoders[] = {
    {ImageFormat::Jpeg, LooksLikeJpeg, DecodeJpeg, ReadJpegSize},
    {ImageFormat::Png, LooksLikePng, DecodePng, ReadPngSize},
    {ImageFormat::Jpeg2000, LooksLikeJpeg2000, DecodeJpeg2000, ReadJpeg2000Size},
    {ImageFormat::Tga, LooksLikeTga, DecodeTga, ReadTgaSize},
    {ImageFormat::Tiff, LooksLikeTiff, DecodeTiff, ReadTiffSize},
    {ImageFormat::Gif, LooksLikeGif, DecodeGif, ReadGifSize},
    {ImageFormat::Bmp, LooksLikeBmp, DecodeBmp, ReadBmpSize},
    {ImageFormat::Ico, LooksLikeIco, DecodeIco, ReadIcoSize},
};

// The first match wins and is final: if its decoder then fails, no later one is tried. The pointer
// refers into the static table, so it stays valid.
const FormatDecoder* DecoderFor(ImageBytes data)
{
    for (const FormatDecoder& decoder : kDecoders) {
        if (decoder.recognises(data))
            return &decoder;
    }
    return nullptr;
}

// The list repeats the formats of kDecoders and has to change with them.
QString UnknownFormatError()
{
    return QStringLiteral("Not a picture in a known format (JPEG, PNG, JPEG 2000, TGA, TIFF, GIF, BMP or ICO)");
}

}  // namespace

// Only the recognisers run here, so a known format does not promise that the data will decode.
ImageFormat DetectImageFormat(std::span<const std::byte> data)
{
    const FormatDecoder* decoder = DecoderFor(data);
    return decoder ? decoder->format : ImageFormat::Unknown;
}

DecodedImage DecodeImageData(std::span<const std::byte> data, const DecodeOptions& options)
{
    // Answered before the recognisers run, so an empty input gets its own message instead of the
    // unknown-format one.
    if (data.empty())
        return {QImage(), ImageFormat::Unknown, QStringLiteral("The file is empty")};
    const FormatDecoder* decoder = DecoderFor(data);
    if (!decoder)
        return {QImage(), ImageFormat::Unknown, UnknownFormatError()};
    DecodedImage decoded = decoder->decode(data, options);
    // Code that draws the result reads its rows as QRgb, so a successful decoder must return one
    // of these 32-bit formats. Failures pass through with the decoder's own format and error.
    Q_ASSERT(!decoded.ok() || decoded.image.format() == QImage::Format_RGB32 || decoded.image.format() == QImage::Format_ARGB32);
    return decoded;
}

DecodedImage DecodeImageFile(const QString& path, const DecodeOptions& options)
{
    // file must live until decoding ends, because file.bytes is only a view of its contents.
    const PictureFileBytes file = ReadPictureFile(path);
    if (!file.ok())
        return {QImage(), ImageFormat::Unknown, file.error};
    return DecodeImageData(file.bytes, options);
}

// Chooses through the same table as DecodeImageData, so both report on the same format for the
// same bytes.
ImageSizeResult ReadImageSizeData(std::span<const std::byte> data)
{
    if (data.empty())
        return {QSize(), ImageFormat::Unknown, QStringLiteral("The file is empty")};
    const FormatDecoder* decoder = DecoderFor(data);
    if (!decoder)
        return {QSize(), ImageFormat::Unknown, UnknownFormatError()};
    return decoder->readSize(data);
}

ImageSizeResult ReadImageSizeFile(const QString& path)
{
    // No byte limit is passed, so the whole file is read even though only its size is wanted.
    const PictureFileBytes file = ReadPictureFile(path);
    if (!file.ok())
        return {QSize(), ImageFormat::Unknown, file.error};
    return ReadImageSizeData(file.bytes);
}
