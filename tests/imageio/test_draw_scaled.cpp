// Drawing a picture smaller than it is: the result is compared with an area average worked out
// here, independently of the resizing code, on a pattern with detail down to single pixels.
#include "support/failure_text.h"
#include "built_pictures.h"
#include "fixture_patterns.h"
#include "imageio/decode.h"
#include "imageio/picture_rows.h"
#include "support/file_bytes.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// A pattern with single-pixel detail in every channel: stripes, a gradient and a checkerboard.
QImage DetailedPattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * 255) / width, ((x + y) % 2) * 255));
    return image;
}

// The mean of the source area an output pixel covers, partly covered pixels counting by the part
// covered: integrates the picture over the rectangle by plain floating-point sums.
QImage AreaAverage(const QImage& source, QSize to)
{
    QImage out(to, QImage::Format_RGB32);
    const double sx = double(source.width()) / to.width();
    const double sy = double(source.height()) / to.height();
    for (int oy = 0; oy < to.height(); ++oy) {
        for (int ox = 0; ox < to.width(); ++ox) {
            const double x0 = ox * sx, x1 = (ox + 1) * sx, y0 = oy * sy, y1 = (oy + 1) * sy;
            double r = 0, g = 0, b = 0;
            for (int y = int(y0); y < int(std::ceil(y1)); ++y) {
                const double wy = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
                for (int x = int(x0); x < int(std::ceil(x1)); ++x) {
                    const double w = wy * (std::min<double>(x + 1, x1) - std::max<double>(x, x0));
                    const QRgb p = source.pixel(x, y);
                    r += w * qRed(p);
                    g += w * qGreen(p);
                    b += w * qBlue(p);
                }
            }
            const double area = sx * sy;
            out.setPixel(ox, oy, qRgb(int(std::lround(r / area)), int(std::lround(g / area)), int(std::lround(b / area))));
        }
    }
    return out;
}

// Empty when the part of `canvas` at `at` matches `expected` within `tolerance` in each channel,
// leaving out the pixels within `border` of the picture's middle row and column.
QString Mismatch(const QImage& canvas, QPoint at, const QImage& expected, int tolerance, int border = -1)
{
    const int midX = expected.width() / 2, midY = expected.height() / 2;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (std::abs(x - midX) <= border || std::abs(y - midY) <= border)
                continue;
            const QRgb got = canvas.pixel(at.x() + x, at.y() + y);
            const QRgb want = expected.pixel(x, y);
            if (std::abs(qRed(got) - qRed(want)) > tolerance || std::abs(qGreen(got) - qGreen(want)) > tolerance
                || std::abs(qBlue(got) - qBlue(want)) > tolerance)
                return QStringLiteral("(%1, %2) is #%3, the area average #%4")
                    .arg(x).arg(y).arg(got, 8, 16, QLatin1Char('0')).arg(want, 8, 16, QLatin1Char('0'));
        }
    }
    return {};
}

// Draws the picture file at `drawnSize` with its top-left corner at `at`, the way the strip does.
DrawnImage DrawScaled(QImage& canvas, QPoint at, const QString& file, QSize drawnSize)
{
    OpenedPictureRows opened = OpenPictureRows(file, drawnSize);
    if (!opened.ok())
        return opened.failure();
    PictureRows& rows = **opened;
    if (!DrawPictureRowsOnto(rows, canvas, 0, at))
        return *rows.error();
    return DrawnPicture{rows.size(), rows.format()};
}

}  // namespace

