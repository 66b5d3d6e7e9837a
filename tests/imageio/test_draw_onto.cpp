// Drawing a picture file onto the strip canvas: clipped at every edge, alpha ignored (the colour
// stored under transparent pixels shows), except ICO pictures, which are blended by their alpha.
// The formats read row by row (JPEG, PNG, TGA, TIFF, BMP) must draw exactly the whole decode's
// pixels.
#include "support/failure_text.h"
#include "built_pictures.h"
#include "fixture_patterns.h"
#include "imageio/decode.h"
#include "support/file_bytes.h"

#include <cmath>
#include <QTemporaryDir>
#include <QTest>

#include <tiffio.h>

#include <climits>
#include <vector>

namespace {

// TIFF layouts written by libtiff: strips and tiles the picture's edges cut, alpha of both kinds,
// grey, 16-bit, separate planes, JPEG, a profile, and the orientations read row by row (1-4) or
// decoded whole (6).
struct BuiltTiff {
    const char* name;
    TiffLayout layout;
};

std::vector<BuiltTiff> TiffLayouts()
{
    using Alpha = TiffLayout::Alpha;
    const auto with = [](TiffLayout layout, auto change) {
        change(layout);
        return layout;
    };
    const TiffLayout strips = with(TiffLayout(), [](TiffLayout& l) { l.rowsPerStrip = 4; l.compression = COMPRESSION_LZW; });
    const TiffLayout tiles = with(TiffLayout(), [](TiffLayout& l) { l.tile = QSize(16, 16); l.compression = COMPRESSION_ADOBE_DEFLATE; });
    return {
        {"tiff strips of 4 rows", strips},
        {"tiff one row a strip", with(TiffLayout(), [](TiffLayout& l) { l.rowsPerStrip = 1; })},
        {"tiff tiles of 16", tiles},
        {"tiff tiles, unassociated alpha", with(tiles, [](TiffLayout& l) { l.alpha = Alpha::Unassociated; })},
        {"tiff strips, associated alpha", with(strips, [](TiffLayout& l) { l.alpha = Alpha::Associated; })},
        {"tiff 16-bit grey with alpha", with(strips, [](TiffLayout& l) { l.grey = true; l.bits = 16; l.alpha = Alpha::Unassociated; })},
        {"tiff 16-bit RGB tiles", with(tiles, [](TiffLayout& l) { l.bits = 16; })},
        {"tiff separate planes", with(strips, [](TiffLayout& l) { l.separatePlanes = true; l.alpha = Alpha::Unassociated; })},
        {"tiff separate planes in tiles", with(tiles, [](TiffLayout& l) { l.separatePlanes = true; })},
        {"tiff JPEG YCbCr", with(TiffLayout(), [](TiffLayout& l) { l.rowsPerStrip = 16; l.compression = COMPRESSION_JPEG; })},
        {"tiff with a profile", with(strips, [](TiffLayout& l) { l.profile = FileBytes(QStringLiteral(PICTANZA_TEST_DATA "/profiles/compatibleWithAdobeRGB1998.icc")); })},
        {"tiff mirrored", with(strips, [](TiffLayout& l) { l.orientation = ORIENTATION_TOPRIGHT; })},
        {"tiff upside down", with(strips, [](TiffLayout& l) { l.orientation = ORIENTATION_BOTRIGHT; })},
        {"tiff bottom row first", with(strips, [](TiffLayout& l) { l.orientation = ORIENTATION_BOTLEFT; })},
        {"tiff tiles upside down", with(tiles, [](TiffLayout& l) { l.orientation = ORIENTATION_BOTRIGHT; })},
        {"tiff turned a quarter", with(strips, [](TiffLayout& l) { l.orientation = ORIENTATION_RIGHTTOP; })},
    };
}

}  // namespace

