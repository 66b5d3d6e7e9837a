// JPEG through libjpeg-turbo. Rows land directly in 32-bit pixels (JCS_EXT_BGRX), CMYK and YCCK
// are turned into RGB here, and DCT scaling gives the reduced decodes that thumbnails use. The
// EXIF orientation turns the decoded picture upright, and an embedded ICC profile converts its
// colours to sRGB, row by row.
#include "imageio/checked_size.h"
#include "imageio/colour_profile.h"
#include "imageio/format_decoders.h"
#include "imageio/memory_budget.h"
#include "imageio/orientation.h"
#include "imageio/picture_rows.h"
#include "imageio/picture_stream.h"
#include "imageio/pixel_rows.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// A normal progressive file has about ten scans. Thousands of tiny scans are a known way to make
// a small file take minutes, because every scan walks the whole coefficient buffer again.
constexpr int kMaxJpegScans = 1000;

// Progressive and multi-scan files keep all their coefficients while decoding (2 bytes a sample),
// beside the picture. libjpeg holds its own memory to the working allowance of the budget and
// refuses to go beyond it rather than allocate (it has no backing store).
constexpr long kJpegMemoryBudget = long(kDecodeAllowanceBytes);

enum class JpegFailure { None, Library, Truncated, TooManyScans, TooLarge, FileRead };

// Everything libjpeg touches, in one struct on the heap: the error handler longjmps back into the
// small step functions below, which hold only plain locals, so no destructor is ever skipped.
// JpegSessionPtr destroys the decompressor on every path, the error path included, and then the
// file it read.
struct JpegSession {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    jpeg_source_mgr source;  // reads `stream` when there is one
    std::unique_ptr<PictureFileStream> stream;  // the file read in pieces, or null for the bytes given
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    JpegFailure failure;
    bool created;
};

struct JpegSessionDeleter {
    void operator()(JpegSession* session) const
    {
        if (session->created)
            jpeg_destroy_decompress(&session->cinfo);
        delete session;
    }
};
using JpegSessionPtr = std::unique_ptr<JpegSession, JpegSessionDeleter>;

JpegSession* SessionOf(j_common_ptr cinfo)
{
    return static_cast<JpegSession*>(cinfo->client_data);
}

[[noreturn]] void Fail(JpegSession* session, JpegFailure failure)
{
    session->failure = failure;
    std::longjmp(session->jump, 1);
}

void OnJpegError(j_common_ptr cinfo)
{
    JpegSession* session = SessionOf(cinfo);
    (*cinfo->err->format_message)(cinfo, session->message);
    // Without a backing store, a coefficient buffer above the budget ends here.
    Fail(session, cinfo->err->msg_code == JERR_NO_BACKING_STORE ? JpegFailure::TooLarge : JpegFailure::Library);
}

// Where the data of the picture stopped: at the end of the file, or at a marker in the middle of
// the entropy-coded data (an end-of-image marker come too early, or any other marker). Only a
// restart marker where restart intervals are in use is part of the data: libjpeg resynchronises
// there.
bool DataStopsAt(j_decompress_ptr d, int marker)
{
    const bool restart = marker >= 0xD0 && marker <= 0xD7;
    return marker != 0 && !(restart && d->restart_interval > 0);
}

bool StoppedBeforeLastRow(j_decompress_ptr d)
{
    return d->input_iMCU_row + 1 < d->total_iMCU_rows;
}

// Warnings are dropped, except running out of data before the last row of blocks: libjpeg would
// paint the rest of the picture grey, and a truncated file is refused instead. A file that only
// lacks its end marker runs out while the last row is decoded and still loads. (Fuzzing found a
// 507-byte file claiming 4112 x 51468 pixels whose data hit a table marker at once: it took 10 s
// to paint grey.)
void OnJpegMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return;
    const auto d = reinterpret_cast<j_decompress_ptr>(cinfo);
    const int code = cinfo->err->msg_code;
    const bool stopped = code == JWRN_JPEG_EOF || (code == JWRN_HIT_MARKER && DataStopsAt(d, d->unread_marker));
    if (stopped && StoppedBeforeLastRow(d))
        Fail(SessionOf(cinfo), JpegFailure::Truncated);
}

