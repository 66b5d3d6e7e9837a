// Planning with no files: probed sizes and the user's choices in, rectangles, pages, the fitted
// scale and the limits' failures out. No picture named here exists.
#include "support/failure_text.h"
#include "pipeline/encoders.h"
#include "pipeline/stitch_pictures.h"
#include "pipeline/strip_pages.h"
#include "pipeline/strip_plan.h"
#include "pipeline/strip_probe.h"
#include "pipeline/strip_rendering.h"
#include "strip_choices.h"

#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(StripSettings)

namespace {

using Sizes = QList<QSize>;
using Rects = QList<QRect>;
using Indices = QList<int>;

// An invalid size in a table stands for a picture whose header could not be read.
const QSize kUnreadable(-1, -1);

ProbedStrip Probed(const Sizes& sizes)
{
    ProbedStrip probed;
    for (qsizetype k = 0; k < sizes.size(); ++k) {
        const StripPicture picture{QStringLiteral("/nowhere/picture-%1.jpg").arg(k), {}};
        if (sizes[k] == kUnreadable)
            probed.pictures.push_back({picture, QSize(), Failure::Of(FailureKind::Unreadable).said(QStringLiteral("the file is damaged"))});
        else
            probed.pictures.push_back({picture, sizes[k], std::nullopt});
    }
    return probed;
}

StripRendering Paged(int pageLength)
{
    StripRendering rendering;
    rendering.pageLength = pageLength;
    return rendering;
}

Rects PictureRects(const StripPlan& plan)
{
    Rects rects;
    for (size_t k = 0; k < plan.layout.positions.size(); ++k)
        rects << QRect(plan.layout.positions[k], plan.layout.sizes[k]);
    return rects;
}

StripSizeLimit LimitOf(StripFileType type)
{
    return TighterLimit(kCanvasSizeLimit, FileTypeSizeLimit(type));
}

// A stitched picture 10 pixels wide whose slices keep these many rows each, decoded.
StripPicture StitchedWithRows(const QList<int>& rowsPerSlice)
{
    auto stitched = std::make_shared<StitchedPicture>();
    stitched->axis = StitchAxis::Rows;
    int first = 0;
    for (int rows : rowsPerSlice) {
        auto pixels = std::make_shared<const std::vector<QRgb>>(size_t(10 * rows), qRgb(1, 2, 3));
        stitched->slices.push_back({QStringLiteral("/nowhere/shot.png"), first, first + rows, pixels});
        first += rows;
    }
    stitched->size = QSize(10, first);
    return {QStringLiteral("/nowhere/shot.png"), {}, stitched};
}

}  // namespace

class TestStripPlanning : public QObject {
    Q_OBJECT

private slots:
    // Where every picture goes: margins around, the spacing between, rows of `wrap`, Same Size,
    // the alignment and a header's room, with pictures the probe could not read left out.
    void rectangles_data()
    {
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<StripSettings>("choices");
        QTest::addColumn<int>("headerHeight");
        QTest::addColumn<QSize>("strip");
        QTest::addColumn<Rects>("rects");
        QTest::addColumn<Indices>("skipped");

        const Sizes two{{40, 30}, {20, 10}};
        QTest::newRow("side by side") << two << GridChoices(false, 10) << 0 << QSize(90, 50)
                                      << Rects{{10, 10, 40, 30}, {60, 10, 20, 10}} << Indices{};
        QTest::newRow("one above the other, spacing apart")
            << two << GridChoices(true, 5, 3) << 0 << QSize(50, 53) << Rects{{5, 5, 40, 30}, {5, 38, 20, 10}} << Indices{};
        QTest::newRow("an unreadable picture takes no room")
            << Sizes{{40, 30}, kUnreadable, {20, 10}} << GridChoices(false, 10) << 0 << QSize(90, 50)
            << Rects{{10, 10, 40, 30}, {60, 10, 20, 10}} << Indices{1};
        QTest::newRow("a picture of no pixels takes no room")
            << Sizes{{40, 30}, {0, 0}, {20, 10}} << GridChoices(false, 10) << 0 << QSize(90, 50)
            << Rects{{10, 10, 40, 30}, {60, 10, 20, 10}} << Indices{1};
        QTest::newRow("rows of two") << Sizes{{30, 20}, {30, 10}, {10, 10}} << GridChoices(false, 10, 4, 2) << 0
                                     << QSize(84, 54) << Rects{{10, 10, 30, 20}, {44, 10, 30, 10}, {10, 34, 10, 10}}
                                     << Indices{};
        QTest::newRow("columns of two") << Sizes{{20, 30}, {10, 30}, {10, 10}} << GridChoices(true, 10, 4, 2) << 0
                                        << QSize(54, 84) << Rects{{10, 10, 20, 30}, {10, 44, 10, 30}, {34, 10, 10, 10}}
                                        << Indices{};
        StripSettings sameSize = GridChoices(false, 10);
        sameSize.sameSize = true;
        QTest::newRow("same size: brought down to the lowest")
            << Sizes{{100, 50}, {40, 20}} << sameSize << 0 << QSize(110, 40) << Rects{{10, 10, 40, 20}, {60, 10, 40, 20}}
            << Indices{};
        StripSettings atEnd = GridChoices(true, 10);
        atEnd.alignment = Alignment::End;
        QTest::newRow("at the right of the column") << two << atEnd << 0 << QSize(60, 70)
                                                    << Rects{{10, 10, 40, 30}, {30, 50, 20, 10}} << Indices{};
        QTest::newRow("under a header") << Sizes{{40, 30}} << GridChoices(false, 10, 4) << 25 << QSize(60, 79)
                                        << Rects{{10, 39, 40, 30}} << Indices{};
        QTest::newRow("a negative margin") << two << GridChoices(false, -5) << 0 << QSize(45, 20)
                                           << Rects{{-5, -5, 40, 30}, {30, -5, 20, 10}} << Indices{};
        // No picture: one margin across, two down.
        QTest::newRow("nothing readable") << Sizes{kUnreadable} << GridChoices(false, 10) << 0 << QSize(10, 20)
                                          << Rects{} << Indices{0};
    }

