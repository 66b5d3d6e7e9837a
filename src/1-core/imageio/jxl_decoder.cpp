// JPEG XL through libjxl (its input is never closed: data that ends early then asks for more
// input, which is the file cut short): the first frame (an animation's frames composed as it shows them), turned
// by the orientation of its header, its colours asked of libjxl in sRGB and, where libjxl cannot
// give sRGB (pictures stored in their original colour space), converted from the profile it
// reports.
#include "imageio/colour_profile.h"
#include "imageio/format_decoders.h"
#include "imageio/hdr_to_sdr.h"
#include "imageio/memory_budget.h"
#include "imageio/quiet_stderr.h"

#include "imageio/usable_cores.h"

#include <jxl/decode.h>
#include <jxl/thread_parallel_runner.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace {

struct DecoderDestroy {
    void operator()(JxlDecoder* decoder) const { JxlDecoderDestroy(decoder); }
};
using DecoderPtr = std::unique_ptr<JxlDecoder, DecoderDestroy>;
struct RunnerDestroy {
    void operator()(void* runner) const { JxlThreadParallelRunnerDestroy(runner); }
};
using RunnerPtr = std::unique_ptr<void, RunnerDestroy>;

// libjxl keeps the frame as planes of 32-bit floats (or integers) while it decodes, one per
// channel, besides the picture handed back.
double WorkingBytes(const JxlBasicInfo& info)
{
    const int channels = int(info.num_color_channels) + (info.alpha_bits ? 1 : 0);
    return double(info.xsize) * info.ysize * (4 + 4.0 * std::max(channels, 3));
}

QSize ShownSize(const JxlBasicInfo& info)
{
    const QSize stored(int(std::min<uint32_t>(info.xsize, INT_MAX)), int(std::min<uint32_t>(info.ysize, INT_MAX)));
    return info.orientation >= JXL_ORIENT_TRANSPOSE ? stored.transposed() : stored;
}

JxlColorEncoding Srgb(bool grey)
{
    JxlColorEncoding srgb{};
    srgb.color_space = grey ? JXL_COLOR_SPACE_GRAY : JXL_COLOR_SPACE_RGB;
    srgb.white_point = JXL_WHITE_POINT_D65;
    srgb.primaries = JXL_PRIMARIES_SRGB;
    srgb.transfer_function = JXL_TRANSFER_FUNCTION_SRGB;
    srgb.rendering_intent = JXL_RENDERING_INTENT_PERCEPTUAL;
    return srgb;
}

bool IsSrgb(const JxlColorEncoding& e)
{
    return (e.color_space == JXL_COLOR_SPACE_RGB || e.color_space == JXL_COLOR_SPACE_GRAY)
        && e.white_point == JXL_WHITE_POINT_D65 && (e.color_space == JXL_COLOR_SPACE_GRAY || e.primaries == JXL_PRIMARIES_SRGB)
        && e.transfer_function == JXL_TRANSFER_FUNCTION_SRGB;
}

// The conversion of the pixels libjxl hands out into sRGB; null when they are sRGB already.
std::shared_ptr<const ColourConversion> ConversionOf(JxlDecoder* decoder, bool grey)
{
    JxlColorEncoding encoding{};
    if (JxlDecoderGetColorAsEncodedProfile(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, &encoding) == JXL_DEC_SUCCESS
        && IsSrgb(encoding))
        return nullptr;
    size_t size = 0;
    if (JxlDecoderGetICCProfileSize(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, &size) != JXL_DEC_SUCCESS || size == 0)
        return nullptr;
    std::vector<std::byte> profile(size);
    if (JxlDecoderGetColorAsICCProfile(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA,
                                       reinterpret_cast<uint8_t*>(profile.data()), size) != JXL_DEC_SUCCESS)
        return nullptr;
    return ConversionForProfile(profile, grey ? PixelModel::Grey : PixelModel::Rgb);
}

