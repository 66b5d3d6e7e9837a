// PNG through libpng 1.6: every colour type and depth becomes 8-bit BGRA or BGRX rows. An iCCP
// profile converts the colours to sRGB.
#include "imageio/colour_profile.h"
#include "imageio/format_decoders.h"
#include "imageio/picture_stream.h"
#include "imageio/pixel_rows.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include <png.h>

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Text and ICC chunks are inflated in memory; libpng's own default is 8 MB, this keeps it there
// whatever the build.
constexpr png_alloc_size_t kMaxPngChunkBytes = 8 * 1024 * 1024;

// Chunks nothing here reads, skipped unread whatever length they declare: libpng only warns
// about a chunk above the chunk limit and then allocates all the length declares, so a 57-byte
// file claiming a 1 GiB text chunk took 1 GB before running out of data.
constexpr png_byte kSkippedChunks[] = "tEXt\0zTXt\0iTXt\0pCAL\0sCAL\0sPLT\0eXIf";

// On the heap: libpng's error handler longjmps back into the step functions below, which hold only
// plain locals. PngSessionPtr destroys the read structures on every path, then the file they read.
struct PngSession {
    png_structp png;
    png_infop info;
    std::unique_ptr<PictureFileStream> stream;  // the file read in pieces, or null to read `data`
    const unsigned char* data;
    size_t size;
    size_t offset;
    bool truncated;
    bool readFailed;  // the file could not be read: stream->error() says why
    char message[256];
};

struct PngSessionDeleter {
    void operator()(PngSession* session) const
    {
        if (session->png)
            png_destroy_read_struct(&session->png, session->info ? &session->info : nullptr, nullptr);
        delete session;
    }
};
using PngSessionPtr = std::unique_ptr<PngSession, PngSessionDeleter>;

PngSession* SessionOf(png_structp png)
{
    return static_cast<PngSession*>(png_get_error_ptr(png));
}

// Must not return: libpng would then print the message and abort through its own handler.
void OnPngError(png_structp png, png_const_charp message)
{
    std::snprintf(SessionOf(png)->message, sizeof SessionOf(png)->message, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void ReadPngBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* s = static_cast<PngSession*>(png_get_io_ptr(png));
    if (s->stream) {
        if (!s->stream->read(out, count)) {
            s->readFailed = s->stream->error().has_value();
            s->truncated = !s->readFailed;
            png_error(png, "truncated");
        }
        return;
    }
    if (count > s->size - s->offset) {
        s->truncated = true;
        png_error(png, "truncated");
    }
    std::memcpy(out, s->data + s->offset, count);
    s->offset += count;
}

bool OpenPngStep(PngSession& s)
{
    // png_create_read_struct handles its own failures and returns null.
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, OnPngError, OnPngWarning);
    if (!s.png) {
        std::snprintf(s.message, sizeof s.message, "%s", "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(s.png)))
        return false;
    s.info = png_create_info_struct(s.png);
    if (!s.info)
        png_error(s.png, "out of memory");
    png_set_read_fn(s.png, &s, ReadPngBytes);
    png_set_user_limits(s.png, kMaxPictureSide, kMaxPictureSide);
    png_set_chunk_malloc_max(s.png, kMaxPngChunkBytes);
    png_set_keep_unknown_chunks(s.png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, int(sizeof kSkippedChunks / 5));
    png_read_info(s.png, s.info);
    return true;
}

// Asks libpng for 8-bit rows of four bytes in QImage's order: B, G, R, A (or X = 0xFF).
bool SetUpTransformsStep(PngSession& s, bool hasAlpha)
{
    if (setjmp(png_jmpbuf(s.png)))
        return false;
    png_set_expand(s.png);    // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_scale_16(s.png);  // rounds rather than dropping the low byte
    png_set_gray_to_rgb(s.png);
    if (kLittleEndian)
        png_set_bgr(s.png);
    if (!hasAlpha)
        png_set_filler(s.png, 0xFF, kLittleEndian ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
    else if (!kLittleEndian)
        png_set_swap_alpha(s.png);
    png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);
    return true;
}

bool ReadImageStep(PngSession& s, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(s.png)))
        return false;
    png_read_image(s.png, rows);
    return true;
}

