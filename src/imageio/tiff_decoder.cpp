// TIFF through libtiff's RGBA reader, first directory only, from memory. libtiff's messages go to
// handlers of our own, so nothing reaches stderr and the first error becomes the reason. The
// reader turns orientations 2-4 itself; 5-8 (turned a quarter, or mirrored along a diagonal) are
// read as stored and turned here. An embedded ICC profile converts the colours to sRGB.
#include "imageio/colour_profile.h"
#include "imageio/format_decoders.h"
#include "imageio/memory_budget.h"
#include "imageio/orientation.h"
#include "imageio/tiff_samples.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <span>
#include <utility>

#include <tiffio.h>

namespace {

// One allocation inside libtiff (a strip, a tile, a table) may take the whole working allowance of
// the memory budget, no more. libtiff's RGBA reader holds one strip or tile at a time.
constexpr tmsize_t kMaxTiffSingleAllocation = tmsize_t(kDecodeAllowanceBytes);

// How libtiff words a refusal by that limit: "Memory allocation of N bytes is beyond the M byte
// limit defined in open options", sometimes after the name of the function.
constexpr char kTiffLimitWords[] = "Memory allocation of ";

// The name libtiff puts in front of many of its messages; we take it off again.
constexpr char kTiffName[] = "TIFF";

struct TiffSource {
    const unsigned char* data;
    toff_t size;
    toff_t offset;
    QString error;  // the first error libtiff reports
    double refusedBytes = 0;  // an allocation libtiff refused by our limit
};

tmsize_t ReadTiff(thandle_t handle, void* buffer, tmsize_t count)
{
    auto* s = static_cast<TiffSource*>(handle);
    if (count < 0 || s->offset >= s->size)
        return 0;
    const toff_t n = std::min<toff_t>(toff_t(count), s->size - s->offset);
    std::memcpy(buffer, s->data + s->offset, n);
    s->offset += n;
    return tmsize_t(n);
}

tmsize_t WriteTiff(thandle_t, void*, tmsize_t)
{
    return -1;
}

toff_t SeekTiff(thandle_t handle, toff_t offset, int whence)
{
    auto* s = static_cast<TiffSource*>(handle);
    toff_t base = 0;
    if (whence == SEEK_CUR)
        base = s->offset;
    else if (whence == SEEK_END)
        base = s->size;
    if (offset > ~toff_t(0) - base)
        return toff_t(-1);
    s->offset = base + offset;  // past the end is allowed, reads there return nothing
    return s->offset;
}

int CloseTiff(thandle_t)
{
    return 0;
}

toff_t TiffSize(thandle_t handle)
{
    return static_cast<TiffSource*>(handle)->size;
}

// No mapping: libtiff then reads through ReadTiff and never writes into the file's memory.
int MapTiff(thandle_t, void**, toff_t*)
{
    return 0;
}
void UnmapTiff(thandle_t, void*, toff_t) {}

int OnTiffError(TIFF*, void* user, const char*, const char* format, va_list arguments)
{
    auto* s = static_cast<TiffSource*>(user);
    if (s->error.isEmpty()) {
        char text[512];
        std::vsnprintf(text, sizeof text, format, arguments);
        s->error = QString::fromLocal8Bit(text);
        if (const char* limit = std::strstr(text, kTiffLimitWords))
            s->refusedBytes = std::strtod(limit + sizeof kTiffLimitWords - 1, nullptr);
        const QString prefix = QString::fromLatin1(kTiffName) + QLatin1String(": ");
        if (s->error.startsWith(prefix))
            s->error.remove(0, prefix.size());
    }
    return 1;  // handled: libtiff calls no other handler
}

int IgnoreTiffWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

// A few libtiff 4.5 code paths still report through the process-wide handlers (TIFFErrorExt
// without a TIFF handle), which print to stderr by default. Nothing else here uses libtiff.
void SilenceGlobalTiffHandlers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
struct OptionsDeleter {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

// `source` must outlive the returned handle.
TiffPtr OpenTiff(TiffSource& source)
{
    SilenceGlobalTiffHandlers();
    std::unique_ptr<TIFFOpenOptions, OptionsDeleter> options(TIFFOpenOptionsAlloc());
    if (!options) {
        source.error = QStringLiteral("out of memory");
        return nullptr;
    }
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxTiffSingleAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), OnTiffError, &source);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), IgnoreTiffWarning, nullptr);
    // "m": no memory mapping.
    return TiffPtr(TIFFClientOpenExt(kTiffName, "rm", &source, ReadTiff, WriteTiff, SeekTiff, CloseTiff,
                                     TiffSize, MapTiff, UnmapTiff, options.get()));
}

// `width` x `height` is the picture's size once known, 0 x 0 before.
QString FailureText(const TiffSource& source, const char* fallback, qint64 width = 0, qint64 height = 0)
{
    if (source.refusedBytes > 0)
        return OverBudgetError(ImageFormat::Tiff, source.refusedBytes + double(width * height * 4), DecodeBudgetBytes(width, height));
    return UnreadableFileError(ImageFormat::Tiff, source.error.isEmpty() ? QString::fromLatin1(fallback) : source.error);
}

class RgbaImageGuard {
public:
    explicit RgbaImageGuard(TIFFRGBAImage& image) : image_(image) {}
    ~RgbaImageGuard() { TIFFRGBAImageEnd(&image_); }
    RgbaImageGuard(const RgbaImageGuard&) = delete;
    RgbaImageGuard& operator=(const RgbaImageGuard&) = delete;

private:
    TIFFRGBAImage& image_;
};

PictureOrientation OrientationOf(TIFF* tiff)
{
    uint16_t value = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &value);
    return OrientationFromTag(value);
}

