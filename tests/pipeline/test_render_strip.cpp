// The strip composer: layout on the canvas, skipped pictures, frames, captions, alpha, limits.
#include "support/failure_text.h"
#include "pipeline/render_strip.h"
#include "strip_test_pictures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <climits>

using Sizes = QList<QSize>;
using Points = QList<QPoint>;
using Lines = QList<QLine>;

namespace {

// A colour outside the palette, so a gap and a misplaced picture cannot look the same. It is dark
// itself (IsDark is true for it), which is why the tests that search for text set a white
// background instead.
const QRgb kBackground = qRgb(12, 34, 56);
// Picture() wraps its index round these four, but the expected images index the array directly, so
// a data row may hold at most four pictures.
const QRgb kPalette[] = {qRgb(200, 30, 30), qRgb(30, 30, 200), qRgb(30, 160, 40), qRgb(220, 200, 20)};

// Sets what nearly every test varies. Frames, captions, same size and the text's size and colour
// keep the defaults of StripSettings, and a test that needs them changes them on the result.
StripSettings Settings(int margin, bool portrait = false)
{
    StripSettings s;
    s.margin = margin;
    s.orientation = portrait ? Orientation::Portrait : Orientation::Landscape;
    s.background = kBackground;
    return s;
}

// Paints the expected images without QPainter, independently of the composer's own drawing. A
// rectangle may start at a negative position or lie wholly outside: the intersection is then
// smaller or empty, and an empty one runs no loop. QRect's right() and bottom() are the last
// column and row inside it, hence the <= in both loops.
void FillClipped(QImage& image, QRect rect, QRgb colour)
{
    rect = rect.intersected(image.rect());
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            image.setPixel(x, y, colour | 0xff000000u);
}

// A line from p1 to p2, both ends included (horizontal or vertical).
void DrawLine(QImage& image, QLine line, QRgb colour)
{
    // The two-point QRect constructor counts both corners as inside, so a line from (8, 8) to
    // (109, 8) becomes a rectangle 102 wide and 1 high.
    FillClipped(image, QRect(line.p1(), line.p2()).normalized(), colour);
}

QImage Background(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kBackground);
    return image;
}

// qGray weighs green most and blue least. The light picture colour (200, 220, 255) gives 218 and
// white gives 255, so on such a strip just the text and the black frame lines fall below 100. The
// palest edge pixels of smoothed glyphs are not counted.
bool IsDark(QRgb p) { return qGray(p) < 100; }

}  // namespace

// Most tests write small pictures into the temporary directory, call RenderStrip and compare the
// strip with an image painted here by hand, or with single pixels worked out from the margin. Qt
// Test runs each _data slot before the slot of the same name and then runs that one once per row.
// The directory is shared by all the tests, so a file name used twice means the same file,
// overwritten.
class TestRenderStrip : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // A solid picture of the palette's colour `index`, written as PNG.
    QString Picture(QSize size, int index, const QString& name = {})
    {
        // Index and size are both in the default name, so different pictures do not overwrite each
        // other and a repeated call writes the same content again. A name is passed when a test
        // wants to replace a file under the same path.
        const QString file = name.isEmpty() ? QStringLiteral("p%1_%2x%3.png").arg(index).arg(size.width()).arg(size.height())
                                            : name;
        return WriteSolidPicture(dir.path(), file, size, kPalette[index % 4]);
    }