Failure FailureText(const PngSession& s)
{
    if (s.readFailed)
        return *s.stream->error();
    if (s.truncated)
        return TruncatedFileError(ImageFormat::Png);
    return UnreadableFileError(ImageFormat::Png, QString::fromLocal8Bit(s.message));
}

quint32 BigEndian32(const unsigned char* p)
{
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}

// libpng has checked the iCCP chunk against the colour type (grey pictures take grey profiles) and
// dropped it with a warning when they disagree.
std::shared_ptr<const ColourConversion> ConversionOf(const PngSession& s, png_byte colourType)
{
    png_charp name = nullptr;
    int compression = 0;
    png_bytep profile = nullptr;
    png_uint_32 length = 0;
    if (!png_get_iCCP(s.png, s.info, &name, &compression, &profile, &length) || !profile)
        return nullptr;
    const bool grey = (colourType & PNG_COLOR_MASK_COLOR) == 0;
    return ConversionForProfile(std::as_bytes(std::span(profile, length)), grey ? PixelModel::Grey : PixelModel::Rgb);
}

}  // namespace

bool LooksLikePng(ImageBytes data)
{
    return data.size() >= 8 && std::memcmp(data.data(), kPngSignature, 8) == 0;
}

ImageSizeResult ReadPngSize(ImageBytes data)
{
    // The signature, then the IHDR chunk: length 13, type, width, height.
    const unsigned char* p = BytePointer(data);
    if (data.size() < 8 + 8 + 13 + 4)
        return SizeFailure(ImageFormat::Png, TruncatedFileError(ImageFormat::Png));
    if (BigEndian32(p + 8) != 13 || std::memcmp(p + 12, "IHDR", 4) != 0)
        return SizeFailure(ImageFormat::Png, UnreadableFileError(ImageFormat::Png, QStringLiteral("no IHDR chunk")));
    return SizeResult(ImageFormat::Png, BigEndian32(p + 16), BigEndian32(p + 20));
}

