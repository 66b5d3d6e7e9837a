// TGA through stb_image, behind our own strict header check and length check: stb_image reads
// zeros past the end of the data, so a truncated file is refused before it gets there.
#include "imageio/format_decoders.h"
#include "imageio/tga_header.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <utility>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 65500
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb_image.h>
#pragma GCC diagnostic pop

static_assert(STBI_MAX_DIMENSIONS == kMaxPictureSide, "stb_image's side limit follows ours");

namespace {

struct StbDeleter {
    void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

ImageSizeResult CheckedHeader(ImageBytes data, TgaHeader& header)
{
    const std::optional<TgaHeader> parsed = ParseTgaHeader(data);
    if (!parsed)
        return SizeFailure(ImageFormat::Tga, UnreadableFileError(ImageFormat::Tga, QStringLiteral("bad header")));
    header = *parsed;
    return SizeResult(ImageFormat::Tga, header.width, header.height);
}

}  // namespace

bool LooksLikeTga(ImageBytes data)
{
    return ParseTgaHeader(data).has_value();
}

ImageSizeResult ReadTgaSize(ImageBytes data)
{
    TgaHeader header;
    return CheckedHeader(data, header);
}

DecodedImage DecodeTga(ImageBytes data, const DecodeOptions&)
{
    TgaHeader header;
    const ImageSizeResult size = CheckedHeader(data, header);
    if (!size.ok())
        return DecodeFailure(ImageFormat::Tga, size.error);
    // stb_image skips mapFirst bytes and indexes the map from its start, which is only right when
    // the map starts at entry 0 -- as it does in every writer we know.
    if (header.colourMapped() && header.mapFirst != 0)
        return DecodeFailure(ImageFormat::Tga, UnreadableFileError(ImageFormat::Tga,
            QStringLiteral("colour maps starting at entry %1 are not supported").arg(header.mapFirst)));
    const std::optional<qint64> end = TgaPixelDataEnd(header, data);
    if (!end)
        return DecodeFailure(ImageFormat::Tga, TruncatedFileError(ImageFormat::Tga));
    if (*end > INT_MAX)  // stb_image takes an int length
        return DecodeFailure(ImageFormat::Tga, TooLargeError(header.width, header.height));

    int width = 0, height = 0, components = 0;
    std::unique_ptr<unsigned char, StbDeleter> rgba(
        stbi_load_from_memory(BytePointer(data), int(*end), &width, &height, &components, 4));
    if (!rgba)
        return DecodeFailure(ImageFormat::Tga, UnreadableFileError(ImageFormat::Tga, QString::fromLatin1(stbi_failure_reason())));
    if (width != header.width || height != header.height)
        return DecodeFailure(ImageFormat::Tga, UnreadableFileError(ImageFormat::Tga, QStringLiteral("inconsistent size")));

    // The descriptor's alpha bits say whether the fourth byte is alpha; many writers leave it 0
    // (or leave garbage in it) when the picture is opaque.
    const bool hasAlpha = (components == 2 || components == 4) && header.alphaBits() > 0;
    QImage image = AllocatePicture(width, height, hasAlpha);
    if (image.isNull())
        return DecodeFailure(ImageFormat::Tga, OutOfMemoryError(width, height));
    for (int y = 0; y < height; ++y) {
        const unsigned char* src = rgba.get() + qsizetype(y) * width * 4;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, src += 4)
            line[x] = qRgba(src[0], src[1], src[2], hasAlpha ? src[3] : 255);
    }
    // stb_image honours the top-to-bottom bit only; right-to-left pictures are turned here.
    if (header.rightToLeft())
        image = std::move(image).mirrored(true, false);
    return {image, ImageFormat::Tga, QString()};
}