void IgnoreJpegOutput(j_common_ptr) {}

void OnJpegProgress(j_common_ptr cinfo)
{
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJpegScans)
        Fail(SessionOf(cinfo), JpegFailure::TooManyScans);
}

// --- The file read in pieces, as a libjpeg source ---

void StartStreamSource(j_decompress_ptr) {}
void EndStreamSource(j_decompress_ptr) {}

// At the end of the file, a made-up end-of-image marker with libjpeg's own end-of-file warning, as
// its memory source does: OnJpegMessage then refuses a picture that ends before its last row.
boolean FillFromStream(j_decompress_ptr d)
{
    static const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};
    JpegSession* session = SessionOf(reinterpret_cast<j_common_ptr>(d));
    const std::span<const std::byte> piece = session->stream->take();
    if (session->stream->error().has_value())
        Fail(session, JpegFailure::FileRead);
    if (piece.empty()) {
        WARNMS(d, JWRN_JPEG_EOF);
        d->src->next_input_byte = kEndOfImage;
        d->src->bytes_in_buffer = 2;
        return TRUE;
    }
    d->src->next_input_byte = reinterpret_cast<const JOCTET*>(piece.data());
    d->src->bytes_in_buffer = piece.size();
    return TRUE;
}

void SkipInStream(j_decompress_ptr d, long count)
{
    while (count > 0 && size_t(count) > d->src->bytes_in_buffer) {
        count -= long(d->src->bytes_in_buffer);
        FillFromStream(d);  // never suspends
    }
    if (count > 0) {
        d->src->next_input_byte += count;
        d->src->bytes_in_buffer -= size_t(count);
    }
}

void UseStreamSource(JpegSession& s)
{
    s.source.init_source = StartStreamSource;
    s.source.fill_input_buffer = FillFromStream;
    s.source.skip_input_data = SkipInStream;
    s.source.resync_to_restart = jpeg_resync_to_restart;
    s.source.term_source = EndStreamSource;
    s.source.next_input_byte = nullptr;
    s.source.bytes_in_buffer = 0;
    s.cinfo.src = &s.source;
}

// --- The guarded steps: each sets its own return point, then calls into libjpeg. ---