class TestDrawOnto : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void drawsClippedAtEveryEdge_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("canvasSize");
        QTest::addColumn<QPoint>("at");

        const QSize small(20, 16);
        // JPEG takes its own road (rows decoded into the canvas); the others are copied.
        for (const char* file : {"jpeg-rgb.jpg", "jpeg-cmyk.jpg", "jpeg-progressive.jpg", "png-rgba.png", "tga-type2.tga",
                                 "tga-type10.tga", "tga-type9.tga", "tga-topdown.tga", "tga-rgba.tga", "tiff-rgba.tif",
                                 "tiff-bigendian.tif", "bmp-rgb.bmp", "bmp-rgba.bmp", "bmp-palette.bmp"}) {
            const auto row = [&](const char* where) -> QTestData& { return QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(file, where))); };
            const QString path = FixturePath(file);
            row("inside") << path << small << QPoint(2, 3);
            row("out at top left") << path << small << QPoint(-5, -4);
            row("out at bottom right") << path << small << QPoint(10, 9);
            row("out on the left only") << path << small << QPoint(-3, 2);
            row("out at the bottom only") << path << small << QPoint(1, 10);
            row("wholly outside") << path << small << QPoint(25, 3);
            row("far off") << path << small << QPoint(INT_MIN + 5, INT_MAX - 5);
        }
        QTest::newRow("large JPEG, middle part") << FixturePath("jpeg-1600x1200.jpg") << QSize(300, 200) << QPoint(-700, -500);
        QTest::newRow("large JPEG, corner") << FixturePath("jpeg-1600x1200.jpg") << QSize(300, 200) << QPoint(-1500, 100);

        // 37 x 29: the last strip and the last row and column of tiles are cut short.
        QVERIFY(dir_.isValid());
        const QImage pattern = RowsAndColumnsPattern(37, 29);
        for (const BuiltTiff& tiff : TiffLayouts()) {
            const QByteArray bytes = WriteTiff(pattern, tiff.layout);
            QVERIFY2(!bytes.isEmpty(), tiff.name);
            const QString path = dir_.filePath(QString::fromLatin1(tiff.name) + QLatin1String(".tif"));
            QVERIFY(WriteFileBytes(path, bytes));
            const auto row = [&](const char* where) -> QTestData& { return QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(tiff.name, where))); };
            row("inside") << path << QSize(45, 40) << QPoint(3, 5);
            row("cut at every edge") << path << QSize(25, 20) << QPoint(-6, -5);
        }

        // TGA run-length packets run on from row to row: raw packets of 128 pixels across rows of
        // 37, runs of 5 across rows of 23. Rows above the canvas are read past, the top-down
        // files' packets followed through them.
        const struct {
            const char* name;
            QByteArray bytes;
        } tgas[] = {
            {"tga bottom-up", BuildTga(RowsAndColumnsPattern(37, 29), false, false)},
            {"tga top-down, right to left", BuildTga(RowsAndColumnsPattern(37, 29), false, true, true)},
            {"tga run lengths bottom-up, raw packets", BuildTga(RowsAndColumnsPattern(37, 29), true, false)},
            {"tga run lengths top-down, raw packets", BuildTga(RowsAndColumnsPattern(37, 29), true, true)},
            {"tga run lengths bottom-up, runs", BuildTga(RunsPattern(23, 19, 5), true, false)},
            {"tga run lengths top-down right to left, runs", BuildTga(RunsPattern(23, 19, 5), true, true, true)},
        };
        for (const auto& tga : tgas) {
            const QString path = dir_.filePath(QString::fromLatin1(tga.name) + QLatin1String(".tga"));
            QVERIFY(WriteFileBytes(path, tga.bytes));
            const auto row = [&](const char* where) -> QTestData& { return QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(tga.name, where))); };
            row("inside") << path << QSize(45, 40) << QPoint(3, 5);
            row("cut at every edge") << path << QSize(17, 12) << QPoint(-6, -5);
        }
    }

    static QRgb Over(QRgb s, QRgb c, bool alpha)
    {
        const int a = alpha ? qAlpha(s) : 255;
        const auto mix = [a](int sv, int cv) { return int(std::lround((sv * a + cv * (255 - a)) / 255.0)); };
        return qRgb(mix(qRed(s), qRed(c)), mix(qGreen(s), qGreen(c)), mix(qBlue(s), qBlue(c)));
    }

    void drawsClippedAtEveryEdge()
    {
        QFETCH(QString, file);
        QFETCH(QSize, canvasSize);
        QFETCH(QPoint, at);
        const DecodedImage reference = DecodeImageFile(file);
        QVERIFY2(reference.ok(), qPrintable(ErrorOf(reference)));

        const QRgb background = qRgb(9, 99, 199);
        QImage canvas(canvasSize, QImage::Format_RGB32);
        canvas.fill(background);
        const DrawnImage drawn = DrawImageFileOnto(canvas, at, file);
        QVERIFY2(drawn.ok(), qPrintable(ErrorOf(drawn)));
        QCOMPARE(drawn->size, reference->image.size());
        QCOMPARE(drawn->format, reference->format);

        const qint64 width = reference->image.width(), height = reference->image.height();
        for (int y = 0; y < canvas.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
            for (int x = 0; x < canvas.width(); ++x) {
                const bool covered = qint64(x) - at.x() >= 0 && qint64(x) - at.x() < width
                    && qint64(y) - at.y() >= 0 && qint64(y) - at.y() < height;
                // Raw words: the top byte must be 0xFF too. A picture with alpha shows the canvas
                // through it: source over, each channel rounded to nearest.
                const QRgb want = covered
                    ? Over(reinterpret_cast<const QRgb*>(reference->image.constScanLine(y - at.y()))[x - at.x()],
                           background, reference->image.hasAlphaChannel())
                    : background;
                if (line[x] != want)
                    QFAIL(qPrintable(QStringLiteral("canvas (%1, %2) is #%3, expected #%4")
                                         .arg(x).arg(y).arg(line[x], 8, 16, QLatin1Char('0')).arg(want, 8, 16, QLatin1Char('0'))));
            }
        }
    }

    // Source over: each channel (s * a + c * (255 - a)) / 255 rounded to nearest, the canvas
    // staying opaque.
    void blendsIconsByAlpha()
    {
        QImage canvas(20, 16, QImage::Format_RGB32);
        canvas.fill(qRgb(10, 20, 30));
        const DrawnImage drawn = DrawImageFileOnto(canvas, QPoint(2, 1), FixturePath("ico-alpha.ico"));
        QVERIFY2(drawn.ok(), qPrintable(ErrorOf(drawn)));
        QCOMPARE(drawn->format, ImageFormat::Ico);

        const auto word = [&](int x, int y) { return reinterpret_cast<const QRgb*>(canvas.constScanLine(y))[x]; };
        QCOMPARE(word(2, 1), qRgb(255, 0, 0));     // red, opaque
        QCOMPARE(word(10, 1), qRgb(5, 138, 15));   // green at alpha 128 over (10, 20, 30)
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
