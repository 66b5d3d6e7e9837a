// Canvas size and picture positions, and which canvas sizes may be allocated.
#include "support/failure_text.h"
#include "pipeline/encoders.h"
#include "pipeline/render_strip.h"
#include "pipeline/strip_layout.h"

#include <QTest>

#include <climits>
#include <limits>

using Sizes = QList<QSize>;
using Points = QList<QPoint>;
Q_DECLARE_METATYPE(Alignment)

namespace {

std::vector<QSize> Vector(const Sizes& sizes)
{
    return std::vector<QSize>(sizes.begin(), sizes.end());
}

StripSettings Options(bool portrait, int margin, bool sameSize = false, Alignment alignment = Alignment::Start)
{
    StripSettings s;
    s.orientation = portrait ? Orientation::Portrait : Orientation::Landscape;
    s.margin = margin;
    s.sameSize = sameSize;
    s.alignment = alignment;
    return s;
}

}  // namespace

class TestStripLayout : public QObject {
    Q_OBJECT

private slots:
    void layout_data()
    {
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<int>("margin");
        QTest::addColumn<qint64>("width");
        QTest::addColumn<qint64>("height");
        QTest::addColumn<Points>("positions");

        const Sizes example{{150, 100}, {200, 120}};
        QTest::newRow("example across") << example << false << 10 << qint64(380) << qint64(140)
                                        << Points{{10, 10}, {170, 10}};
        QTest::newRow("example down") << example << true << 10 << qint64(220) << qint64(250)
                                      << Points{{10, 10}, {10, 120}};
        QTest::newRow("top-aligned") << Sizes{{100, 50}, {100, 80}} << false << 10 << qint64(230) << qint64(100)
                                     << Points{{10, 10}, {120, 10}};
        QTest::newRow("left-aligned") << Sizes{{50, 100}, {80, 100}} << true << 10 << qint64(100) << qint64(230)
                                      << Points{{10, 10}, {10, 120}};
        QTest::newRow("none across") << Sizes{} << false << 10 << qint64(10) << qint64(20) << Points{};
        QTest::newRow("none down") << Sizes{} << true << 10 << qint64(20) << qint64(10) << Points{};
        QTest::newRow("none, no margin") << Sizes{} << false << 0 << qint64(0) << qint64(0) << Points{};
        QTest::newRow("no margin") << example << false << 0 << qint64(350) << qint64(120)
                                   << Points{{0, 0}, {150, 0}};
        // A negative margin pulls the pictures over each other and off the canvas's edges.
        QTest::newRow("negative margin") << Sizes{{20, 10}, {20, 10}} << false << -3 << qint64(31) << qint64(4)
                                         << Points{{-3, -3}, {14, -3}};
        // The sums go past 32 bits without wrapping; far positions are clamped at 2^30.
        QTest::newRow("INT_MAX") << example << false << INT_MAX << qint64(INT_MAX) * 3 + 350
                                 << qint64(INT_MAX) * 2 + 120
                                 << Points{{1 << 30, 1 << 30}, {1 << 30, 1 << 30}};
        QTest::newRow("INT_MIN") << example << true << INT_MIN << qint64(INT_MIN) * 2 + 200
                                 << qint64(INT_MIN) * 3 + 220
                                 << Points{{-(1 << 30), -(1 << 30)}, {-(1 << 30), -(1 << 30)}};
    }

    void layout()
    {
        QFETCH(Sizes, sizes);
        QFETCH(bool, portrait);
        QFETCH(int, margin);
        QFETCH(qint64, width);
        QFETCH(qint64, height);
        QFETCH(Points, positions);

        const StripLayout l = ComputeStripLayout(std::vector<QSize>(sizes.begin(), sizes.end()),
                                                 portrait ? Orientation::Portrait : Orientation::Landscape, margin);
        QCOMPARE(l.width, width);
        QCOMPARE(l.height, height);
        QCOMPARE(Points(l.positions.begin(), l.positions.end()), positions);
    }