bool OpenJpegStep(JpegSession& s, ImageBytes data)
{
    s.cinfo.err = jpeg_std_error(&s.errors);
    s.errors.error_exit = OnJpegError;
    s.errors.emit_message = OnJpegMessage;
    s.errors.output_message = IgnoreJpegOutput;
    s.cinfo.client_data = &s;  // kept by jpeg_create_decompress
    if (setjmp(s.jump))
        return false;
    jpeg_create_decompress(&s.cinfo);
    s.created = true;
    s.cinfo.mem->max_memory_to_use = kJpegMemoryBudget;
    s.progress.progress_monitor = OnJpegProgress;
    s.cinfo.progress = &s.progress;
    if (s.stream)
        UseStreamSource(s);
    else
        jpeg_mem_src(&s.cinfo, BytePointer(data), static_cast<unsigned long>(data.size()));
    // EXIF (orientation) and ICC profile segments are kept; a segment holds at most 64 KiB, and
    // however many there are they take no more memory than the file itself.
    jpeg_save_markers(&s.cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(&s.cinfo, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&s.cinfo, TRUE);
    return true;
}

// The profile of the APP2 "ICC_PROFILE" segments, joined in their order; null when there is none
// or the segments do not make one whole profile (libjpeg then only warns). Free with std::free.
bool ReadIccProfileStep(JpegSession& s, JOCTET** profile, unsigned* length)
{
    if (setjmp(s.jump))
        return false;
    if (!jpeg_read_icc_profile(&s.cinfo, profile, length))
        *profile = nullptr;
    return true;
}

// The smallest scale n/8 whose output is at least minWidth x minHeight; with `halvings`, only 1/8,
// 1/4, 1/2 or 1, the scales libjpeg-turbo decodes with its fast (SIMD) inverse transforms.
bool ChooseScaleStep(JpegSession& s, int minWidth, int minHeight, bool halvings = false)
{
    if (setjmp(s.jump))
        return false;
    s.cinfo.scale_denom = 8;
    for (unsigned num = 1; num <= 8; num = halvings ? num * 2 : num + 1) {
        s.cinfo.scale_num = num;
        jpeg_calc_output_dimensions(&s.cinfo);
        if (s.cinfo.output_width >= JDIMENSION(minWidth) && s.cinfo.output_height >= JDIMENSION(minHeight))
            break;
    }
    return true;
}

bool StartStep(JpegSession& s)
{
    if (setjmp(s.jump))
        return false;
    jpeg_start_decompress(&s.cinfo);
    return true;
}

bool ReadRowStep(JpegSession& s, unsigned char* row)
{
    if (setjmp(s.jump))
        return false;
    JSAMPROW rows[1] = {row};
    // Neither source ever suspends, so every call should yield its row.
    if (jpeg_read_scanlines(&s.cinfo, rows, 1) != 1) {
        std::snprintf(s.message, sizeof s.message, "%s", "the rows ended early");
        return false;
    }
    // The arithmetic decoder stops at a marker without a warning; the marker it left tells.
    if (DataStopsAt(&s.cinfo, s.cinfo.unread_marker) && StoppedBeforeLastRow(&s.cinfo)) {
        s.failure = JpegFailure::Truncated;
        return false;
    }
    return true;
}

// --- Around the steps ---

struct OpenedJpeg {
    JpegSessionPtr session;
    bool cmyk = false;
    PictureOrientation orientation = PictureOrientation::Normal;
    std::optional<Failure> error;
};

// The first APP1 segment that is EXIF decides; a damaged one leaves the picture as stored.
PictureOrientation ExifOrientationOf(const jpeg_decompress_struct& cinfo)
{
    for (jpeg_saved_marker_ptr marker = cinfo.marker_list; marker; marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1 || marker->data_length < 6 || std::memcmp(marker->data, "Exif\0\0", 6) != 0)
            continue;
        return ReadExifOrientation(std::as_bytes(std::span(marker->data, marker->data_length)));
    }
    return PictureOrientation::Normal;
}

Failure FailureText(const JpegSession& s)
{
    switch (s.failure) {
    case JpegFailure::Truncated: return TruncatedFileError(ImageFormat::Jpeg);
    case JpegFailure::FileRead: return *s.stream->error();
    case JpegFailure::TooManyScans:
        return UnreadableFileError(ImageFormat::Jpeg, QStringLiteral("more than %1 scans").arg(kMaxJpegScans));
    case JpegFailure::TooLarge: {
        // The coefficients that did not fit, beside the picture.
        double coefficients = 0;
        for (int c = 0; c < s.cinfo.num_components; ++c)
            coefficients += double(s.cinfo.comp_info[c].width_in_blocks) * s.cinfo.comp_info[c].height_in_blocks * DCTSIZE2 * 2;
        const qint64 width = s.cinfo.image_width, height = s.cinfo.image_height;
        return OverBudgetError(ImageFormat::Jpeg, coefficients + double(SaturatingMul(width, height, 4)), DecodeBudgetBytes(width, height));
    }
    case JpegFailure::Library:
    case JpegFailure::None: break;
    }
    return UnreadableFileError(ImageFormat::Jpeg, QString::fromLocal8Bit(s.message));
}