// The HDR mapping (hdr_to_sdr.h) of the pixels libjxl hands out when they are PQ or HLG samples,
// as every HDR picture is shown; null for any other encoding.
std::unique_ptr<const HdrToSdr> HdrMappingOf(const JxlColorEncoding& e)
{
    HdrTransfer transfer;
    if (!HdrTransferOf(int(e.transfer_function), transfer))
        return nullptr;
    NclxColours colours{};
    // A grey picture has no primaries (libjxl leaves them unset): R = G = B, only the white matters.
    const int primaries = e.color_space == JXL_COLOR_SPACE_GRAY ? int(JXL_PRIMARIES_SRGB) : int(e.primaries);
    switch (primaries) {
    case JXL_PRIMARIES_SRGB: NclxPrimaries(1, colours); break;
    case JXL_PRIMARIES_2100: NclxPrimaries(9, colours); break;
    case JXL_PRIMARIES_P3: NclxPrimaries(12, colours); break;
    default:
        colours = {float(e.primaries_red_xy[0]), float(e.primaries_red_xy[1]), float(e.primaries_green_xy[0]),
                   float(e.primaries_green_xy[1]), float(e.primaries_blue_xy[0]), float(e.primaries_blue_xy[1]), 0, 0, 2, 2};
        break;
    }
    switch (int(e.white_point)) {
    case JXL_WHITE_POINT_D65: colours.whiteX = 0.3127f; colours.whiteY = 0.3290f; break;
    case JXL_WHITE_POINT_DCI: colours.whiteX = 0.314f; colours.whiteY = 0.351f; break;
    default: colours.whiteX = float(e.white_point_xy[0]); colours.whiteY = float(e.white_point_xy[1]); break;
    }
    if (!(colours.redY > 0 && colours.greenY > 0 && colours.blueY > 0 && colours.whiteY > 0))
        return nullptr;
    return std::make_unique<const HdrToSdr>(transfer, colours, 16);
}

struct Output {
    QImage image;
    bool hasAlpha = false;
    const HdrToSdr* hdr = nullptr;  // with it, 16-bit samples mapped to SDR
};

// Called by libjxl with runs of RGBA pixels of the shown picture, on this thread.
void OnPixels(void* opaque, size_t x, size_t y, size_t count, const void* pixels)
{
    auto* out = static_cast<Output*>(opaque);
    if (y >= size_t(out->image.height()) || x + count > size_t(out->image.width()))
        return;
    auto* line = reinterpret_cast<QRgb*>(out->image.scanLine(int(y))) + x;
    if (out->hdr) {
        const auto* p = static_cast<const uint16_t*>(pixels);
        for (size_t i = 0; i < count; ++i, p += 4)
            line[i] = out->hdr->Map(p[0], p[1], p[2], out->hasAlpha ? (p[3] * 255 + 32767) / 65535 : 255);
        return;
    }
    const auto* p = static_cast<const uint8_t*>(pixels);
    for (size_t i = 0; i < count; ++i, p += 4)
        line[i] = qRgba(p[0], p[1], p[2], out->hasAlpha ? p[3] : 255);
}

Failure Unreadable(const char* detail)
{
    return UnreadableFileError(ImageFormat::JpegXl, QString::fromLatin1(detail));
}

}  // namespace

bool LooksLikeJpegXl(ImageBytes data)
{
    const JxlSignature signature = JxlSignatureCheck(BytePointer(data), data.size());
    return signature == JXL_SIG_CODESTREAM || signature == JXL_SIG_CONTAINER;
}

ImageSizeResult ReadJpegXlSize(ImageBytes data)
{
    const QuietStderr quiet;
    const DecoderPtr decoder(JxlDecoderCreate(nullptr));
    if (!decoder || JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO) != JXL_DEC_SUCCESS
        || JxlDecoderSetInput(decoder.get(), BytePointer(data), data.size()) != JXL_DEC_SUCCESS)
        return SizeFailure(ImageFormat::JpegXl, Unreadable("the decoder could not start"));
    const JxlDecoderStatus status = JxlDecoderProcessInput(decoder.get());
    if (status == JXL_DEC_NEED_MORE_INPUT)
        return SizeFailure(ImageFormat::JpegXl, TruncatedFileError(ImageFormat::JpegXl));
    JxlBasicInfo info;
    if (status != JXL_DEC_BASIC_INFO || JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS)
        return SizeFailure(ImageFormat::JpegXl, Unreadable("bad header"));
    const bool turned = info.orientation >= JXL_ORIENT_TRANSPOSE;
    return SizeResult(ImageFormat::JpegXl, turned ? info.ysize : info.xsize, turned ? info.xsize : info.ysize);
}

