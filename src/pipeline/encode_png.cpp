// The PNG encoder: 8-bit RGBA, no interlace, filter None on every row, zlib level 9, and no chunk
// besides IHDR, IDAT and IEND. The strip's RGB32 rows go to libpng as they are: png_set_bgr swaps
// blue and red back, and the fourth byte of an RGB32 pixel is 255, which is the alpha written.
#include "pipeline/encode_output.h"
#include "pipeline/encoders.h"

#include <QIODevice>

#include <csetjmp>
#include <cstring>
#include <vector>

#include <png.h>

namespace {

// libpng's compressed-data buffer is also the size of each IDAT chunk; 256 KiB keeps the chunk
// overhead and the number of writes small.
constexpr std::size_t kCompressionBufferSize = 256 * 1024;

struct PngState {
    DeviceWriter* writer;
    char message[256];
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message)
{
    auto* state = static_cast<PngState*>(png_get_error_ptr(png));
    std::strncpy(state->message, message ? message : "unknown error", sizeof state->message - 1);
    state->message[sizeof state->message - 1] = '\0';
    png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

void OnPngWrite(png_structp png, png_bytep data, size_t size)
{
    auto* state = static_cast<PngState*>(png_get_io_ptr(png));
    if (!state->writer->write(data, size))
        png_error(png, "write failed");
}

void OnPngFlush(png_structp) {}

// Every libpng call of the encoding, in a frame without any object that has a destructor, so the
// error handler's longjmp back to it skips none. The caller destroys the libpng objects.
bool WriteRows(png_structp png, png_infop info, PngState* state, const QImage* image,
               std::vector<uchar>* scratch, const EncodeProgress* progress)
{
    if (setjmp(png_jmpbuf(png)))
        return false;

    png_set_write_fn(png, state, OnPngWrite, OnPngFlush);
    png_set_IHDR(png, info, png_uint_32(image->width()), png_uint_32(image->height()), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_set_compression_buffer_size(png, kCompressionBufferSize);
    png_write_info(png, info);
    png_set_bgr(png);  // OpaqueBgraRow gives blue, green, red, alpha on every platform

    const int height = image->height();
    const int batch = RowsPerBatch(image->width());
    for (int y = 0; y < height;) {
        const int batchEnd = y + batch < height ? y + batch : height;
        for (; y < batchEnd; ++y) {
            // libpng copies each row before its transformations; the row itself is only read.
            png_write_row(png, const_cast<png_bytep>(OpaqueBgraRow(*image, y, *scratch)));
        }
        if (*progress)
            (*progress)(y, height);
    }
    png_write_end(png, nullptr);
    return true;
}

// Owns the libpng objects; png_destroy_write_struct accepts null ones.
struct PngWriteObjects {
    png_structp png = nullptr;
    png_infop info = nullptr;

    PngWriteObjects() = default;
    PngWriteObjects(const PngWriteObjects&) = delete;
    PngWriteObjects& operator=(const PngWriteObjects&) = delete;
    ~PngWriteObjects() { png_destroy_write_struct(&png, &info); }
};

}  // namespace

SaveResult EncodePng(const QImage& strip, QIODevice& out, const EncodeOptions& options)
{
    if (SaveResult check = CheckStripEncodable(strip, StripFileType::Png); !check.ok())
        return check;
    const QImage image = AsRgb32(strip);
    DeviceWriter writer(out);
    PngState state{&writer, {}};
    std::vector<uchar> scratch;

    PngWriteObjects objects;
    objects.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, IgnorePngWarning);
    if (objects.png)
        objects.info = png_create_info_struct(objects.png);
    if (!objects.png || !objects.info)
        return {QStringLiteral("The PNG encoder failed: not enough memory.")};

    if (!WriteRows(objects.png, objects.info, &state, &image, &scratch, &options.progress)) {
        if (writer.failed())
            return {writer.failure()};
        return {QStringLiteral("The PNG encoder failed: %1").arg(QString::fromLocal8Bit(state.message))};
    }
    if (!writer.flush())
        return {writer.failure()};
    return {};
}