// Reads the header, checks the size limit and chooses the output colour space. Reads `data`, or the
// file `stream` reads when there is one.
OpenedJpeg OpenJpeg(ImageBytes data, std::unique_ptr<PictureFileStream> stream = nullptr)
{
    OpenedJpeg opened;
    opened.session.reset(new JpegSession());  // value-initialised: all zero
    JpegSession& s = *opened.session;
    s.stream = std::move(stream);
    if (!OpenJpegStep(s, data)) {
        opened.error = FailureText(s);
        return opened;
    }
    opened.error = PictureSizeError(s.cinfo.image_width, s.cinfo.image_height);
    if (opened.error.has_value())
        return opened;
    opened.orientation = ExifOrientationOf(s.cinfo);
    switch (s.cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
        s.cinfo.out_color_space = kLittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;  // X is written as 0xFF
        break;
    case JCS_CMYK:
    case JCS_YCCK:  // libjpeg turns YCCK into CMYK
        s.cinfo.out_color_space = JCS_CMYK;
        opened.cmyk = true;
        break;
    default:
        opened.error = UnreadableFileError(ImageFormat::Jpeg,
            QStringLiteral("unsupported colour layout of %1 components").arg(s.cinfo.num_components));
    }
    return opened;
}

// CMYK to RGB in place, 4 bytes a pixel either way. Photoshop and most other writers mark their
// files with an Adobe segment and store the inks inverted (255 = no ink).
void CmykToRgb32(unsigned char* row, int width, bool inverted)
{
    auto* pixels = reinterpret_cast<QRgb*>(row);
    for (int x = 0; x < width; ++x) {
        unsigned c = row[4 * x], m = row[4 * x + 1], y = row[4 * x + 2], k = row[4 * x + 3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        pixels[x] = qRgb(int((c * k + 127) / 255), int((m * k + 127) / 255), int((y * k + 127) / 255));
    }
}

// How the rows of an opened JPEG become sRGB pixels: through its ICC profile when it has a usable
// one, otherwise as they are (CMYK by the plain formula above).
struct RowColours {
    std::shared_ptr<const ColourConversion> conversion;
    bool cmyk = false;
    bool inverted = false;

    void apply(unsigned char* row, int width) const
    {
        if (conversion)
            conversion->ConvertRow(row, width);
        else if (cmyk)
            CmykToRgb32(row, width, inverted);
    }
};

PixelModel PixelModelOf(const OpenedJpeg& opened)
{
    const jpeg_decompress_struct& cinfo = opened.session->cinfo;
    if (opened.cmyk)
        return cinfo.saw_Adobe_marker ? PixelModel::CmykInverted : PixelModel::Cmyk;
    return cinfo.jpeg_color_space == JCS_GRAYSCALE ? PixelModel::Grey : PixelModel::Rgb;
}

bool RowColoursStep(OpenedJpeg& opened, RowColours& colours)
{
    JpegSession& s = *opened.session;
    colours.cmyk = opened.cmyk;
    colours.inverted = s.cinfo.saw_Adobe_marker;
    JOCTET* profile = nullptr;
    unsigned length = 0;
    if (!ReadIccProfileStep(s, &profile, &length))
        return false;
    if (profile) {
        colours.conversion = ConversionForProfile(std::as_bytes(std::span(profile, length)), PixelModelOf(opened));
        std::free(profile);
    }
    return true;
}

// Decodes every row of the picture as stored (not yet turned) into a new image.
DecodedImage ReadStoredPicture(OpenedJpeg& opened, QSize atLeast)
{
    JpegSession& s = *opened.session;
    RowColours colours;
    if (!RowColoursStep(opened, colours))
        return DecodeFailure(ImageFormat::Jpeg, FailureText(s));
    if (atLeast.isValid() && !ChooseScaleStep(s, atLeast.width(), atLeast.height()))
        return DecodeFailure(ImageFormat::Jpeg, FailureText(s));
    if (!StartStep(s))
        return DecodeFailure(ImageFormat::Jpeg, FailureText(s));

    const int width = int(s.cinfo.output_width);
    const int height = int(s.cinfo.output_height);
    QImage image = AllocatePicture(width, height, false);
    if (image.isNull())
        return DecodeFailure(ImageFormat::Jpeg, OutOfMemoryError(width, height));
    for (int y = 0; y < height; ++y) {
        if (!ReadRowStep(s, image.scanLine(y)))
            return DecodeFailure(ImageFormat::Jpeg, FailureText(s));
        colours.apply(image.scanLine(y), width);
    }
    // No jpeg_finish_decompress: whatever follows the last row is of no use, and the session's
    // deleter releases the decompressor.
    return DecodedPicture{image, ImageFormat::Jpeg};
}

}  // namespace