// Grey pictures (one sample, or one and alpha) take grey profiles; all others RGB ones. A profile
// of another colour space (say CMYK, which the RGBA reader has already turned into RGB) is ignored.
std::shared_ptr<const ColourConversion> ConversionOf(TIFF* tiff)
{
    uint32_t length = 0;
    void* profile = nullptr;
    if (!TIFFGetField(tiff, TIFFTAG_ICCPROFILE, &length, &profile) || !profile)
        return nullptr;
    uint16_t photometric = PHOTOMETRIC_RGB;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    const bool grey = photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
    return ConversionForProfile(std::span(static_cast<const std::byte*>(profile), length),
                                grey ? PixelModel::Grey : PixelModel::Rgb);
}

// Depths and colour kinds the RGBA reader refuses (tiff_samples.h).
DecodedImage DecodeTiffSamples(TIFF* tiff, const TiffSource& source, int width, int height)
{
    QImage image = AllocatePicture(width, height, false);
    if (image.isNull())
        return DecodeFailure(ImageFormat::Tiff, OutOfMemoryError(width, height));
    if (!ReadTiffSamples(tiff, image))
        return DecodeFailure(ImageFormat::Tiff, FailureText(source, "bad pixel data"));
    return {image, ImageFormat::Tiff, QString()};
}

}  // namespace

bool LooksLikeTiff(ImageBytes data)
{
    const unsigned char* p = BytePointer(data);
    if (data.size() < 4)
        return false;
    // "II" little-endian or "MM" big-endian, then 42 (classic) or 43 (BigTIFF).
    const bool little = p[0] == 'I' && p[1] == 'I' && p[3] == 0 && (p[2] == 42 || p[2] == 43);
    const bool big = p[0] == 'M' && p[1] == 'M' && p[2] == 0 && (p[3] == 42 || p[3] == 43);
    return little || big;
}

ImageSizeResult ReadTiffSize(ImageBytes data)
{
    TiffSource source{BytePointer(data), data.size(), 0, QString()};
    const TiffPtr tiff = OpenTiff(source);
    if (!tiff)
        return SizeFailure(ImageFormat::Tiff, FailureText(source, "bad header"));
    uint32_t width = 0, height = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    if (SwapsSides(OrientationOf(tiff.get())))
        std::swap(width, height);
    return SizeResult(ImageFormat::Tiff, width, height);
}

DecodedImage DecodeTiff(ImageBytes data, const DecodeOptions&)
{
    TiffSource source{BytePointer(data), data.size(), 0, QString()};
    const TiffPtr tiff = OpenTiff(source);
    if (!tiff)
        return DecodeFailure(ImageFormat::Tiff, FailureText(source, "bad header"));
    uint32_t width = 0, height = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    const QString sizeError = PictureSizeError(width, height);
    if (!sizeError.isEmpty())
        return DecodeFailure(ImageFormat::Tiff, sizeError);

    // TIFFReadRGBAImageOriented in its parts, to learn whether the picture has alpha.
    char message[1024] = {};
    TIFFRGBAImage rgba = {};
    if (!TIFFRGBAImageOK(tiff.get(), message) || !TIFFRGBAImageBegin(&rgba, tiff.get(), 1, message)) {
        if (source.refusedBytes > 0)
            return DecodeFailure(ImageFormat::Tiff, FailureText(source, message, width, height));
        if (TiffSamplesReadable(tiff.get()))
            return DecodeTiffSamples(tiff.get(), source, int(width), int(height));
        return DecodeFailure(ImageFormat::Tiff, UnreadableFileError(ImageFormat::Tiff, QString::fromLocal8Bit(message)));
    }
    RgbaImageGuard guard(rgba);
    // Asking for the file's own orientation gets the rows as stored.
    const PictureOrientation orientation = OrientationOf(tiff.get());
    rgba.req_orientation = SwapsSides(orientation) ? uint16_t(orientation) : ORIENTATION_TOPLEFT;
    const bool hasAlpha = rgba.alpha != 0;

    // 32-bit rows of QImage are exactly width * 4 bytes apart, so the raster is the image's memory.
    QImage image = AllocatePicture(int(width), int(height), hasAlpha);
    if (image.isNull())
        return DecodeFailure(ImageFormat::Tiff, OutOfMemoryError(int(width), int(height)));
    auto* raster = reinterpret_cast<uint32_t*>(image.bits());
    if (!TIFFRGBAImageGet(&rgba, raster, width, height))
        return DecodeFailure(ImageFormat::Tiff, FailureText(source, "bad pixel data", width, height));

    // libtiff packs R in the low byte (ABGR); QImage wants 0xAARRGGBB.
    const qsizetype count = qsizetype(width) * height;
    for (qsizetype i = 0; i < count; ++i) {
        const uint32_t p = raster[i];
        raster[i] = qRgba(int(TIFFGetR(p)), int(TIFFGetG(p)), int(TIFFGetB(p)), hasAlpha ? int(TIFFGetA(p)) : 255);
    }
    // The RGBA reader premultiplies unassociated alpha; our pictures keep straight alpha.
    if (hasAlpha) {
        image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
        image.convertTo(QImage::Format_ARGB32);
    }
    if (const std::shared_ptr<const ColourConversion> conversion = ConversionOf(tiff.get())) {
        for (int y = 0; y < image.height(); ++y)
            conversion->ConvertRow(image.scanLine(y), image.width());
    }
    if (SwapsSides(orientation)) {
        image = OrientImage(image, orientation);
        if (image.isNull())
            return DecodeFailure(ImageFormat::Tiff, OutOfMemoryError(int(height), int(width)));
    }
    return {image, ImageFormat::Tiff, QString()};
}
