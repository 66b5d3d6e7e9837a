// Pictures tagged with an orientation stand upright everywhere a picture or its size shows: the
// decoded picture, the header size, the thumbnail and the strip canvas. The stored picture is
// the 16 x 12 quadrant pattern (red | green / blue | yellow); each orientation puts those four
// colours in other corners, written out here by hand.
#include "support/failure_text.h"
#include "built_pictures.h"
#include "fixture_patterns.h"
#include "jpeg_segments.h"
#include "support/file_bytes.h"

#include "imageio/decode.h"
#include "imageio/thumbnail_loader.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr QRgb R = 0xffff0000, G = 0xff00ff00, B = 0xff0000ff, Y = 0xffffff00;

struct Corners {
    QRgb topLeft, topRight, bottomLeft, bottomRight;
};

// The colour at the centre of each quadrant, away from the borders lossy coding blurs.
QString CheckCorners(const QImage& image, Corners expected, int tolerance)
{
    const int w = image.width(), h = image.height();
    const QPoint points[4] = {{w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}};
    const QRgb colours[4] = {expected.topLeft, expected.topRight, expected.bottomLeft, expected.bottomRight};
    for (int i = 0; i < 4; ++i) {
        const QRgb got = image.pixel(points[i]);
        const QRgb want = colours[i];
        if (std::abs(qRed(got) - qRed(want)) > tolerance || std::abs(qGreen(got) - qGreen(want)) > tolerance
            || std::abs(qBlue(got) - qBlue(want)) > tolerance)
            return QStringLiteral("at (%1, %2): %3 instead of %4").arg(points[i].x()).arg(points[i].y())
                .arg(got, 8, 16).arg(want, 8, 16);
    }
    return QString();
}

QImage StoredQuad()
{
    QImage quad(16, 12, QImage::Format_RGB32);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            quad.setPixel(x, y, PatternColour(Pattern::Quad, x, y, 16, 12));
    return quad;
}

void AddOrientationRows()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Corners>("corners");
    const QSize wide(16, 12), tall(12, 16);
    QTest::newRow("1 as stored") << 1 << wide << Corners{R, G, B, Y};
    QTest::newRow("2 mirrored") << 2 << wide << Corners{G, R, Y, B};
    QTest::newRow("3 half turn") << 3 << wide << Corners{Y, B, G, R};
    QTest::newRow("4 upside down") << 4 << wide << Corners{B, Y, R, G};
    QTest::newRow("5 transposed") << 5 << tall << Corners{R, B, G, Y};
    QTest::newRow("6 quarter clockwise") << 6 << tall << Corners{B, R, Y, G};
    QTest::newRow("7 transverse") << 7 << tall << Corners{Y, G, B, R};
    QTest::newRow("8 quarter anticlockwise") << 8 << tall << Corners{G, Y, R, B};
}

// Every way a picture is read, checked against the oriented size and corners.
void CheckEveryReading(const QByteArray& file, QSize size, Corners corners, int tolerance)
{
    const DecodedImage decoded = DecodeImageData(Bytes(file));
    QVERIFY2(decoded.ok(), qPrintable(ErrorOf(decoded)));
    QCOMPARE(decoded->image.size(), size);
    QString mismatch = CheckCorners(decoded->image, corners, tolerance);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    const ImageSizeResult header = ReadImageSizeData(Bytes(file));
    QVERIFY2(header.ok(), qPrintable(ErrorOf(header)));
    QCOMPARE(header->size, size);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture"));
    QVERIFY(WriteFileBytes(path, file));

    const LoadedThumbnail thumbnail = LoadThumbnail(path);
    QVERIFY2(thumbnail.ok(), qPrintable(ErrorOf(thumbnail)));
    QCOMPARE(thumbnail->fullSize, size);
    QCOMPARE(thumbnail->thumbnail.size(), size.width() > size.height() ? QSize(150, 112) : QSize(112, 150));
    mismatch = CheckCorners(thumbnail->thumbnail, corners, tolerance);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    // Drawn at (3, 2) on a canvas 5 pixels larger each way: exactly the decoded picture, and the
    // size the frame follows.
    QImage canvas(size + QSize(5, 5), QImage::Format_RGB32);
    canvas.fill(0xff123456);
    const DrawnImage drawn = DrawImageFileOnto(canvas, QPoint(3, 2), path);
    QVERIFY2(drawn.ok(), qPrintable(ErrorOf(drawn)));
    QCOMPARE(drawn->size, size);
    QCOMPARE(canvas.copy(QRect(QPoint(3, 2), size)), decoded->image);
    QCOMPARE(canvas.pixel(2, 1), 0xff123456u);
    QCOMPARE(canvas.pixel(3 + size.width(), 2 + size.height()), 0xff123456u);
}

}  // namespace