bool LooksLikeJpeg(ImageBytes data)
{
    const unsigned char* p = BytePointer(data);
    return data.size() >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF;
}

ImageSizeResult ReadJpegSize(ImageBytes data)
{
    OpenedJpeg opened = OpenJpeg(data);
    if (opened.error.has_value())
        return SizeFailure(ImageFormat::Jpeg, *opened.error);
    const jpeg_decompress_struct& cinfo = opened.session->cinfo;
    const QSize shown = OrientedSize(QSize(int(cinfo.image_width), int(cinfo.image_height)), opened.orientation);
    return SizeResult(ImageFormat::Jpeg, shown.width(), shown.height());
}

DecodedImage DecodeJpeg(ImageBytes data, const DecodeOptions& options)
{
    OpenedJpeg opened = OpenJpeg(data);
    if (opened.error.has_value())
        return DecodeFailure(ImageFormat::Jpeg, *opened.error);
    // The reduced scale is chosen on the stored picture, which is turned afterwards: a thumbnail
    // turns a few thousand pixels, not the photo.
    QSize atLeast = options.atLeast;
    if (atLeast.isValid() && SwapsSides(opened.orientation))
        atLeast.transpose();
    DecodedImage decoded = ReadStoredPicture(opened, atLeast);
    if (!decoded.ok() || opened.orientation == PictureOrientation::Normal)
        return decoded;
    const QSize stored = decoded->image.size();
    decoded->image = OrientImage(decoded->image, opened.orientation);
    if (decoded->image.isNull())
        return DecodeFailure(ImageFormat::Jpeg, OutOfMemoryError(stored.height(), stored.width()));
    return decoded;
}

namespace {

// Columns [*left, *left + *width) asked for: libjpeg moves the start left to a block column's
// edge and widens the width to match.
bool CropColumnsStep(JpegSession& s, JDIMENSION* left, JDIMENSION* width)
{
    if (setjmp(s.jump))
        return false;
    jpeg_crop_scanline(&s.cinfo, left, width);
    return true;
}

bool SkipRowsStep(JpegSession& s, int rows)
{
    if (setjmp(s.jump))
        return false;
    if (jpeg_skip_scanlines(&s.cinfo, JDIMENSION(rows)) != JDIMENSION(rows)) {
        std::snprintf(s.message, sizeof s.message, "%s", "the rows ended early");
        return false;
    }
    return true;
}

// The rows of a JPEG decoded as they are drawn: whole rows straight into the target, rows that
// stick out on the left or right (and rows read past) through one row buffer. Rows skipped (above
// a crop) are not transformed, and with KeepColumns only the block columns under the kept ones are.
class JpegRows final : public PictureRows {
public:
    JpegRows(OpenedJpeg opened, RowColours colours, QSize size)
        : PictureRows(size, ImageFormat::Jpeg), session_(std::move(opened.session)), colours_(std::move(colours)),
          decodedWidth_(size.width())
    {
    }

protected:
    std::optional<Failure> readRow(QRgb* dst, int left, int count) override
    {
        JpegSession& s = *session_;
        // Started at the first row, so a picture opened long before it is drawn costs no buffers.
        if (std::optional<Failure> failure = start())
            return failure;
        if (dst && (left < decodedLeft_ || left + count > decodedLeft_ + decodedWidth_))
            return UnreadableFileError(ImageFormat::Jpeg, QStringLiteral("columns outside those kept were asked for"));
        const bool wholeRow = dst && decodedLeft_ == 0 && left == 0 && count == decodedWidth_;
        if (!wholeRow && buffer_.empty())
            buffer_.resize(size_t(decodedWidth_) * 4);
        unsigned char* row = wholeRow ? reinterpret_cast<unsigned char*>(dst) : buffer_.data();
        if (!ReadRowStep(s, row))
            return FailureText(s);
        if (!dst)
            return {};
        unsigned char* shown = row + 4 * qsizetype(left - decodedLeft_);
        colours_.apply(shown, count);
        if (!wholeRow)
            std::memcpy(dst, shown, size_t(count) * 4);
        return {};
        // No jpeg_finish_decompress: whatever follows the last row is of no use, and the session's
        // deleter releases the decompressor.
    }