    void rectangles()
    {
        QFETCH(Sizes, sizes);
        QFETCH(StripSettings, choices);
        QFETCH(int, headerHeight);
        QFETCH(QSize, strip);
        QFETCH(Rects, rects);
        QFETCH(Indices, skipped);

        StripRendering rendering;
        rendering.headerHeight = headerHeight;
        const StripPlan plan = PlanStrip(Probed(sizes), choices, rendering);
        QCOMPARE(plan.size(), strip);
        QCOMPARE(PictureRects(plan), rects);
        QCOMPARE(plan.pages, std::vector<QRect>{QRect(QPoint(0, 0), strip)});
        Indices left;
        for (const SkippedPicture& p : plan.skipped) {
            left << p.index;
            QCOMPARE(p.file, plan.pictures[size_t(p.index)].file);
            QVERIFY(!FailureSentence(p.reason).isEmpty());
        }
        QCOMPARE(left, skipped);
        // Every picture probed is in the plan, drawn or skipped, in its order.
        QCOMPARE(plan.pictures.size(), size_t(sizes.size()));
        QCOMPARE(plan.drawn.size() + plan.skipped.size(), size_t(sizes.size()));
        QCOMPARE(!plan.failure, strip.width() > 0 && strip.height() > 0);
    }

    // What the plan says of a strip too large for what it is for: why, the scale that fits it,
    // or the pages it may be saved as.
    void limits_data()
    {
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<StripSettings>("choices");
        QTest::addColumn<int>("pageLength");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("problem");  // empty: it fits as it is
        QTest::addColumn<bool>("fits");        // some scale makes it fit
        QTest::addColumn<QSize>("fitted");     // the size at that scale, to within `slack`
        QTest::addColumn<int>("slack");
        QTest::addColumn<int>("pagesWithin");  // PageLengthWithin; 0: none

        const int jpeg = int(StripFileType::Jpeg);
        const int png = int(StripFileType::Png);
        QTest::newRow("fits") << Sizes{{100, 50}} << GridChoices(false, 10) << 0 << jpeg << QString() << true
                              << QSize(120, 70) << 0 << 0;
        const int webp = int(StripFileType::Webp);
        // 10 + 10000 + 10 + 10000 + 10 across, within a canvas but not within WebP's 16,383.
        QTest::newRow("too wide for WebP")
            << Sizes{{10000, 100}, {10000, 100}} << GridChoices(false, 10) << 0 << webp
            << QStringLiteral("the strip would be 20030 x 120 pixels, and this file type allows no side over 16383")
            << true << QSize(16382, 101) << 1 << 16383;
        // 10 + 40000 + 10 + 30000 + 10 across; each picture's width is rounded down on its own.
        QTest::newRow("too wide for any canvas")
            << Sizes{{40000, 3000}, {30000, 2000}} << GridChoices(false, 10) << 0 << jpeg
            << QStringLiteral("the strip would be 70030 x 3020 pixels, and no side may be over 65500")
            << true << QSize(65500, 2825) << 2 << 65500;
        // A column 120 wide: pages of 65,500 rows hold it.
        QTest::newRow("too long for any canvas, pages hold it")
            << Sizes{{100, 40000}, {100, 40000}, {100, 40000}} << GridChoices(true, 10) << 0 << jpeg
            << QStringLiteral("the strip would be 120 x 120040 pixels, and no side may be over 65500")
            << true << QSize(74, 65500) << 3 << 65500;
        QTest::newRow("split, each page within JPEG")
            << Sizes{{100, 40000}, {100, 40000}, {100, 40000}} << GridChoices(true, 10) << 50000 << jpeg << QString()
            << true << QSize(120, 120040) << 0 << 65500;
        QTest::newRow("split, a page too wide")
            << Sizes{{70000, 1000}, {70000, 1000}, {70000, 1000}} << GridChoices(true, 10) << 2000 << jpeg
            << QStringLiteral("a page would be up to 70020 x 2000 pixels, and this file type allows no side over 65500")
            << true << QSize(65500, 2845) << 1 << 0;
        QTest::newRow("over the canvas's 4 GiB")
            << Sizes{{60000, 60000}} << GridChoices(false, 10) << 0 << png
            << QStringLiteral("the strip would be 60020 x 60020 pixels, more than the 4 GiB the program allows for it")
            << true << QSize(32768, 32768) << 1 << 17889;
        // 3000 + 25 x (10 + 3000): the margins alone are too wide at any scale.
        QTest::newRow("margins alone too wide")
            << Sizes(25, QSize(10, 10)) << GridChoices(false, 3000) << 0 << png
            << QStringLiteral("the strip would be 78250 x 6010 pixels, and no side may be over 65500") << false
            << QSize() << 0 << 65500;
        QTest::newRow("no pixel at all")
            << Sizes{} << GridChoices(false, 0) << 0 << png
            << QStringLiteral("the strip would be 0 x 0 pixels, and a picture needs at least one pixel each way")
            << false << QSize() << 0 << 0;
    }

