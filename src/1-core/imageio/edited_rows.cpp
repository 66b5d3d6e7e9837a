#include "imageio/edited_rows.h"

#include "imageio/decode.h"
#include "imageio/decode_support.h"
#include "imageio/pixel_rows.h"

#include "imageio/pipeline_limits.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// The rows of a region of the upright picture, left to right or mirrored, read as they are drawn.
class RegionRows final : public PictureRows {
public:
    RegionRows(std::unique_ptr<PictureRows> source, QRect region, bool mirrored)
        : PictureRows(region.size(), source->format()), source_(std::move(source)), region_(region),
          mirrored_(mirrored)
    {
        source_->KeepColumns(region.left(), region.width());
        source_->SetAlpha(RowAlpha::Keep);  // this reader's own drawing blends or keeps
    }

    bool hasAlpha() const override { return source_->hasAlpha(); }

protected:
    std::optional<Failure> readRow(QRgb* dst, int left, int count) override
    {
        if (rowsRead() == 0 && !source_->SkipRows(region_.top()))
            return source_->error();
        bool read = false;
        if (!dst || !mirrored_) {
            read = source_->DrawNextRow(dst, region_.left() + left, count);
        } else {
            // Shown columns [left, left + count) are the region's [width - left - count, width - left).
            buffer_.resize(size_t(count));
            read = source_->DrawNextRow(buffer_.data(), region_.left() + region_.width() - left - count, count);
            if (read)
                std::reverse_copy(buffer_.begin(), buffer_.end(), dst);
        }
        return read ? std::nullopt : source_->error();
    }

    std::optional<Failure> skipRows(int rows) override
    {
        if (rowsRead() == 0 && !source_->SkipRows(region_.top()))
            return source_->error();
        return source_->SkipRows(rows) ? std::nullopt : source_->error();
    }

private:
    std::unique_ptr<PictureRows> source_;
    QRect region_;
    bool mirrored_;
    std::vector<QRgb> buffer_;
};

// Reads the region of the upright picture row by row and puts each row where `orientation` turns
// it, into one image of the edited picture's size: the upright picture is never held beside it.
DecodedImage GatherTurned(PictureRows& source, QRect region, PictureOrientation orientation)
{
    const ImageFormat format = source.format();
    const QSize shown = OrientedSize(region.size(), orientation);
    QImage image = AllocatePicture(shown.width(), shown.height(), source.hasAlpha());
    if (image.isNull())
        return DecodeFailure(format, OutOfMemoryError(shown.width(), shown.height()));
    source.KeepColumns(region.left(), region.width());
    source.SetAlpha(RowAlpha::Keep);
    if (!source.SkipRows(region.top()))
        return DecodeFailure(format, *source.error());
    auto* pixels = reinterpret_cast<QRgb*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / 4;
    const QSize size = region.size();
    // Along a row, each pixel lands one step further in the turned picture; from one row to the
    // next, the row's first pixel moves by `rowStep`.
    const QPoint origin = OrientedPoint(QPoint(0, 0), size, orientation);
    const auto offset = [&](QPoint p) { return qsizetype(p.x()) + qsizetype(p.y()) * stride; };
    const qsizetype step = offset(OrientedPoint(QPoint(1, 0), size, orientation)) - offset(origin);
    const qsizetype rowStep = size.height() > 1 ? offset(OrientedPoint(QPoint(0, 1), size, orientation)) - offset(origin) : 0;
    // A quarter turn writes a row down a column, a cache line a pixel: rows are read a block at a
    // time, so that each pixel column of the block lands as a run along one turned row.
    const bool transposing = step != 1 && step != -1;
    const int blockRows = transposing ? kTurnBlockRows : 1;
    std::vector<QRgb> block(size_t(region.width()) * size_t(blockRows));
    for (int top = 0; top < size.height(); top += blockRows) {
        const int rows = std::min(blockRows, size.height() - top);
        for (int r = 0; r < rows; ++r) {
            if (!source.DrawNextRow(block.data() + size_t(r) * size_t(size.width()), region.left(), size.width()))
                return DecodeFailure(format, *source.error());
        }
        const qsizetype first = offset(origin) + qsizetype(top) * rowStep;
        if (!transposing) {
            qsizetype at = first;
            for (int x = 0; x < size.width(); ++x, at += step)
                pixels[at] = block[size_t(x)];
            continue;
        }
        for (int x = 0; x < size.width(); ++x) {
            QRgb* out = pixels + first + qsizetype(x) * step;
            const QRgb* in = block.data() + x;
            for (int r = 0; r < rows; ++r, out += rowStep, in += size.width())
                *out = *in;
        }
    }
    return DecodedPicture{image, format};
}

