// Row-by-row drawing: the format table (picture_formats.cpp) names each format's row reader, which
// lives with its decoder; every other picture is decoded whole into one picture-sized image that
// hands out its rows.
#include "imageio/picture_rows.h"

#include "imageio/area_scaler.h"
#include "imageio/picture_formats.h"
#include "imageio/picture_stream.h"
#include "imageio/window_thread_check.h"
#include "imageio/pixel_rows.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace {

class DecodedPictureRows final : public PictureRows {
public:
    explicit DecodedPictureRows(DecodedPicture decoded)
        : PictureRows(decoded.image.size(), decoded.format), image_(std::move(decoded.image))
    {
    }

    const QImage* decodedImage() const override { return &image_; }
    bool hasAlpha() const override { return image_.hasAlphaChannel(); }

protected:
    std::optional<Failure> readRow(QRgb* dst, int left, int count) override
    {
        if (dst) {
            const auto* src = reinterpret_cast<const QRgb*>(image_.constScanLine(rowsRead())) + left;
            if (hasAlpha())
                std::copy(src, src + count, dst);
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
    // A reader (JPEG, PNG, TGA, TIFF, BMP, an edited picture): its rows are read as they are, alpha
    // kept, and a picture with alpha is averaged by it (a transparent pixel lends no colour).
    ScaledPictureRows(std::unique_ptr<PictureRows> source, QSize size)
        : PictureRows(size, source->format()), source_(std::move(source)), sourceSize_(source_->size()),
          alpha_(source_->hasAlpha()),
          scaler_(sourceSize_, size, alpha_, [this](int, const QRgb* row) { Keep(row); }),
          in_(size_t(sourceSize_.width()))
    {
        source_->SetAlpha(RowAlpha::Keep);
    }

    // A decoded picture, averaged by its alpha when it has one.
    ScaledPictureRows(DecodedPicture decoded, QSize size)
        : PictureRows(size, decoded.format), image_(std::move(decoded.image)), sourceSize_(image_.size()),
          alpha_(image_.hasAlphaChannel()),
          scaler_(sourceSize_, size, alpha_, [this](int, const QRgb* row) { Keep(row); })
    {
    }

    bool hasAlpha() const override { return alpha_; }

protected:
    // Only the source columns under the kept ones are read (a JPEG transforms no others): the
    // others stay blank, and feed only output columns that are never drawn.
    void keepColumns(int left, int count) override
    {
        if (!source_ || count <= 0)
            return;
        const qint64 from = sourceSize_.width();
        const qint64 to = size().width();
        const qint64 first = std::max<qint64>(0, qint64(left) * from / to - 1);
        const qint64 end = std::min<qint64>(from, (qint64(left + count) * from + to - 1) / to + 1);
        if (end <= first)
            return;
        sourceLeft_ = int(first);
        sourceCount_ = int(end - first);
        source_->KeepColumns(sourceLeft_, sourceCount_);
    }

    // The source rows that feed only the rows skipped are skipped by the source itself (a JPEG's
    // without their inverse transform), a blank row standing in for each in the scaler; the rows
    // they make are skipped with the rest.
    std::optional<Failure> skipRows(int rows) override
    {
        if (source_) {
            const qint64 from = sourceSize_.height();
            const qint64 to = size().height();
            // Source row r feeds output rows up to ((r + 1) * to - 1) / from.
            const qint64 feedOnlySkipped = std::min<qint64>(from, qint64(rowsRead() + rows) * from / to);
            const int count = int(feedOnlySkipped - sourceRow_);
            if (count > 0) {
                if (!source_->SkipRows(count))
                    return source_->error();
                std::fill(in_.begin(), in_.end(), 0);
                for (int y = 0; y < count; ++y) {
                    scaler_.PushRow(in_.data());
                    // The rows made go at once: a picture-sized pile of them would be kept otherwise.
                    while (!pending_.empty() && rows > 0) {
                        pending_.pop_front();
                        --rows;
                    }
                }
                sourceRow_ += count;
            }
        }
        return PictureRows::skipRows(rows);
    }

    std::optional<Failure> readRow(QRgb* dst, int left, int count) override
    {
        while (pending_.empty()) {
            if (sourceRow_ >= sourceSize_.height())
                return Failure::Of(FailureKind::NoMoreRows, format());
            const QRgb* row = nullptr;
            if (source_) {
                if (!source_->DrawNextRow(in_.data() + sourceLeft_, sourceLeft_, sourceCount_))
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
            std::copy(src, src + count, dst);  // the scaler's rows have alpha 255 unless alpha_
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
    bool alpha_;
    AreaScaler scaler_;
    std::vector<QRgb> in_;
    std::deque<std::vector<QRgb>> pending_;
    int sourceRow_ = 0;
    int sourceLeft_ = 0;  // the source columns read (see keepColumns)
    int sourceCount_ = sourceSize_.width();
};

bool Resizes(QSize from, QSize drawnSize)
{
    return drawnSize.isValid() && !drawnSize.isEmpty() && from != drawnSize;
}

OpenedPictureRows ResizedTo(OpenedPictureRows opened, QSize drawnSize)
{
    if (opened.ok() && Resizes((*opened)->size(), drawnSize))
        *opened = std::make_unique<ScaledPictureRows>(std::move(*opened), drawnSize);
    return opened;
}

}  // namespace

bool PictureRows::DrawNextRow(QRgb* dst, int left, int count)
{
    if (error_)
        return false;
    if (rowsRead_ >= size_.height()) {
        error_ = Failure::Of(FailureKind::NoMoreRows, format_);
        return false;
    }
    if (dst && alpha_ == RowAlpha::Blend && hasAlpha()) {
        // Read aside, then blended over what the target shows.
        blended_.resize(size_t(std::max(count, 0)));
        error_ = readRow(blended_.data(), left, count);
        if (!error_)
            BlendRow(dst, blended_.data(), count);
    } else {
        error_ = readRow(dst, left, count);
    }
    if (error_)
        return false;
    ++rowsRead_;
    return true;
}

bool PictureRows::SkipRows(int rows)
{
    if (error_)
        return false;
    rows = std::min(rows, size_.height() - rowsRead_);
    if (rows <= 0)
        return true;
    const int before = rowsRead_;
    error_ = skipRows(rows);
    if (error_)
        return false;
    rowsRead_ = before + rows;
    return true;
}

std::optional<Failure> PictureRows::skipRows(int rows)
{
    // Row by row, so that a reader that follows rowsRead() sees each row it reads into nothing.
    for (int y = 0; y < rows; ++y) {
        if (std::optional<Failure> failure = readRow(nullptr, 0, 0))
            return failure;
        ++rowsRead_;
    }
    return std::nullopt;
}

std::unique_ptr<PictureRows> ResizePictureRows(std::unique_ptr<PictureRows> rows, QSize drawnSize)
{
    if (rows && Resizes(rows->size(), drawnSize))
        return std::make_unique<ScaledPictureRows>(std::move(rows), drawnSize);
    return rows;
}

std::unique_ptr<PictureRows> ImagePictureRows(const QImage& image, ImageFormat format, QSize drawnSize)
{
    DecodedPicture decoded;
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
    const DecodedImage decoded = DecodeAs(format, data, DecodeOptions());
    if (!decoded.ok())
        return decoded.failure();
    return RowsOpened(ImagePictureRows(decoded->image, decoded->format, drawnSize));
}

struct RowsOfBytes {
    OpenedPictureRows opened;
    bool readsBytes = false;  // the rows read `data` as they are drawn: it must outlive them
};

RowsOfBytes OpenRowsOfBytes(ImageBytes data, QSize drawnSize)
{
    if (data.empty())
        return {Failure::Of(FailureKind::EmptyFile)};
    const PictureFormat* format = PictureFormatOf(data);
    if (!format)
        return {UnknownFormatError()};
    if (format->openRows != kDecodedWhole) {
        if (FormatRows opened = format->openRows(data, drawnSize)) {
            const bool readsBytes = opened->ok();
            return {ResizedTo(std::move(*opened), drawnSize), readsBytes};
        }
    }
    return {DecodedWholeRows(*format, data, drawnSize)};
}

}  // namespace

OpenedPictureRows OpenPictureRowsData(ImageBytes data, QSize drawnSize)
{
    CheckDecodingOffWindowThread();
    return OpenRowsOfBytes(data, drawnSize).opened;
}

OpenedPictureRows OpenPictureRows(const QString& path, QSize drawnSize)
{
    CheckDecodingOffWindowThread();
    Result<std::unique_ptr<PictureFileStream>> opened = PictureFileStream::Open(path);
    if (!opened.ok())
        return opened.failure();
    std::unique_ptr<PictureFileStream> stream = std::move(*opened);
    // The first piece shows the format as well as the whole file would: every signature is at the
    // start.
    const PictureFormat* format = PictureFormatOf(stream->pending());
    const bool streams = format && format->openFileRows != kRowsFromMemory;
    if (streams) {
        if (FormatRows rows = format->openFileRows(std::move(stream), drawnSize))
            return ResizedTo(std::move(*rows), drawnSize);
    }
    stream.reset();
    Result<PictureFileBytes> read = ReadPictureFile(path);
    if (!read.ok())
        return read.failure();
    PictureFileBytes& file = *read;
    // A picture its file reader leaves to the whole decode (a turned JPEG, an interlaced PNG) is
    // decoded at once, unless the file has changed its format meanwhile.
    if (streams && PictureFormatOf(file.bytes) == format)
        return DecodedWholeRows(*format, file.bytes, drawnSize);
    RowsOfBytes rows = OpenRowsOfBytes(file.bytes, drawnSize);
    if (rows.readsBytes)
        (*rows.opened)->keepFile(std::move(file));  // a moved QByteArray keeps its bytes where they are
    return std::move(rows.opened);
}

bool DrawPictureRowsOnto(PictureRows& picture, QImage& target, int targetTop, QPoint at)
{
    const QPoint onTarget(at.x(), int(std::clamp<qint64>(qint64(at.y()) - targetTop, -(qint64(1) << 30), qint64(1) << 30)));
    const QRect part = VisiblePart(picture.size(), onTarget, target.size());
    if (part.isEmpty())
        return !picture.error();
    for (int y = picture.rowsRead(); y <= part.bottom(); ++y) {
        QRgb* dst = nullptr;
        if (y >= part.top())
            dst = reinterpret_cast<QRgb*>(target.scanLine(onTarget.y() + y)) + onTarget.x() + part.left();
        if (!picture.DrawNextRow(dst, part.left(), part.width()))
            return false;
    }
    return true;
}