    void limits()
    {
        QFETCH(Sizes, sizes);
        QFETCH(StripSettings, choices);
        QFETCH(int, pageLength);
        QFETCH(int, type);
        QFETCH(QString, problem);
        QFETCH(bool, fits);
        QFETCH(QSize, fitted);
        QFETCH(int, slack);
        QFETCH(int, pagesWithin);

        const StripSizeLimit limit = LimitOf(StripFileType(type));
        StripPlan plan = PlanStrip(Probed(sizes), choices, Paged(pageLength));
        QCOMPARE(ErrorOf(StripLimitProblem(plan, limit)), problem);
        QCOMPARE(PageLengthWithin(plan, limit).value_or(0), pagesWithin);
        const std::optional<double> scale = FitPlannedStrip(plan, limit);
        QCOMPARE(scale.has_value(), fits);
        if (!scale)
            return;
        QCOMPARE(*scale == 1.0, problem.isEmpty());
        FitPlan(plan, *scale);
        QCOMPARE(plan.rendering.fitScale, *scale);
        QCOMPARE(ErrorOf(StripLimitProblem(plan, limit)), QString());
        QVERIFY2(std::abs(plan.size().width() - fitted.width()) <= slack
                     && std::abs(plan.size().height() - fitted.height()) <= slack,
                 qPrintable(QStringLiteral("%1 x %2").arg(plan.size().width()).arg(plan.size().height())));
        // The margins keep their size: only the pictures are drawn smaller.
        QCOMPARE(plan.layout.positions.front(), QPoint(choices.margin, choices.margin));
    }

    // Pages cut in the gaps between pictures: a column 340 high, gaps at rows 110-120 and 220-230,
    // cut in each gap's middle row where a page of at most `pageLength` reaches it.
    void pagesInGaps_data()
    {
        QTest::addColumn<int>("pageLength");
        QTest::addColumn<Rects>("pages");

        QTest::newRow("150") << 150 << Rects{{0, 0, 120, 115}, {0, 115, 120, 110}, {0, 225, 120, 115}};
        QTest::newRow("230") << 230 << Rects{{0, 0, 120, 225}, {0, 225, 120, 115}};
        QTest::newRow("340: one page") << 340 << Rects{{0, 0, 120, 340}};
        QTest::newRow("0: one file") << 0 << Rects{{0, 0, 120, 340}};
    }

