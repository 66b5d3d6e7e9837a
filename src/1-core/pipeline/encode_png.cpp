// The PNG encoder: the strip's rows, top to bottom, through PngRowWriter.
#include "pipeline/encode_output.h"
#include "pipeline/encoders.h"
#include "pipeline/png_row_writer.h"

#include <memory>
#include <optional>

namespace {

class PngEncoder final : public StripEncoder {
public:
    PngEncoder(QIODevice& out, const EncodeOptions& options) : writer_(out), options_(options) {}

    EncodeResult Begin(QSize size) override
    {
        if (EncodeResult check = CheckStripSize(size, StripFileType::Png); !check.ok())
            return failure_ = check;
        height_ = size.height();
        png_.emplace(writer_, size.width(), size.height(), 0, options_.recordDpi ? options_.dpi : 0);
        return {};
    }

    // The first `rows` rows of the band; the progress after every RowsPerBatch rows of the strip and
    // after its last row, each time followed by a look at the stop flag.
    EncodeResult WriteRows(const QImage& band, int rows) override
    {
        if (!failure_.ok())
            return failure_;
        if (!png_)
            return failure_ = Failure::Of(FailureKind::EncoderNotStarted, ImageFormat::Png);
        const int batch = RowsPerBatch(band.width());
        for (int y = 0; y < rows && rowsDone_ < height_; ++y) {
            if (!png_->WriteRow(reinterpret_cast<const QRgb*>(band.constScanLine(y)), band.hasAlphaChannel()))
                return failure_ = png_->error();
            ++rowsDone_;
            if (rowsDone_ % batch != 0 && rowsDone_ != height_)
                continue;
            if (options_.progress)
                options_.progress(rowsDone_, height_);
            if (StopRequested(options_.stop))
                return failure_ = {StoppedReason()};
        }
        return {};
    }

    EncodeResult Finish() override
    {
        if (!failure_.ok())
            return failure_;
        if (!png_ || rowsDone_ != height_)
            return failure_ = Failure::Of(FailureKind::EncoderShortOfRows, ImageFormat::Png);
        if (!png_->Finish())
            return failure_ = png_->error();
        if (!writer_.flush())
            return failure_ = writer_.failure();
        return {};
    }

private:
    DeviceWriter writer_;
    EncodeOptions options_;
    std::optional<PngRowWriter> png_;  // after the writer, which it writes through
    EncodeResult failure_;
    int height_ = 0;
    int rowsDone_ = 0;
};

}  // namespace

std::unique_ptr<StripEncoder> MakePngEncoder(QIODevice& out, const EncodeOptions& options)
{
    return std::make_unique<PngEncoder>(out, options);
}