// A picture turned a quarter or upside down, from a reader that decodes as it goes: gathered a piece
// of kTurnedPieceBytes at a time (a band of the edited picture's rows, from the block columns or
// rows of the file under it), the file read again for each piece once the rows reach it. A photo
// small enough is one piece, read once.
class TurnedPieceRows final : public PictureRows {
public:
    TurnedPieceRows(OpenedPictureRows first, QSize upright, const PictureEdits& edits,
                    std::function<OpenedPictureRows()> reopen)
        : PictureRows(EditedSize(upright, edits), (*first)->format()), first_(std::move(*first)), upright_(upright),
          edits_(edits), reopen_(std::move(reopen)), alpha_(first_->hasAlpha())
    {
        // As few pieces as the limit allows, all of about one size: a picture a little over the
        // limit takes two halves, not a whole piece and a sliver.
        const qint64 height = size().height();
        const qint64 rowBytes = qint64(size().width()) * 4;
        const qint64 pieces = reopen_ ? std::clamp<qint64>((height * rowBytes + kTurnedPieceBytes - 1) / kTurnedPieceBytes, 1, height) : 1;
        pieceRows_ = int((height + pieces - 1) / pieces);
    }

protected:
    std::optional<Failure> readRow(QRgb* dst, int left, int count) override
    {
        const int y = rowsRead();
        if (piece_.isNull() || y < pieceTop_ || y >= pieceTop_ + piece_.height()) {
            if (std::optional<Failure> failure = gather(y / pieceRows_ * pieceRows_))
                return failure;
        }
        if (dst) {
            const auto* src = reinterpret_cast<const QRgb*>(piece_.constScanLine(y - pieceTop_)) + left;
            if (alpha_)
                std::copy(src, src + count, dst);
            else
                CopyOpaqueRow(dst, src, count);
        }
        return {};
    }

public:
    bool hasAlpha() const override { return alpha_; }

protected:
    // Rows skipped are never gathered: the piece under the next row drawn is read when it comes.
    std::optional<Failure> skipRows(int) override { return std::nullopt; }

private:
    std::optional<Failure> gather(int top)
    {
        piece_ = QImage();  // not two pieces at once
        std::unique_ptr<PictureRows> source = std::move(first_);
        if (!source) {
            OpenedPictureRows opened = reopen_();
            if (!opened.ok())
                return opened.failure();
            if ((*opened)->size() != upright_)
                return Failure::Of(FailureKind::PictureChanged);
            source = std::move(*opened);
        }
        // The piece is the edited picture's rows [top, top + rows): a crop of them, in the edited
        // picture's own coordinates.
        const int rows = std::min(pieceRows_, size().height() - top);
        PictureEdits piece = edits_;
        const QPoint origin = edits_.crop.isNull() ? QPoint(0, 0) : edits_.crop.topLeft();
        piece.crop = QRect(origin.x(), origin.y() + top, size().width(), rows);
        const DecodedImage gathered = GatherTurned(*source, UprightRegion(upright_, piece), EditOrientation(piece));
        if (!gathered.ok())
            return gathered.failure();
        piece_ = gathered->image;
        pieceTop_ = top;
        return std::nullopt;
    }