DecodedImage DecodeJpegXl(ImageBytes data, const DecodeOptions&)
{
    const QuietStderr quiet;
    const DecoderPtr decoder(JxlDecoderCreate(nullptr));
    JxlDecoder* d = decoder.get();
    // libjxl decodes a frame's groups side by side on a runner of its own, one thread a core.
    const RunnerPtr runner(JxlThreadParallelRunnerCreate(nullptr, size_t(UsableCores())));
    if (!d || !runner || JxlDecoderSetParallelRunner(d, JxlThreadParallelRunner, runner.get()) != JXL_DEC_SUCCESS
        || JxlDecoderSubscribeEvents(d, JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING | JXL_DEC_FULL_IMAGE) != JXL_DEC_SUCCESS
        // Colours as they are, not multiplied by alpha (a picture stored premultiplied).
        || JxlDecoderSetUnpremultiplyAlpha(d, JXL_TRUE) != JXL_DEC_SUCCESS
        || JxlDecoderSetInput(d, BytePointer(data), data.size()) != JXL_DEC_SUCCESS)
        return DecodeFailure(ImageFormat::JpegXl, Unreadable("the decoder could not start"));

    JxlBasicInfo info{};
    Output out;
    std::shared_ptr<const ColourConversion> conversion;
    std::unique_ptr<const HdrToSdr> hdr;
    JxlPixelFormat format{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    for (;;) {
        const JxlDecoderStatus status = JxlDecoderProcessInput(d);
        switch (status) {
        case JXL_DEC_NEED_MORE_INPUT:
            return DecodeFailure(ImageFormat::JpegXl, TruncatedFileError(ImageFormat::JpegXl));
        case JXL_DEC_BASIC_INFO: {
            if (JxlDecoderGetBasicInfo(d, &info) != JXL_DEC_SUCCESS)
                return DecodeFailure(ImageFormat::JpegXl, Unreadable("bad header"));
            const std::optional<Failure> sizeError = PictureSizeError(info.xsize, info.ysize);
            if (sizeError.has_value())
                return DecodeFailure(ImageFormat::JpegXl, *sizeError);
            const QSize shown = ShownSize(info);
            const qint64 budget = DecodeBudgetBytes(shown.width(), shown.height());
            if (WorkingBytes(info) > double(budget))
                return DecodeFailure(ImageFormat::JpegXl, OverBudgetError(ImageFormat::JpegXl, WorkingBytes(info), budget));
            out.hasAlpha = info.alpha_bits > 0;
            out.image = AllocatePicture(shown.width(), shown.height(), out.hasAlpha);
            if (out.image.isNull())
                return DecodeFailure(ImageFormat::JpegXl, OutOfMemoryError(shown.width(), shown.height()));
            break;
        }
        case JXL_DEC_COLOR_ENCODING: {
            const bool grey = info.num_color_channels == 1;
            // PQ and HLG pictures keep their own encoding, mapped to SDR here as HEIF and AVIF ones
            // are; every other picture is asked of libjxl in sRGB.
            JxlColorEncoding original{};
            const bool hdrOriginal = JxlDecoderGetColorAsEncodedProfile(d, nullptr, JXL_COLOR_PROFILE_TARGET_ORIGINAL, &original)
                    == JXL_DEC_SUCCESS
                && HdrMappingOf(original);
            if (!hdrOriginal) {
                const JxlColorEncoding srgb = Srgb(grey);
                JxlDecoderSetPreferredColorProfile(d, &srgb);  // refused for pictures kept in their own colours
            }
            JxlColorEncoding data{};
            if (hdrOriginal && JxlDecoderGetColorAsEncodedProfile(d, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, &data) == JXL_DEC_SUCCESS)
                hdr = HdrMappingOf(data);
            if (hdr) {
                format.data_type = JXL_TYPE_UINT16;
                out.hdr = hdr.get();
            } else {
                conversion = ConversionOf(d, grey);
            }
            break;
        }
        case JXL_DEC_NEED_IMAGE_OUT_BUFFER:
            if (JxlDecoderSetImageOutCallback(d, &format, OnPixels, &out) != JXL_DEC_SUCCESS)
                return DecodeFailure(ImageFormat::JpegXl, Unreadable("unsupported pixel format"));
            break;
        case JXL_DEC_FULL_IMAGE:
            if (conversion) {
                for (int y = 0; y < out.image.height(); ++y)
                    conversion->ConvertRow(out.image.scanLine(y), out.image.width());
            }
            return DecodedPicture{std::move(out.image), ImageFormat::JpegXl};
        case JXL_DEC_SUCCESS:
            return DecodeFailure(ImageFormat::JpegXl, Unreadable("no picture in the file"));
        case JXL_DEC_ERROR:
            return DecodeFailure(ImageFormat::JpegXl, Unreadable("bad data"));
        default:
            return DecodeFailure(ImageFormat::JpegXl, Unreadable("unexpected decoder state"));
        }
    }
}
