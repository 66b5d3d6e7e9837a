// TGA through stb_image, behind our own strict header check and length check: stb_image reads
// zeros past the end of the data, so a truncated file is refused before it gets there.
#include "imageio/format_decoders.h"
#include "imageio/tga_header.h"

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

}  // namespace

bool LooksLikeTga(ImageBytes data)
{
    return ParseTgaHeader(data).has_value();
}

ImageSizeResult ReadTgaSize(ImageBytes data)
{
    TgaHeader header;
    return ReadTgaHeaderSize(data, header);
}

DecodedImage DecodeTga(ImageBytes data, const DecodeOptions&)
{
    const Result<TgaLayout> read = ReadTgaLayout(data);
    if (!read.ok())
        return DecodeFailure(ImageFormat::Tga, read.failure());
    const TgaLayout& layout = *read;
    const TgaHeader& header = layout.header;

    int width = 0, height = 0, components = 0;
    std::unique_ptr<unsigned char, StbDeleter> rgba(
        stbi_load_from_memory(BytePointer(data), int(layout.pixelDataEnd), &width, &height, &components, 4));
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
    return DecodedPicture{image, ImageFormat::Tga};
}
