/*
 * Reads the size or the first frame of AVIF data with libavif. Both entry points begin with Parse,
 * which sets the limits and reads the header, and they may touch the decoder's image only once its
 * result is OK. Decoding then checks the size and the memory budget, decodes the frame, writes it
 * as 8-bit RGB straight into the picture and converts that to sRGB in place. Data that ends too
 * early is reported apart from other errors.
 */
#include "imageio/avif_sequence_decoder.h"

#include "imageio/colour_profile.h"
#include "imageio/memory_budget.h"
#include "imageio/nclx_profile.h"
#include "imageio/usable_cores.h"

#include <avif/avif.h>

#include <algorithm>
#include <memory>

namespace {

struct DecoderDestroy {
    void operator()(avifDecoder* decoder) const { avifDecoderDestroy(decoder); }
};
using DecoderPtr = std::unique_ptr<avifDecoder, DecoderDestroy>;

Failure Unreadable(avifResult result)
{
    return UnreadableFileError(ImageFormat::Avif, QString::fromLatin1(avifResultToString(result)));
}

bool CutShort(avifResult result)
{
    // The whole data is in memory, so waiting for more input also means that the end is missing.
    return result == AVIF_RESULT_TRUNCATED_DATA || result == AVIF_RESULT_WAITING_ON_IO;
}

// A decoder over the data with its header parsed, or the reason there is none.
struct Parsed {
    DecoderPtr decoder;
    // Starts as an error, so a decoder that could not be created reads as a failure to the
    // callers.
    avifResult result = AVIF_RESULT_UNKNOWN_ERROR;
};

Parsed Parse(ImageBytes data)
{
    Parsed parsed;
    parsed.decoder.reset(avifDecoderCreate());
    if (!parsed.decoder)
        return parsed;
    avifDecoder* d = parsed.decoder.get();
    // The field has 32 bits; without the cap a larger limit would wrap, 2^32 to 0.
    d->imageSizeLimit = uint32_t(std::min<qint64>(kMaxPicturePixels, UINT32_MAX));
    d->imageDimensionLimit = uint32_t(kMaxPictureSide);
    d->maxThreads = UsableCores();
    d->ignoreExif = AVIF_TRUE;
    d->ignoreXMP = AVIF_TRUE;
    // libavif reads from these bytes without copying them, so they must outlive the decoder.
    parsed.result = avifDecoderSetIOMemory(d, BytePointer(data), data.size());
    if (parsed.result == AVIF_RESULT_OK)
        parsed.result = avifDecoderParse(d);
    return parsed;
}

// The conversion of libavif's RGB into sRGB: by the ICC profile, else by the nclx colours.
std::shared_ptr<const ColourConversion> ConversionOf(const avifImage& image)
{
    if (image.icc.size)
        return ConversionForProfile(std::as_bytes(std::span(image.icc.data, image.icc.size)), PixelModel::Rgb);
    NclxColours colours{};
    // Without known primaries there is no conversion, and the caller leaves the pixels as decoded.
    if (!NclxPrimaries(int(image.colorPrimaries), colours))
        return nullptr;
    colours.transfer = int(image.transferCharacteristics);
    const std::vector<std::byte> profile = ProfileForNclx(colours);
    return profile.empty() ? nullptr : ConversionForProfile(profile, PixelModel::Rgb);
}

}  // namespace

ImageSizeResult ReadAvifSizeWithLibavif(ImageBytes data)
{
    const Parsed parsed = Parse(data);
    if (CutShort(parsed.result))
        return SizeFailure(ImageFormat::Avif, TruncatedFileError(ImageFormat::Avif));
    if (parsed.result != AVIF_RESULT_OK)
        return SizeFailure(ImageFormat::Avif, Unreadable(parsed.result));
    return SizeResult(ImageFormat::Avif, parsed.decoder->image->width, parsed.decoder->image->height);
}

DecodedImage DecodeAvifWithLibavif(ImageBytes data)
{
    const Parsed parsed = Parse(data);
    if (CutShort(parsed.result))
        return DecodeFailure(ImageFormat::Avif, TruncatedFileError(ImageFormat::Avif));
    if (parsed.result != AVIF_RESULT_OK)
        return DecodeFailure(ImageFormat::Avif, Unreadable(parsed.result));
    avifDecoder* d = parsed.decoder.get();
    const int width = int(d->image->width), height = int(d->image->height);
    // Sides and budget are checked from the header alone, before the frame is decoded or the
    // picture allocated.
    if (const std::optional<Failure> sizeError = PictureSizeError(width, height))
        return DecodeFailure(ImageFormat::Avif, *sizeError);
    // libavif holds the frame's planes (up to two bytes a sample) besides the picture.
    const double needed = double(width) * height * (4 + 2 * 4);
    // Twelve bytes a pixel: 4 for the picture and 2 for each of four planes, so 4000 x 3000 needs
    // 144,000,000 bytes.
    if (needed > double(DecodeBudgetBytes(width, height)))
        return DecodeFailure(ImageFormat::Avif, OverBudgetError(ImageFormat::Avif, needed, DecodeBudgetBytes(width, height)));
    const avifResult next = avifDecoderNextImage(d);
    if (CutShort(next))
        return DecodeFailure(ImageFormat::Avif, TruncatedFileError(ImageFormat::Avif));
    if (next != AVIF_RESULT_OK)
        return DecodeFailure(ImageFormat::Avif, Unreadable(next));
    // The budget and the picture's allocation rest on the header's size, so a frame of another
    // size can't be written into it.
    if (int(d->image->width) != width || int(d->image->height) != height)
        return DecodeFailure(ImageFormat::Avif, UnreadableFileError(ImageFormat::Avif, QStringLiteral("inconsistent size")));
    const bool hasAlpha = d->alphaPresent && d->image->alphaPlane != nullptr;
    QImage picture = AllocatePicture(width, height, hasAlpha);
    if (picture.isNull())
        return DecodeFailure(ImageFormat::Avif, OutOfMemoryError(width, height));
    // Straight into the picture's 32-bit words (B, G, R, A in memory on little-endian machines),
    // chroma from the nearest sample as the libheif path takes it.
    avifRGBImage rgb;
    // Takes width and height from the image and resets the other fields, so it must come before
    // the settings below.
    avifRGBImageSetDefaults(&rgb, d->image);
    rgb.format = kLittleEndian ? AVIF_RGB_FORMAT_BGRA : AVIF_RGB_FORMAT_ARGB;
    rgb.depth = 8;
    rgb.chromaUpsampling = AVIF_CHROMA_UPSAMPLING_NEAREST;
    rgb.ignoreAlpha = hasAlpha ? AVIF_FALSE : AVIF_TRUE;
    rgb.pixels = picture.bits();
    // The distance between rows is the picture's own, including any padding at the end of a row.
    rgb.rowBytes = uint32_t(picture.bytesPerLine());
    const avifResult converted = avifImageYUVToRGB(d->image, &rgb);
    if (converted != AVIF_RESULT_OK)
        return DecodeFailure(ImageFormat::Avif, Unreadable(converted));
    if (!hasAlpha) {
        // Makes each pixel opaque whatever the conversion left in the top byte: 0x00102030 becomes
        // 0xff102030.
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] |= 0xff000000u;
        }
    }
    // Comes last because it works on RGB, not on the planes; a null conversion leaves the picture
    // as it is.
    if (const std::shared_ptr<const ColourConversion> conversion = ConversionOf(*d->image)) {
        for (int y = 0; y < height; ++y)
            conversion->ConvertRow(picture.scanLine(y), width);
    }
    return DecodedPicture{picture, ImageFormat::Avif};
}
