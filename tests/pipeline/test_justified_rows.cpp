// Justified rows: layouts worked out by hand, the rules every layout keeps (rows exactly as long
// as the strip's inside, gaps the spacing, shapes kept, order kept, the ragged last row), the
// breaks against every break set of small lists and against greedy row fillers, and the target
// that fills a canvas.
#include "support/failure_text.h"
#include "pipeline/justified_rows.h"
#include "placed_layout_checks.h"
#include "support/mixed_picture_sizes.h"

#include <QTest>

#include <cmath>
#include <map>

using Sizes = QList<QSize>;
using Rects = QList<QRect>;

namespace {

std::vector<QSize> Vector(const Sizes& sizes)
{
    return std::vector<QSize>(sizes.begin(), sizes.end());
}

// The least cost over every one of the 2^(n-1) break sets.
double BruteForceCost(const RowProblem& problem, double target)
{
    const int n = int(problem.aspects.size());
    double least = std::numeric_limits<double>::infinity();
    for (unsigned mask = 0; mask < (1u << (n - 1)); ++mask) {
        std::vector<int> starts{0};
        for (int i = 1; i < n; ++i) {
            if (mask & (1u << (i - 1)))
                starts.push_back(i);
        }
        least = std::min(least, RowBreaksCost(problem, starts, target));
    }
    return least;
}

// Flickr's justified layout's way: pictures are added at the target height until the row is at
// least as long as the strip; with `closer`, the picture that makes it so stays only if the row
// is then nearer the target than without it.
std::vector<int> GreedyBreaks(const RowProblem& problem, double target, bool closer)
{
    std::vector<int> starts{0};
    double along = 0;  // the row's length at the target height
    for (int i = 0; i < int(problem.aspects.size()); ++i) {
        const bool rowStarted = i > starts.back();
        const double with = along + (rowStarted ? problem.spacing : 0) + problem.aspects[size_t(i)] * target;
        if (with >= problem.length) {
            if (closer && rowStarted
                && std::abs(JustifiedThickness(problem, starts.back(), i) - target)
                       < std::abs(JustifiedThickness(problem, starts.back(), i + 1) - target)) {
                starts.push_back(i);  // this picture starts the next row
                along = problem.aspects[size_t(i)] * target;
                continue;
            }
            if (i + 1 < int(problem.aspects.size()))
                starts.push_back(i + 1);
            along = 0;
            continue;
        }
        along = with;
    }
    return starts;
}

// The rows of a landscape layout: the pictures grouped by their top edge, in order.
std::vector<std::vector<int>> RowsOf(const PlacedLayout& layout)
{
    std::vector<std::vector<int>> rows;
    int top = std::numeric_limits<int>::min();
    for (int i = 0; i < int(layout.pictures.size()); ++i) {
        if (layout.pictures[size_t(i)].inStrip.top() != top) {
            rows.emplace_back();
            top = layout.pictures[size_t(i)].inStrip.top();
        }
        rows.back().push_back(i);
    }
    return rows;
}

}  // namespace

