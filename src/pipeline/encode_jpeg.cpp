// The JPEG encoder: libjpeg-turbo reads the strip's RGB32 rows in place as blue, green, red, unused
// (JCS_EXT_BGRX), which compresses exactly as RGB input with the same settings would, without a
// converted copy of the rows.
#include "pipeline/encode_output.h"
#include "pipeline/encoders.h"

#include <QIODevice>

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace {

constexpr std::size_t kOutputBufferSize = 256 * 1024;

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

// A destination manager that hands each full buffer to the QIODevice.
struct JpegDestination {
    jpeg_destination_mgr pub;
    QIODevice* device;
    JOCTET* buffer;
    bool writeFailed;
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

bool WriteOutput(JpegDestination* destination, std::size_t size)
{
    const qint64 written =
        destination->device->write(reinterpret_cast<const char*>(destination->buffer), qint64(size));
    destination->writeFailed = written != qint64(size);
    return !destination->writeFailed;
}

void InitDestination(j_compress_ptr cinfo)
{
    JpegDestination* destination = DestinationOf(cinfo);
    destination->pub.next_output_byte = destination->buffer;
    destination->pub.free_in_buffer = kOutputBufferSize;
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo)
{
    JpegDestination* destination = DestinationOf(cinfo);
    // libjpeg expects the whole buffer to go out here, whatever free_in_buffer says.
    if (!WriteOutput(destination, kOutputBufferSize))
        ERREXIT(cinfo, JERR_FILE_WRITE);
    InitDestination(cinfo);
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo)
{
    JpegDestination* destination = DestinationOf(cinfo);
    const std::size_t used = kOutputBufferSize - destination->pub.free_in_buffer;
    if (used > 0 && !WriteOutput(destination, used))
        ERREXIT(cinfo, JERR_FILE_WRITE);
}

// Every libjpeg call of the encoding, in a frame without any object that has a destructor, so the
// error handler's longjmp back to it skips none. The caller destroys `cinfo` on both outcomes.
bool CompressRows(jpeg_compress_struct* cinfo, JpegErrorManager* error, JpegDestination* destination,
                  const QImage* image, int quality, const EncodeProgress* progress)
{
    if (setjmp(error->jump))
        return false;

    jpeg_create_compress(cinfo);
    cinfo->dest = &destination->pub;
    cinfo->image_width = JDIMENSION(image->width());
    cinfo->image_height = JDIMENSION(image->height());
    cinfo->input_components = 4;
    cinfo->in_color_space = kRgb32ColorSpace;
    jpeg_set_defaults(cinfo);  // YCbCr output with 3 components, Huffman tables not optimised
    jpeg_set_quality(cinfo, quality, FALSE);  // baseline not forced
    jpeg_start_compress(cinfo, TRUE);

    const JDIMENSION height = cinfo->image_height;
    const JDIMENSION batch = JDIMENSION(RowsPerBatch(image->width()));
    JSAMPROW rows[16];
    while (cinfo->next_scanline < height) {
        const JDIMENSION batchEnd =
            cinfo->next_scanline + batch < height ? cinfo->next_scanline + batch : height;
        while (cinfo->next_scanline < batchEnd) {
            JDIMENSION count = 0;
            for (; count < 16 && cinfo->next_scanline + count < batchEnd; ++count) {
                // libjpeg only reads the rows; its interface just lacks const.
                rows[count] = const_cast<JSAMPROW>(image->constScanLine(int(cinfo->next_scanline + count)));
            }
            jpeg_write_scanlines(cinfo, rows, count);
        }
        if (*progress)
            (*progress)(int(cinfo->next_scanline), int(height));
    }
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

}  // namespace

SaveResult EncodeJpeg(const QImage& strip, QIODevice& out, const EncodeOptions& options)
{
    if (SaveResult check = CheckStripEncodable(strip, StripFileType::Jpeg); !check.ok())
        return check;
    const QImage image = AsRgb32(strip);
    std::vector<JOCTET> buffer(kOutputBufferSize);

    JpegCompression jpeg;
    jpeg.cinfo.err = jpeg_std_error(&jpeg.error.pub);
    jpeg.error.pub.error_exit = OnJpegError;
    jpeg.error.pub.emit_message = IgnoreJpegMessage;
    jpeg.error.pub.output_message = IgnoreJpegOutput;
    jpeg.destination.pub.init_destination = InitDestination;
    jpeg.destination.pub.empty_output_buffer = EmptyOutputBuffer;
    jpeg.destination.pub.term_destination = TermDestination;
    jpeg.destination.device = &out;
    jpeg.destination.buffer = buffer.data();

    if (!CompressRows(&jpeg.cinfo, &jpeg.error, &jpeg.destination, &image, options.jpegQuality,
                      &options.progress)) {
        if (jpeg.destination.writeFailed)
            return {DeviceWriteFailure(out)};
        return {QStringLiteral("The JPEG encoder failed: %1").arg(QString::fromLocal8Bit(jpeg.error.message))};
    }
    return {};
}
