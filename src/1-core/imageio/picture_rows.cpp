// Row-by-row drawing: the format table (picture_formats.cpp) names each format's row reader, which
// lives with its decoder; every other picture is decoded whole into one picture-sized image that
// hands out its rows.
#include "imageio/picture_rows.h"

#include "imageio/area_scaler.h"
#include "imageio/picture_formats.h"
#include "imageio/picture_stream.h"
#include "imageio/pixel_rows.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace {

class DecodedPictureRows final : public PictureRows {
public:
    explicit DecodedPictureRows(DecodedImage decoded)
        : PictureRows(decoded.image.size(), decoded.format), image_(std::move(decoded.image))
    {
    }

    const QImage* decodedImage() const override { return &image_; }

protected:
    QString readRow(QRgb* dst, int left, int count) override
    {
        if (dst) {
            const auto* src = reinterpret_cast<const QRgb*>(image_.constScanLine(rowsRead())) + left;
            // Icons are the one format whose transparency shows the background (the strip's colour).
            if (format() == ImageFormat::Ico)
                BlendRow(dst, src, count);
            else
                CopyOpaqueRow(dst, src, count);
        }
        return {};
    }

private:
    QImage image_;
};

// A picture drawn at another size: the rows of a reader, or of a decoded image, resized as they are
// read, so no second picture-sized buffer is needed.
class ScaledPictureRows final : public PictureRows {
public:
    // A reader (JPEG, PNG, TGA, TIFF, BMP): its rows are read through its own drawing, alpha
    // dropped, as the scaler drops it from every decoded picture but an icon.
    ScaledPictureRows(std::unique_ptr<PictureRows> source, QSize size)
        : PictureRows(size, source->format()), source_(std::move(source)), sourceSize_(source_->size()),
          scaler_(sourceSize_, size, false, [this](int, const QRgb* row) { Keep(row); }),
          in_(size_t(sourceSize_.width()))
    {
    }

    // A decoded picture; an icon's rows are averaged by their alpha and blended when drawn.
    ScaledPictureRows(DecodedImage decoded, QSize size)
        : PictureRows(size, decoded.format), image_(std::move(decoded.image)), sourceSize_(image_.size()),
          scaler_(sourceSize_, size, format() == ImageFormat::Ico, [this](int, const QRgb* row) { Keep(row); })
    {
    }

protected:
    QString readRow(QRgb* dst, int left, int count) override
    {
        while (pending_.empty()) {
            if (sourceRow_ >= sourceSize_.height())
                return QStringLiteral("The picture has no more rows");
            const QRgb* row = nullptr;
            if (source_) {
                if (!source_->DrawNextRow(in_.data(), 0, sourceSize_.width()))
                    return source_->error();
                row = in_.data();
            } else {
                row = reinterpret_cast<const QRgb*>(image_.constScanLine(sourceRow_));
            }
            ++sourceRow_;
            scaler_.PushRow(row);
        }
        if (dst) {
            const QRgb* src = pending_.front().data() + left;
            if (format() == ImageFormat::Ico)
                BlendRow(dst, src, count);
            else
                CopyOpaqueRow(dst, src, count);
        }
        pending_.pop_front();
        return {};
    }

private:
    // Usually one row at a time; a picture drawn larger than it is gives several per source row.
    void Keep(const QRgb* row) { pending_.emplace_back(row, row + size().width()); }

    std::unique_ptr<PictureRows> source_;
    QImage image_;
    QSize sourceSize_;
    AreaScaler scaler_;
    std::vector<QRgb> in_;
    std::deque<std::vector<QRgb>> pending_;
    int sourceRow_ = 0;
};

bool Resizes(QSize from, QSize drawnSize)
{
    return drawnSize.isValid() && !drawnSize.isEmpty() && from != drawnSize;
}

OpenedPictureRows ResizedTo(OpenedPictureRows opened, QSize drawnSize)
{
    if (opened.ok() && Resizes(opened.rows->size(), drawnSize))
        opened.rows = std::make_unique<ScaledPictureRows>(std::move(opened.rows), drawnSize);
    return opened;
}

}  // namespace

bool PictureRows::DrawNextRow(QRgb* dst, int left, int count)
{
    if (!error_.isEmpty())
        return false;
    if (rowsRead_ >= size_.height()) {
        error_ = QStringLiteral("The picture has no more rows");
        return false;
    }
    error_ = readRow(dst, left, count);
    if (!error_.isEmpty())
        return false;
    ++rowsRead_;
    return true;
}

bool PictureRows::SkipRows(int rows)
{
    if (!error_.isEmpty())
        return false;
    rows = std::min(rows, size_.height() - rowsRead_);
    if (rows <= 0)
        return true;
    if (std::optional<QString> skipped = skipRows(rows)) {
        error_ = *skipped;
        if (!error_.isEmpty())
            return false;
        rowsRead_ += rows;
        return true;
    }
    for (int y = 0; y < rows; ++y) {
        if (!DrawNextRow(nullptr, 0, 0))
            return false;
    }
    return true;
}