    std::optional<Failure> skipRows(int rows) override
    {
        if (std::optional<Failure> failure = start())
            return failure;
        if (!SkipRowsStep(*session_, rows))
            return FailureText(*session_);
        return std::nullopt;
    }

    void keepColumns(int left, int count) override
    {
        keptLeft_ = std::clamp(left, 0, size().width());
        keptCount_ = std::clamp(count, 0, size().width() - keptLeft_);
    }

private:
    std::optional<Failure> start()
    {
        if (started_)
            return std::nullopt;
        started_ = true;
        JpegSession& s = *session_;
        if (!StartStep(s))
            return FailureText(s);
        if (keptCount_ > 0 && keptCount_ < size().width()) {
            // A column more on each side than asked: the chroma upsampling smooths across the
            // columns' edges, and at the first and last decoded column it has no neighbour, so
            // those two stay out of what is shown and every shown column is as the whole row has it.
            const int from = std::max(keptLeft_ - 1, 0);
            JDIMENSION left = JDIMENSION(from);
            JDIMENSION width = JDIMENSION(std::min(keptLeft_ + keptCount_ + 1, size().width()) - from);
            if (!CropColumnsStep(s, &left, &width))
                return FailureText(s);
            decodedLeft_ = int(left);
            decodedWidth_ = int(width);
        }
        return std::nullopt;
    }

    JpegSessionPtr session_;
    RowColours colours_;
    std::vector<unsigned char> buffer_;
    bool started_ = false;
    int keptLeft_ = 0;
    int keptCount_ = 0;  // 0: every column
    int decodedLeft_ = 0;  // the columns decoded: all, or those jpeg_crop_scanline gives
    int decodedWidth_;
};

FormatRows RowsOf(OpenedJpeg opened, QSize atLeast)
{
    if (opened.error.has_value())
        return OpenedPictureRows(*opened.error);
    // A turned picture is decoded whole, then drawn from that one picture-sized image: neither rows
    // nor an error here.
    if (opened.orientation != PictureOrientation::Normal)
        return DecodeWholeInstead();
    RowColours colours;
    if (!RowColoursStep(opened, colours))
        return OpenedPictureRows(FailureText(*opened.session));
    JpegSession& s = *opened.session;
    // Full size: the output size is the image's own unless a smaller scale is chosen.
    QSize size(int(s.cinfo.image_width), int(s.cinfo.image_height));
    if (atLeast.isValid() && !atLeast.isEmpty() && atLeast != size) {
        if (!ChooseScaleStep(s, atLeast.width(), atLeast.height(), true))
            return OpenedPictureRows(FailureText(s));
        size = QSize(int(s.cinfo.output_width), int(s.cinfo.output_height));
    }
    return RowsOpened(std::make_unique<JpegRows>(std::move(opened), std::move(colours), size));
}

}  // namespace

FormatRows OpenJpegRows(ImageBytes data, QSize atLeast)
{
    return RowsOf(OpenJpeg(data), atLeast);
}

FormatRows OpenJpegFileRows(std::unique_ptr<PictureFileStream> stream, QSize atLeast)
{
    return RowsOf(OpenJpeg({}, std::move(stream)), atLeast);
}
