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
#include "support/decode_agreement.h"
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
    // Only the rows read from the file are compared with the pixels; every other picture gives
    // its memory back before the rows decode it again, as one load holds one picture at a time
    // (two pictures of 1 GiB, each within the limits, would pass the 2 GiB the run allows).
    const bool keepPixels = agreement::RowsReadFromFile(FormatOf(decoded));
    const agreement::DecodeSummary summary(std::move(decoded), keepPixels);
    const QSize decodedSize = summary.size;
    const bool decodedOk = summary.ok();
    // The rows drawn against it; rows below the canvas are never read, so a damaged bottom may
    // draw what fails to decode.
    DrawnImage drawn = Failure::Of(FailureKind::Unreadable);
    const QString rows = agreement::RowsDisagreement(bytes, summary, at, canvas, &drawn);
    FUZZ_CHECK(rows.isEmpty(), "%s", qPrintable(rows));
    const QString drawnError = ErrorOf(drawn);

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