    // Same size and alignment: each picture's drawn size and place.
    void options_data()
    {
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<int>("margin");
        QTest::addColumn<bool>("sameSize");
        QTest::addColumn<Alignment>("alignment");
        QTest::addColumn<QSize>("stripSize");
        QTest::addColumn<Points>("positions");
        QTest::addColumn<Sizes>("drawn");

        // The lowest is 100 high: 300 x 200 halves, 90 x 120 becomes 75 x 100, and the one already
        // 100 high stays as it is (never enlarged).
        const Sizes three{{300, 200}, {150, 100}, {90, 120}};
        QTest::newRow("same size across") << three << false << 10 << true << Alignment::Start << QSize(415, 120)
            << Points{{10, 10}, {170, 10}, {330, 10}} << Sizes{{150, 100}, {150, 100}, {75, 100}};
        QTest::newRow("same size down") << Sizes{{200, 300}, {100, 150}, {120, 90}} << true << 10 << true
            << Alignment::Start << QSize(120, 415) << Points{{10, 10}, {10, 170}, {10, 330}}
            << Sizes{{100, 150}, {100, 150}, {100, 75}};
        // 101 x 3 to a height of 2: 67.33 rounds to 67.
        QTest::newRow("same size rounds") << Sizes{{101, 3}, {7, 2}} << false << 1 << true << Alignment::Start
            << QSize(77, 4) << Points{{1, 1}, {69, 1}} << Sizes{{67, 2}, {7, 2}};
        QTest::newRow("same size, alignment has no room") << three << false << 10 << true << Alignment::End
            << QSize(415, 120) << Points{{10, 10}, {170, 10}, {330, 10}} << Sizes{{150, 100}, {150, 100}, {75, 100}};
        QTest::newRow("same size, negative margin") << Sizes{{20, 10}, {10, 10}} << true << -2 << true
            << Alignment::Start << QSize(6, 9) << Points{{-2, -2}, {-2, 1}} << Sizes{{10, 5}, {10, 10}};

        // 31 pixels of room beside the lower picture: 15 above it when centred, all 31 at the end.
        const Sizes uneven{{100, 50}, {100, 81}};
        QTest::newRow("centre across") << uneven << false << 10 << false << Alignment::Center << QSize(230, 101)
            << Points{{10, 25}, {120, 10}} << uneven;
        QTest::newRow("bottom") << uneven << false << 10 << false << Alignment::End << QSize(230, 101)
            << Points{{10, 41}, {120, 10}} << uneven;
        const Sizes unevenDown{{50, 100}, {81, 100}};
        QTest::newRow("centre down") << unevenDown << true << 10 << false << Alignment::Center << QSize(101, 230)
            << Points{{25, 10}, {10, 120}} << unevenDown;
        QTest::newRow("right") << unevenDown << true << 10 << false << Alignment::End << QSize(101, 230)
            << Points{{41, 10}, {10, 120}} << unevenDown;
        QTest::newRow("bottom, negative margin") << Sizes{{20, 10}, {20, 6}} << false << -3 << false << Alignment::End
            << QSize(31, 4) << Points{{-3, -3}, {14, 1}} << Sizes{{20, 10}, {20, 6}};
    }

    void options()
    {
        QFETCH(Sizes, sizes);
        QFETCH(bool, portrait);
        QFETCH(int, margin);
        QFETCH(bool, sameSize);
        QFETCH(Alignment, alignment);
        QFETCH(QSize, stripSize);
        QFETCH(Points, positions);
        QFETCH(Sizes, drawn);

        const StripLayout l = ComputeStripLayout(Vector(sizes), Options(portrait, margin, sameSize, alignment));
        QCOMPARE(QSize(int(l.width), int(l.height)), stripSize);
        QCOMPARE(Points(l.positions.begin(), l.positions.end()), positions);
        QCOMPARE(Sizes(l.sizes.begin(), l.sizes.end()), drawn);
    }