    std::unique_ptr<PictureRows> first_;  // the reader opened first, for the first piece
    QSize upright_;
    PictureEdits edits_;
    std::function<OpenedPictureRows()> reopen_;
    bool alpha_;
    int pieceRows_ = 1;
    QImage piece_;
    int pieceTop_ = 0;
};

// A picture decoded whole already: its region copied out, then turned.
DecodedImage TurnDecoded(const QImage& whole, ImageFormat format, QRect region, PictureOrientation orientation)
{
    const QImage part = region == whole.rect() ? whole : whole.copy(region);
    if (part.isNull())
        return DecodeFailure(format, OutOfMemoryError(region.width(), region.height()));
    const QImage turned = OrientImage(part, orientation);
    if (turned.isNull())
        return DecodeFailure(format, OutOfMemoryError(region.height(), region.width()));
    return DecodedPicture{turned, format};
}

}  // namespace

ImageSizeResult EditedSizeResult(ImageSizeResult upright, const PictureEdits& edits)
{
    if (!upright.ok() || edits.isEmpty())
        return upright;
    if (std::optional<Failure> problem = CropProblem(upright->size, edits))
        return SizeFailure(upright->format, *problem);
    upright->size = EditedSize(upright->size, edits);
    return upright;
}

ImageSizeResult ReadEditedPictureSize(const QString& path, const PictureEdits& edits)
{
    ImageSizeResult edited = EditedSizeResult(ReadImageSizeFile(path), edits);
    if (!edited.ok() && edited.failure().kind == FailureKind::CropOutsidePicture)
        return Failure(edited.failure()).inFile(path);
    return edited;
}

OpenedPictureRows EditPictureRows(OpenedPictureRows upright, const PictureEdits& edits,
                                  const std::function<OpenedPictureRows()>& reopen)
{
    if (!upright.ok() || edits.isEmpty())
        return upright;
    const QSize size = (*upright)->size();
    const ImageFormat format = (*upright)->format();
    if (std::optional<Failure> problem = CropProblem(size, edits))
        return OfFormat(format, *problem);
    const QRect region = UprightRegion(size, edits);
    const PictureOrientation orientation = EditOrientation(edits);
    if (const QImage* whole = (*upright)->decodedImage()) {
        const DecodedImage turned = TurnDecoded(*whole, format, region, orientation);
        upright->reset();
        if (!turned.ok())
            return turned.failure();
        return RowsOpened(ImagePictureRows(turned->image, format));
    }
    if (orientation == PictureOrientation::Normal || orientation == PictureOrientation::MirrorHorizontal) {
        const bool mirrored = orientation == PictureOrientation::MirrorHorizontal;
        return RowsOpened(std::make_unique<RegionRows>(std::move(*upright), region, mirrored));
    }
    return RowsOpened(std::make_unique<TurnedPieceRows>(std::move(upright), size, edits, reopen));
}

QImage EditReducedImage(const QImage& upright, QSize fullUpright, const PictureEdits& edits)
{
    if (edits.isEmpty() || upright.isNull())
        return upright;
    const QImage turned = OrientImage(upright, EditOrientation(edits));
    if (edits.crop.isNull() || turned.isNull())
        return turned;
    const QSize full = TurnedSize(fullUpright, edits);
    if (full.isEmpty())
        return {};
    return turned.copy(ReducedCrop(edits.crop, full, turned.size()));
}

QRect ReducedCrop(const QRect& crop, QSize full, QSize reduced)
{
    const double sx = double(reduced.width()) / full.width();
    const double sy = double(reduced.height()) / full.height();
    const QRect& c = crop;
    const int left = std::clamp(int(std::lround(c.x() * sx)), 0, reduced.width() - 1);
    const int top = std::clamp(int(std::lround(c.y() * sy)), 0, reduced.height() - 1);
    const int right = std::clamp(int(std::lround((qint64(c.x()) + c.width()) * sx)), left + 1, reduced.width());
    const int bottom = std::clamp(int(std::lround((qint64(c.y()) + c.height()) * sy)), top + 1, reduced.height());
    return QRect(left, top, right - left, bottom - top);
}