Q_DECLARE_METATYPE(Corners)

class TestOrientation : public QObject {
    Q_OBJECT

private slots:
    // The EXIF tag in both byte orders.
    void jpegStandsUpright_data() { AddOrientationRows(); }
    void jpegStandsUpright()
    {
        QFETCH(int, orientation);
        QFETCH(QSize, size);
        QFETCH(Corners, corners);
        const QByteArray stored = FileBytes(FixturePath(QStringLiteral("jpeg-rgb.jpg")));
        QVERIFY(!stored.isEmpty());
        for (const bool bigEndian : {false, true}) {
            const QByteArray file = jpeg_segments::WithSegments(
                stored, {jpeg_segments::ExifOrientationSegment(orientation, bigEndian)});
            CheckEveryReading(file, size, corners, 12);
        }
    }

    void tiffStandsUpright_data() { AddOrientationRows(); }
    void tiffStandsUpright()
    {
        QFETCH(int, orientation);
        QFETCH(QSize, size);
        QFETCH(Corners, corners);
        CheckEveryReading(BuildTiff(StoredQuad(), orientation), size, corners, 0);
    }

    // The thumbnail of a large photo is decoded at a reduced scale chosen on the stored picture,
    // then turned: a 1600 x 1200 photo tagged 6 gives a 112 x 150 thumbnail, upright.
    void reducedJpegThumbnailIsTurned()
    {
        const QByteArray stored = FileBytes(FixturePath(QStringLiteral("jpeg-1600x1200.jpg")));
        const QByteArray file = jpeg_segments::WithSegments(stored, {jpeg_segments::ExifOrientationSegment(6)});
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("portrait.jpg"));
        QVERIFY(WriteFileBytes(path, file));
        const LoadedThumbnail thumbnail = LoadThumbnail(path);
        QVERIFY2(thumbnail.ok(), qPrintable(ErrorOf(thumbnail)));
        QCOMPARE(thumbnail->fullSize, QSize(1200, 1600));
        QCOMPARE(thumbnail->thumbnail.size(), QSize(112, 150));
        const QString mismatch = CheckCorners(thumbnail->thumbnail, Corners{B, R, Y, G}, 16);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // A tag that is no orientation leaves the picture as stored.
    void absurdTagIsIgnored_data()
    {
        QTest::addColumn<QByteArray>("segment");
        QTest::newRow("0") << jpeg_segments::ExifOrientationSegment(0);
        QTest::newRow("9") << jpeg_segments::ExifOrientationSegment(9);
        QTest::newRow("65535") << jpeg_segments::ExifOrientationSegment(65535, true);
        QTest::newRow("EXIF cut after its header")
            << jpeg_segments::Segment(0xE1, jpeg_segments::ExifOrientationPayload(6, false).left(14));
        QTest::newRow("not EXIF") << jpeg_segments::Segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29));
    }
    void absurdTagIsIgnored()
    {
        QFETCH(QByteArray, segment);
        const QByteArray stored = FileBytes(FixturePath(QStringLiteral("jpeg-rgb.jpg")));
        CheckEveryReading(jpeg_segments::WithSegments(stored, {segment}), QSize(16, 12), Corners{R, G, B, Y}, 12);
    }
};

QTEST_GUILESS_MAIN(TestOrientation)
#include "test_orientation.moc"