    // Rows (columns) of `wrap` pictures, the spacing between pictures and lines, the margin around:
    // each picture's place and size worked out by hand. A spacing of -1 follows the margin.
    void grid_data()
    {
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<int>("wrap");
        QTest::addColumn<bool>("sameSize");
        QTest::addColumn<Alignment>("alignment");
        QTest::addColumn<QSize>("stripSize");
        QTest::addColumn<Points>("positions");
        QTest::addColumn<Sizes>("drawn");

        // Row 1 is 50 high (the 20 x 50 picture) and 10 + 40 + gap + 20 + 10 long; row 2 starts
        // one gap below it and holds the 30 x 20 picture alone.
        const Sizes three{{40, 30}, {20, 50}, {30, 20}};
        QTest::newRow("rows of 2, spacing follows the margin") << three << false << 10 << -1 << 2 << false
            << Alignment::Start << QSize(90, 100) << Points{{10, 10}, {60, 10}, {10, 70}} << three;
        QTest::newRow("rows of 2, spacing 4") << three << false << 10 << 4 << 2 << false << Alignment::Start
            << QSize(84, 94) << Points{{10, 10}, {54, 10}, {10, 64}} << three;
        // Alignment places a picture within its own row: 20 pixels of room beside the 40 x 30 one.
        QTest::newRow("rows of 2, centred") << three << false << 10 << 4 << 2 << false << Alignment::Center
            << QSize(84, 94) << Points{{10, 20}, {54, 10}, {10, 64}} << three;
        QTest::newRow("rows of 2, bottom") << three << false << 10 << 4 << 2 << false << Alignment::End
            << QSize(84, 94) << Points{{10, 30}, {54, 10}, {10, 64}} << three;
        QTest::newRow("rows of 1 are a column") << Sizes{{40, 30}, {20, 50}} << false << 10 << 10 << 1 << false
            << Alignment::Start << QSize(60, 110) << Points{{10, 10}, {10, 50}} << Sizes{{40, 30}, {20, 50}};
        // Down: column 1 is 50 wide; column 2 starts one gap to its right.
        const Sizes threeDown{{30, 40}, {50, 20}, {20, 30}};
        QTest::newRow("columns of 2, spacing 4") << threeDown << true << 10 << 4 << 2 << false << Alignment::Start
            << QSize(94, 84) << Points{{10, 10}, {10, 54}, {64, 10}} << threeDown;
        QTest::newRow("columns of 2, centred") << threeDown << true << 10 << 4 << 2 << false << Alignment::Center
            << QSize(94, 84) << Points{{20, 10}, {10, 54}, {64, 10}} << threeDown;
        // Same size brings every row to the one lowest height of all (20): 80 x 40 to 40 x 20,
        // 30 x 60 to 10 x 20.
        QTest::newRow("rows of 2, same size") << Sizes{{80, 40}, {30, 60}, {50, 20}} << false << 10 << 5 << 2 << true
            << Alignment::Start << QSize(75, 65) << Points{{10, 10}, {55, 10}, {10, 35}}
            << Sizes{{40, 20}, {10, 20}, {50, 20}};
        // Wrapping after as many pictures as there are, or more, is no wrapping.
        const Sizes example{{150, 100}, {200, 120}};
        QTest::newRow("wrap past the count") << example << false << 10 << -1 << 5 << false << Alignment::Start
            << QSize(380, 140) << Points{{10, 10}, {170, 10}} << example;
        QTest::newRow("one row, no spacing") << example << false << 10 << 0 << 0 << false << Alignment::Start
            << QSize(370, 140) << Points{{10, 10}, {160, 10}} << example;
        QTest::newRow("one column, spacing 30") << Sizes{{100, 150}, {120, 200}} << true << 10 << 30 << 0 << false
            << Alignment::Start << QSize(140, 400) << Points{{10, 10}, {10, 190}} << Sizes{{100, 150}, {120, 200}};
        QTest::newRow("negative spacing overlaps") << Sizes{{20, 10}, {20, 10}} << false << 5 << -10 << 0 << false
            << Alignment::Start << QSize(40, 20) << Points{{5, 5}, {15, 5}} << Sizes{{20, 10}, {20, 10}};
        QTest::newRow("none, wrapped") << Sizes{} << false << 10 << 4 << 3 << false << Alignment::Start
            << QSize(10, 20) << Points{} << Sizes{};
    }

