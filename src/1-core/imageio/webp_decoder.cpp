// WebP through libwebp: lossy, lossless and alpha pictures decoded straight into the picture's
// rows, an animation's first frame through the demuxing animation decoder, the ICCP profile
// converted to sRGB and the EXIF chunk's orientation applied.
#include "imageio/colour_profile.h"
#include "imageio/format_decoders.h"
#include "imageio/memory_budget.h"
#include "imageio/orientation.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <cstring>
#include <memory>

namespace {

// The flags of the extended header (VP8X) that matter here.
constexpr quint32 kIccFlag = 0x20;
constexpr quint32 kExifFlag = 0x08;

// The chunks of the RIFF container that carry what the pixels do not: read by walking the chunk
// list of the bytes at hand, so it works on a prefix too.
struct WebpChunks {
    quint32 flags = 0;  // of VP8X; 0 for a simple file
    ImageBytes icc;
    ImageBytes exif;
    bool complete = true;  // the walk reached the end of the RIFF list within the bytes at hand
};

WebpChunks FindChunks(ImageBytes data)
{
    WebpChunks chunks;
    const unsigned char* p = BytePointer(data);
    const qint64 size = qint64(data.size());
    const qint64 riffEnd = std::min<qint64>(size, 8 + qint64(Little32(p + 4)));
    qint64 at = 12;
    while (at + 8 <= riffEnd) {
        const quint32 length = Little32(p + at + 4);
        const qint64 payload = at + 8;
        if (payload + qint64(length) > size) {
            // Past the bytes at hand: cut short when the file is shorter than its RIFF header
            // says, else a damaged chunk after the pixels, which readers pass over (dwebp does).
            chunks.complete = size >= 8 + qint64(Little32(p + 4));
            return chunks;
        }
        const ImageBytes body = data.subspan(size_t(payload), length);
        if (std::memcmp(p + at, "VP8X", 4) == 0 && length >= 4)
            chunks.flags = Little32(p + payload);
        else if (std::memcmp(p + at, "ICCP", 4) == 0 && chunks.icc.empty())
            chunks.icc = body;
        else if (std::memcmp(p + at, "EXIF", 4) == 0 && chunks.exif.empty())
            chunks.exif = body;
        at = payload + qint64(length) + (length & 1);
    }
    if (riffEnd < 8 + qint64(Little32(p + 4)))
        chunks.complete = false;
    return chunks;
}

QString StatusText(VP8StatusCode status)
{
    switch (status) {
    case VP8_STATUS_OUT_OF_MEMORY: return QStringLiteral("out of memory");
    case VP8_STATUS_INVALID_PARAM: return QStringLiteral("invalid parameter");
    case VP8_STATUS_BITSTREAM_ERROR: return QStringLiteral("bad bitstream");
    case VP8_STATUS_UNSUPPORTED_FEATURE: return QStringLiteral("unsupported feature");
    case VP8_STATUS_SUSPENDED: return QStringLiteral("suspended");
    case VP8_STATUS_USER_ABORT: return QStringLiteral("aborted");
    case VP8_STATUS_NOT_ENOUGH_DATA: return QStringLiteral("not enough data");
    case VP8_STATUS_OK: break;
    }
    return QStringLiteral("unknown error");
}

DecodedImage StatusFailure(VP8StatusCode status)
{
    if (status == VP8_STATUS_NOT_ENOUGH_DATA)
        return DecodeFailure(ImageFormat::Webp, TruncatedFileError(ImageFormat::Webp));
    return DecodeFailure(ImageFormat::Webp, UnreadableFileError(ImageFormat::Webp, StatusText(status)));
}

struct AnimDecoderDeleter {
    void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

// The first frame of an animation, as the animation shows it on its canvas.
DecodedImage DecodeFirstFrame(ImageBytes data, int width, int height, bool hasAlpha)
{
    // The animation decoder keeps two canvases of its own besides the picture handed back.
    const double needed = double(width) * height * 4 * 3;
    if (needed > double(DecodeBudgetBytes(width, height)))
        return DecodeFailure(ImageFormat::Webp, OverBudgetError(ImageFormat::Webp, needed, DecodeBudgetBytes(width, height)));
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return StatusFailure(VP8_STATUS_INVALID_PARAM);
    options.color_mode = kLittleEndian ? MODE_BGRA : MODE_ARGB;
    options.use_threads = 0;
    const WebPData webp{BytePointer(data), data.size()};
    // A file whose chunks go on past its end is cut short; the animation decoder only says "bad".
    WebPDemuxState state = WEBP_DEMUX_PARSE_ERROR;
    WebPDemuxDelete(WebPDemuxPartial(&webp, &state));
    if (state == WEBP_DEMUX_PARSING_HEADER || state == WEBP_DEMUX_PARSED_HEADER)
        return StatusFailure(VP8_STATUS_NOT_ENOUGH_DATA);
    const std::unique_ptr<WebPAnimDecoder, AnimDecoderDeleter> decoder(WebPAnimDecoderNew(&webp, &options));
    if (!decoder)
        return DecodeFailure(ImageFormat::Webp, UnreadableFileError(ImageFormat::Webp, QStringLiteral("bad animation")));
    WebPAnimInfo info;
    if (!WebPAnimDecoderGetInfo(decoder.get(), &info) || int(info.canvas_width) != width || int(info.canvas_height) != height)
        return DecodeFailure(ImageFormat::Webp, UnreadableFileError(ImageFormat::Webp, QStringLiteral("bad animation")));
    uint8_t* canvas = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp) || !canvas)
        return DecodeFailure(ImageFormat::Webp, UnreadableFileError(ImageFormat::Webp, QStringLiteral("bad first frame")));
    QImage image = AllocatePicture(width, height, hasAlpha);
    if (image.isNull())
        return DecodeFailure(ImageFormat::Webp, OutOfMemoryError(width, height));
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::memcpy(line, canvas + qsizetype(y) * width * 4, size_t(width) * 4);
        if (!hasAlpha) {
            for (int x = 0; x < width; ++x)
                line[x] |= 0xff000000u;
        }
    }
    return DecodedPicture{image, ImageFormat::Webp};
}

