// Row-by-row drawing: the readers of JPEG and non-interlaced PNG live with their decoders; every
// other format is decoded whole into one picture-sized image that hands out its rows.
#include "imageio/picture_rows.h"

#include "imageio/format_decoders.h"
#include "imageio/pixel_rows.h"

#include <algorithm>

namespace {

class DecodedPictureRows final : public PictureRows {
public:
    explicit DecodedPictureRows(DecodedImage decoded)
        : PictureRows(decoded.image.size(), decoded.format), image_(std::move(decoded.image))
    {
    }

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

OpenedPictureRows OpenPictureRowsData(ImageBytes data)
{
    if (data.empty())
        return {nullptr, ImageFormat::Unknown, QStringLiteral("The file is empty")};
    // A turned JPEG and an interlaced PNG give neither rows nor an error: they are decoded whole.
    if (LooksLikeJpeg(data) || LooksLikePng(data)) {
        OpenedPictureRows opened = LooksLikeJpeg(data) ? OpenJpegRows(data) : OpenPngRows(data);
        if (opened.ok() || !opened.error.isEmpty())
            return opened;
    }
    DecodedImage decoded = DecodeImageData(data);
    if (!decoded.ok())
        return {nullptr, decoded.format, decoded.error};
    const ImageFormat format = decoded.format;
    return {std::make_unique<DecodedPictureRows>(std::move(decoded)), format, QString()};
}

OpenedPictureRows OpenPictureRows(const QString& path)
{
    PictureFileBytes file = ReadPictureFile(path);
    if (!file.ok())
        return {nullptr, ImageFormat::Unknown, file.error};
    OpenedPictureRows opened = OpenPictureRowsData(file.bytes);
    if (opened.ok())
        opened.rows->keepFile(std::move(file));  // a moved QByteArray keeps its bytes where they are
    return opened;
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