    void grid()
    {
        QFETCH(Sizes, sizes);
        QFETCH(bool, portrait);
        QFETCH(int, margin);
        QFETCH(int, spacing);
        QFETCH(int, wrap);
        QFETCH(bool, sameSize);
        QFETCH(Alignment, alignment);
        QFETCH(QSize, stripSize);
        QFETCH(Points, positions);
        QFETCH(Sizes, drawn);

        StripSettings s = Options(portrait, margin, sameSize, alignment);
        s.wrap = wrap;
        s.spacingFollowsMargin = spacing == -1;
        s.spacing = spacing;
        const StripLayout l = ComputeStripLayout(Vector(sizes), s);
        QCOMPARE(QSize(int(l.width), int(l.height)), stripSize);
        QCOMPARE(Points(l.positions.begin(), l.positions.end()), positions);
        QCOMPARE(Sizes(l.sizes.begin(), l.sizes.end()), drawn);
    }

    // Frames need two pixels outside a picture and captions their room above it: in the margin at
    // the strip's edges, in the spacing where another picture, row or the header comes first.
    void gridFramesAndCaptions_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<int>("wrap");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("headerHeight");
        QTest::addColumn<bool>("frames");
        QTest::addColumn<bool>("captions");

        QTest::newRow("one row: captions only in the margin") << false << 19 << 0 << 3 << 0 << true << true;
        QTest::newRow("second row in a spacing of 19") << false << 19 << 2 << 3 << 0 << true << false;
        QTest::newRow("second row in a spacing of 20") << false << 20 << 2 << 3 << 0 << true << true;
        QTest::newRow("down: the next picture's caption in the spacing") << true << 19 << 0 << 2 << 0 << true << false;
        QTest::newRow("columns of one side by side") << true << 19 << 1 << 3 << 0 << true << true;
        QTest::newRow("frames need a spacing of 2") << false << 1 << 0 << 2 << 0 << false << true;
        QTest::newRow("one picture, spacing 1") << false << 1 << 0 << 1 << 0 << true << true;
        QTest::newRow("under a header") << false << 19 << 0 << 1 << 30 << true << false;
        QTest::newRow("under a header, spacing 1") << false << 1 << 0 << 1 << 30 << false << false;
    }

    void gridFramesAndCaptions()
    {
        QFETCH(bool, portrait);
        QFETCH(int, spacing);
        QFETCH(int, wrap);
        QFETCH(int, count);
        QFETCH(int, headerHeight);
        QFETCH(bool, frames);
        QFETCH(bool, captions);

        StripSettings s = Options(portrait, 20);
        s.spacingFollowsMargin = false;
        s.spacing = spacing;
        s.wrap = wrap;
        s.frames = s.captions = true;
        StripRendering rendering;
        rendering.headerHeight = headerHeight;
        const StripLayout l = ComputeStripLayout(std::vector<QSize>(size_t(count), QSize(30, 20)), s, rendering);
        QCOMPARE(l.frames, frames);
        QCOMPARE(l.captions, captions);
    }

    // Which captions sit in the spacing: below another picture in a column, in a row below the
    // first, or under a header.
    void captionsInSpacing()
    {
        StripSettings s = Options(false, 20);
        QVERIFY(!CaptionsInSpacing(5, s));
        s.wrap = 5;
        QVERIFY(!CaptionsInSpacing(5, s));
        QVERIFY(CaptionsInSpacing(6, s));
        s = Options(true, 20);
        QVERIFY(CaptionsInSpacing(2, s));
        QVERIFY(!CaptionsInSpacing(1, s));
        s.wrap = 1;  // columns of one, side by side
        QVERIFY(!CaptionsInSpacing(4, s));
        s.header = QStringLiteral("Title");
        QVERIFY(CaptionsInSpacing(1, s));
    }

    // Whatever the layout, pictures whose captions the rule puts in the margin get their captions
    // with a spacing too small for them: the rule never misses a caption the spacing would drop.
    void captionsInSpacingCoversEveryLayout_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<int>("count");
        const int strip = int(StripLayoutKind::Strip), justified = int(StripLayoutKind::Justified),
                  fill = int(StripLayoutKind::Fill);
        for (int count : {1, 2, 7}) {
            for (bool portrait : {false, true}) {
                for (int layout : {strip, justified, fill})
                    QTest::addRow("%d %s %d", layout, portrait ? "portrait" : "landscape", count) << layout << portrait << count;
            }
        }
    }

    void captionsInSpacingCoversEveryLayout()
    {
        QFETCH(int, layout);
        QFETCH(bool, portrait);
        QFETCH(int, count);
        StripSettings s = Options(portrait, 20);
        s.spacingFollowsMargin = false;
        s.spacing = 4;
        s.captions = true;
        s.layout = StripLayoutKind(layout);
        s.canvas = {QSize(600, 500), 0};
        s.rowHeight = 60;
        std::vector<QSize> sizes;
        for (int k = 0; k < count; ++k)
            sizes.push_back(k % 2 ? QSize(40, 60) : QSize(90, 50));
        const StripLayout l = ComputeStripLayout(sizes, s);
        QVERIFY(!l.failure);
        if (!CaptionsInSpacing(count, s))
            QVERIFY(l.captions);
    }

    // A header takes its height and one spacing above the pictures; it starts one margin down.
    void header()
    {
        StripSettings s = Options(false, 10);
        s.spacingFollowsMargin = false;
        s.spacing = 4;
        s.wrap = 1;
        StripRendering withHeader;
        withHeader.headerHeight = 25;
        const StripLayout l = ComputeStripLayout({{40, 30}, {20, 10}}, s, withHeader);
        QCOMPARE(l.headerTop, 10);
        QCOMPARE(l.headerHeight, 25);
        QCOMPARE(l.positions, (std::vector<QPoint>{{10, 39}, {10, 73}}));
        QCOMPARE(QSize(int(l.width), int(l.height)), QSize(60, 93));
        QCOMPARE(ComputeStripLayout({{40, 30}, {20, 10}}, s).positions, (std::vector<QPoint>{{10, 10}, {10, 44}}));
    }

    // Frames from a margin of 2; captions from the margin their size needs, their text cell rising
    // above the picture in proportion (20 and 16 for the 11-pixel UiFont, 0 meaning UiFont).
    void framesAndCaptions_data()
    {
        QTest::addColumn<int>("captionPixels");
        QTest::addColumn<int>("margin");
        QTest::addColumn<bool>("frames");
        QTest::addColumn<bool>("captions");
        QTest::addColumn<QPoint>("captionOffset");

        QTest::newRow("UiFont, M=19") << 0 << 19 << true << false << QPoint(-2, -16);
        QTest::newRow("UiFont, M=20") << 0 << 20 << true << true << QPoint(-2, -16);
        QTest::newRow("11 pixels is UiFont's size") << 11 << 20 << true << true << QPoint(-2, -16);
        QTest::newRow("twice, M=39") << 22 << 39 << true << false << QPoint(-2, -32);
        QTest::newRow("twice, M=40") << 22 << 40 << true << true << QPoint(-2, -32);
        QTest::newRow("4 times, M=80") << 44 << 80 << true << true << QPoint(-2, -64);
        QTest::newRow("8 times, M=159") << 88 << 159 << true << false << QPoint(-2, -128);
        QTest::newRow("8 times, M=160") << 88 << 160 << true << true << QPoint(-2, -128);
        QTest::newRow("12 pixels rounds up") << 12 << 22 << true << true << QPoint(-2, -18);
        QTest::newRow("12 pixels, M=21") << 12 << 21 << true << false << QPoint(-2, -18);
        QTest::newRow("M=2") << 0 << 2 << true << false << QPoint(-2, -16);
        QTest::newRow("M=1") << 0 << 1 << false << false << QPoint(-2, -16);
        QTest::newRow("negative margin") << 0 << -20 << false << false << QPoint(-2, -16);
    }

    void framesAndCaptions()
    {
        QFETCH(int, captionPixels);
        QFETCH(int, margin);
        QFETCH(bool, frames);
        QFETCH(bool, captions);
        QFETCH(QPoint, captionOffset);

        StripSettings s = Options(false, margin);
        s.frames = true;
        s.captions = true;
        StripRendering rendering;
        rendering.captionPixels = captionPixels;
        const StripLayout on = ComputeStripLayout({{30, 20}}, s, rendering);
        QCOMPARE(on.frames, frames);
        QCOMPARE(on.captions, captions);
        QCOMPARE(on.captionOffset, captionOffset);
        QCOMPARE(on.positions, std::vector<QPoint>{QPoint(margin, margin)});  // captions take no room of their own
        s.frames = false;
        s.captions = false;
        const StripLayout off = ComputeStripLayout({{30, 20}}, s, rendering);
        QVERIFY(!off.frames && !off.captions);
    }

    // Fitting to the largest JPEG: two pictures 70,030 pixels across with their margins are drawn
    // smaller until the strip is at most 65,500 wide, and not a pixel narrower than it must be.
    void fitAtTheJpegLimit_data()
    {
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<bool>("sameSize");
        QTest::addColumn<int>("shortfall");  // how far below 65,500 the strip may end

        // Each picture's length is rounded down on its own: up to a pixel short each.
        QTest::newRow("across") << Sizes{{40000, 3000}, {30000, 2000}} << false << false << 2;
        QTest::newRow("down") << Sizes{{3000, 40000}, {2000, 30000}} << true << false << 2;
        // 60,000 x 3,000 is drawn 40,000 x 2,000 first. Both pictures share one height, and each
        // pixel of it adds 20 + 15 pixels across: the strip ends less than 35 short.
        QTest::newRow("across, same size") << Sizes{{60000, 3000}, {30000, 2000}} << false << true << 34;
    }

    void fitAtTheJpegLimit()
    {
        QFETCH(Sizes, sizes);
        QFETCH(bool, portrait);
        QFETCH(bool, sameSize);
        QFETCH(int, shortfall);

        StripSettings s = Options(portrait, 10, sameSize);
        const StripSizeLimit jpeg = TighterLimit(kCanvasSizeLimit, FileTypeSizeLimit(StripFileType::Jpeg));
        const StripLayout full = ComputeStripLayout(Vector(sizes), s);
        QVERIFY(!StripFits(full.width, full.height, jpeg));

        const std::optional<double> scale = FitStripScale(Vector(sizes), s, jpeg);
        QVERIFY(scale && *scale < 1);
        StripRendering rendering;
        rendering.fitScale = *scale;
        const StripLayout fitted = ComputeStripLayout(Vector(sizes), s, rendering);
        const qint64 length = portrait ? fitted.height : fitted.width;
        QVERIFY2(length <= 65500 && length >= 65500 - shortfall, qPrintable(QString::number(length)));
        QVERIFY((portrait ? fitted.width : fitted.height) <= 65500);
        // The margins keep their size and the pictures their proportions: the width that goes
        // with the drawn height, within a pixel of it.
        QCOMPARE(fitted.positions[0], QPoint(10, 10));
        for (size_t i = 0; i < fitted.sizes.size(); ++i) {
            const QSize d = fitted.sizes[i];
            const QSize o = sizes[qsizetype(i)];
            const double width = double(o.width()) * d.height() / o.height();
            QVERIFY2(std::abs(d.width() - width) <= 1 + double(o.width()) / o.height(),
                     qPrintable(QStringLiteral("%1 x %2").arg(d.width()).arg(d.height())));
        }
        if (sameSize)
            QCOMPARE(fitted.sizes[0].height(), fitted.sizes[1].height());
    }

    void fitOtherCases()
    {
        const StripSizeLimit jpeg = TighterLimit(kCanvasSizeLimit, FileTypeSizeLimit(StripFileType::Jpeg));
        // A strip that fits keeps its scale.
        QCOMPARE(FitStripScale({{100, 50}}, Options(false, 10), jpeg), std::optional<double>(1.0));
        // Margins alone too wide: 25 pictures with 3,000 pixels around each cannot fit at any scale.
        QCOMPARE(FitStripScale(std::vector<QSize>(25, QSize(10, 10)), Options(false, 3000), jpeg), std::nullopt);
        // No pixel at all cannot be helped either.
        QCOMPARE(FitStripScale({}, Options(false, 0), jpeg), std::nullopt);
        // The canvas limit for every type: 60,000 x 60,000 is more than 2^30 pixels, though each
        // side is allowed; it comes down to a square of at most 2^30 pixels.
        StripSettings s = Options(false, 10);
        const std::optional<double> scale =
            FitStripScale({{60000, 60000}}, s, TighterLimit(kCanvasSizeLimit, FileTypeSizeLimit(StripFileType::Png)));
        QVERIFY(scale);
        StripRendering rendering;
        rendering.fitScale = *scale;
        const StripLayout l = ComputeStripLayout({{60000, 60000}}, s, rendering);
        QVERIFY(l.width * l.height <= (qint64(1) << 30));
        QVERIFY((l.width + 1) * (l.height + 1) > (qint64(1) << 30));
    }

    void canvasSize_data()
    {
        QTest::addColumn<qint64>("width");
        QTest::addColumn<qint64>("height");
        QTest::addColumn<bool>("allowed");

        QTest::newRow("1 x 1") << qint64(1) << qint64(1) << true;
        QTest::newRow("0 wide") << qint64(0) << qint64(20) << false;
        QTest::newRow("0 high") << qint64(20) << qint64(0) << false;
        QTest::newRow("negative") << qint64(-5) << qint64(-5) << false;
        QTest::newRow("largest side") << qint64(65500) << qint64(1) << true;
        QTest::newRow("side one over") << qint64(65501) << qint64(1) << false;
        QTest::newRow("height one over") << qint64(1) << qint64(65501) << false;
        QTest::newRow("exactly 4 GiB") << qint64(32768) << qint64(32768) << true;
        QTest::newRow("over 4 GiB") << qint64(32768) << qint64(32769) << false;
        QTest::newRow("both sides largest") << qint64(65500) << qint64(65500) << false;
        QTest::newRow("beyond 32 bits") << qint64(1) << (qint64(1) << 40) << false;
    }

    void canvasSize()
    {
        QFETCH(qint64, width);
        QFETCH(qint64, height);
        QFETCH(bool, allowed);

        const QString problem = ErrorOf(StripCanvasSizeProblem(width, height));
        QCOMPARE(problem.isEmpty(), allowed);
        if (!allowed)  // the reason names the size, so the command line can tell the user
            QVERIFY2(problem.contains(QStringLiteral("%1 x %2").arg(width).arg(height)), qPrintable(problem));
    }
};

QTEST_APPLESS_MAIN(TestStripLayout)
#include "test_strip_layout.moc"