// A still picture, at `scaled` (libwebp's own resampling, for thumbnails) when valid.
DecodedImage DecodeStill(ImageBytes data, const WebPBitstreamFeatures& features, QSize scaled)
{
    const int width = scaled.isValid() ? scaled.width() : features.width;
    const int height = scaled.isValid() ? scaled.height() : features.height;
    // Lossless pictures are decoded into a picture-sized buffer of the decoder's own first.
    const double needed = double(features.width) * features.height * 4 * (features.format == 2 ? 2 : 1);
    const qint64 budget = DecodeBudgetBytes(features.width, features.height);
    if (needed > double(budget))
        return DecodeFailure(ImageFormat::Webp, OverBudgetError(ImageFormat::Webp, needed, budget));
    const bool hasAlpha = features.has_alpha != 0;
    QImage image = AllocatePicture(width, height, hasAlpha);
    if (image.isNull())
        return DecodeFailure(ImageFormat::Webp, OutOfMemoryError(width, height));

    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        return StatusFailure(VP8_STATUS_INVALID_PARAM);
    config.options.use_threads = 0;
    if (scaled.isValid()) {
        config.options.use_scaling = 1;
        config.options.scaled_width = width;
        config.options.scaled_height = height;
    }
    config.output.colorspace = kLittleEndian ? MODE_BGRA : MODE_ARGB;
    config.output.is_external_memory = 1;
    config.output.width = width;
    config.output.height = height;
    config.output.u.RGBA.rgba = image.bits();
    config.output.u.RGBA.stride = int(image.bytesPerLine());
    config.output.u.RGBA.size = size_t(image.sizeInBytes());
    const VP8StatusCode status = WebPDecode(BytePointer(data), data.size(), &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK)
        return StatusFailure(status);
    return DecodedPicture{image, ImageFormat::Webp};
}

}  // namespace

bool LooksLikeWebp(ImageBytes data)
{
    const unsigned char* p = BytePointer(data);
    return data.size() >= 12 && std::memcmp(p, "RIFF", 4) == 0 && std::memcmp(p + 8, "WEBP", 4) == 0;
}

ImageSizeResult ReadWebpSize(ImageBytes data)
{
    WebPBitstreamFeatures features;
    const VP8StatusCode status = WebPGetFeatures(BytePointer(data), data.size(), &features);
    if (status == VP8_STATUS_NOT_ENOUGH_DATA)
        return SizeFailure(ImageFormat::Webp, TruncatedFileError(ImageFormat::Webp));
    if (status != VP8_STATUS_OK)
        return SizeFailure(ImageFormat::Webp, UnreadableFileError(ImageFormat::Webp, StatusText(status)));
    const WebpChunks chunks = FindChunks(data);
    PictureOrientation orientation = PictureOrientation::Normal;
    if (chunks.flags & kExifFlag) {
        // The EXIF chunk usually follows the pixels: a prefix without it cannot say the size.
        if (chunks.exif.empty() && !chunks.complete)
            return SizeFailure(ImageFormat::Webp, TruncatedFileError(ImageFormat::Webp));
        orientation = ReadBareExifOrientation(chunks.exif);
    }
    const QSize shown = OrientedSize(QSize(features.width, features.height), orientation);
    return SizeResult(ImageFormat::Webp, shown.width(), shown.height());
}

DecodedImage DecodeWebp(ImageBytes data, const DecodeOptions& options)
{
    WebPBitstreamFeatures features;
    const VP8StatusCode status = WebPGetFeatures(BytePointer(data), data.size(), &features);
    if (status != VP8_STATUS_OK)
        return StatusFailure(status);
    const std::optional<Failure> sizeError = PictureSizeError(features.width, features.height);
    if (sizeError.has_value())
        return DecodeFailure(ImageFormat::Webp, *sizeError);
    const WebpChunks chunks = FindChunks(data);
    const PictureOrientation orientation =
        (chunks.flags & kExifFlag) ? ReadBareExifOrientation(chunks.exif) : PictureOrientation::Normal;

    DecodedImage decoded = Failure::Of(FailureKind::Unreadable, ImageFormat::Webp);
    if (features.has_animation) {
        decoded = DecodeFirstFrame(data, features.width, features.height, features.has_alpha != 0);
    } else {
        // A thumbnail comes straight out of libwebp's resampling when the picture is larger.
        QSize scaled;
        const QSize atLeast = SwapsSides(orientation) ? options.atLeast.transposed() : options.atLeast;
        if (atLeast.isValid() && !atLeast.isEmpty() && atLeast.width() < features.width && atLeast.height() < features.height)
            scaled = atLeast;
        decoded = DecodeStill(data, features, scaled);
    }
    if (!decoded.ok())
        return decoded;
    QImage& image = decoded->image;
    if (chunks.flags & kIccFlag) {
        if (const auto conversion = ConversionForProfile(chunks.icc, PixelModel::Rgb)) {
            for (int y = 0; y < image.height(); ++y)
                conversion->ConvertRow(image.scanLine(y), image.width());
        }
    }
    if (orientation != PictureOrientation::Normal) {
        image = OrientImage(image, orientation);
        if (image.isNull())
            return DecodeFailure(ImageFormat::Webp, OutOfMemoryError(features.width, features.height));
    }
    return decoded;
}
