// Decodes the input as a picture file held in memory, the way every load starts, then draws it
// the way the strip does: through its row reader onto a small canvas at an offset (rows read from
// the file where the format allows, copied or, for icons, blended from the whole decode
// otherwise). A failure must carry a reason; a success must be a 32-bit picture within the size
// limits, drawn at the size it decodes to. TIFF, BMP and TGA rows, read from the file, must draw
// exactly the decoded picture. JPEG and PNG rows drawn from a file, read in pieces, must draw what
// the same bytes draw from memory, and fail alike.
#include "fuzz_aim.h"
#include "fuzz_support.h"

#include "imageio/decode.h"
#include "imageio/format_decoders.h"
#include "imageio/picture_formats.h"
#include "imageio/picture_rows.h"
#include "imageio/pixel_rows.h"
#include "support/failure_text.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

void CheckDecoded(const DecodedImage& decoded)
{
    if (!decoded.ok()) {
        FUZZ_CHECK(!ErrorOf(decoded).isEmpty(), "a failure without a reason");
        return;
    }
    const QImage& image = decoded->image;
    FUZZ_CHECK(image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32,
               "image format %d", int(image.format()));
    FUZZ_CHECK(image.width() <= kMaxPictureSide && image.height() <= kMaxPictureSide
                   && qint64(image.width()) * image.height() <= kMaxPicturePixels,
               "%d x %d is over the limits", image.width(), image.height());
}

// A position near the small canvas, sometimes off its left or top edge, from the input itself so
// that a crash reproduces from the saved file alone.
QPoint OffsetFor(const uint8_t* data, size_t size)
{
    const unsigned h = unsigned(size) * 2654435761u ^ data[size / 2] ^ data[size - 1] << 8;
    return QPoint(int(h % 61) - 30, int(h / 61 % 61) - 30);
}

// The input written to a file of this process's own, for the rows read from a file.
QString WrittenToFile(const uint8_t* data, size_t size)
{
    static const QString path =
        QDir::temp().filePath(QStringLiteral("pictanza-fuzz-decode-%1").arg(QCoreApplication::applicationPid()));
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                   && file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size) && file.flush(),
               "could not write %s", qPrintable(path));
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartQt();
    fuzz::StartAiming();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const ImageBytes bytes = fuzz::Bytes(data, size);
    if (!fuzz::RunsInput(bytes))
        return 0;
    const QPoint at = OffsetFor(data, size);
    QImage canvas(40, 32, QImage::Format_RGB32);
    canvas.fill(qRgb(10, 20, 30));

    DecodedImage decoded = DecodeImageData(bytes);
    CheckDecoded(decoded);
    // Rows below the canvas are never read, so a damaged bottom may draw what fails to decode.
    const ImageFormat decodedFormat = FormatOf(decoded);
    const bool readFromFile = decodedFormat == ImageFormat::Tiff || decodedFormat == ImageFormat::Bmp
        || decodedFormat == ImageFormat::Tga;
    // Only the rows read from the file are compared with the pixels; every other picture gives
    // its memory back before the rows decode it again, as one load holds one picture at a time
    // (two pictures of 1 GiB, each within the limits, would pass the 2 GiB the run allows).
    const bool decodedOk = decoded.ok();
    const QSize decodedSize = decodedOk ? decoded->image.size() : QSize();
    const QString decodedError = ErrorOf(decoded);
    if (decodedOk && !readFromFile)
        decoded->image = QImage();

    const OpenedPictureRows opened = OpenPictureRowsData(bytes);
    DrawnImage drawn = Failure::Of(FailureKind::Unreadable);
    if (!opened.ok())
        drawn = opened.failure();
    else if (DrawPictureRowsOnto(**opened, canvas, 0, at))
        drawn = DrawnPicture{(*opened)->size(), (*opened)->format()};
    else
        drawn = *(*opened)->error();
    const QString drawnError = ErrorOf(drawn);
    FUZZ_CHECK(drawn.ok() || !drawnError.isEmpty(), "a failed draw without a reason");
    FUZZ_CHECK(!drawn.ok() || !decodedOk || drawn->size == decodedSize, "drawn %dx%d, decoded %dx%d",
               drawn.ok() ? drawn->size.width() : 0, drawn.ok() ? drawn->size.height() : 0, decodedSize.width(),
               decodedSize.height());

    if (decodedOk && readFromFile) {
        FUZZ_CHECK(drawn.ok(), "the rows failed (%s), the decode did not", qPrintable(drawnError));
        QImage expected(40, 32, QImage::Format_RGB32);
        expected.fill(qRgb(10, 20, 30));
        CopyOpaqueOnto(expected, at, decoded->image);
        FUZZ_CHECK(canvas == expected, "the rows differ from the decoded picture");
    }
    const PictureFormat* row = PictureFormatOf(bytes);
    if (row && row->openFileRows != kRowsFromMemory) {
        const QString path = WrittenToFile(data, size);
        QImage fromFile(40, 32, QImage::Format_RGB32);
        fromFile.fill(qRgb(10, 20, 30));
        const OpenedPictureRows streamed = OpenPictureRows(path);
        QString streamedError = ErrorOf(streamed);
        if (streamed.ok() && !DrawPictureRowsOnto(**streamed, fromFile, 0, at))
            streamedError = ErrorOf((*streamed)->error());
        QFile::remove(path);
        FUZZ_CHECK(streamedError == drawnError, "from the file: \"%s\", from memory: \"%s\"",
                   qPrintable(streamedError), qPrintable(drawnError));
        FUZZ_CHECK(fromFile == canvas, "the rows drawn from the file differ from those drawn from memory");
    }

    // The TGA reader checks all the data before the first row: a picture the decode refuses is
    // refused whole, for the same reason.
    if (!decodedOk && decodedFormat == ImageFormat::Tga)
        FUZZ_CHECK(!drawn.ok() && drawnError == decodedError, "TGA rows %s where the decode failed (%s)",
                   drawn.ok() ? "drawn" : qPrintable(drawnError), qPrintable(decodedError));

    // Formats decoded whole before they are drawn fail or succeed alike on both paths.
    if (row && row->openRows == kDecodedWhole)
        FUZZ_CHECK(drawn.ok() == decodedOk && (decodedOk || drawnError == decodedError),
                   "decoded whole: the decode %s, the rows %s", decodedOk ? "succeeded" : qPrintable(decodedError),
                   drawn.ok() ? "succeeded" : qPrintable(drawnError));

    const ImageFormat detected = row ? row->format : ImageFormat::Unknown;
    if (detected == ImageFormat::Jpeg || detected == ImageFormat::Webp || detected == ImageFormat::Heif
        || detected == ImageFormat::Avif) {
        // The reduced decode that thumbnails use.
        DecodeOptions options;
        options.atLeast = QSize(24, 18);
        const DecodedImage reduced = DecodeImageData(bytes, options);
        CheckDecoded(reduced);
        if (reduced.ok() && decodedOk)
            FUZZ_CHECK(reduced->image.width() <= decodedSize.width() && reduced->image.height() <= decodedSize.height(),
                       "a reduced decode larger than the full one");
    }
    FUZZ_CHECK(canvas.size() == QSize(40, 32) && canvas.format() == QImage::Format_RGB32, "the canvas changed shape");
    return 0;
}
