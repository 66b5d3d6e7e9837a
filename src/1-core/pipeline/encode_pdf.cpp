// The PDF writer: one page a strip page, each page one image of its pixels, written as the rows
// come. We write the objects ourselves rather than paint through Qt's PDF writer, which encodes
// the pixels again in its own way and has no JPEG quality.
//
// A file is the header, then for each page its page object, its content stream (the image drawn
// over the whole page), the image with its rows streamed in (the JPEG encoder's file, DCTDecode,
// or the rows deflated, FlateDecode) and the image's length as an object of its own after it (the
// length is known only once the rows are written), then the soft mask of the alpha channel if the
// page has one; at the end the pages tree, the catalog, the document information and the
// cross-reference table with each object's offset. Only one band of rows and the compressed
// alpha of the page being written are ever held.
#include "pipeline/encode_output.h"
#include "pipeline/encoders.h"
#include "pipeline/parallel_deflate.h"
#include "pipeline/pdf_syntax.h"

#include <QIODevice>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The objects every file has, written last; a page's objects are numbered after them.
constexpr int kCatalogObject = 1;
constexpr int kPagesObject = 2;
constexpr int kInfoObject = 3;
constexpr int kFirstPageObject = 4;

// zlib's own default: on the strip of twelve photographs level 9 made the file 2.5 % smaller in
// four times the time.
constexpr int kZlibLevel = 6;
// A cross-reference entry has ten digits for the offset.
constexpr qint64 kLargestOffset = 9'999'999'999;

// Forwards to the file and counts what reached it, so that every object's offset is known. After
// the file's first refusal nothing more reaches it: the PDF writer and the JPEG encoder inside it
// both write here, and both stop at the first failure.
class CountingDevice final : public QIODevice {
public:
    explicit CountingDevice(QIODevice& out) : out_(out) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    qint64 count() const { return count_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (failed_)
            return -1;
        const qint64 written = out_.write(data, size);
        if (written != size) {
            failed_ = true;
            setErrorString(out_.errorString());
            return -1;
        }
        count_ += written;
        return written;
    }

private:
    QIODevice& out_;
    qint64 count_ = 0;
    bool failed_ = false;
};

