#pragma once

#include "imageio/pipeline_limits.h"
#include "imageio/result.h"

#include <QImage>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;

// Webp is lossy WebP at the quality setting, WebpLossless lossless WebP; both are saved as .webp.
// Pdf holds each page as one JPEG-compressed image at the quality setting, PdfLossless as one
// Flate-compressed image; both are saved as .pdf.
enum class StripFileType { Jpeg, Png, Bmp, Webp, WebpLossless, Pdf, PdfLossless };

// What each file type is, in one table: the rules that differ by type read it rather than list
// the types again.
struct StripFileTypeRow {
    StripFileType type;
    const char* name;       // for the user's sentences: "JPEG", "lossless WebP", "PDF"
    const char* extension;  // the one a saved file gets
    bool lossless;          // the file holds the strip's pixels exactly
    bool keepsAlpha;        // an alpha channel in the strip is written (a PDF's soft mask)
    bool pagesInOneFile;    // a strip cut into pages is one file of those pages, not a file a page
};

inline constexpr StripFileTypeRow kStripFileTypes[] = {
    {StripFileType::Jpeg, "JPEG", ".jpg", false, false, false},
    {StripFileType::Png, "PNG", ".png", true, true, false},
    {StripFileType::Bmp, "BMP", ".bmp", true, false, false},
    {StripFileType::Webp, "WebP", ".webp", false, true, false},
    {StripFileType::WebpLossless, "lossless WebP", ".webp", true, true, false},
    {StripFileType::Pdf, "PDF", ".pdf", false, true, true},
    {StripFileType::PdfLossless, "lossless PDF", ".pdf", true, true, true},
};

const StripFileTypeRow& StripFileTypeOf(StripFileType type);
// The lossless type saved under the same extension as the lossy `type` (WebP, PDF); none for a
// type without one, or one that is lossless already.
std::optional<StripFileType> LosslessVariant(StripFileType type);

// What an encoder (or its size check) gives back: done, or why not. The atomic save passes a
// failed one on as its own (SaveResultOf, atomic_file.h).
using EncodeResult = Result<void>;

// Called while encoding: rows written so far, out of the image's height.
using EncodeProgress = std::function<void(int rowsDone, int rowsTotal)>;

// Set from another thread to ask a long save or drawing to stop. It is looked at between bands of
// rows and between rows of a picture, by the encoders after each batch of rows (RowsPerBatch) and
// in libwebp's progress hook while it encodes, never waited on: a stopped job ends within one band.
using StopFlag = std::atomic_bool;

inline bool StopRequested(const StopFlag* stop)
{
    return stop && stop->load(std::memory_order_relaxed);
}

// The failure a save stopped on request ends with; nothing is written.
Failure StoppedReason();

struct EncodeOptions {
    int jpegQuality = kDefaultJpegQuality;  // also lossy WebP's and the PDF's JPEG quality
    EncodeProgress progress;
    const StopFlag* stop = nullptr;  // none: the save runs to its end
    // A PDF page is its pixels at this resolution: a page W pixels wide is W x 72 / dpi points.
    int dpi = kDefaultPdfDpi;
    // PNG (pHYs) and JPEG (JFIF density) files record `dpi` as their resolution; off, they record
    // none, as before canvases had one. WebP keeps no resolution of its own.
    bool recordDpi = false;
    // The PDF's document title; empty: none. A strip saved in bands takes its header's.
    QString title;
    // The strip has an alpha channel (a transparent background): a type that keeps alpha is
    // fed Format_ARGB32 bands and writes it. Set by the saves from the strip or its plan.
    bool alpha = false;
    // When above 0: the file is at most this many bytes (see SavePlannedStrip).
    qint64 maxBytes = 0;
};