private slots:
    // Qt Test calls this slot before the others; if the directory could not be made, the remaining
    // tests are not run.
    void initTestCase() { QVERIFY(dir.isValid()); }

    void placement_data()
    {
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<int>("margin");
        QTest::addColumn<QSize>("stripSize");
        QTest::addColumn<Points>("positions");

        const Sizes example{{150, 100}, {200, 120}};
        // Across: width 10 + 150 + 10 + 200 + 10 = 380, height 10 + 120 + 10 = 140 from the taller
        // picture. The second picture starts at 10 + 150 + 10 = 170.
        QTest::newRow("example across") << example << false << 10 << QSize(380, 140) << Points{{10, 10}, {170, 10}};
        // Down: width 10 + 200 + 10 = 220 from the wider picture, height 10 + 100 + 10 + 120 + 10
        // = 250. The second picture starts at row 10 + 100 + 10 = 120.
        QTest::newRow("example down") << example << true << 10 << QSize(220, 250) << Points{{10, 10}, {10, 120}};
        // Background below the lower picture, from row 60 to row 89.
        QTest::newRow("top-aligned") << Sizes{{100, 50}, {100, 80}} << false << 10 << QSize(230, 100)
                                     << Points{{10, 10}, {120, 10}};
        // The narrower picture leaves background to its right, from column 60 to column 89.
        QTest::newRow("left-aligned") << Sizes{{50, 100}, {80, 100}} << true << 10 << QSize(100, 230)
                                      << Points{{10, 10}, {10, 120}};
        // Pictures overlap and are clipped at the edges; the later one is drawn over the earlier.
        QTest::newRow("negative margin") << Sizes{{20, 10}, {20, 10}} << false << -3 << QSize(31, 4)
                                         << Points{{-3, -3}, {14, -3}};
    }

    void placement()
    {
        QFETCH(Sizes, sizes);
        QFETCH(bool, portrait);
        QFETCH(int, margin);
        QFETCH(QSize, stripSize);
        QFETCH(Points, positions);

        std::vector<StripPicture> pictures;
        QImage expected = Background(stripSize);
        for (int i = 0; i < sizes.size(); ++i) {
            pictures.push_back({Picture(sizes[i], i), {}});
            QVERIFY(!pictures.back().file.isEmpty());
            // Painted in list order, so where pictures overlap the later colour wins. At margin -3
            // the first picture covers columns 0 to 16 and the second starts at -3 + 20 - 3 = 14,
            // so columns 14 to 16 must show the second.
            FillClipped(expected, QRect(positions[i], sizes[i]), kPalette[i]);
        }
        const RenderResult r = RenderStrip(pictures, Settings(margin, portrait));
        QVERIFY(r.ok());
        QCOMPARE(r.strip.format(), QImage::Format_RGB32);
        // The result's width and height are 64-bit, so that they can also report a canvas too
        // large to draw; here they fit an int.
        QCOMPARE(QSize(int(r.width), int(r.height)), stripSize);
        QCOMPARE(r.strip, expected);
        QVERIFY(r.skipped.empty());
    }

    void noPicture_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<int>("margin");
        QTest::addColumn<QSize>("stripSize");  // invalid: no strip

        // With n pictures there are n + 1 margins along the strip and two across it. No picture
        // leaves one margin along and two across: 10 x 20 here, and the other way round in the
        // portrait row.
        QTest::newRow("across, M=10") << false << 10 << QSize(10, 20);
        QTest::newRow("down, M=10") << true << 10 << QSize(20, 10);
        // A zero margin gives a canvas of 0 x 0, which is no image, so the renderer has to report
        // a failure.
        QTest::newRow("M=0") << false << 0 << QSize();
        QTest::newRow("M=-1") << true << -1 << QSize();
    }

    void noPicture()
    {
        QFETCH(bool, portrait);
        QFETCH(int, margin);
        QFETCH(QSize, stripSize);

        const RenderResult r = RenderStrip({}, Settings(margin, portrait));
        if (!stripSize.isValid()) {
            QVERIFY(!r.ok());
            QVERIFY(r.strip.isNull());
            QVERIFY(r.failure.has_value());
            return;
        }
        QVERIFY(r.ok());
        QCOMPARE(r.strip, Background(stripSize));
        QCOMPARE(QSize(int(r.width), int(r.height)), stripSize);
    }

    // A missing file and a file that is no picture leave no gap: the strip is the worked example.
    void unreadablePicturesTakeNoPart()
    {
        // The name ends in .png but the content is text, so this file exists and opens and fails
        // when it is decoded, unlike gone.png, which fails earlier.
        const QString text = dir.filePath(QStringLiteral("notes.png"));
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture at all");
        // Closing writes out the buffered text before the renderer opens the file.
        f.close();
        const std::vector<StripPicture> pictures{{Picture({150, 100}, 0), QStringLiteral("a")},
                                                 {dir.filePath(QStringLiteral("gone.png")), QStringLiteral("b")},
                                                 {text, QStringLiteral("c")},
                                                 {Picture({200, 120}, 1), QStringLiteral("d")}};
        QList<QPair<int, int>> calls;
        const RenderResult r = RenderStrip(pictures, Settings(10),
                                           [&](int done, int total) { calls.append({done, total}); });
        QVERIFY(r.ok());
        QImage expected = Background({380, 140});
        FillClipped(expected, QRect(10, 10, 150, 100), kPalette[0]);
        FillClipped(expected, QRect(170, 10, 200, 120), kPalette[1]);
        // The two unreadable entries add neither width nor a margin: the second readable picture
        // still starts at column 170, not further right.
        QCOMPARE(r.strip, expected);
        QCOMPARE(r.skipped.size(), size_t(2));
        // The index is the place in the caller's list, not among the pictures drawn, so a caller
        // can point at the entry that failed.
        QCOMPARE(r.skipped[0].index, 1);
        QCOMPARE(r.skipped[0].file, pictures[1].file);
        QCOMPARE(r.skipped[1].index, 2);
        // Both reasons must give the user a sentence; its wording is left open here.
        QVERIFY(!FailureSentence(r.skipped[0].reason).isEmpty() && !FailureSentence(r.skipped[1].reason).isEmpty());
        // The total is 2, not 4, because the unreadable pictures have dropped out before the first
        // call. That call, with 0 done, comes before any picture is drawn, and one more follows
        // each picture.
        QCOMPARE(calls, (QList<QPair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));
    }

    void frames_data()
    {
        QTest::addColumn<int>("margin");
        QTest::addColumn<bool>("frames");
        QTest::addColumn<QSize>("pictureSize");
        QTest::addColumn<Lines>("black");
        QTest::addColumn<Lines>("white");

        // The picture covers columns 10 to 109 and rows 10 to 59. With margin M and width w the
        // black lines run from M - 2 to M + w - 1 and the white ones from M - 1 to M + w - 3, and
        // likewise for the rows. So the top and left lines lie in the margin, the right and bottom
        // ones on the picture itself, with one column and row of picture showing between black and
        // white.
        QTest::newRow("100x50 at M=10") << 10 << true << QSize(100, 50)
            << Lines{{8, 8, 109, 8}, {8, 59, 109, 59}, {8, 9, 8, 58}, {109, 9, 109, 58}}
            << Lines{{9, 9, 107, 9}, {9, 57, 107, 57}, {9, 10, 9, 56}, {107, 10, 107, 56}};
        // The black line lies on the canvas's first row and column.
        QTest::newRow("100x50 at M=2") << 2 << true << QSize(100, 50)
            << Lines{{0, 0, 101, 0}, {0, 51, 101, 51}, {0, 1, 0, 50}, {101, 1, 101, 50}}
            << Lines{{1, 1, 99, 1}, {1, 49, 99, 49}, {1, 2, 1, 48}, {99, 2, 99, 48}};
        // The black line would start at 1 - 2 = -1, outside the canvas, so the whole frame is left
        // out, not just the part that does not fit.
        QTest::newRow("M=1 has no frame") << 1 << true << QSize(100, 50) << Lines{} << Lines{};
        QTest::newRow("frames off") << 10 << false << QSize(100, 50) << Lines{} << Lines{};
        // Degenerate rectangles: the white one has no width, the black one covers the picture.
        QTest::newRow("1x1 at M=2") << 2 << true << QSize(1, 1)
            << Lines{{0, 0, 2, 0}, {0, 2, 2, 2}, {0, 1, 0, 1}, {2, 1, 2, 1}} << Lines{};
        // White runs from 2 - 1 = 1 to 2 + 2 - 3 = 1 both ways and shrinks to a single pixel. This
        // is the smallest picture with any white line.
        QTest::newRow("2x2 at M=2") << 2 << true << QSize(2, 2)
            << Lines{{0, 0, 3, 0}, {0, 3, 3, 3}, {0, 1, 0, 2}, {3, 1, 3, 2}} << Lines{{1, 1, 1, 1}};
        // White would run from column 1 to column 2 + 1 - 3 = 0, so it is gone although its rows,
        // 1 to 2, would still make a line.
        QTest::newRow("1x3 at M=2") << 2 << true << QSize(1, 3)
            << Lines{{0, 0, 2, 0}, {0, 4, 2, 4}, {0, 1, 0, 3}, {2, 1, 2, 3}} << Lines{};
    }

    void frames()
    {
        QFETCH(int, margin);
        QFETCH(bool, frames);
        QFETCH(QSize, pictureSize);
        QFETCH(Lines, black);
        QFETCH(Lines, white);

        StripSettings s = Settings(margin);
        s.frames = frames;
        const RenderResult r = RenderStrip({{Picture(pictureSize, 0), {}}}, s);
        QVERIFY(r.ok());
        QImage expected = Background(pictureSize + QSize(2 * margin, 2 * margin));
        FillClipped(expected, QRect(QPoint(margin, margin), pictureSize), kPalette[0]);
        // The lines go on after the picture because the right and bottom ones cover its pixels.
        for (const QLine& l : black)
            DrawLine(expected, l, qRgb(0, 0, 0));
        for (const QLine& l : white)
            DrawLine(expected, l, qRgb(255, 255, 255));
        QCOMPARE(r.strip, expected);
    }

    // Between the passes one file is replaced by a smaller picture and another is deleted: the
    // frame follows the picture actually drawn, and the deleted one's slot stays background.
    void filesChangingBetweenPasses()
    {
        const QString first = Picture({100, 50}, 0, QStringLiteral("changing.png"));
        const QString second = Picture({40, 40}, 1, QStringLiteral("deleted.png"));
        StripSettings s = Settings(10);
        s.frames = true;
        // The call with 0 done comes after the pictures have been measured and before they are
        // read for drawing, which makes it the place to change the files. A QVERIFY that fails in
        // here leaves just the lambda; the failure is still recorded.
        const RenderResult r = RenderStrip({{first, {}}, {second, {}}}, s, [&](int done, int) {
            if (done == 0) {
                QVERIFY(!Picture({60, 30}, 2, QStringLiteral("changing.png")).isEmpty());
                QVERIFY(QFile::remove(second));
            }
        });
        QVERIFY(r.ok());
        // The canvas keeps the sizes measured first, 10 + 100 + 10 + 40 + 10 = 170 by 10 + 50 + 10
        // = 70, although a 60 x 30 picture is drawn in the first slot.
        QImage expected = Background({170, 70});
        FillClipped(expected, QRect(10, 10, 60, 30), kPalette[2]);
        // The formulas of frames_data with the new size: black ends at column 10 + 60 - 1 = 69 and
        // row 10 + 30 - 1 = 39, white at 67 and 37.
        for (const QLine& l : Lines{{8, 8, 69, 8}, {8, 39, 69, 39}, {8, 9, 8, 38}, {69, 9, 69, 38}})
            DrawLine(expected, l, qRgb(0, 0, 0));
        for (const QLine& l : Lines{{9, 9, 67, 9}, {9, 37, 67, 37}, {9, 10, 9, 36}, {67, 10, 67, 36}})
            DrawLine(expected, l, qRgb(255, 255, 255));
        QCOMPARE(r.strip, expected);
        // A picture lost this late keeps its slot but is reported as skipped, like one that could
        // not be read at the start.
        QCOMPARE(r.skipped.size(), size_t(1));
        QCOMPARE(r.skipped[0].index, 1);
    }

    void captions_data()
    {
        QTest::addColumn<int>("margin");
        QTest::addColumn<bool>("captions");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("drawn");

        const QString text = QStringLiteral("A caption much wider than its picture");
        // 19 and 20 lie on either side of the smallest margin that holds a caption at the default
        // size; below it the strip is still made, without the text.
        QTest::newRow("M=19") << 19 << true << text << false;
        QTest::newRow("M=20") << 20 << true << text << true;
        QTest::newRow("M=40") << 40 << true << text << true;
        QTest::newRow("captions off") << 20 << false << text << false;
        QTest::newRow("empty caption") << 20 << true << QString() << false;
    }

    // Dark pixels only in the caption's band (rows M-16 to M-3, from column M-2), running on past
    // the picture's width over the next picture's top margin; the pictures stay untouched.
    void captions()
    {
        QFETCH(int, margin);
        QFETCH(bool, captions);
        QFETCH(QString, caption);
        QFETCH(bool, drawn);

        const QRgb light = qRgb(200, 220, 255);
        const QString file = WriteSolidPicture(dir.path(), QStringLiteral("light.png"), QSize(30, 20), light);
        StripSettings s = Settings(margin);
        // White, because kBackground would itself count as dark and every margin pixel would fail
        // the check below.
        s.background = qRgb(255, 255, 255);
        s.captions = captions;
        // The second picture has no caption, so any dark pixel above it must come from the first
        // one's text running on.
        const RenderResult r = RenderStrip({{file, caption}, {file, {}}}, s);
        QVERIFY(r.ok());
        const QImage& strip = r.strip;

        int inBand = 0;
        int pastPicture = 0;
        for (int y = 0; y < strip.height(); ++y) {
            for (int x = 0; x < strip.width(); ++x) {
                if (!IsDark(strip.pixel(x, y)))
                    continue;
                // At margin 20 the band is rows 4 to 17, from column 18. Row 18 is where a frame's
                // black line would run, so text and frame do not touch.
                const bool band = y >= margin - 16 && y <= margin - 3 && x >= margin - 2;
                QVERIFY2(band, qPrintable(QStringLiteral("dark pixel at %1,%2").arg(x).arg(y)));
                ++inBand;
                // 2 * margin + 30 is the second picture's left edge: column 70 at margin 20.
                if (x >= 2 * margin + 30)
                    ++pastPicture;
            }
        }
        QCOMPARE(inBand > 0, drawn);
        QCOMPARE(pastPicture > 0, drawn);
        QVERIFY(RectIs(strip, margin, margin, 30, 20, light));
        QVERIFY(RectIs(strip, 2 * margin + 30, margin, 30, 20, light));
    }

    // Every picture with alpha is blended over the strip's background (source over): a transparent
    // pixel shows the background, whatever colour it stores.
    void alpha()
    {
        // ARGB32 is not premultiplied, so the first pixel really stores red under alpha 0. A
        // renderer that dropped the alpha would show that red.
        QImage argb(3, 1, QImage::Format_ARGB32);
        argb.setPixel(0, 0, qRgba(255, 0, 0, 0));
        argb.setPixel(1, 0, qRgba(0, 0, 255, 255));
        argb.setPixel(2, 0, qRgba(0, 255, 0, 128));
        const QString png = WritePicture(dir.path(), QStringLiteral("alpha.png"), argb);
        const QString ico = WriteIco(dir.path(), QStringLiteral("alpha.ico"), argb);
        QVERIFY(!png.isEmpty() && !ico.isEmpty());

        StripSettings s = Settings(1);
        s.background = qRgb(255, 255, 255);
        const RenderResult r = RenderStrip({{png, {}}, {ico, {}}}, s);
        QVERIFY(r.ok());
        QCOMPARE(r.strip.format(), QImage::Format_RGB32);  // opaque everywhere
        // Width 1 + 3 + 1 + 3 + 1 = 9 and height 1 + 1 + 1 = 3, so the PNG's pixels are at columns
        // 1 to 3 and the ICO's at columns 5 to 7, all in row 1.
        QCOMPARE(r.strip.size(), QSize(9, 3));
        QCOMPARE(r.strip.pixel(1, 1), qRgb(255, 255, 255));
        QCOMPARE(r.strip.pixel(2, 1), qRgb(0, 0, 255));
        QCOMPARE(r.strip.pixel(3, 1), qRgb(127, 255, 127));  // 128 of green over white, rounded
        QCOMPARE(r.strip.pixel(5, 1), qRgb(255, 255, 255));
        QCOMPARE(r.strip.pixel(6, 1), qRgb(0, 0, 255));
        // Red and blue are 255 * (255 - 128) / 255 = 127. For the ICO they may be one level off,
        // while green has to be exact.
        const QRgb half = r.strip.pixel(7, 1);  // 128 of green over white
        QVERIFY2(qAbs(qRed(half) - 127) <= 1 && qGreen(half) == 255 && qAbs(qBlue(half) - 127) <= 1,
                 qPrintable(QString::number(half, 16)));
    }

    void extremeMargins_data()
    {
        QTest::addColumn<int>("margin");
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<QSize>("stripSize");  // invalid: refused

        // Three such margins do not fit an int, so the size has to be worked out in a wider type;
        // a wrapped sum could pass for a valid canvas.
        QTest::newRow("INT_MIN") << INT_MIN << false << QSize();
        QTest::newRow("INT_MIN down") << INT_MIN << true << QSize();
        QTest::newRow("-1000") << -1000 << false << QSize();
        // The width is still positive, 40 - 15 = 25, but the height is 10 - 10 = 0: one side
        // without pixels is enough to refuse.
        QTest::newRow("-5, height 0") << -5 << false << QSize();
        // The last margin that leaves a canvas: 2 * 20 - 3 * 4 = 28 by 10 - 2 * 4 = 2. Down, it is
        // 20 - 8 = 12 by 20 - 12 = 8.
        QTest::newRow("-4") << -4 << false << QSize(28, 2);
        QTest::newRow("-4 down") << -4 << true << QSize(12, 8);
        QTest::newRow("INT_MAX") << INT_MAX << false << QSize();
        QTest::newRow("INT_MAX down") << INT_MAX << true << QSize();
        // The height, 2 * 32746 + 10 = 65502, and the width, 3 * 32746 + 40 = 98278, are both
        // above 65,500, though neither comes near overflowing an int.
        QTest::newRow("side over the limit") << 32746 << false << QSize();
    }

    // Frames and captions are on, so every drawing path meets the odd positions.
    void extremeMargins()
    {
        QFETCH(int, margin);
        QFETCH(bool, portrait);
        QFETCH(QSize, stripSize);

        StripSettings s = Settings(margin, portrait);
        s.frames = true;
        s.captions = true;
        const QString a = Picture({20, 10}, 0);
        const RenderResult r = RenderStrip({{a, QStringLiteral("caption")}, {a, QStringLiteral("caption")}}, s);
        if (!stripSize.isValid()) {
            QVERIFY(r.strip.isNull());
            QVERIFY(r.failure.has_value());
            return;
        }
        QVERIFY(r.ok());
        QCOMPARE(r.strip.size(), stripSize);
    }

    // The canvas may be 65,500 pixels wide, not one more (two pictures, no margin).
    void sideLimit_data()
    {
        QTest::addColumn<int>("secondWidth");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("65500") << 25500 << true;
        QTest::newRow("65501") << 25501 << false;
    }

    void sideLimit()
    {
        QFETCH(int, secondWidth);
        QFETCH(bool, allowed);

        // One pixel high, so that a strip at the limit costs little memory.
        const QString a = Picture({40000, 1}, 0);
        const QString b = Picture({secondWidth, 1}, 1);
        const RenderResult r = RenderStrip({{a, {}}, {b, {}}}, Settings(0));
        QCOMPARE(r.ok(), allowed);
        if (!allowed) {
            // A refused strip still reports the size it would have had, and the message names it.
            QCOMPARE(r.width, qint64(65501));
            QVERIFY2(ErrorOf(r.failure).contains(QStringLiteral("65501 x 1")), qPrintable(ErrorOf(r.failure)));
            return;
        }
        QCOMPARE(r.strip.size(), QSize(65500, 1));
        // Columns 39999 and 40000 are the two sides of the seam, and 65499 is the last column, so
        // the far end is shown to be drawn too.
        QCOMPARE(r.strip.pixel(39999, 0), kPalette[0]);
        QCOMPARE(r.strip.pixel(40000, 0), kPalette[1]);
        QCOMPARE(r.strip.pixel(65499, 0), kPalette[1]);
    }

    // Same size: three pictures 1200, 200 and 120 high (a JPEG among them) make a strip exactly
    // 120 high plus the margins; each is drawn at its new size, and its frame follows it.
    void sameSizeStrip()
    {
        const QString photo = QStringLiteral(PICTANZA_TEST_DATA "/imageio/jpeg-1600x1200.jpg");  // quarters: red, green / blue, yellow
        StripSettings s = Settings(10);
        s.sameSize = true;
        s.frames = true;
        const RenderResult r = RenderStrip({{photo, {}}, {Picture({300, 200}, 1), {}}, {Picture({90, 120}, 2), {}}}, s);
        QVERIFY(r.ok());
        // At 120 high, 1600 x 1200 becomes 160 wide and 300 x 200 becomes 180 wide; each term adds
        // the margin after the picture.
        QCOMPARE(r.strip.size(), QSize(10 + 170 + 190 + 100, 120 + 20));
        QCOMPARE(QSize(int(r.width), int(r.height)), QSize(470, 140));
        // 1600 x 1200 drawn 160 x 120 at (10, 10): red at the top left, yellow at the bottom right.
        const auto near = [](QRgb a, QRgb b) {
            // JPEG is lossy, so the colours may be up to 8 levels off in each channel.
            return qAbs(qRed(a) - qRed(b)) <= 8 && qAbs(qGreen(a) - qGreen(b)) <= 8 && qAbs(qBlue(a) - qBlue(b)) <= 8;
        };
        QVERIFY(near(r.strip.pixel(30, 30), qRgb(255, 0, 0)));
        QVERIFY(near(r.strip.pixel(150, 110), qRgb(255, 255, 0)));
        QCOMPARE(r.strip.pixel(169, 60), qRgb(0, 0, 0));  // the frame's right and bottom lines
        QCOMPARE(r.strip.pixel(100, 129), qRgb(0, 0, 0));
        QCOMPARE(r.strip.pixel(170, 60), kBackground);
        // 300 x 200 drawn 180 x 120 at (180, 10), inside its frame; 90 x 120 stays as it is.
        QVERIFY(RectIs(r.strip, 180, 10, 177, 117, kPalette[1]));
        QCOMPARE(r.strip.pixel(359, 129), qRgb(0, 0, 0));
        QCOMPARE(r.strip.pixel(360, 129), kBackground);
        // 87 x 117 is the 90 x 120 picture without its last three columns and rows, which hold the
        // frame's white line, the gap and the black line.
        QVERIFY(RectIs(r.strip, 370, 10, 87, 117, kPalette[2]));
        QCOMPARE(r.strip.pixel(459, 129), qRgb(0, 0, 0));
    }

    // Bigger captions rise in proportion above the picture and need the margin that goes with them.
    void largeCaptions_data()
    {
        QTest::addColumn<int>("margin");
        QTest::addColumn<bool>("drawn");
        // Text twice as large needs twice the margin: 40, where captions_data has 20.
        QTest::newRow("M=39: too little for 22 pixels") << 39 << false;
        QTest::newRow("M=40") << 40 << true;
    }

    void largeCaptions()
    {
        QFETCH(int, margin);
        QFETCH(bool, drawn);
        const QRgb light = qRgb(200, 220, 255);
        const QString file = WriteSolidPicture(dir.path(), QStringLiteral("light.png"), QSize(30, 20), light);
        StripSettings s = Settings(margin);
        s.background = qRgb(255, 255, 255);
        s.captions = true;
        s.captionPixels = 22;
        const RenderResult r = RenderStrip({{file, QStringLiteral("Wide caption")}}, s);
        QVERIFY(r.ok());
        // Start values outside the strip: bottom stays -1 if no dark pixel is found, which is how
        // the check below tells that no text was drawn.
        int top = r.strip.height(), bottom = -1;
        for (int y = 0; y < r.strip.height(); ++y)
            for (int x = 0; x < r.strip.width(); ++x)
                if (IsDark(r.strip.pixel(x, y))) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        QCOMPARE(bottom >= 0, drawn);
        if (drawn) {
            // The text cell starts 32 pixels above the picture; the glyphs, twice UiFont's, stand
            // more than 11 pixels tall and end above the frame's line two pixels above the picture.
            QVERIFY2(top >= margin - 32 && bottom <= margin - 3 && bottom - top > 11,
                     qPrintable(QStringLiteral("glyphs from row %1 to %2").arg(top).arg(bottom)));
        }
        QVERIFY(RectIs(r.strip, margin, margin, 30, 20, light));
    }

    void sameResultTwice()
    {
        // 20 is the smallest margin at which captions appear, so text and frames both take part in
        // the comparison.
        StripSettings s = Settings(20, false);
        s.frames = true;
        s.captions = true;
        const std::vector<StripPicture> pictures{{Picture({150, 100}, 0), QStringLiteral("one")},
                                                 {Picture({200, 120}, 1), QStringLiteral("two")}};
        const RenderResult first = RenderStrip(pictures, s);
        // A second run on the same input must match pixel for pixel, so nothing may carry over
        // from one render to the next.
        const RenderResult second = RenderStrip(pictures, s);
        QVERIFY(first.ok());
        QCOMPARE(QSize(int(second.width), int(second.height)), QSize(int(first.width), int(first.height)));
        QCOMPARE(second.strip, first.strip);
    }
};

// Supplies main() with the application object that drawing text needs. The .moc include below it
// is required because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestRenderStrip)
#include "test_render_strip.moc"