class TestJustifiedRows : public QObject {
    Q_OBJECT

private slots:
    void handComputed_data()
    {
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<double>("target");
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<Rects>("rects");

        // (610 - 2 x 5) / (2 + 2 + 2) = 100 high: the target exactly.
        QTest::newRow("one row") << Sizes{{200, 100}, {200, 100}, {200, 100}} << false << 610 << 0 << 5 << 100.0
                                 << QSize(610, 100) << Rects{{0, 0, 200, 100}, {205, 0, 200, 100}, {410, 0, 200, 100}};
        // Justified the two squares would be 495 high, over 1.5 x 100: they stay 100 high, at the start.
        QTest::newRow("ragged last row")
            << Sizes{{100, 100}, {100, 100}} << false << 1000 << 10 << 10 << 100.0 << QSize(1020, 120)
            << Rects{{10, 10, 100, 100}, {120, 10, 100, 100}};
        // Four in a row are 45 high (cost 55^2), three and one 63.3 (36.7^2, the single picture
        // ragged), two and two exactly 100.
        QTest::newRow("two rows") << Sizes{{100, 100}, {100, 100}, {100, 100}, {100, 100}} << false << 210 << 0 << 10
                                  << 100.0 << QSize(210, 210)
                                  << Rects{{0, 0, 100, 100}, {110, 0, 100, 100}, {0, 110, 100, 100}, {110, 110, 100, 100}};
        // 301 / 3 = 100.33 high, drawn 100; the edges 0, 100.33, 200.67, 301 rounded.
        QTest::newRow("rounding shared") << Sizes{{100, 100}, {100, 100}, {100, 100}} << false << 301 << 0 << 0 << 100.0
                                         << QSize(301, 100)
                                         << Rects{{0, 0, 100, 100}, {100, 0, 101, 100}, {201, 0, 100, 100}};
        // Columns 410 high: two pictures 200 high and 100 wide (the target width) each.
        QTest::newRow("portrait columns")
            << Sizes{{100, 200}, {100, 200}, {50, 100}, {50, 100}} << true << 410 << 0 << 10 << 100.0
            << QSize(210, 410) << Rects{{0, 0, 100, 200}, {0, 210, 100, 200}, {110, 0, 100, 200}, {110, 210, 100, 200}};
        // A panorama alone is as wide as the row, however low that makes it.
        QTest::newRow("panorama alone") << Sizes{{8000, 1000}} << false << 400 << 0 << 10 << 300.0 << QSize(400, 50)
                                        << Rects{{0, 0, 400, 50}};
        QTest::newRow("no pictures") << Sizes{} << false << 400 << 10 << 10 << 300.0 << QSize(420, 20) << Rects{};
    }

    void handComputed()
    {
        QFETCH(Sizes, sizes);
        QFETCH(bool, portrait);
        QFETCH(int, length);
        QFETCH(int, margin);
        QFETCH(int, spacing);
        QFETCH(double, target);
        QFETCH(QSize, canvas);
        QFETCH(Rects, rects);

        JustifiedOptions options;
        options.orientation = portrait ? Orientation::Portrait : Orientation::Landscape;
        options.length = length;
        options.margin = margin;
        options.spacing = spacing;
        options.rowHeight = target;
        const PlacedLayout layout = JustifiedRows(Vector(sizes), options);
        QVERIFY2(layout.ok(), qPrintable(ErrorOf(layout.failure)));
        QCOMPARE(layout.canvas, canvas);
        QCOMPARE(int(layout.pictures.size()), int(rects.size()));
        for (int i = 0; i < rects.size(); ++i) {
            QCOMPARE(layout.pictures[size_t(i)].inStrip, rects[i]);
            QCOMPARE(layout.pictures[size_t(i)].ofPicture, QRect(QPoint(0, 0), sizes[i]));  // shown whole
        }
    }

