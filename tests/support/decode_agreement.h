#pragma once
// The ways one picture file is read must agree: the size read from its header (as the strip is laid
// out), the size read from a prefix of it (as a file's size is read), the whole decode (as a
// picture is shown) and its rows drawn onto a canvas (as the strip is drawn). Each check gives the
// first disagreement as a sentence, or an empty string; the fuzz targets abort on one, the public
// suite test reports it.
#include "imageio/decode.h"
#include "imageio/format_decoders.h"
#include "imageio/picture_formats.h"
#include "imageio/picture_rows.h"
#include "imageio/pixel_rows.h"
#include "support/failure_text.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace agreement {

inline QString SizeText(QSize size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

// The size read from the first `cut` bytes against the size read from the whole file: the prefix
// may miss damage further in (the decode finds it), but never says another size.
inline QString PrefixSizeDisagreement(ImageBytes bytes, const ImageSizeResult& whole, size_t cut)
{
    if (cut == 0 || cut >= bytes.size())
        return QString();
    const ImageSizeResult prefix = ReadImageSizeData(bytes.first(cut));
    if (prefix.ok() && whole.ok() && (prefix->size != whole->size || prefix->format != whole->format))
        return QStringLiteral("the first %1 bytes say %2, the whole file %3").arg(cut).arg(SizeText(prefix->size), SizeText(whole->size));
    return QString();
}

// The size read from the header against the whole decode.
inline QString HeaderDisagreement(const ImageSizeResult& header, const DecodedImage& decoded)
{
    if (!header.ok() && ErrorOf(header).isEmpty())
        return QStringLiteral("a size read failed without a reason");
    if (!decoded.ok() && ErrorOf(decoded).isEmpty())
        return QStringLiteral("a decode failed without a reason");
    if (header.ok() && decoded.ok() && header->size != decoded->image.size())
        return QStringLiteral("%1: the header says %2, the decode gives %3")
            .arg(ImageFormatName(decoded->format), SizeText(header->size), SizeText(decoded->image.size()));
    if (header.ok() && decoded.ok() && header->format != decoded->format)
        return QStringLiteral("the header and the decoder disagree on the format");
    // A header that reads while the pixels are damaged is the decode's to find; the opposite (a
    // size read refusing what decodes) leaves a picture that can never be laid out.
    if (!header.ok() && decoded.ok())
        return QStringLiteral("the size read fails (%1) where the decode gives %2").arg(ErrorOf(header), SizeText(decoded->image.size()));
    return QString();
}

// Every message a read gives is one line.
inline QString MultiLineDisagreement(const QString& error)
{
    if (error.contains(QLatin1Char('\n')) || error.contains(QLatin1Char('\r')))
        return QStringLiteral("a message of several lines: \"%1\"").arg(error);
    return QString();
}

// What a whole decode gave, its pixels kept only where they are compared (rows read from the
// file): one load holds one picture at a time, and the fuzz targets run within that.
struct DecodeSummary {
    QSize size;
    ImageFormat format = ImageFormat::Unknown;
    QString error;
    QImage image;  // null when given back

    explicit DecodeSummary(DecodedImage decoded, bool keepPixels)
        : size(decoded.ok() ? decoded->image.size() : QSize()), format(FormatOf(decoded)), error(ErrorOf(decoded)),
          image(keepPixels && decoded.ok() ? std::move(decoded->image) : QImage())
    {
    }
    bool ok() const { return error.isEmpty() && size.isValid(); }
};

// Whether the formats' rows are read from the file's bytes (TIFF, BMP, TGA), so that they must draw
// exactly the decoded pixels.
inline bool RowsReadFromFile(ImageFormat format)
{
    return format == ImageFormat::Tiff || format == ImageFormat::Bmp || format == ImageFormat::Tga;
}

// The rows drawn onto a canvas at `at` (off its edges too) against the whole decode: the same size,
// the same success for formats decoded whole, and for rows read from the file (TIFF, BMP, TGA)
// the same pixels. `canvas` is left with what the rows drew, `drawnOut` with how they ended.
inline QString RowsDisagreement(ImageBytes bytes, const DecodeSummary& decoded, QPoint at, QImage& canvas,
                                DrawnImage* drawnOut = nullptr)
{
    const QImage before = canvas;
    const OpenedPictureRows opened = OpenPictureRowsData(bytes);
    DrawnImage drawn = Failure::Of(FailureKind::Unreadable);
    if (!opened.ok())
        drawn = opened.failure();
    else if (DrawPictureRowsOnto(**opened, canvas, 0, at))
        drawn = DrawnPicture{(*opened)->size(), (*opened)->format()};
    else
        drawn = *(*opened)->error();
    if (drawnOut)
        *drawnOut = drawn;
    const QString drawnError = ErrorOf(drawn);
    if (!drawn.ok() && drawnError.isEmpty())
        return QStringLiteral("a failed draw without a reason");
    if (const QString lines = MultiLineDisagreement(drawnError); !lines.isEmpty())
        return lines;
    if (drawn.ok() && decoded.ok() && drawn->size != decoded.size)
        return QStringLiteral("drawn %1, decoded %2").arg(SizeText(drawn->size), SizeText(decoded.size));
    if (decoded.ok() && RowsReadFromFile(decoded.format) && !decoded.image.isNull()) {
        if (!drawn.ok())
            return QStringLiteral("the rows failed (%1), the decode did not").arg(drawnError);
        QImage expected = before;
        CopyOpaqueOnto(expected, at, decoded.image);
        if (canvas != expected)
            return QStringLiteral("the rows differ from the decoded picture");
    }
    // The TGA reader checks all the data before the first row: a picture the decode refuses is
    // refused whole, for the same reason.
    if (!decoded.ok() && decoded.format == ImageFormat::Tga && (drawn.ok() || drawnError != decoded.error))
        return QStringLiteral("TGA rows %1 where the decode failed (%2)")
            .arg(drawn.ok() ? QStringLiteral("drawn") : drawnError, decoded.error);
    // Formats decoded whole before they are drawn fail or succeed alike on both paths.
    const PictureFormat* row = PictureFormatOf(bytes);
    if (row && row->openRows == kDecodedWhole && (drawn.ok() != decoded.ok() || (!decoded.ok() && drawnError != decoded.error)))
        return QStringLiteral("decoded whole: the decode %1, the rows %2")
            .arg(decoded.ok() ? QStringLiteral("succeeded") : decoded.error, drawn.ok() ? QStringLiteral("succeeded") : drawnError);
    return QString();
}

// Every check above on one file: the size read against the decode, prefixes cut in a few places
// (the first bytes, inside the header, half way, near the end), the rows drawn at two places, one
// line a message. `decoded` is the file's whole decode.
inline QString FileDisagreement(ImageBytes bytes, const DecodedImage& decoded)
{
    const ImageSizeResult header = ReadImageSizeData(bytes);
    QString disagreement = HeaderDisagreement(header, decoded);
    for (const QString& error : {ErrorOf(header), ErrorOf(decoded)}) {
        if (disagreement.isEmpty())
            disagreement = MultiLineDisagreement(error);
    }
    for (const size_t cut : {size_t(64), size_t(512), size_t(4096), bytes.size() / 2, bytes.size() - 1}) {
        if (disagreement.isEmpty())
            disagreement = PrefixSizeDisagreement(bytes, header, cut);
    }
    for (const QPoint at : {QPoint(0, 0), QPoint(-7, 5)}) {
        QImage canvas(40, 32, QImage::Format_RGB32);
        canvas.fill(qRgb(10, 20, 30));
        if (disagreement.isEmpty())
            disagreement = RowsDisagreement(bytes, DecodeSummary(decoded, true), at, canvas);
    }
    return disagreement;
}

// The largest difference of a channel between two pictures of one size: colours where both are
// visible (alpha above 0), alpha everywhere.
inline int LargestDifference(const QImage& ours, const QImage& theirs)
{
    const QImage a = ours.convertToFormat(QImage::Format_ARGB32);
    const QImage b = theirs.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max(largest, std::abs(qAlpha(p[x]) - qAlpha(q[x])));
            if (qAlpha(p[x]) == 0 || qAlpha(q[x]) == 0)
                continue;
            largest = std::max({largest, std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                                std::abs(qBlue(p[x]) - qBlue(q[x]))});
        }
    }
    return largest;
}

}  // namespace agreement