// An encoder fed the strip in bands of full-width rows from the top down, so a strip can be saved
// without ever being whole in memory: Begin with the strip's size, WriteRows for each band, then
// Finish. The first failure sticks: every later call returns it and writes nothing.
class StripEncoder {
public:
    virtual ~StripEncoder() = default;
    virtual EncodeResult Begin(QSize size) = 0;
    // The first `rows` rows of `band` (Format_RGB32, opaque, the strip's width) are the strip's
    // next rows. A type that keeps alpha takes a band of any format, its alpha channel included.
    virtual EncodeResult WriteRows(const QImage& band, int rows) = 0;
    // After the rows of a page, for a type whose pages are one file (pagesInOneFile): starts the
    // next page, of `size`, fed as the first was. Other types hold one picture a file.
    virtual EncodeResult NextPage(QSize size);
    virtual EncodeResult Finish() = 0;
};

// Finishes the encoding, unless the stop was asked for meanwhile: a save stopped while its encoder
// ends fails as stopped, so the file being written never takes the old one's place.
EncodeResult FinishUnlessStopped(StripEncoder& encoder, const StopFlag* stop);

// The encoder of `type` writing to `out`. BMP stores its rows bottom-up: when it gets more than one
// band, `out` must be able to seek (a file can; the atomic save's file does).
std::unique_ptr<StripEncoder> MakeStripEncoder(StripFileType type, QIODevice& out, const EncodeOptions& options = {});
std::unique_ptr<StripEncoder> MakeJpegEncoder(QIODevice& out, const EncodeOptions& options);
std::unique_ptr<StripEncoder> MakePngEncoder(QIODevice& out, const EncodeOptions& options);
std::unique_ptr<StripEncoder> MakeBmpEncoder(QIODevice& out, const EncodeOptions& options);
// WebP keeps the whole strip's planes until Finish, where libwebp encodes them (see encode_webp.cpp).
std::unique_ptr<StripEncoder> MakeWebpEncoder(QIODevice& out, const EncodeOptions& options, bool lossless);
// PDF: one page a strip page, each one image of its pixels, written as the rows come (see
// encode_pdf.cpp). A page whose first band has an alpha channel (Format_ARGB32 or any other format
// with one) has it as its image's soft mask; later bands without one are opaque there.
std::unique_ptr<StripEncoder> MakePdfEncoder(QIODevice& out, const EncodeOptions& options, bool lossless);

// The types that keep a strip's alpha, one name an extension: "PNG, WebP or PDF".
QString TypesKeepingAlpha();
// The refusal of a transparent strip for `type` (AlphaNotKept, naming TypesKeepingAlpha), or none
// when the type keeps it.
std::optional<Failure> TransparencyProblem(StripFileType type);

// The encoders write an opaque Format_RGB32 strip to a device, as one band:
// JPEG: libjpeg defaults, 3 components, quality 70 unless told otherwise.
// PNG: 8-bit RGBA, no interlace, filter None on every row, one level-9 zlib stream (libdeflate),
// only IHDR, IDAT, IEND; the strip's alpha when it has one, 255 otherwise.
// BMP: the 54-byte header (BITMAPINFOHEADER, 32 bits) and bottom-up BGRA rows with alpha 255.
// WebP: libwebp's defaults at the JPEG quality (lossy, 4:2:0), or lossless and exact.
// PDF: one page at options.dpi holding the strip as one image, the JPEG encoder's file at the JPEG
// quality (DCTDecode) or deflated RGB rows (FlateDecode); a strip with an alpha channel (any
// format Qt gives one) has it as the image's soft mask.
EncodeResult EncodeJpeg(const QImage& strip, QIODevice& out, const EncodeOptions& options = {});
EncodeResult EncodePng(const QImage& strip, QIODevice& out, const EncodeOptions& options = {});

// The encoder of `type`.
EncodeResult EncodeStrip(const QImage& strip, StripFileType type, QIODevice& out,
                       const EncodeOptions& options = {});

// Whether `type` can hold a strip of `size`, checked before any file is touched: a JPEG side is at
// most 65,500 pixels, a WebP side 16,383; a BMP's file size must fit its 32-bit field; an empty
// picture is refused.
EncodeResult CheckStripSize(QSize size, StripFileType type);
// The same rule as a limit, for fitting a strip to its type before it is drawn.
StripSizeLimit FileTypeSizeLimit(StripFileType type);
EncodeResult CheckStripEncodable(const QImage& strip, StripFileType type);
