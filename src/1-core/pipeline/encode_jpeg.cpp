// The JPEG encoder: libjpeg-turbo reads the strip's RGB32 rows in place as blue, green, red, unused
// (JCS_EXT_BGRX), which compresses exactly as RGB input with the same settings would, without a
// converted copy of the rows.
#include "pipeline/encode_output.h"
#include "pipeline/encoders.h"

#include <QIODevice>

#include <algorithm>
#include <csetjmp>
#include <span>
#include <cstdio>  // jpeglib.h needs FILE declared first

#include <jerror.h>
#include <jpeglib.h>

namespace {

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kRgb32ColorSpace = JCS_EXT_BGRX;  // 0xFFRRGGBB as bytes B, G, R, FF
#else
constexpr J_COLOR_SPACE kRgb32ColorSpace = JCS_EXT_XRGB;
#endif

// libjpeg's error manager, extended with the place to jump to and the message: errors end the
// encoding through longjmp and are reported to the user, warnings are dropped, nothing is printed.
struct JpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// A destination manager over the encoders' DeviceWriter: libjpeg fills the free part of the
// writer's buffer, and the writer sends it to the device and keeps the device's failure.
struct JpegDestination {
    jpeg_destination_mgr pub;
    DeviceWriter* writer;
    std::size_t handedOut;  // the size of the space last given to libjpeg
};

void OnJpegError(j_common_ptr cinfo)
{
    auto* error = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, error->message);
    std::longjmp(error->jump, 1);
}

void IgnoreJpegMessage(j_common_ptr, int) {}
void IgnoreJpegOutput(j_common_ptr) {}

JpegDestination* DestinationOf(j_compress_ptr cinfo)
{
    return reinterpret_cast<JpegDestination*>(cinfo->dest);
}

// Gives libjpeg the writer's free space; false once the device has failed.
bool HandOutSpace(JpegDestination* destination)
{
    const std::span<char> space = destination->writer->freeSpace();
    destination->pub.next_output_byte = reinterpret_cast<JOCTET*>(space.data());
    destination->pub.free_in_buffer = space.size();
    destination->handedOut = space.size();
    return !space.empty();
}

void InitDestination(j_compress_ptr cinfo)
{
    if (!HandOutSpace(DestinationOf(cinfo)))
        ERREXIT(cinfo, JERR_FILE_WRITE);
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo)
{
    JpegDestination* destination = DestinationOf(cinfo);
    // libjpeg expects the whole space to go out here, whatever free_in_buffer says.
    destination->writer->commit(destination->handedOut);
    if (!HandOutSpace(destination))
        ERREXIT(cinfo, JERR_FILE_WRITE);
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo)
{
    JpegDestination* destination = DestinationOf(cinfo);
    destination->writer->commit(destination->handedOut - destination->pub.free_in_buffer);
    if (!destination->writer->flush())
        ERREXIT(cinfo, JERR_FILE_WRITE);
}

// The libjpeg calls of the encoding, each in a frame without any object that has a destructor, so
// the error handler's longjmp back to it skips none. The owner destroys `cinfo` on every outcome.
bool StartStep(jpeg_compress_struct* cinfo, JpegErrorManager* error, JpegDestination* destination, QSize size,
               int quality, int dpi)
{
    if (setjmp(error->jump))
        return false;
    jpeg_create_compress(cinfo);
    cinfo->dest = &destination->pub;
    cinfo->image_width = JDIMENSION(size.width());
    cinfo->image_height = JDIMENSION(size.height());
    cinfo->input_components = 4;
    cinfo->in_color_space = kRgb32ColorSpace;
    jpeg_set_defaults(cinfo);  // YCbCr output with 3 components, Huffman tables not optimised
    jpeg_set_quality(cinfo, quality, FALSE);  // baseline not forced
    if (dpi > 0) {  // the JFIF header's density, in dots per inch
        cinfo->density_unit = 1;
        cinfo->X_density = UINT16(std::min(dpi, 65535));
        cinfo->Y_density = cinfo->X_density;
    }
    jpeg_start_compress(cinfo, TRUE);
    return true;
}