// The first `count` rows of `band` from row `from`, as RGB32 (its fourth byte unread) or, for a
// page with a soft mask, ARGB32 with straight alpha: a view of the band when it is one already.
QImage RowsOf(const QImage& band, int from, int count, bool alpha)
{
    const QImage::Format format = band.format();
    if (format == QImage::Format_ARGB32 || (!alpha && format == QImage::Format_RGB32))
        return QImage(band.constScanLine(from), band.width(), count, band.bytesPerLine(), format);
    return band.copy(0, from, band.width(), count)
        .convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

class PdfEncoder final : public StripEncoder {
public:
    PdfEncoder(QIODevice& out, const EncodeOptions& options, bool lossless)
        : counting_(out), writer_(counting_, 64 * 1024), options_(options), lossless_(lossless)
    {
    }

    EncodeResult Begin(QSize size) override
    {
        if (!failure_.ok())
            return failure_;
        if (begun_)
            return failure_ = Failure::Of(FailureKind::PdfStartedTwice);
        if (options_.dpi <= 0)
            return failure_ = Failure::Of(FailureKind::PdfResolution).counted(options_.dpi);
        if (EncodeResult check = CheckStripSize(size, type()); !check.ok())
            return failure_ = check;
        begun_ = true;
        offsets_.assign(kFirstPageObject, 0);
        // The second line's bytes above 127 mark the file as binary for programs that guess.
        Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
        return StartPage(size);
    }

    EncodeResult NextPage(QSize size) override
    {
        if (!failure_.ok())
            return failure_;
        if (!begun_)
            return failure_ = Failure::Of(FailureKind::PdfNotStarted);
        if (EncodeResult check = CheckStripSize(size, type()); !check.ok())
            return failure_ = check;
        if (!EndPage())
            return failure_;
        return StartPage(size);
    }

    EncodeResult WriteRows(const QImage& band, int rows) override
    {
        if (!failure_.ok())
            return failure_;
        if (!begun_)
            return failure_ = Failure::Of(FailureKind::PdfNotStarted);
        const int width = page_.size.width();
        const int height = page_.size.height();
        if (band.width() != width || rows < 0 || rows > band.height() || page_.rowsDone + rows > height)
            return failure_ = Failure::Of(FailureKind::PdfRowsPastPage);
        if (page_.rowsDone == 0 && rows > 0 && !StartImage(band.hasAlphaChannel()))
            return failure_;
        const int batch = RowsPerBatch(width);
        for (int y = 0; y < rows;) {
            if (StopRequested(options_.stop))
                return failure_ = {StoppedReason()};
            // Batches counted from the page's top, as the other encoders count them.
            const int count = std::min(rows - y, batch - page_.rowsDone % batch);
            const QImage part = RowsOf(band, y, count, page_.maskObject != 0);
            if (!(lossless_ ? DeflateColour(part) : CompressJpeg(part)) || !DeflateAlpha(part))
                return failure_;
            y += count;
            page_.rowsDone += count;
            if (options_.progress && (page_.rowsDone % batch == 0 || page_.rowsDone == height))
                options_.progress(page_.rowsDone, height);
        }
        return {};
    }

    EncodeResult Finish() override
    {
        if (!failure_.ok())
            return failure_;
        if (!begun_)
            return failure_ = Failure::Of(FailureKind::PdfNotStarted);
        if (!EndPage())
            return failure_;
        WriteDocumentEnd();
        if (!writer_.flush())
            return Failed();
        return failure_;
    }

private:
    // What is known of the page being written.
    struct Page {
        QSize size;
        int pageObject = 0;
        int contentObject = 0;
        int imageObject = 0;
        int lengthObject = 0;  // the image stream's length, written after it
        int maskObject = 0;    // 0: no soft mask
        qint64 streamStart = 0;
        int rowsDone = 0;
    };

    StripFileType type() const { return lossless_ ? StripFileType::PdfLossless : StripFileType::Pdf; }

    void Write(const QByteArray& bytes) { writer_.write(bytes.constData(), std::size_t(bytes.size())); }

    // Where the next byte goes in the file.
    qint64 Position()
    {
        writer_.flush();
        return counting_.count();
    }

    int NewObject()
    {
        offsets_.push_back(0);
        return int(offsets_.size()) - 1;
    }

    void BeginObject(int number)
    {
        offsets_[std::size_t(number)] = Position();
        Write(QByteArray::number(number) + " 0 obj\n");
    }

    static QByteArray Reference(int number) { return QByteArray::number(number) + " 0 R"; }

    // A stream short enough to be made before it is written.
    void WriteStreamObject(int number, const QByteArray& dictionary, const char* data, std::size_t size)
    {
        BeginObject(number);
        Write("<< " + dictionary + " /Length " + QByteArray::number(qint64(size)) + " >>\nstream\n");
        writer_.write(data, size);
        Write("\nendstream\nendobj\n");
    }

    // The page object and its content stream; the image follows with the first rows.
    EncodeResult StartPage(QSize size)
    {
        page_ = Page();
        page_.size = size;
        page_.pageObject = NewObject();
        page_.contentObject = NewObject();
        page_.imageObject = NewObject();
        page_.lengthObject = NewObject();
        pageObjects_.push_back(page_.pageObject);
        const QByteArray width = PdfPoints(size.width(), options_.dpi);
        const QByteArray height = PdfPoints(size.height(), options_.dpi);
        BeginObject(page_.pageObject);
        Write("<< /Type /Page /Parent " + Reference(kPagesObject) + " /MediaBox [0 0 " + width + ' ' + height
              + "] /Resources << /XObject << /Im0 " + Reference(page_.imageObject) + " >> >> /Contents "
              + Reference(page_.contentObject) + " >>\nendobj\n");
        // The image's unit square scaled to the whole page.
        const QByteArray content = "q " + width + " 0 0 " + height + " 0 0 cm /Im0 Do Q";
        WriteStreamObject(page_.contentObject, {}, content.constData(), std::size_t(content.size()));
        return Failed();
    }

    // The image's dictionary and the start of its stream, and the compressors of its rows.
    bool StartImage(bool alpha)
    {
        const QByteArray width = QByteArray::number(page_.size.width());
        QByteArray dictionary = "<< /Type /XObject /Subtype /Image /Width " + width + " /Height "
                                + QByteArray::number(page_.size.height())
                                + " /ColorSpace /DeviceRGB /BitsPerComponent 8";
        if (lossless_) {
            // Every row after PNG's "Up" filter byte: the flat margins become runs of zeros.
            dictionary += " /Filter /FlateDecode /DecodeParms << /Predictor 15 /Colors 3 /BitsPerComponent 8 /Columns "
                          + width + " >>";
        } else {
            dictionary += " /Filter /DCTDecode";
        }
        if (alpha) {
            page_.maskObject = NewObject();
            dictionary += " /SMask " + Reference(page_.maskObject);
        }
        BeginObject(page_.imageObject);
        Write(dictionary + " /Length " + Reference(page_.lengthObject) + " >>\nstream\n");
        page_.streamStart = Position();
        if (!Failed().ok())
            return false;

        if (lossless_) {
            previousRow_.assign(std::size_t(page_.size.width()) * 3, 0);
            row_.assign(1 + previousRow_.size(), 0);
            deflate_ = std::make_unique<ParallelDeflate>(kZlibLevel, 0, [this](const unsigned char* data, std::size_t size) {
                return writer_.write(data, size);
            });
        } else {
            EncodeOptions jpegOptions;
            jpegOptions.jpegQuality = options_.jpegQuality;
            jpeg_ = MakeJpegEncoder(counting_, jpegOptions);  // after Position(): nothing of ours is pending
            if (EncodeResult begun = jpeg_->Begin(page_.size); !begun.ok()) {
                failure_ = begun;
                return false;
            }
        }
        if (alpha) {
            mask_.clear();
            alpha_.resize(std::size_t(page_.size.width()));
            maskDeflate_ = std::make_unique<ParallelDeflate>(kZlibLevel, 1, [this](const unsigned char* data, std::size_t size) {
                mask_.insert(mask_.end(), data, data + size);
                return true;
            });
        }
        return true;
    }

    bool CompressJpeg(const QImage& rows)
    {
        if (EncodeResult written = jpeg_->WriteRows(rows, rows.height()); !written.ok()) {
            failure_ = written;
            return false;
        }
        return true;
    }

    bool DeflateColour(const QImage& rows)
    {
        const int width = page_.size.width();
        for (int y = 0; y < rows.height(); ++y) {
            const auto* pixels = reinterpret_cast<const QRgb*>(rows.constScanLine(y));
            unsigned char* out = row_.data() + 1;
            row_[0] = 2;  // Up: each byte less the byte above it
            for (int x = 0; x < width; ++x) {
                unsigned char* rgb = previousRow_.data() + std::size_t(x) * 3;
                const unsigned char red = static_cast<unsigned char>(qRed(pixels[x]));
                const unsigned char green = static_cast<unsigned char>(qGreen(pixels[x]));
                const unsigned char blue = static_cast<unsigned char>(qBlue(pixels[x]));
                out[x * 3] = static_cast<unsigned char>(red - rgb[0]);
                out[x * 3 + 1] = static_cast<unsigned char>(green - rgb[1]);
                out[x * 3 + 2] = static_cast<unsigned char>(blue - rgb[2]);
                rgb[0] = red;
                rgb[1] = green;
                rgb[2] = blue;
            }
            if (!deflate_->Append(row_.data(), row_.size()))
                return DeflateFailed(*deflate_);
        }
        return true;
    }

    bool DeflateAlpha(const QImage& rows)
    {
        if (!maskDeflate_)
            return true;
        for (int y = 0; y < rows.height(); ++y) {
            const auto* pixels = reinterpret_cast<const QRgb*>(rows.constScanLine(y));
            for (std::size_t x = 0; x < alpha_.size(); ++x)
                alpha_[x] = static_cast<unsigned char>(qAlpha(pixels[x]));
            if (!maskDeflate_->Append(alpha_.data(), alpha_.size()))
                return DeflateFailed(*maskDeflate_);
        }
        return true;
    }

    bool DeflateFailed(const ParallelDeflate& deflate)
    {
        // The writer's failure, when it has one, comes first: it is usually why the compressor stopped.
        static_cast<void>(Failed());
        if (failure_.ok()) {
            Failure failed = Failure::Of(FailureKind::PdfEncoderFailed);
            if (const std::optional<Failure> why = deflate.error())
                failed.causedBy(*why);
            failure_ = failed;
        }
        return false;
    }

    // The end of the image stream, its length, and the soft mask.
    bool EndPage()
    {
        if (page_.rowsDone != page_.size.height()) {
            failure_ = Failure::Of(FailureKind::PdfRowCount).counted(page_.rowsDone, page_.size.height());
            return false;
        }
        if (jpeg_) {
            const EncodeResult finished = jpeg_->Finish();  // its own writer is flushed then
            jpeg_.reset();
            if (!finished.ok()) {
                failure_ = finished;
                return false;
            }
        }
        if (deflate_) {
            const bool finished = deflate_->Finish();
            if (!finished)
                return DeflateFailed(*deflate_);
            deflate_.reset();
        }
        const qint64 length = Position() - page_.streamStart;
        Write("\nendstream\nendobj\n");
        BeginObject(page_.lengthObject);
        Write(QByteArray::number(length) + "\nendobj\n");
        if (maskDeflate_) {
            if (!maskDeflate_->Finish())
                return DeflateFailed(*maskDeflate_);
            maskDeflate_.reset();
            WriteStreamObject(page_.maskObject,
                              "/Type /XObject /Subtype /Image /Width " + QByteArray::number(page_.size.width())
                                  + " /Height " + QByteArray::number(page_.size.height())
                                  + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode",
                              reinterpret_cast<const char*>(mask_.data()), mask_.size());
            mask_ = {};
        }
        return Failed().ok();
    }

    void WriteDocumentEnd()
    {
        QByteArray kids;
        for (const int page : pageObjects_)
            kids += (kids.isEmpty() ? "" : " ") + Reference(page);
        BeginObject(kPagesObject);
        Write("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(qsizetype(pageObjects_.size()))
              + " >>\nendobj\n");
        BeginObject(kCatalogObject);
        Write("<< /Type /Catalog /Pages " + Reference(kPagesObject) + " >>\nendobj\n");
        BeginObject(kInfoObject);
        Write("<< " + (options_.title.isEmpty() ? QByteArray() : "/Title " + PdfTextString(options_.title) + ' ')
              + "/Producer (Pictanza) >>\nendobj\n");

        const qint64 xref = Position();
        if (xref > kLargestOffset) {
            failure_ = Failure::Of(FailureKind::PdfFileTooLarge);
            return;
        }
        // Each entry is 20 bytes: the offset, the generation, "n" (in use) and a two-byte end of line.
        QByteArray table = "xref\n0 " + QByteArray::number(qsizetype(offsets_.size())) + "\n0000000000 65535 f \n";
        for (std::size_t object = 1; object < offsets_.size(); ++object)
            table += QByteArray::number(offsets_[object]).rightJustified(10, '0') + " 00000 n \n";
        Write(table);
        Write("trailer\n<< /Size " + QByteArray::number(qsizetype(offsets_.size())) + " /Root " + Reference(kCatalogObject)
              + " /Info " + Reference(kInfoObject) + " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    }

    // The encoder's failure: the first one, or the writer's.
    EncodeResult Failed()
    {
        if (failure_.ok() && writer_.failed())
            failure_ = {writer_.failure()};
        return failure_;
    }

    CountingDevice counting_;
    DeviceWriter writer_;  // writes through counting_
    EncodeOptions options_;
    bool lossless_;
    bool begun_ = false;
    EncodeResult failure_;
    std::vector<qint64> offsets_;  // each object's offset in the file, by number; 0 is the free entry
    std::vector<int> pageObjects_;
    Page page_;
    std::unique_ptr<StripEncoder> jpeg_;        // the page's JPEG file, lossy pages
    std::unique_ptr<ParallelDeflate> deflate_;  // the page's colour rows, lossless pages
    std::vector<unsigned char> row_;            // the row being deflated: "Up", then its RGB bytes
    std::vector<unsigned char> previousRow_;    // the row above, as RGB bytes
    std::vector<unsigned char> alpha_;              // one row of the page's alpha
    std::vector<unsigned char> mask_;               // the compressed alpha, written after the image
    std::unique_ptr<ParallelDeflate> maskDeflate_;  // fills mask_, when the page has an alpha channel
};

}  // namespace

std::unique_ptr<StripEncoder> MakePdfEncoder(QIODevice& out, const EncodeOptions& options, bool lossless)
{
    return std::make_unique<PdfEncoder>(out, options, lossless);
}
