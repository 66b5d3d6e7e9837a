// The BMP writer: the 54-byte header (BITMAPFILEHEADER + BITMAPINFOHEADER, 32 bits per pixel, no
// compression), then the rows from the bottom one up, each pixel blue, green, red, 255.
#include "pipeline/encode_output.h"
#include "pipeline/encoders.h"

#include <QIODevice>
#include <QtEndian>

#include <array>
#include <vector>

namespace {

constexpr int kHeaderSize = 54;

std::array<uchar, kHeaderSize> BmpHeader(quint32 width, quint32 height)
{
    const quint32 pixelBytes = width * height * 4;  // fits: CheckStripEncodable saw to it
    std::array<uchar, kHeaderSize> header{};        // reserved, resolutions and colour counts stay 0
    header[0] = 'B';
    header[1] = 'M';
    qToLittleEndian<quint32>(kHeaderSize + pixelBytes, &header[2]);  // file size
    qToLittleEndian<quint32>(kHeaderSize, &header[10]);             // offset of the pixels
    qToLittleEndian<quint32>(40, &header[14]);                      // information header size
    qToLittleEndian<qint32>(qint32(width), &header[18]);
    qToLittleEndian<qint32>(qint32(height), &header[22]);  // positive: rows stored bottom-up
    qToLittleEndian<quint16>(1, &header[26]);              // planes
    qToLittleEndian<quint16>(32, &header[28]);             // bits per pixel
    qToLittleEndian<quint32>(0, &header[30]);              // no compression
    qToLittleEndian<quint32>(pixelBytes, &header[34]);
    return header;
}

}  // namespace

namespace {

// Rows are stored from the bottom one up, so each band goes to its own place in the file: the band
// of rows [y, y + n) fills the n rows' worth of bytes ending where the rows above y begin. A single
// band is written straight through from the header on.
class BmpEncoder final : public StripEncoder {
public:
    BmpEncoder(QIODevice& out, const EncodeOptions& options) : out_(out), writer_(out, 1 << 20), options_(options) {}

    EncodeResult Begin(QSize size) override
    {
        if (EncodeResult check = CheckStripSize(size, StripFileType::Bmp); !check.ok())
            return failure_ = check;
        size_ = size;
        const auto header = BmpHeader(quint32(size.width()), quint32(size.height()));
        writer_.write(header.data(), header.size());
        return result();
    }

    EncodeResult WriteRows(const QImage& band, int rows) override
    {
        if (!failure_.ok())
            return failure_;
        const std::size_t rowBytes = std::size_t(size_.width()) * 4;
        const qint64 end = kHeaderSize + qint64(size_.height() - rowsDone_) * qint64(rowBytes);
        const qint64 start = end - qint64(rows) * qint64(rowBytes);
        if (!writer_.flush())
            return result();
        if (out_.pos() != start && !out_.seek(start))
            return failure_ = DeviceWriteFailure(out_);
        const int batch = RowsPerBatch(size_.width());
        for (int y = rows - 1; y >= 0 && !writer_.failed(); --y) {
            writer_.write(OpaqueBgraRow(band, y, scratch_), rowBytes);
            if (++rowsWritten_ % batch != 0)
                continue;
            if (options_.progress)
                options_.progress(rowsWritten_, size_.height());
            if (StopRequested(options_.stop))
                return failure_ = {StoppedReason()};
        }
        rowsDone_ += rows;
        return result();
    }

    EncodeResult Finish() override
    {
        if (!writer_.flush())
            return result();
        if (rowsDone_ != size_.height())
            return failure_ = Failure::Of(FailureKind::EncoderRowCount, ImageFormat::Bmp).counted(rowsDone_, size_.height());
        if (rowsWritten_ % RowsPerBatch(size_.width()) != 0 && options_.progress)
            options_.progress(rowsWritten_, size_.height());
        return {};
    }

private:
    EncodeResult result()
    {
        if (failure_.ok() && writer_.failed())
            failure_ = writer_.failure();
        return failure_;
    }

    QIODevice& out_;
    DeviceWriter writer_;
    EncodeOptions options_;
    EncodeResult failure_;
    QSize size_;
    int rowsDone_ = 0;     // from the top
    int rowsWritten_ = 0;  // for the progress
    std::vector<uchar> scratch_;
};

}  // namespace

std::unique_ptr<StripEncoder> MakeBmpEncoder(QIODevice& out, const EncodeOptions& options)
{
    return std::make_unique<BmpEncoder>(out, options);
}