    void pagesInGaps()
    {
        QFETCH(int, pageLength);
        QFETCH(Rects, pages);

        StripPlan plan = PlanStrip(Probed(Sizes(3, QSize(100, 100))), GridChoices(true, 10), Paged(pageLength));
        QCOMPARE(PagesGoDown(plan), true);
        QCOMPARE(ErrorOf(PlanPages(plan)), QString());  // no picture is drawn to find a cut: none exists
        QCOMPARE(Rects(plan.pages.begin(), plan.pages.end()), pages);
    }

    // What a rendering derives from the choices: an exact caption size wins over the multiple of
    // the font's, and a font without a pixel size gives none; the fit and the pages start plain.
    void derivedFromTheChoices_data()
    {
        QTest::addColumn<int>("captionScale");
        QTest::addColumn<int>("captionPixels");
        QTest::addColumn<int>("fontPixels");  // 0: a font sized in points
        QTest::addColumn<int>("drawnPixels");

        QTest::newRow("normal size") << 1 << 0 << 11 << 0;
        QTest::newRow("twice") << 2 << 0 << 11 << 22;
        QTest::newRow("8 times a larger screen's font") << 8 << 0 << 15 << 120;
        QTest::newRow("exact size over the multiple") << 4 << 30 << 11 << 30;
        QTest::newRow("exact size at normal") << 1 << 9 << 11 << 9;
        QTest::newRow("no pixel size to multiply") << 2 << 0 << 0 << 0;
    }

    void derivedFromTheChoices()
    {
        QFETCH(int, captionScale);
        QFETCH(int, captionPixels);
        QFETCH(int, fontPixels);
        QFETCH(int, drawnPixels);

        StripSettings choices;
        choices.captions = true;
        choices.captionScale = captionScale;
        choices.captionPixels = captionPixels;
        QFont font;
        if (fontPixels > 0)
            font.setPixelSize(fontPixels);
        else
            font.setPointSize(8);
        const StripRendering rendering = RenderingFor(choices, font);
        QCOMPARE(rendering.captionPixels, drawnPixels);
        QCOMPARE(StripCaptionFont(rendering).pixelSize(), drawnPixels > 0 ? drawnPixels : font.pixelSize());
        QCOMPARE(rendering.headerHeight, 0);  // no header
        QCOMPARE(rendering.fitScale, 1.0);
        QCOMPARE(rendering.pageLength, 0);
        // The caption's room in the layout follows the derived size: 20 above the pictures for 11
        // pixels, in proportion above it.
        choices.margin = 1000;
        const StripPlan plan = PlanStrip(Probed({{30, 20}}), choices, rendering);
        QCOMPARE(plan.layout.captionOffset, QPoint(-2, -CaptionRise(drawnPixels)));
    }

    // A stitched picture keeps its decoded rows only within what the strip without stitching
    // would have taken more on its canvas (the probe's budget), slices in order; the rest are
    // drawn from their files again.
    void stitchedRowsWithinTheBudget_data()
    {
        QTest::addColumn<QList<int>>("slices");  // rows each slice keeps
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<qint64>("kept");

        // The strip is the 10 x 100 picture alone: a canvas of 4,000 bytes.
        QTest::newRow("no budget: bands") << QList<int>{100} << qint64(0) << qint64(0);
        QTest::newRow("a byte short") << QList<int>{100} << qint64(7999) << qint64(0);
        QTest::newRow("just enough") << QList<int>{100} << qint64(8000) << qint64(4000);
        QTest::newRow("the first slice only") << QList<int>{50, 50} << qint64(6000) << qint64(2000);
        QTest::newRow("both slices") << QList<int>{50, 50} << qint64(9000) << qint64(4000);
    }

    void stitchedRowsWithinTheBudget()
    {
        QFETCH(QList<int>, slices);
        QFETCH(qint64, budget);
        QFETCH(qint64, kept);

        ProbedStrip probed;
        const StripPicture stitched = StitchedWithRows(slices);
        probed.pictures.push_back({stitched, stitched.stitched->size, std::nullopt});
        probed.stitching.emplace();
        probed.keptRowsBudget = budget;
        StripSettings choices = GridChoices(true, 0);
        choices.stitch = true;
        const StripPlan plan = PlanStrip(probed, choices);
        QCOMPARE(plan.size(), QSize(10, 100));
        QVERIFY(plan.stitching.has_value());
        QCOMPARE(KeptRowBytes(plan.pictures), kept);
        // The probe's own picture is left as it was: the plan trims a copy.
        QCOMPARE(KeptRowBytes({probed.pictures.front().picture}), qint64(10 * 100 * 4));
    }
};

QTEST_GUILESS_MAIN(TestStripPlanning)
#include "test_strip_planning.moc"