// The first `rows` rows of the band, handed over in batches of RowsPerBatch rows counted from the
// strip's top, with the progress after each batch and after the last row; a stop asked for is
// looked at after each batch, and leaves `stopped` set.
bool WriteRowsStep(jpeg_compress_struct* cinfo, JpegErrorManager* error, const QImage* band, int rows,
                   const EncodeOptions* options, bool* stopped)
{
    if (setjmp(error->jump))
        return false;
    const JDIMENSION height = cinfo->image_height;
    const JDIMENSION first = cinfo->next_scanline;
    const JDIMENSION end = first + JDIMENSION(rows) < height ? first + JDIMENSION(rows) : height;
    const JDIMENSION batch = JDIMENSION(RowsPerBatch(band->width()));
    JSAMPROW pointers[16];
    while (cinfo->next_scanline < end) {
        const JDIMENSION batchEnd = (cinfo->next_scanline / batch + 1) * batch;
        const JDIMENSION stop = batchEnd < end ? batchEnd : end;
        JDIMENSION count = 0;
        for (; count < 16 && cinfo->next_scanline + count < stop; ++count) {
            // libjpeg only reads the rows; its interface just lacks const.
            pointers[count] = const_cast<JSAMPROW>(band->constScanLine(int(cinfo->next_scanline + count - first)));
        }
        jpeg_write_scanlines(cinfo, pointers, count);
        const bool batchDone = cinfo->next_scanline % batch == 0 || cinfo->next_scanline == height;
        if (batchDone && options->progress)
            options->progress(int(cinfo->next_scanline), int(height));
        if (batchDone && StopRequested(options->stop)) {
            *stopped = true;
            return false;
        }
    }
    return true;
}

bool FinishStep(jpeg_compress_struct* cinfo, JpegErrorManager* error)
{
    if (setjmp(error->jump))
        return false;
    jpeg_finish_compress(cinfo);
    return true;
}

// Owns the libjpeg state; jpeg_destroy_compress is safe on a zeroed, never created object.
struct JpegCompression {
    jpeg_compress_struct cinfo{};
    JpegErrorManager error{};
    JpegDestination destination{};

    JpegCompression() = default;
    JpegCompression(const JpegCompression&) = delete;
    JpegCompression& operator=(const JpegCompression&) = delete;
    ~JpegCompression() { jpeg_destroy_compress(&cinfo); }
};

class JpegEncoder final : public StripEncoder {
public:
    JpegEncoder(QIODevice& out, const EncodeOptions& options)
        : options_(options), writer_(out)
    {
        jpeg_.cinfo.err = jpeg_std_error(&jpeg_.error.pub);
        jpeg_.error.pub.error_exit = OnJpegError;
        jpeg_.error.pub.emit_message = IgnoreJpegMessage;
        jpeg_.error.pub.output_message = IgnoreJpegOutput;
        jpeg_.destination.pub.init_destination = InitDestination;
        jpeg_.destination.pub.empty_output_buffer = EmptyOutputBuffer;
        jpeg_.destination.pub.term_destination = TermDestination;
        jpeg_.destination.writer = &writer_;
    }

    EncodeResult Begin(QSize size) override
    {
        if (EncodeResult check = CheckStripSize(size, StripFileType::Jpeg); !check.ok())
            return failure_ = check;
        if (!StartStep(&jpeg_.cinfo, &jpeg_.error, &jpeg_.destination, size, options_.jpegQuality,
                       options_.recordDpi ? options_.dpi : 0))
            return fail();
        started_ = true;
        return {};
    }

    EncodeResult WriteRows(const QImage& band, int rows) override
    {
        if (!failure_.ok())
            return failure_;
        if (!started_)
            return failure_ = Failure::Of(FailureKind::EncoderNotStarted, ImageFormat::Jpeg);
        bool stopped = false;
        if (!WriteRowsStep(&jpeg_.cinfo, &jpeg_.error, &band, rows, &options_, &stopped))
            return stopped ? failure_ = StoppedReason() : fail();
        return {};
    }

    EncodeResult Finish() override
    {
        if (!failure_.ok())
            return failure_;
        if (!started_ || jpeg_.cinfo.next_scanline != jpeg_.cinfo.image_height)
            return failure_ = Failure::Of(FailureKind::EncoderShortOfRows, ImageFormat::Jpeg);
        if (!FinishStep(&jpeg_.cinfo, &jpeg_.error))
            return fail();
        return {};
    }

private:
    EncodeResult fail()
    {
        if (writer_.failed())
            return failure_ = writer_.failure();
        return failure_ = Failure::Of(FailureKind::EncoderFailed, ImageFormat::Jpeg).said(QString::fromLocal8Bit(jpeg_.error.message));
    }

    EncodeOptions options_;
    DeviceWriter writer_;  // before jpeg_, whose destination points to it
    JpegCompression jpeg_;
    EncodeResult failure_;
    bool started_ = false;
};

}  // namespace

std::unique_ptr<StripEncoder> MakeJpegEncoder(QIODevice& out, const EncodeOptions& options)
{
    return std::make_unique<JpegEncoder>(out, options);
}
