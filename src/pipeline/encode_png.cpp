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

// The libpng calls of the encoding, each in a frame without any object that has a destructor, so
// the error handler's longjmp back to it skips none. The owner destroys the libpng objects.
bool StartStep(png_structp png, png_infop info, PngState* state, QSize size)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, state, OnPngWrite, OnPngFlush);
    png_set_IHDR(png, info, png_uint_32(size.width()), png_uint_32(size.height()), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_set_compression_buffer_size(png, kCompressionBufferSize);
    png_write_info(png, info);
    png_set_bgr(png);  // OpaqueBgraRow gives blue, green, red, alpha on every platform
    return true;
}

// The first `rows` rows of the band; the progress after every RowsPerBatch rows of the strip and
// after its last row.
bool WriteRowsStep(png_structp png, const QImage* band, int rows, int* rowsDone, int height,
                   std::vector<uchar>* scratch, const EncodeProgress* progress)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    const int batch = RowsPerBatch(band->width());
    for (int y = 0; y < rows && *rowsDone < height; ++y) {
        // libpng copies each row before its transformations; the row itself is only read.
        png_write_row(png, const_cast<png_bytep>(OpaqueBgraRow(*band, y, *scratch)));
        ++*rowsDone;
        if (*progress && (*rowsDone % batch == 0 || *rowsDone == height))
            (*progress)(*rowsDone, height);
    }
    return true;
}

bool FinishStep(png_structp png)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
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

class PngEncoder final : public StripEncoder {
public:
    PngEncoder(QIODevice& out, const EncodeOptions& options) : writer_(out), options_(options) {}

    SaveResult Begin(QSize size) override
    {
        if (SaveResult check = CheckStripSize(size, StripFileType::Png); !check.ok())
            return failure_ = check;
        height_ = size.height();
        objects_.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state_, OnPngError, IgnorePngWarning);
        if (objects_.png)
            objects_.info = png_create_info_struct(objects_.png);
        if (!objects_.png || !objects_.info)
            return failure_ = {QStringLiteral("The PNG encoder failed: not enough memory.")};
        if (!StartStep(objects_.png, objects_.info, &state_, size))
            return fail();
        return {};
    }

    SaveResult WriteRows(const QImage& band, int rows) override
    {
        if (!failure_.ok())
            return failure_;
        if (!objects_.info)
            return failure_ = {QStringLiteral("The PNG encoder was not started.")};
        if (!WriteRowsStep(objects_.png, &band, rows, &rowsDone_, height_, &scratch_, &options_.progress))
            return fail();
        return {};
    }

    SaveResult Finish() override
    {
        if (!failure_.ok())
            return failure_;
        if (!objects_.info || rowsDone_ != height_)
            return failure_ = {QStringLiteral("The PNG encoder got fewer rows than the picture has.")};
        if (!FinishStep(objects_.png))
            return fail();
        if (!writer_.flush())
            return failure_ = {writer_.failure()};
        return {};
    }

private:
    SaveResult fail()
    {
        if (writer_.failed())
            return failure_ = {writer_.failure()};
        return failure_ = {QStringLiteral("The PNG encoder failed: %1").arg(QString::fromLocal8Bit(state_.message))};
    }

    DeviceWriter writer_;
    EncodeOptions options_;
    PngState state_{&writer_, {}};
    PngWriteObjects objects_;
    std::vector<uchar> scratch_;
    SaveResult failure_;
    int height_ = 0;
    int rowsDone_ = 0;
};

}  // namespace

std::unique_ptr<StripEncoder> MakePngEncoder(QIODevice& out, const EncodeOptions& options)
{
    return std::make_unique<PngEncoder>(out, options);
}