class TestDrawScaled : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    void areaAverage_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::addColumn<QString>("format");

        // PNG, BMP, TIFF (in strips of 7 rows) and TGA (bottom-up, run lengths) rows are resized
        // as their readers hand them out.
        for (const char* format : {"png", "bmp", "tif", "tga"}) {
            const auto row = [&](const char* name) -> QTestData& { return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(name, format))); };
            row("by 3 exactly") << QSize(96, 60) << QSize(32, 20) << QString(format);
            row("uneven ratios") << QSize(97, 61) << QSize(31, 20) << QString(format);
            row("slightly smaller") << QSize(100, 80) << QSize(93, 71) << QString(format);
            row("to one pixel") << QSize(37, 23) << QSize(1, 1) << QString(format);
            row("one way only") << QSize(64, 40) << QSize(64, 17) << QString(format);
            // A file that grew between reading its size and drawing it is drawn larger.
            row("larger") << QSize(10, 7) << QSize(23, 16) << QString(format);
        }
    }

    // A lossless picture: the drawn pixels are the area average within two levels.
    void areaAverage()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        QFETCH(QString, format);
        const QImage source = DetailedPattern(from.width(), from.height());
        const QString file = dir.filePath(QStringLiteral("pattern_%1x%2.%3").arg(from.width()).arg(from.height()).arg(format));
        QByteArray built;  // formats Qt does not write as wanted
        if (format == QLatin1String("tif")) {
            TiffLayout strips;
            strips.rowsPerStrip = 7;
            built = WriteTiff(source, strips);
        } else if (format == QLatin1String("tga")) {
            built = BuildTga(source, true, false);
        }
        if (format == QLatin1String("tif") || format == QLatin1String("tga")) {
            QVERIFY(!built.isEmpty() && WriteFileBytes(file, built));
        } else {
            QVERIFY(source.save(file, qPrintable(format.toUpper())));
        }

        const QRgb background = qRgb(1, 2, 3);
        QImage canvas(to + QSize(6, 6), QImage::Format_RGB32);
        canvas.fill(background);
        const DrawnImage drawn = DrawScaled(canvas, QPoint(3, 3), file, to);
        QVERIFY2(drawn.ok(), qPrintable(ErrorOf(drawn)));
        QCOMPARE(drawn->size, to);
        const QString mismatch = Mismatch(canvas, QPoint(3, 3), AreaAverage(source, to), 2);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // Nothing outside the drawn size is touched.
        QCOMPARE(canvas.pixel(2, 2), background);
        QCOMPARE(canvas.pixel(3 + to.width(), 3 + to.height()), background);
        QCOMPARE(canvas.pixel(3 + to.width(), 3), background);
    }

    void jpeg_data()
    {
        QTest::addColumn<QSize>("to");
        QTest::addColumn<int>("border");
        // The picture is four plain quarters. Less than half its size each way it is decoded at
        // 1/2 or 1/4 by DCT scaling, whose reduction rings at the sharp edge between the quarters
        // unlike an area average: those few pixels are left out.
        QTest::newRow("DCT 1/4, then averaged") << QSize(390, 290) << 4;
        QTest::newRow("DCT 1/2 exactly") << QSize(800, 600) << 8;
        QTest::newRow("more than half: averaged only") << QSize(1000, 750) << -1;
    }

    // JPEG rows go from the decoder through the resizing into the canvas; compared with the area
    // average of the file decoded at full size.
    void jpeg()
    {
        QFETCH(QSize, to);
        QFETCH(int, border);
        const DecodedImage full = DecodeImageFile(FixturePath("jpeg-1600x1200.jpg"));
        QVERIFY2(full.ok(), qPrintable(ErrorOf(full)));
        QImage canvas(to, QImage::Format_RGB32);
        canvas.fill(Qt::black);
        const DrawnImage drawn = DrawScaled(canvas, QPoint(0, 0), FixturePath("jpeg-1600x1200.jpg"), to);
        QVERIFY2(drawn.ok(), qPrintable(ErrorOf(drawn)));
        QCOMPARE(drawn->size, to);
        const QString mismatch = Mismatch(canvas, QPoint(0, 0), AreaAverage(full->image, to), 2, border);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // An icon drawn smaller is still blended: where it is transparent the canvas shows.
    void iconStaysBlended()
    {
        QImage canvas(20, 16, QImage::Format_RGB32);
        canvas.fill(qRgb(10, 20, 30));
        const DrawnImage drawn = DrawScaled(canvas, QPoint(0, 0), FixturePath("ico-alpha.ico"), QSize(8, 6));
        QVERIFY2(drawn.ok(), qPrintable(ErrorOf(drawn)));
        const auto word = [&](int x, int y) { return reinterpret_cast<const QRgb*>(canvas.constScanLine(y))[x]; };
        QCOMPARE(word(0, 0), qRgb(255, 0, 0));     // the red quarter, opaque
        QCOMPARE(word(0, 5), qRgb(10, 20, 30));    // the blue quarter, transparent
        QCOMPARE(word(7, 5), qRgb(255, 255, 0));   // the yellow quarter
        QCOMPARE(word(8, 0), qRgb(10, 20, 30));    // right of the drawn size
    }

    // A picture partly off the canvas is clipped like one drawn at its own size.
    void clipped()
    {
        const QImage source = DetailedPattern(60, 40);
        const QString file = dir.filePath(QStringLiteral("clipped.png"));
        QVERIFY(source.save(file, "PNG"));
        const QImage expected = AreaAverage(source, QSize(30, 20));
        QImage canvas(20, 12, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QVERIFY(DrawScaled(canvas, QPoint(-7, -5), file, QSize(30, 20)).ok());
        const QString mismatch = Mismatch(canvas, QPoint(0, 0), expected.copy(7, 5, 20, 12), 2);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
};

QTEST_GUILESS_MAIN(TestDrawScaled)
#include "test_draw_scaled.moc"