QSize ReducedSizeNeeded(QSize drawn, QSize fullUpright, const PictureEdits& edits)
{
    if (edits.isEmpty() || !drawn.isValid())
        return drawn;
    const QSize full = TurnedSize(fullUpright, edits);
    const QSize kept = EditedSize(fullUpright, edits);
    if (kept.isEmpty())
        return drawn;
    const auto grown = [](int length, int whole, int part) { return int((qint64(length) * whole + part - 1) / part); };
    const QSize turned(grown(drawn.width(), full.width(), kept.width()), grown(drawn.height(), full.height(), kept.height()));
    return SwapsSides(EditOrientation(edits)) ? turned.transposed() : turned;
}

namespace {

// The same edits on the picture drawn `reduced` instead of `upright` (see ReducedCrop).
PictureEdits ReducedEdits(const PictureEdits& edits, QSize upright, QSize reduced)
{
    PictureEdits scaled = edits;
    if (!edits.crop.isNull())
        scaled.crop = ReducedCrop(edits.crop, TurnedSize(upright, edits), TurnedSize(reduced, edits));
    return scaled;
}

// A JPEG edited and drawn at least twice smaller each way than the part of it kept: decoded at
// 1/2, 1/4 or 1/8 by DCT scaling, as a whole picture drawn smaller is, then edited and resized.
// None when the picture is no JPEG or not that much smaller: it is read at full size.
std::optional<OpenedPictureRows> OpenReducedEdited(const QString& path, const PictureEdits& edits, QSize drawnSize)
{
    if (!drawnSize.isValid() || drawnSize.isEmpty())
        return std::nullopt;
    const ImageSizeResult header = ReadImageSizeFile(path);
    if (!header.ok() || header->format != ImageFormat::Jpeg || CropProblem(header->size, edits))
        return std::nullopt;
    const QSize upright = header->size;
    const QRect region = UprightRegion(upright, edits);
    const QSize drawn = SwapsSides(EditOrientation(edits)) ? drawnSize.transposed() : drawnSize;
    int factor = 1;
    for (int k : {8, 4, 2}) {
        if (factor == 1 && region.width() >= k * drawn.width() && region.height() >= k * drawn.height())
            factor = k;
    }
    if (factor == 1)
        return std::nullopt;
    const QSize reduced((upright.width() + factor - 1) / factor, (upright.height() + factor - 1) / factor);
    OpenedPictureRows opened = OpenPictureRows(path, reduced);
    if (!opened.ok())
        return opened;
    const QSize size = (*opened)->size();
    OpenedPictureRows edited = EditPictureRows(std::move(opened), ReducedEdits(edits, upright, size),
                                               [path, reduced] { return OpenPictureRows(path, reduced); });
    if (edited.ok())
        *edited = ResizePictureRows(std::move(*edited), drawnSize);
    return edited;
}

}  // namespace

OpenedPictureRows OpenEditedPictureRows(const QString& path, const PictureEdits& edits, QSize drawnSize)
{
    if (edits.isEmpty())
        return OpenPictureRows(path, drawnSize);
    if (std::optional<OpenedPictureRows> reduced = OpenReducedEdited(path, edits, drawnSize))
        return std::move(*reduced);
    OpenedPictureRows edited = EditPictureRows(OpenPictureRows(path), edits, [path] { return OpenPictureRows(path); });
    if (edited.ok())
        *edited = ResizePictureRows(std::move(*edited), drawnSize);
    else if (edited.failure().kind == FailureKind::CropOutsidePicture)
        return Failure(edited.failure()).inFile(path);
    return edited;
}
