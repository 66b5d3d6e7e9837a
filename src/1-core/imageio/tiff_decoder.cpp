// TIFF through libtiff's RGBA reader, first directory only, from memory. libtiff's messages go to
// handlers of our own, so nothing reaches stderr and the first error becomes the reason. The
// reader turns orientations 2-4 itself; 5-8 (turned a quarter, or mirrored along a diagonal) are
// read as stored and turned here. An embedded ICC profile converts the colours to sRGB.
// For drawing, pictures of orientations 1-4 are read one strip or one row of tiles at a time
// (TiffRows); the RGBA reader's calls and the finishing of the pixels are the same as for the
// whole picture, so the rows are the whole decode's.
#include "imageio/checked_size.h"
#include "imageio/colour_profile.h"
#include "imageio/format_decoders.h"
#include "imageio/memory_budget.h"
#include "imageio/orientation.h"
#include "imageio/pixel_rows.h"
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
Failure FailureText(const TiffSource& source, const char* fallback, qint64 width = 0, qint64 height = 0)
{
    if (source.refusedBytes > 0)
        return OverBudgetError(ImageFormat::Tiff, source.refusedBytes + double(SaturatingMul(width, height, 4)), DecodeBudgetBytes(width, height));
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

// libtiff packs R in the low byte (ABGR); QImage wants 0xAARRGGBB. The RGBA reader premultiplies
// unassociated alpha; our pictures keep straight alpha. Then the profile's colours become sRGB.
// `pixels` (32-bit, exactly width * 4 bytes a row) is the raster the reader filled.
void FinishRgbaPixels(QImage& pixels, bool hasAlpha, const ColourConversion* conversion)
{
    auto* raster = reinterpret_cast<uint32_t*>(pixels.bits());
    const qsizetype count = qsizetype(pixels.width()) * pixels.height();
    for (qsizetype i = 0; i < count; ++i) {
        const uint32_t p = raster[i];
        raster[i] = qRgba(int(TIFFGetR(p)), int(TIFFGetG(p)), int(TIFFGetB(p)), hasAlpha ? int(TIFFGetA(p)) : 255);
    }
    if (hasAlpha) {
        pixels.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
        pixels.convertTo(QImage::Format_ARGB32);
    }
    if (conversion) {
        for (int y = 0; y < pixels.height(); ++y)
            conversion->ConvertRow(pixels.scanLine(y), pixels.width());
    }
}

// libtiff 4.5's tile reader refuses every uncompressed tile whose size is not a multiple of the
// 1024 bytes it rounds its read buffer to (it compares the two, "Invalid tile byte count"), unless
// the file is memory-mapped: such pictures are read by their tiles' bytes (tiff_samples.h).
bool TilesLibtiffRefuses(TIFF* tiff)
{
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    return TIFFIsTiled(tiff) && compression == COMPRESSION_NONE && TIFFTileSize64(tiff) % 1024 != 0;
}

// Depths and colour kinds the RGBA reader refuses (tiff_samples.h).
DecodedImage DecodeTiffSamples(TIFF* tiff, const TiffSource& source, int width, int height, bool raw = false)
{
    QImage image = AllocatePicture(width, height, false);
    if (image.isNull())
        return DecodeFailure(ImageFormat::Tiff, OutOfMemoryError(width, height));
    if (!ReadTiffSamples(tiff, image, raw))
        return DecodeFailure(ImageFormat::Tiff, FailureText(source, "bad pixel data"));
    return DecodedPicture{image, ImageFormat::Tiff};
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
    const std::optional<Failure> sizeError = PictureSizeError(width, height);
    if (sizeError.has_value())
        return DecodeFailure(ImageFormat::Tiff, *sizeError);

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
    if (!TIFFRGBAImageGet(&rgba, reinterpret_cast<uint32_t*>(image.bits()), width, height)) {
        // Uncompressed tiles libtiff's tile reader refuses (see HasStrileLibtiffCorrects): their
        // bytes, read as they are stored.
        if (TilesLibtiffRefuses(tiff.get()) && TiffSamplesReadRaw(tiff.get()) && TiffSamplesReadable(tiff.get()) && !hasAlpha) {
            image = QImage();  // not two pictures at once
            DecodedImage raw = DecodeTiffSamples(tiff.get(), source, int(width), int(height), true);
            if (raw.ok())
                return raw;
        }
        return DecodeFailure(ImageFormat::Tiff, FailureText(source, "bad pixel data", width, height));
    }
    FinishRgbaPixels(image, hasAlpha, ConversionOf(tiff.get()).get());
    if (SwapsSides(orientation)) {
        image = OrientImage(image, orientation);
        if (image.isNull())
            return DecodeFailure(ImageFormat::Tiff, OutOfMemoryError(int(height), int(width)));
    }
    return DecodedPicture{image, ImageFormat::Tiff};
}

namespace {

// The libtiff handle of a picture read for drawing, with the RGBA reader begun on it. `source` is
// where libtiff reads and reports, so the session stays at one address (it lives on the heap).
struct TiffSession {
    TiffSource source;
    TiffPtr tiff;
    TIFFRGBAImage rgba = {};
    bool begun = false;

    explicit TiffSession(ImageBytes data) : source{BytePointer(data), data.size(), 0, QString()} {}
    TiffSession(const TiffSession&) = delete;
    TiffSession& operator=(const TiffSession&) = delete;
    // The reader's tables go before the handle they were read from.
    ~TiffSession()
    {
        if (begun)
            TIFFRGBAImageEnd(&rgba);
    }
};

// A picture of orientation 1 to 4 read one band at a time: a strip, or a row of tiles across the
// picture, so that each strip or tile is decoded once and only one band of pixels is held. The
// RGBA reader turns each band as it turns the whole picture; pictures whose bottom row comes first
// (orientations 3 and 4) are read from the last strip up.
class TiffRows final : public PictureRows {
public:
    TiffRows(std::unique_ptr<TiffSession> session, QSize size, int bandRows, bool bottomFirst, bool hasAlpha)
        : PictureRows(size, ImageFormat::Tiff), session_(std::move(session)), conversion_(ConversionOf(session_->tiff.get())),
          bandRows_(bandRows), bottomFirst_(bottomFirst), hasAlpha_(hasAlpha)
    {
    }

protected:
    std::optional<Failure> readRow(QRgb* dst, int left, int count) override
    {
        const int y = rowsRead();
        if (band_.isNull() || y >= bandTop_ + band_.height()) {
            const std::optional<Failure> error = readBand(y);
            if (error.has_value())
                return error;
        }
        if (dst) {
            const auto* src = reinterpret_cast<const QRgb*>(band_.constScanLine(y - bandTop_)) + left;
            if (hasAlpha_)
                std::copy(src, src + count, dst);
            else
                CopyOpaqueRow(dst, src, count);
        }
        return {};
    }

    // Rows skipped (above a crop) are not decoded: the band under the next row read is.
    std::optional<Failure> skipRows(int) override { return std::nullopt; }

public:
    bool hasAlpha() const override { return hasAlpha_; }

private:
    // Reads the band whose first shown row is `top`: to the end of its strip, or for pictures
    // read from the bottom, to the start of the strip holding the stored row shown at `top`.
    std::optional<Failure> readBand(int top)
    {
        const int width = size().width();
        const int height = size().height();
        int first = top;  // the band's first stored row
        int rows = std::min(bandRows_ - top % bandRows_, height - top);
        if (bottomFirst_) {
            const int stored = height - 1 - top;
            first = stored / bandRows_ * bandRows_;
            rows = stored - first + 1;
        }
        if (band_.height() != rows) {  // the first band, and a shorter last one
            band_ = QImage();  // not two bands at once
            band_ = AllocatePicture(width, rows, hasAlpha_);
            if (band_.isNull())
                return OutOfMemoryError(width, rows);
        }
        TIFFRGBAImage& rgba = session_->rgba;
        rgba.row_offset = first;
        rgba.col_offset = 0;
        if (!TIFFRGBAImageGet(&rgba, reinterpret_cast<uint32_t*>(band_.bits()), uint32_t(width), uint32_t(rows)))
            return FailureText(session_->source, "bad pixel data", width, height);
        FinishRgbaPixels(band_, hasAlpha_, conversion_.get());
        bandTop_ = top;
        return {};
    }

    std::unique_ptr<TiffSession> session_;
    std::shared_ptr<const ColourConversion> conversion_;
    int bandRows_;
    bool bottomFirst_;
    bool hasAlpha_;
    QImage band_;
    int bandTop_ = 0;
};

}  // namespace

namespace {

// Whether a strip or tile records a byte count libtiff corrects in one way of reading and not in
// the other: no bytes at all (refused when it is the first strip read in a call, read by its size
// when it comes later in the same call, the shortcut for uncompressed data in
// TIFFReadEncodedStrip), or more bytes than the file holds after its offset (cut to what the file
// holds when the picture is read whole, refused as "too large" when read a strip at a time). Such
// files keep the whole decode, so that both ways give the same picture (both found by fuzzing).
// Uncompressed data whose byte count is not the size its rows need (a strip shorter than its rows)
// also keeps the whole decode, which reads it as the reference tools do.
bool HasStrileLibtiffCorrects(TIFF* tiff, bool tiled, qint64 fileSize)
{
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    uint32_t height = 0, rowsPerStrip = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    const uint32_t pieces = tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    const uint32_t stripsPerPlane = tiled || rowsPerStrip == 0 ? 1 : (height + rowsPerStrip - 1) / rowsPerStrip;
    for (uint32_t piece = 0; piece < pieces; ++piece) {
        const uint64_t count = TIFFGetStrileByteCount(tiff, piece);
        const uint64_t offset = TIFFGetStrileOffset(tiff, piece);
        if (count == 0 || offset > uint64_t(fileSize) || count > uint64_t(fileSize) - offset)
            return true;
        if (compression != COMPRESSION_NONE)
            continue;
        uint64_t needed = 0;
        if (tiled) {
            needed = uint64_t(TIFFTileSize64(tiff));
            if (TilesLibtiffRefuses(tiff))
                return true;
        } else {
            const uint32_t top = piece % std::max<uint32_t>(stripsPerPlane, 1) * rowsPerStrip;
            const uint32_t rows = top < height ? std::min(rowsPerStrip, height - top) : 0;
            needed = uint64_t(TIFFScanlineSize64(tiff)) * rows;
        }
        if (count != needed)
            return true;
    }
    return false;
}

}  // namespace

FormatRows OpenTiffRows(ImageBytes data)
{
    const auto wholeDecode = [] { return DecodeWholeInstead(); };
    auto session = std::make_unique<TiffSession>(data);
    session->tiff = OpenTiff(session->source);
    TIFF* tiff = session->tiff.get();
    if (!tiff)
        return wholeDecode();
    uint32_t width = 0, height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    const PictureOrientation orientation = OrientationOf(tiff);
    // Old-style JPEG strips are parts of one JPEG stream, which libtiff decodes from its start:
    // such pictures keep the whole decode, which asks for the strips in that order.
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    if (PictureSizeError(width, height).has_value() || SwapsSides(orientation) || compression == COMPRESSION_OJPEG)
        return wholeDecode();
    char message[1024] = {};
    if (!TIFFRGBAImageOK(tiff, message) || !TIFFRGBAImageBegin(&session->rgba, tiff, 1, message))
        return wholeDecode();
    session->begun = true;
    session->rgba.req_orientation = ORIENTATION_TOPLEFT;

    // A strip or tile the allocation limit refuses is refused by the whole decode, at opening.
    const bool tiled = TIFFIsTiled(tiff);
    uint32_t bandRows = 0;
    if (tiled)
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &bandRows);
    else
        TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &bandRows);
    uint16_t planar = PLANARCONFIG_CONTIG;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    const tmsize_t piece = tiled ? TIFFTileSize(tiff) : TIFFStripSize(tiff);
    const qint64 pieceBuffer = qint64(piece) * (planar == PLANARCONFIG_SEPARATE ? 4 : 1);
    if (piece <= 0 || pieceBuffer > qint64(kMaxTiffSingleAllocation) || !session->source.error.isEmpty())
        return wholeDecode();
    if (HasStrileLibtiffCorrects(tiff, tiled, qint64(data.size())))
        return wholeDecode();

    const QSize size{int(width), int(height)};
    const uint16_t stored = session->rgba.orientation;  // as libtiff takes it for turning
    const bool bottomFirst = stored == ORIENTATION_BOTRIGHT || stored == ORIENTATION_BOTLEFT;
    const bool hasAlpha = session->rgba.alpha != 0;
    const int rows = int(std::clamp<uint32_t>(bandRows, 1, height));
    return RowsOpened(std::make_unique<TiffRows>(std::move(session), size, rows, bottomFirst, hasAlpha));
}
