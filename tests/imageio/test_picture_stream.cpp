// JPEG and PNG pictures drawn row by row read their files in pieces as they go. Drawn from the
// file, they must give the pixels and the errors the same bytes give from memory, across every
// piece boundary, and a file cut short while it is drawn must end in an error, not a crash.
#include "support/failure_text.h"
#include "imageio/decode.h"
#include "imageio/decode_support.h"
#include "imageio/picture_rows.h"
#include "imageio/pipeline_limits.h"
#include "jpeg_segments.h"
#include "support/file_bytes.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Noise under a gradient compresses badly, so every file below spans several pieces.
QImage NoisyPicture(QSize size, bool alpha)
{
    QImage image(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const quint32 noise = random.generate();
            row[x] = qRgba(int(x * 200 / size.width() + (noise & 31)), int(y * 200 / size.height() + (noise >> 8 & 31)),
                           int(noise >> 16 & 255), alpha ? int(noise >> 24) : 255);
        }
    }
    return image;
}

QByteArray Encoded(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(95);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image))
        qFatal("could not encode a %s test picture", format);
    return bytes;
}

struct DrawnRows {
    QImage image;
    QString error;  // empty when every row was drawn
    int rowsRead = 0;
};

DrawnRows DrawAll(OpenedPictureRows opened)
{
    DrawnRows drawn;
    if (!opened.ok()) {
        drawn.error = ErrorOf(opened);
        return drawn;
    }
    PictureRows& rows = *(*opened);
    // As stored, alpha included, to compare with the whole decode.
    rows.SetAlpha(RowAlpha::Keep);
    drawn.image = QImage(rows.size(), rows.hasAlpha() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    drawn.image.fill(Qt::black);
    for (int y = 0; y < rows.size().height(); ++y) {
        if (!rows.DrawNextRow(reinterpret_cast<QRgb*>(drawn.image.scanLine(y)), 0, rows.size().width())) {
            drawn.error = ErrorOf(rows.error());
            break;
        }
    }
    drawn.rowsRead = rows.rowsRead();
    return drawn;
}

}  // namespace

class TestPictureStream : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir_.filePath(name);
        if (!WriteFileBytes(path, bytes))
            qFatal("could not write %s", qPrintable(path));
        return path;
    }

private slots:
    void filesOfManyPieces_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QImage opaque = NoisyPicture(QSize(640, 480), false);
        const QByteArray baseline = Encoded(opaque, "jpeg");
        // A segment nothing keeps is skipped, across pieces; the ICC profile's segments are kept.
        const QByteArray skipped = jpeg_segments::Segment(0xED, QByteArray(60000, 'p'));
        const QByteArray profile = FileBytes(QStringLiteral(PICTANZA_TEST_DATA "/profiles/compatibleWithAdobeRGB1998.icc"));
        QTest::newRow("png") << Encoded(opaque, "png");
        QTest::newRow("png with alpha") << Encoded(NoisyPicture(QSize(300, 300), true), "png");
        QTest::newRow("jpeg") << baseline;
        QTest::newRow("progressive jpeg") << Encoded(opaque, "jpeg", true);
        QTest::newRow("jpeg with large skipped segments")
            << jpeg_segments::WithSegments(baseline, {skipped, skipped, skipped});
        // The profile's segments start just before the end of the first piece.
        QTest::newRow("jpeg with a profile across pieces")
            << jpeg_segments::WithSegments(baseline, QList<QByteArray>{jpeg_segments::Segment(0xED, QByteArray(65000, 'p'))}
                                                         + jpeg_segments::IccSegments(profile, 200));
    }

    // Against the whole decode of the same bytes in memory, pixel for pixel.
    void filesOfManyPieces()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY2(bytes.size() > 2 * kPictureStreamPieceBytes, qPrintable(QString::number(bytes.size())));
        const QString path = Write(QStringLiteral("whole"), bytes);
        const DecodedImage reference = DecodeImageData(Bytes(bytes));
        QVERIFY2(reference.ok(), qPrintable(ErrorOf(reference)));
        const DrawnRows drawn = DrawAll(OpenPictureRows(path));
        QVERIFY2(drawn.error.isEmpty(), qPrintable(drawn.error));
        QCOMPARE(drawn.image, reference->image);
    }

    void cutFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QImage opaque = NoisyPicture(QSize(640, 480), false);
        const QByteArray png = Encoded(opaque, "png"), jpeg = Encoded(opaque, "jpeg"),
                         progressive = Encoded(opaque, "jpeg", true);
        for (const double kept : {0.02, 0.4, 0.9}) {
            const auto row = [&](const char* name) -> QTestData& { return QTest::newRow(qPrintable(QStringLiteral("%1 cut at %2").arg(name).arg(kept))); };
            row("png") << png.left(qsizetype(png.size() * kept));
            row("jpeg") << jpeg.left(qsizetype(jpeg.size() * kept));
            row("progressive jpeg") << progressive.left(qsizetype(progressive.size() * kept));
        }
    }

    // A cut file fails as its bytes fail from memory: the same sentence, after the same rows.
    void cutFiles()
    {
        QFETCH(QByteArray, bytes);
        const DrawnRows fromMemory = DrawAll(OpenPictureRowsData(Bytes(bytes)));
        QVERIFY(!fromMemory.error.isEmpty());
        const DrawnRows fromFile = DrawAll(OpenPictureRows(Write(QStringLiteral("cut"), bytes)));
        QCOMPARE(fromFile.error, fromMemory.error);
        QCOMPARE(fromFile.rowsRead, fromMemory.rowsRead);
        QCOMPARE(fromFile.image, fromMemory.image);
    }

    // Another program shortens the file in place while its rows are drawn.
    void fileShortenedWhileDrawn_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        const QImage opaque = NoisyPicture(QSize(640, 480), false);
        QTest::newRow("png") << Encoded(opaque, "png") << FailureSentence(TruncatedFileError(ImageFormat::Png));
        QTest::newRow("jpeg") << Encoded(opaque, "jpeg") << FailureSentence(TruncatedFileError(ImageFormat::Jpeg));
    }

    void fileShortenedWhileDrawn()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const QString path = Write(QStringLiteral("shortened"), bytes);
        OpenedPictureRows opened = OpenPictureRows(path);
        QVERIFY2(opened.ok(), qPrintable(ErrorOf(opened)));
        std::vector<QRgb> row(size_t((*opened)->size().width()));
        for (int y = 0; y < 10; ++y)
            QVERIFY((*opened)->DrawNextRow(row.data(), 0, int(row.size())));
        QVERIFY(QFile::resize(path, bytes.size() / 3));
        bool drawnToTheEnd = true;
        for (int y = 10; y < (*opened)->size().height() && drawnToTheEnd; ++y)
            drawnToTheEnd = (*opened)->DrawNextRow(row.data(), 0, int(row.size()));
        QVERIFY(!drawnToTheEnd);
        QCOMPARE(ErrorOf((*opened)->error()), error);
    }
};

QTEST_GUILESS_MAIN(TestPictureStream)
#include "test_picture_stream.moc"