std::unique_ptr<PictureRows> ResizePictureRows(std::unique_ptr<PictureRows> rows, QSize drawnSize)
{
    if (rows && Resizes(rows->size(), drawnSize))
        return std::make_unique<ScaledPictureRows>(std::move(rows), drawnSize);
    return rows;
}

std::unique_ptr<PictureRows> ImagePictureRows(const QImage& image, ImageFormat format, QSize drawnSize)
{
    DecodedImage decoded;
    decoded.image = image;
    decoded.format = format;
    if (Resizes(image.size(), drawnSize))
        return std::make_unique<ScaledPictureRows>(std::move(decoded), drawnSize);
    return std::make_unique<DecodedPictureRows>(std::move(decoded));
}

namespace {

// A picture decoded whole, its rows handed out from the decoded image, which holds its own pixels.
OpenedPictureRows DecodedWholeRows(const PictureFormat& format, ImageBytes data, QSize drawnSize)
{
    const DecodedImage decoded = format.decode(data, DecodeOptions());
    if (!decoded.ok())
        return {nullptr, decoded.format, decoded.error};
    return {ImagePictureRows(decoded.image, decoded.format, drawnSize), decoded.format, QString()};
}

struct RowsOfBytes {
    OpenedPictureRows opened;
    bool readsBytes = false;  // the rows read `data` as they are drawn: it must outlive them
};

RowsOfBytes OpenRowsOfBytes(ImageBytes data, QSize drawnSize)
{
    if (data.empty())
        return {{nullptr, ImageFormat::Unknown, QStringLiteral("The file is empty")}};
    const PictureFormat* format = PictureFormatOf(data);
    if (!format)
        return {{nullptr, ImageFormat::Unknown, UnknownFormatError()}};
    if (format->openRows != kDecodedWhole) {
        OpenedPictureRows opened = format->openRows(data, drawnSize);
        if (opened.ok() || !opened.error.isEmpty()) {
            const bool readsBytes = opened.ok();
            return {ResizedTo(std::move(opened), drawnSize), readsBytes};
        }
        Q_ASSERT(opened.decodeWhole);
    }
    return {DecodedWholeRows(*format, data, drawnSize)};
}

}  // namespace

OpenedPictureRows OpenPictureRowsData(ImageBytes data, QSize drawnSize)
{
    return OpenRowsOfBytes(data, drawnSize).opened;
}

OpenedPictureRows OpenPictureRows(const QString& path, QSize drawnSize)
{
    QString error;
    std::unique_ptr<PictureFileStream> stream = PictureFileStream::Open(path, &error);
    if (!stream)
        return {nullptr, ImageFormat::Unknown, error};
    // The first piece shows the format as well as the whole file would: every signature is at the
    // start.
    const PictureFormat* format = PictureFormatOf(stream->pending());
    const bool streams = format && format->openFileRows != kRowsFromMemory;
    if (streams) {
        OpenedPictureRows opened = format->openFileRows(std::move(stream), drawnSize);
        if (opened.ok() || !opened.error.isEmpty())
            return ResizedTo(std::move(opened), drawnSize);
        Q_ASSERT(opened.decodeWhole);
    }
    stream.reset();
    PictureFileBytes file = ReadPictureFile(path);
    if (!file.ok())
        return {nullptr, ImageFormat::Unknown, file.error};
    // A picture its file reader leaves to the whole decode (a turned JPEG, an interlaced PNG) is
    // decoded at once, unless the file has changed its format meanwhile.
    if (streams && PictureFormatOf(file.bytes) == format)
        return DecodedWholeRows(*format, file.bytes, drawnSize);
    RowsOfBytes rows = OpenRowsOfBytes(file.bytes, drawnSize);
    if (rows.readsBytes)
        rows.opened.rows->keepFile(std::move(file));  // a moved QByteArray keeps its bytes where they are
    return std::move(rows.opened);
}

bool DrawPictureRowsOnto(PictureRows& picture, QImage& target, int targetTop, QPoint at)
{
    const QPoint onTarget(at.x(), int(std::clamp<qint64>(qint64(at.y()) - targetTop, -(qint64(1) << 30), qint64(1) << 30)));
    const QRect part = VisiblePart(picture.size(), onTarget, target.size());
    if (part.isEmpty())
        return picture.error().isEmpty();
    for (int y = picture.rowsRead(); y <= part.bottom(); ++y) {
        QRgb* dst = nullptr;
        if (y >= part.top())
            dst = reinterpret_cast<QRgb*>(target.scanLine(onTarget.y() + y)) + onTarget.x() + part.left();
        if (!picture.DrawNextRow(dst, part.left(), part.width()))
            return false;
    }
    return true;
}