namespace {

// A PNG opened with its transforms set up: rows of 4 bytes a pixel in QImage's order.
struct OpenedPng {
    PngSessionPtr session;
    QSize size;
    bool hasAlpha = false;
    bool interlaced = false;
    std::shared_ptr<const ColourConversion> conversion;  // from an iCCP profile, when usable
    std::optional<Failure> error;
};

// Reads `data`, or with a stream the file it reads, whose first piece is then `data`.
OpenedPng OpenPng(ImageBytes data, std::unique_ptr<PictureFileStream> stream = nullptr)
{
    OpenedPng opened;
    // The header first, so a picture above the limit is refused by its size rather than by
    // libpng's "exceeds user limit" (which stays as a second guard).
    const ImageSizeResult header = ReadPngSize(data);
    if (!header.ok()) {
        opened.error = header.failure();
        return opened;
    }
    opened.session.reset(new PngSession());
    PngSession& s = *opened.session;
    s.stream = std::move(stream);
    s.data = BytePointer(data);
    s.size = data.size();
    if (!OpenPngStep(s)) {
        opened.error = FailureText(s);
        return opened;
    }
    const png_uint_32 width = png_get_image_width(s.png, s.info);
    const png_uint_32 height = png_get_image_height(s.png, s.info);
    opened.error = PictureSizeError(width, height);
    if (opened.error.has_value())
        return opened;
    const png_byte colourType = png_get_color_type(s.png, s.info);
    opened.hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(s.png, s.info, PNG_INFO_tRNS);
    opened.interlaced = png_get_interlace_type(s.png, s.info) != PNG_INTERLACE_NONE;
    if (!SetUpTransformsStep(s, opened.hasAlpha)) {
        opened.error = FailureText(s);
        return opened;
    }
    if (png_get_rowbytes(s.png, s.info) != png_size_t(width) * 4) {
        opened.error = UnreadableFileError(ImageFormat::Png, QStringLiteral("unexpected row layout"));
        return opened;
    }
    opened.size = QSize(int(width), int(height));
    opened.conversion = ConversionOf(s, colourType);
    return opened;
}

bool ReadRowStep(PngSession& s, png_bytep row)
{
    if (setjmp(png_jmpbuf(s.png)))
        return false;
    png_read_row(s.png, row, nullptr);
    return true;
}

// The rows of a non-interlaced PNG inflated as they are drawn: opaque whole rows straight into the
// target, the others through one row buffer.
class PngRows final : public PictureRows {
public:
    explicit PngRows(OpenedPng opened)
        : PictureRows(opened.size, ImageFormat::Png), session_(std::move(opened.session)), hasAlpha_(opened.hasAlpha),
          conversion_(std::move(opened.conversion))
    {
    }

protected:
    std::optional<Failure> readRow(QRgb* dst, int left, int count) override
    {
        // An opaque picture's rows come with 0xFF in the fourth byte (the filler), as drawn.
        const bool direct = dst && !hasAlpha_ && left == 0 && count == size().width();
        if (!direct && buffer_.empty())
            buffer_.resize(size_t(size().width()));
        QRgb* row = direct ? dst : buffer_.data();
        if (!ReadRowStep(*session_, reinterpret_cast<png_bytep>(row)))
            return FailureText(*session_);
        if (dst && conversion_)
            conversion_->ConvertRow(reinterpret_cast<unsigned char*>(row + (direct ? 0 : left)), count);
        if (dst && !direct) {
            if (hasAlpha_)
                std::copy(row + left, row + left + count, dst);
            else
                CopyOpaqueRow(dst, row + left, count);
        }
        return {};
    }

public:
    bool hasAlpha() const override { return hasAlpha_; }

private:
    PngSessionPtr session_;
    bool hasAlpha_;
    std::shared_ptr<const ColourConversion> conversion_;
    std::vector<QRgb> buffer_;
};

}  // namespace

namespace {

FormatRows RowsOf(OpenedPng opened)
{
    if (opened.error.has_value())
        return OpenedPictureRows(*opened.error);
    if (opened.interlaced)
        return DecodeWholeInstead();
    return RowsOpened(std::make_unique<PngRows>(std::move(opened)));
}

}  // namespace

FormatRows OpenPngRows(ImageBytes data)
{
    return RowsOf(OpenPng(data));
}

FormatRows OpenPngFileRows(std::unique_ptr<PictureFileStream> stream)
{
    const ImageBytes head = stream->pending();
    return RowsOf(OpenPng(head, std::move(stream)));
}

DecodedImage DecodePng(ImageBytes data, const DecodeOptions&)
{
    OpenedPng opened = OpenPng(data);
    if (opened.error.has_value())
        return DecodeFailure(ImageFormat::Png, *opened.error);
    PngSession& s = *opened.session;
    const int width = opened.size.width();
    const int height = opened.size.height();
    QImage image = AllocatePicture(width, height, opened.hasAlpha);
    if (image.isNull())
        return DecodeFailure(ImageFormat::Png, OutOfMemoryError(width, height));
    std::vector<png_bytep> rows(size_t(height), nullptr);
    for (int y = 0; y < height; ++y)
        rows[size_t(y)] = image.scanLine(y);
    if (!ReadImageStep(s, rows.data()))
        return DecodeFailure(ImageFormat::Png, FailureText(s));
    if (opened.conversion) {
        for (int y = 0; y < height; ++y)
            opened.conversion->ConvertRow(rows[size_t(y)], width);
    }
    return DecodedPicture{image, ImageFormat::Png};
}
