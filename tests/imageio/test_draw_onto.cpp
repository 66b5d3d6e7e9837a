// Drawing a picture file onto the strip canvas: clipped at every edge, alpha ignored (the colour
// stored under transparent pixels shows), except ICO pictures, which are blended by their alpha.
#include "fixture_patterns.h"
#include "imageio/decode.h"

#include <QTest>

#include <climits>

class TestDrawOnto : public QObject {
    Q_OBJECT

private slots:
    void drawsClippedAtEveryEdge_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("canvasSize");
        QTest::addColumn<QPoint>("at");

        const QSize small(20, 16);
        // JPEG takes its own road (rows decoded into the canvas); the others are copied.
        for (const char* file : {"jpeg-rgb.jpg", "jpeg-cmyk.jpg", "jpeg-progressive.jpg", "png-rgba.png", "tga-type2.tga"}) {
            const auto row = [&](const char* where) -> QTestData& { return QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(file, where))); };
            row("inside") << QString(file) << small << QPoint(2, 3);
            row("out at top left") << QString(file) << small << QPoint(-5, -4);
            row("out at bottom right") << QString(file) << small << QPoint(10, 9);
            row("out on the left only") << QString(file) << small << QPoint(-3, 2);
            row("out at the bottom only") << QString(file) << small << QPoint(1, 10);
            row("wholly outside") << QString(file) << small << QPoint(25, 3);
            row("far off") << QString(file) << small << QPoint(INT_MIN + 5, INT_MAX - 5);
        }
        QTest::newRow("large JPEG, middle part") << QString("jpeg-1600x1200.jpg") << QSize(300, 200) << QPoint(-700, -500);
        QTest::newRow("large JPEG, corner") << QString("jpeg-1600x1200.jpg") << QSize(300, 200) << QPoint(-1500, 100);
    }

    void drawsClippedAtEveryEdge()
    {
        QFETCH(QString, file);
        QFETCH(QSize, canvasSize);
        QFETCH(QPoint, at);
        const DecodedImage reference = DecodeImageFile(FixturePath(file));
        QVERIFY2(reference.ok(), qPrintable(reference.error));

        const QRgb background = qRgb(9, 99, 199);
        QImage canvas(canvasSize, QImage::Format_RGB32);
        canvas.fill(background);
        const DrawnImage drawn = DrawImageFileOnto(canvas, at, FixturePath(file));
        QVERIFY2(drawn.ok(), qPrintable(drawn.error));
        QCOMPARE(drawn.size, reference.image.size());
        QCOMPARE(drawn.format, reference.format);

        const qint64 width = reference.image.width(), height = reference.image.height();
        for (int y = 0; y < canvas.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
            for (int x = 0; x < canvas.width(); ++x) {
                const bool covered = qint64(x) - at.x() >= 0 && qint64(x) - at.x() < width
                    && qint64(y) - at.y() >= 0 && qint64(y) - at.y() < height;
                // Raw words: the top byte must be 0xFF too.
                const QRgb want = covered
                    ? reinterpret_cast<const QRgb*>(reference.image.constScanLine(y - at.y()))[x - at.x()] | 0xff000000u
                    : background;
                if (line[x] != want)
                    QFAIL(qPrintable(QStringLiteral("canvas (%1, %2) is #%3, expected #%4")
                                         .arg(x).arg(y).arg(line[x], 8, 16, QLatin1Char('0')).arg(want, 8, 16, QLatin1Char('0'))));
            }
        }
    }

    // Source over: each channel (s * a + c * (255 - a)) / 255, the canvas staying opaque.
    void blendsIconsByAlpha()
    {
        QImage canvas(20, 16, QImage::Format_RGB32);
        canvas.fill(qRgb(10, 20, 30));
        const DrawnImage drawn = DrawImageFileOnto(canvas, QPoint(2, 1), FixturePath("ico-alpha.ico"));
        QVERIFY2(drawn.ok(), qPrintable(drawn.error));
        QCOMPARE(drawn.format, ImageFormat::Ico);

        const auto word = [&](int x, int y) { return reinterpret_cast<const QRgb*>(canvas.constScanLine(y))[x]; };
        QCOMPARE(word(2, 1), qRgb(255, 0, 0));     // red, opaque
        QCOMPARE(word(10, 1), qRgb(4, 137, 14));   // green at alpha 128 over (10, 20, 30)
        QCOMPARE(word(2, 7), qRgb(10, 20, 30));    // blue at alpha 0: the canvas shows
        QCOMPARE(word(17, 12), qRgb(255, 255, 0)); // yellow, opaque
        QCOMPARE(word(1, 1), qRgb(10, 20, 30));    // left of the picture
        QCOMPARE(word(18, 13), qRgb(10, 20, 30));  // below and right of it
    }

    void refusesCanvasOfAnotherDepth()
    {
        QImage canvas(20, 16, QImage::Format_RGB888);
        canvas.fill(Qt::white);
        const QImage before = canvas;
        const DrawnImage drawn = DrawImageFileOnto(canvas, QPoint(0, 0), FixturePath("png-rgb.png"));
        QVERIFY(!drawn.ok());
        QCOMPARE(canvas, before);
    }
};

QTEST_GUILESS_MAIN(TestDrawOnto)
#include "test_draw_onto.moc"