    // On mixed lists: every row but a ragged last one exactly the inside's length, one height a
    // row, gaps the spacing, rows one spacing apart, in order, every picture's shape kept; a ragged
    // last row at the target, at the start, and only where justifying it would be over 1.5 x.
    void rulesHold_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<double>("target");
        QTest::addColumn<bool>("portrait");
        QTest::newRow("12 in 2000") << 12 << 2000 << 10 << 300.0 << false;
        QTest::newRow("40 in 3980") << 40 << 3980 << 10 << 300.0 << false;
        QTest::newRow("200 in 1200") << 200 << 1200 << 4 << 150.0 << false;
        QTest::newRow("25 no spacing") << 25 << 1500 << 0 << 250.0 << false;
        QTest::newRow("30 columns") << 30 << 3000 << 8 << 300.0 << true;
        QTest::newRow("7 in 5000") << 7 << 5000 << 10 << 300.0 << false;
    }

    void rulesHold()
    {
        QFETCH(int, count);
        QFETCH(int, length);
        QFETCH(int, spacing);
        QFETCH(double, target);
        QFETCH(bool, portrait);
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            const std::vector<QSize> sizes = mixed_pictures::Sizes(seed * 31 + std::uint32_t(count)).list(count);
            JustifiedOptions options;
            options.orientation = portrait ? Orientation::Portrait : Orientation::Landscape;
            options.length = length;
            options.margin = 7;
            options.spacing = spacing;
            options.rowHeight = target;
            PlacedLayout layout = JustifiedRows(sizes, options);
            QVERIFY2(layout.ok(), qPrintable(ErrorOf(layout.failure)));
            QCOMPARE(int(layout.pictures.size()), count);
            if (portrait) {  // checked as rows, transposed back
                layout.canvas.transpose();
                for (PlacedPicture& p : layout.pictures)
                    p.inStrip = Transposed(p.inStrip);
            }
            QCOMPARE(layout.canvas.width(), length + 14);
            const auto rows = RowsOf(layout);
            int nextTop = 7;
            for (size_t r = 0; r < rows.size(); ++r) {
                const QRect first = layout.pictures[size_t(rows[r].front())].inStrip;
                QCOMPARE(first.left(), 7);
                QCOMPARE(first.top(), nextTop);
                for (size_t k = 1; k < rows[r].size(); ++k) {
                    const QRect before = layout.pictures[size_t(rows[r][k - 1])].inStrip;
                    const QRect here = layout.pictures[size_t(rows[r][k])].inStrip;
                    QCOMPARE(here.left() - before.right() - 1, spacing);
                    QCOMPARE(here.height(), first.height());
                    QVERIFY(rows[r][k] == rows[r][k - 1] + 1);
                }
                const QRect last = layout.pictures[size_t(rows[r].back())].inStrip;
                const bool lastRow = r + 1 == rows.size();
                double aspectSum = 0;
                for (int i : rows[r])
                    aspectSum += portrait ? double(sizes[size_t(i)].height()) / sizes[size_t(i)].width()
                                          : double(sizes[size_t(i)].width()) / sizes[size_t(i)].height();
                const double justified = (length - double(rows[r].size() - 1) * spacing) / aspectSum;
                if (lastRow && justified > 1.5 * target) {
                    QCOMPARE(first.height(), int(std::lround(target)));
                    QVERIFY(last.right() + 1 < 7 + length);
                } else {
                    QCOMPARE(last.right() + 1, 7 + length);
                    QVERIFY(std::abs(first.height() - justified) <= 0.5);
                }
                nextTop = first.bottom() + 1 + spacing;
                for (int i : rows[r]) {
                    const QSize picture =
                        portrait ? sizes[size_t(i)].transposed() : sizes[size_t(i)];
                    QVERIFY2(placed_checks::ShapeKept(picture, layout.pictures[size_t(i)].inStrip),
                             qPrintable(QStringLiteral("seed %1 picture %2").arg(seed).arg(i)));
                }
            }
            QCOMPARE(layout.canvas.height(), nextTop - spacing + 7);
        }
    }

    // The breaks have the least cost there is: that of the best of all 2^(n-1) break sets.
    void breaksAreOptimal_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<double>("target");
        QTest::addColumn<int>("lastRow");
        QTest::newRow("ragged") << 1500.0 << 10 << 300.0 << int(LastRow::Ragged);
        QTest::newRow("justified") << 1500.0 << 10 << 300.0 << int(LastRow::Justified);
        QTest::newRow("narrow") << 400.0 << 10 << 300.0 << int(LastRow::Ragged);
        QTest::newRow("wide, low") << 4000.0 << 20 << 120.0 << int(LastRow::Ragged);
        QTest::newRow("no spacing") << 900.0 << 0 << 200.0 << int(LastRow::Justified);
        // Gaps so wide that rows of more than a few cannot be made.
        QTest::newRow("crowded") << 60.0 << 15 << 40.0 << int(LastRow::Ragged);
        // Pictures overlapping: every row is looked at, none cut short.
        QTest::newRow("negative spacing") << 1200.0 << -30 << 250.0 << int(LastRow::Ragged);
    }

    void breaksAreOptimal()
    {
        QFETCH(double, length);
        QFETCH(int, spacing);
        QFETCH(double, target);
        QFETCH(int, lastRow);
        for (int n = 1; n <= 10; ++n) {
            for (std::uint32_t seed = 1; seed <= 12; ++seed) {
                const std::vector<QSize> sizes = mixed_pictures::Sizes(seed * 101 + std::uint32_t(n)).list(n);
                const RowProblem problem =
                    RowProblemOf(sizes, Orientation::Landscape, length, spacing, LastRow(lastRow));
                const std::vector<int> starts = ChooseRowBreaks(problem, target);
                QVERIFY(!starts.empty());
                QCOMPARE(starts.front(), 0);
                QVERIFY(std::is_sorted(starts.begin(), starts.end()));
                const double cost = RowBreaksCost(problem, starts, target);
                const double best = BruteForceCost(problem, target);
                QVERIFY2(std::isfinite(cost), qPrintable(QStringLiteral("n %1 seed %2").arg(n).arg(seed)));
                QVERIFY2(cost <= best * (1 + 1e-9) + 1e-9,
                         qPrintable(QStringLiteral("n %1 seed %2: %3 against %4").arg(n).arg(seed).arg(cost).arg(best)));
            }
        }
    }

    // Never worse than filling rows greedily, both ways, on lists of mixed shapes.
    void noWorseThanGreedy()
    {
        int strictlyBetter = 0;
        int lists = 0;
        for (int n : {5, 12, 30, 80, 200}) {
            for (double length : {1000.0, 2500.0, 4000.0}) {
                for (double target : {150.0, 300.0, 400.0}) {
                    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
                        const std::vector<QSize> sizes = mixed_pictures::Sizes(seed * 7 + std::uint32_t(n)).list(n);
                        const RowProblem problem =
                            RowProblemOf(sizes, Orientation::Landscape, length, 10, LastRow::Ragged);
                        const double cost = RowBreaksCost(problem, ChooseRowBreaks(problem, target), target);
                        for (bool closer : {false, true}) {
                            const double greedy = RowBreaksCost(problem, GreedyBreaks(problem, target, closer), target);
                            QVERIFY2(cost <= greedy * (1 + 1e-12),
                                     qPrintable(QStringLiteral("n %1 length %2 target %3 seed %4: %5 against %6")
                                                    .arg(n).arg(length).arg(target).arg(seed).arg(cost).arg(greedy)));
                            strictlyBetter += cost < greedy * 0.999;
                            ++lists;
                        }
                    }
                }
            }
        }
        // The greedy fillers are seldom optimal on mixed shapes.
        QVERIFY2(strictlyBetter * 2 > lists, qPrintable(QStringLiteral("%1 of %2").arg(strictlyBetter).arg(lists)));
    }

    // On a canvas: rows as wide as its inside, inside its height, centred, and no target on a fine
    // scan fills its height better by more than a pixel in a hundred.
    void fillsCanvas_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<bool>("portrait");
        QTest::newRow("8 on 4:5") << 8 << QSize(1080, 1350) << false;
        QTest::newRow("20 on a4") << 20 << QSize(2480, 3508) << false;
        QTest::newRow("15 on story") << 15 << QSize(1080, 1920) << false;
        QTest::newRow("12 columns on 16:9") << 12 << QSize(1920, 1080) << true;
    }

    void fillsCanvas()
    {
        QFETCH(int, count);
        QFETCH(QSize, canvas);
        QFETCH(bool, portrait);
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            const std::vector<QSize> sizes = mixed_pictures::Sizes(seed + 900).list(count);
            JustifiedOptions options;
            options.orientation = portrait ? Orientation::Portrait : Orientation::Landscape;
            options.margin = 10;
            options.spacing = 10;
            const PlacedLayout layout = JustifiedRowsOnCanvas(sizes, canvas, options);
            QVERIFY2(layout.ok(), qPrintable(ErrorOf(layout.failure)));
            QCOMPARE(layout.canvas, canvas);
            QRect box = placed_checks::Bounds(placed_checks::InStrip(layout));
            QSize inside = canvas - QSize(20, 20);
            if (portrait) {
                box = Transposed(box);
                inside.transpose();
            }
            QCOMPARE(box.left(), 10);
            QCOMPARE(box.width(), inside.width());
            QVERIFY(box.height() <= inside.height());
            QVERIFY(std::abs((box.top() - 10) - (10 + inside.height() - box.bottom() - 1)) <= 1);  // centred

            const RowProblem problem = RowProblemOf(sizes, options.orientation, inside.width(), 10, LastRow::Ragged);
            qint64 scanned = 0;
            for (double target = 20; target < 2000; target *= 1.002) {
                const qint64 breadth = RowsBreadth(problem, ChooseRowBreaks(problem, target), target);
                if (breadth <= inside.height())
                    scanned = std::max(scanned, breadth);
            }
            QVERIFY2(box.height() >= scanned - inside.height() / 100,
                     qPrintable(QStringLiteral("seed %1: %2 high, the scan found %3").arg(seed).arg(box.height()).arg(scanned)));
        }
    }

    // A picture alone on a canvas, too tall to be justified: the last row's rule keeps it at the
    // target, which for a canvas is its height, at the start.
    void aloneOnCanvas()
    {
        JustifiedOptions options;
        const PlacedLayout layout = JustifiedRowsOnCanvas({QSize(1000, 2000)}, QSize(1920, 1080), options);
        QVERIFY2(layout.ok(), qPrintable(ErrorOf(layout.failure)));
        QCOMPARE(layout.canvas, QSize(1920, 1080));
        QCOMPARE(layout.pictures.front().inStrip, QRect(0, 0, 540, 1080));
    }

    // Rows too thick for the canvas at any target (gaps of 100 leave one square a row, 100 high
    // in a row 100 long): the rows are made shorter until they fit, and centred along.
    void shortenedToFit()
    {
        JustifiedOptions options;
        options.spacing = 100;
        const PlacedLayout layout = JustifiedRowsOnCanvas({QSize(100, 100), QSize(100, 100)}, QSize(100, 150), options);
        QVERIFY2(layout.ok(), qPrintable(ErrorOf(layout.failure)));
        QCOMPARE(layout.canvas, QSize(100, 150));
        const QRect first = layout.pictures[0].inStrip;
        const QRect second = layout.pictures[1].inStrip;
        QVERIFY(QRect(0, 0, 100, 150).contains(first.united(second)));
        QCOMPARE(first.width(), first.height());  // justified to the shorter length
        QVERIFY(first.width() < 100);
        QVERIFY(std::abs(first.left() - (99 - first.right())) <= 1);
        QCOMPARE(second.top() - first.bottom() - 1, 100);
        QCOMPARE(second.left(), first.left());  // the ragged last row at the rows' start
    }

    void failures_data()
    {
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<double>("target");
        QTest::addColumn<QString>("failure");
        QTest::newRow("no length") << Sizes{{10, 10}} << 0 << 10 << 300.0
                                   << "the rows would be 0 pixels long, and a picture needs at least one pixel";
        QTest::newRow("empty picture") << Sizes{{10, 10}, {0, 10}} << 100 << 10 << 300.0
                                       << "picture 2 is 0 x 10 pixels, and a picture needs at least one pixel each way";
        QTest::newRow("no height") << Sizes{{10, 10}} << 100 << 10 << 0.0 << "the row height must be at least one pixel";
        // A picture 1 wide and 2^30 high alone in a row 100 long (the gap leaves no room for two):
        // 100 x 2^30 high, then the gap and the ragged last row at the target.
        QTest::newRow("too long") << Sizes{{1, 1 << 30}, {1, 1 << 30}} << 100 << 1000 << 300.0
                                  << "the rows would be 107374183700 pixels long, more than the 1073741824 a strip can have";
    }

    void failures()
    {
        QFETCH(Sizes, sizes);
        QFETCH(int, length);
        QFETCH(int, spacing);
        QFETCH(double, target);
        QFETCH(QString, failure);
        JustifiedOptions options;
        options.length = length;
        options.spacing = spacing;
        options.rowHeight = target;
        QCOMPARE(ErrorOf(JustifiedRows(Vector(sizes), options).failure), failure);
    }

    void canvasFailures()
    {
        JustifiedOptions options;
        options.margin = 60;
        QCOMPARE(ErrorOf(JustifiedRowsOnCanvas({QSize(10, 10)}, QSize(100, 400), options).failure),
                 QStringLiteral("a canvas of 100 x 400 pixels leaves no room inside margins of 60"));
        // Forty rows of gaps are taller than the canvas, whatever their pictures' size.
        options.margin = 0;
        options.spacing = 30;
        std::vector<QSize> tall(40, QSize(10, 1000));
        const PlacedLayout layout = JustifiedRowsOnCanvas(tall, QSize(20, 100), options);
        QVERIFY(!layout.ok());
        QVERIFY2(ErrorOf(layout.failure).contains("cannot fit a canvas of 20 x 100 pixels"), qPrintable(ErrorOf(layout.failure)));
    }
};

QTEST_APPLESS_MAIN(TestJustifiedRows)
#include "test_justified_rows.moc"
