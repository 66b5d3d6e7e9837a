// Filling a canvas: layouts worked out by hand, the rules every layout keeps (inside the canvas,
// a slicing of it in the pictures' order with gaps of the spacing, crops within the limit, shapes
// kept, the background split evenly, the same layout every time), how much of the canvas mixed
// lists leave uncovered, and the search against every tree of small lists.
#include "support/failure_text.h"
#include "pipeline/fill_layout.h"
#include "placed_layout_checks.h"
#include "support/mixed_picture_sizes.h"

#include <QTest>

#include <cmath>
#include <functional>

using Sizes = QList<QSize>;
using Rects = QList<QRect>;

namespace {

std::vector<QSize> Vector(const Sizes& sizes)
{
    return std::vector<QSize>(sizes.begin(), sizes.end());
}

FillOptions Options(QSize canvas, int margin, int spacing, int maxCrop = kDefaultMaxCropPercent)
{
    FillOptions options;
    options.canvas = canvas;
    options.margin = margin;
    options.spacing = spacing;
    options.maxCropPercent = maxCrop;
    return options;
}

// The share of the inside of the canvas that the pictures' bounds leave.
double Uncovered(const PlacedLayout& layout, const FillOptions& options)
{
    const QRect box = placed_checks::Bounds(placed_checks::InStrip(layout));
    const double inside =
        double(options.canvas.width() - 2 * options.margin) * double(options.canvas.height() - 2 * options.margin);
    return 1 - double(box.width()) * box.height() / inside;
}

const QSize kCanvases[] = {{1080, 1080}, {1080, 1350}, {1080, 1920}, {1920, 1080}, {2480, 3508}, {3508, 2480}};

// Pictures that some slicing of the canvas fits: the inside cut in two again and again (across
// its longer side, where the pictures' count splits, moved by up to a fifth), each piece's shape
// nudged by up to 3% made a picture 500 to 1500 pixels high.
void CutPictures(mixed_pictures::Sizes& random, double width, double height, int count, int spacing,
                 std::vector<QSize>& into)
{
    if (count == 1) {
        const int h = 500 + random.below(1001);
        const double nudge = 1 + (random.below(61) - 30) / 1000.0;
        into.push_back(QSize(std::max(1, int(std::lround(h * width / height * nudge))), h));
        return;
    }
    const int first = count / 2 + (count > 2 ? random.below(2) : 0);
    const double share = double(first) / count * (1 + (random.below(41) - 20) / 100.0);
    if (width >= height) {
        const double w = (width - spacing) * share;
        CutPictures(random, w, height, first, spacing, into);
        CutPictures(random, width - spacing - w, height, count - first, spacing, into);
    } else {
        const double h = (height - spacing) * share;
        CutPictures(random, width, h, first, spacing, into);
        CutPictures(random, width, height - spacing - h, count - first, spacing, into);
    }
}

// Every slicing tree over the pictures first..last-1 in order, each as its width = alpha height +
// beta with every aspect times `low` and times `high`.
struct Relations {
    double lowAlpha, lowBeta, highAlpha, highBeta;
};

std::vector<Relations> AllTrees(const std::vector<double>& aspects, size_t first, size_t last, double low,
                                double high, int s)
{
    if (last - first == 1)
        return {{aspects[first] * low, 0, aspects[first] * high, 0}};
    std::vector<Relations> trees;
    for (size_t k = first + 1; k < last; ++k) {
        const std::vector<Relations> left = AllTrees(aspects, first, k, low, high, s);
        const std::vector<Relations> right = AllTrees(aspects, k, last, low, high, s);
        for (const Relations& a : left) {
            for (const Relations& b : right) {
                trees.push_back({a.lowAlpha + b.lowAlpha, a.lowBeta + b.lowBeta + s, a.highAlpha + b.highAlpha,
                                 a.highBeta + b.highBeta + s});
                const auto stacked = [s](double a1, double b1, double a2, double b2, double& alpha, double& beta) {
                    alpha = a1 * a2 / (a1 + a2);
                    beta = alpha * (b1 / a1 + b2 / a2 - s);
                };
                Relations r{};
                stacked(a.lowAlpha, a.lowBeta, b.lowAlpha, b.lowBeta, r.lowAlpha, r.lowBeta);
                stacked(a.highAlpha, a.highBeta, b.highAlpha, b.highBeta, r.highAlpha, r.highBeta);
                trees.push_back(r);
            }
        }
    }
    return trees;
}

// The least share of the inside any slicing tree leaves uncovered, every picture cropped by the
// most allowed, all on their width or all on their height, where that covers more.
double LeastUncovered(const std::vector<QSize>& sizes, const FillOptions& options)
{
    std::vector<double> aspects;
    for (QSize s : sizes)
        aspects.push_back(double(s.width()) / s.height());
    const double w = options.canvas.width() - 2 * options.margin;
    const double h = options.canvas.height() - 2 * options.margin;
    const double crop = options.maxCropPercent / 100.0;
    double least = 1;
    for (const Relations& r : AllTrees(aspects, 0, aspects.size(), 1 - crop, 1 / (1 - crop), options.spacing)) {
        const double narrowest = r.lowAlpha * h + r.lowBeta;
        const double widest = r.highAlpha * h + r.highBeta;
        if (narrowest <= w && w <= widest)
            return 0;
        least = std::min(least, widest < w ? 1 - widest / w : 1 - (w - r.lowBeta) / r.lowAlpha / h);
    }
    return least;
}

// Inside the margins, a slicing in the pictures' order with gaps of the spacing, the background
// as much on one side as on the other, every picture showing its centred part, cut by no more than
// the crop allowed, with its shape kept.
void CheckRules(const PlacedLayout& layout, const std::vector<QSize>& sizes, const FillOptions& options,
                const QString& where)
{
    const int margin = options.margin;
    const QSize canvas = options.canvas;
    QCOMPARE(layout.canvas, canvas);
    QCOMPARE(layout.pictures.size(), sizes.size());
    const std::vector<QRect> rects = placed_checks::InStrip(layout);
    const QString slicing = placed_checks::SlicingProblem(rects, options.spacing);
    QVERIFY2(slicing.isEmpty(), qPrintable(where + ": " + slicing));
    const QRect inside(margin, margin, canvas.width() - 2 * margin, canvas.height() - 2 * margin);
    const QRect box = placed_checks::Bounds(rects);
    QVERIFY2(inside.contains(box), qPrintable(where));
    QVERIFY2(std::abs((box.left() - inside.left()) - (inside.right() - box.right())) <= 1, qPrintable(where));
    QVERIFY2(std::abs((box.top() - inside.top()) - (inside.bottom() - box.bottom())) <= 1, qPrintable(where));
    for (size_t i = 0; i < sizes.size(); ++i) {
        const PlacedPicture& p = layout.pictures[i];
        const QString which = where + QStringLiteral(", picture %1").arg(i + 1);
        QVERIFY2(QRect(QPoint(0, 0), sizes[i]).contains(p.ofPicture), qPrintable(which));
        QVERIFY2(std::abs(p.ofPicture.left() - (sizes[i].width() - p.ofPicture.right() - 1)) <= 1, qPrintable(which));
        QVERIFY2(std::abs(p.ofPicture.top() - (sizes[i].height() - p.ofPicture.bottom() - 1)) <= 1, qPrintable(which));
        QVERIFY2(p.ofPicture.width() * 100 >= qint64(sizes[i].width()) * (100 - options.maxCropPercent),
                 qPrintable(which));
        QVERIFY2(p.ofPicture.height() * 100 >= qint64(sizes[i].height()) * (100 - options.maxCropPercent),
                 qPrintable(which));
        QVERIFY2(placed_checks::ShapeKept(p.ofPicture.size(), p.inStrip), qPrintable(which));
    }
}

}  // namespace

class TestFillLayout : public QObject {
    Q_OBJECT

private slots:
    void handComputed_data()
    {
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("maxCrop");
        QTest::addColumn<Rects>("rects");
        QTest::addColumn<Rects>("parts");

        const Sizes squares{{100, 100}, {100, 100}};
        QTest::newRow("side by side") << squares << QSize(210, 100) << 0 << 10
                                      << Rects{{0, 0, 100, 100}, {110, 0, 100, 100}}
                                      << Rects{{0, 0, 100, 100}, {0, 0, 100, 100}};
        QTest::newRow("one above the other") << squares << QSize(100, 210) << 0 << 10
                                             << Rects{{0, 0, 100, 100}, {0, 110, 100, 100}}
                                             << Rects{{0, 0, 100, 100}, {0, 0, 100, 100}};
        // 110 wide each to fill 230: 1/11 of their height cropped, 91 of 100 rows kept.
        QTest::newRow("cropped to cover") << squares << QSize(230, 100) << 0 << 10
                                          << Rects{{0, 0, 110, 100}, {120, 0, 110, 100}}
                                          << Rects{{0, 4, 100, 91}, {0, 4, 100, 91}};
        // Cropped by the most allowed, 10%: 111.1 wide each, 232.2 in all, 33.9 of background on
        // either side.
        QTest::newRow("cannot cover") << squares << QSize(300, 100) << 0 << 10
                                      << Rects{{34, 0, 111, 100}, {155, 0, 111, 100}}
                                      << Rects{{0, 5, 100, 90}, {0, 5, 100, 90}};
        // A portrait beside two squares one above the other: 105 + 10 + 100 wide, 210 high.
        const Sizes three{{100, 200}, {100, 100}, {100, 100}};
        QTest::newRow("portrait and two squares") << three << QSize(215, 210) << 0 << 0
                                                  << Rects{{0, 0, 105, 210}, {115, 0, 100, 100}, {115, 110, 100, 100}}
                                                  << Rects{{0, 0, 100, 200}, {0, 0, 100, 100}, {0, 0, 100, 100}};
        QTest::newRow("with a margin") << three << QSize(225, 220) << 5 << 0
                                       << Rects{{5, 5, 105, 210}, {120, 5, 100, 100}, {120, 115, 100, 100}}
                                       << Rects{{0, 0, 100, 200}, {0, 0, 100, 100}, {0, 0, 100, 100}};
        // 4:3 on a square, cut to 3.6:3 at most: 400 wide, 333.3 high, centred; 360 of 400 columns.
        QTest::newRow("one picture") << Sizes{{400, 300}} << QSize(400, 400) << 0 << 10
                                     << Rects{{0, 33, 400, 334}} << Rects{{20, 0, 360, 300}};
        QTest::newRow("no pictures") << Sizes{} << QSize(400, 400) << 0 << 10 << Rects{} << Rects{};
    }

    void handComputed()
    {
        QFETCH(Sizes, sizes);
        QFETCH(QSize, canvas);
        QFETCH(int, margin);
        QFETCH(int, maxCrop);
        QFETCH(Rects, rects);
        QFETCH(Rects, parts);

        const PlacedLayout layout = FillCanvas(Vector(sizes), Options(canvas, margin, 10, maxCrop));
        QVERIFY2(layout.ok(), qPrintable(ErrorOf(layout.failure)));
        QCOMPARE(layout.canvas, canvas);
        QCOMPARE(int(layout.pictures.size()), int(rects.size()));
        for (int i = 0; i < rects.size(); ++i) {
            QCOMPARE(layout.pictures[size_t(i)].inStrip, rects[i]);
            QCOMPARE(layout.pictures[size_t(i)].ofPicture, parts[i]);
        }
    }

    void rulesHold_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<int>("maxCrop");
        for (int count : {3, 5, 8, 13, 21, 30, 36})
            QTest::addRow("%d", count) << count << 10 << 10 << 10;
        QTest::newRow("12, no spacing") << 12 << 0 << 0 << 10;
        QTest::newRow("12, no crop") << 12 << 20 << 6 << 0;
        QTest::newRow("12, crop 30%") << 12 << 10 << 10 << 30;
        // Longer lists are filled by rows or columns.
        QTest::newRow("100") << 100 << 10 << 4 << 10;
        QTest::newRow("1000") << 1000 << 10 << 2 << 10;
    }

    void rulesHold()
    {
        QFETCH(int, count);
        QFETCH(int, margin);
        QFETCH(int, spacing);
        QFETCH(int, maxCrop);
        const int seeds = count >= 100 ? 1 : 4;
        for (QSize canvas : kCanvases) {
            for (int seed = 1; seed <= seeds; ++seed) {
                const QString where = QStringLiteral("%1 x %2, seed %3").arg(canvas.width()).arg(canvas.height()).arg(seed);
                const std::vector<QSize> sizes = mixed_pictures::Sizes(std::uint32_t(seed * 1009 + count)).list(count);
                const FillOptions options = Options(canvas, margin, spacing, maxCrop);
                const PlacedLayout layout = FillCanvas(sizes, options);
                QVERIFY2(layout.ok(), qPrintable(where + ": " + ErrorOf(layout.failure)));
                CheckRules(layout, sizes, options, where);
                if (QTest::currentTestFailed())
                    return;
                // The same layout again.
                const PlacedLayout again = FillCanvas(sizes, options);
                for (size_t i = 0; i < sizes.size(); ++i) {
                    QCOMPARE(again.pictures[i].inStrip, layout.pictures[i].inStrip);
                    QCOMPARE(again.pictures[i].ofPicture, layout.pictures[i].ofPicture);
                }
            }
        }
    }

    // Pictures of extreme shapes, and gaps wider than some pictures can be: a layout that keeps
    // every rule, or where no picture could keep a pixel each way a failure that says so.
    void extremeShapes_data()
    {
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<bool>("fits");
        const Sizes thin{{20000, 1000}, {1000, 20000}, {100, 100}, {300, 6000}, {6000, 350}};
        QTest::newRow("20:1 and 1:20") << thin << 0 << true;
        QTest::newRow("20:1 and 1:20, spacing 10") << thin << 10 << true;
        QTest::newRow("20:1 and 1:20, spacing 300") << thin << 300 << false;
        // A 65500:1 picture 1 pixel high is 65,500 - 10% wide at least.
        const Sizes extreme{{65500, 1}, {1, 65500}, {100, 100}, {3, 65500}, {65500, 7}};
        QTest::newRow("65500:1") << extreme << 0 << false;
        QTest::newRow("slivers") << Sizes{{1, 65500}, {1, 65500}, {1, 65500}, {1, 65500}} << 10 << false;
    }

    void extremeShapes()
    {
        QFETCH(Sizes, sizes);
        QFETCH(int, spacing);
        QFETCH(bool, fits);
        for (QSize canvas : kCanvases) {
            const QString where = QStringLiteral("%1 x %2").arg(canvas.width()).arg(canvas.height());
            const FillOptions options = Options(canvas, 10, spacing);
            const PlacedLayout layout = FillCanvas(Vector(sizes), options);
            if (layout.ok()) {
                CheckRules(layout, Vector(sizes), options, where);
            } else {
                QVERIFY2(!fits, qPrintable(where + ": " + ErrorOf(layout.failure)));
                QVERIFY2(ErrorOf(layout.failure).contains("cannot fill a canvas"), qPrintable(ErrorOf(layout.failure)));
            }
        }
    }

    // Lists of 3 to 30 mixed pictures leave on average at most 2% of the canvas uncovered: those
    // a slicing of the canvas fits, and lists drawn at random (those of 6 or more, which some
    // arrangement covers; of fewer, many cannot be: three panoramas on a story).
    void coversTheCanvas_data()
    {
        QTest::addColumn<bool>("cut");
        QTest::newRow("cut to fit") << true;
        QTest::newRow("at random") << false;
    }

    void coversTheCanvas()
    {
        QFETCH(bool, cut);
        double uncovered = 0;
        int lists = 0;
        for (QSize canvas : kCanvases) {
            for (int count = cut ? 3 : 6; count <= 30; count += 3) {
                for (std::uint32_t seed = 1; seed <= 3; ++seed) {
                    mixed_pictures::Sizes random(seed * 4099 + std::uint32_t(count));
                    const FillOptions options = Options(canvas, 10, 10);
                    std::vector<QSize> sizes;
                    if (cut)
                        CutPictures(random, canvas.width() - 20, canvas.height() - 20, count, 10, sizes);
                    else
                        sizes = random.list(count);
                    const PlacedLayout layout = FillCanvas(sizes, options);
                    QVERIFY2(layout.ok(), qPrintable(ErrorOf(layout.failure)));
                    uncovered += Uncovered(layout, options);
                    ++lists;
                }
            }
        }
        QVERIFY2(uncovered / lists <= 0.02, qPrintable(QStringLiteral("%1%").arg(100 * uncovered / lists)));
    }

    // On lists short enough to try every tree, none covers more than the layout chosen (but for
    // the tolerance within which covering less is outweighed by cropping less).
    void coversAsMuchAsAnyTree()
    {
        for (QSize canvas : kCanvases) {
            for (int count = 2; count <= 6; ++count) {
                for (std::uint32_t seed = 1; seed <= 6; ++seed) {
                    const std::vector<QSize> sizes = mixed_pictures::Sizes(seed * 211 + std::uint32_t(count)).list(count);
                    const FillOptions options = Options(canvas, 10, 10);
                    const PlacedLayout layout = FillCanvas(sizes, options);
                    QVERIFY2(layout.ok(), qPrintable(ErrorOf(layout.failure)));
                    const double chosen = Uncovered(layout, options);
                    const double least = LeastUncovered(sizes, options);
                    // Layouts within 0.1% of the canvas of the one that covers most are told apart
                    // by their crops, and the bounds are rounded to a pixel each way.
                    QVERIFY2(chosen <= least + 0.001 + 2.0 / std::min(canvas.width(), canvas.height()),
                             qPrintable(QStringLiteral("%1 x %2, %3 pictures, seed %4: %5% against %6%")
                                            .arg(canvas.width()).arg(canvas.height()).arg(count).arg(seed)
                                            .arg(100 * chosen).arg(100 * least)));
                }
            }
        }
    }

    void failures_data()
    {
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<int>("maxCrop");
        QTest::addColumn<QString>("failure");
        const Sizes two{{100, 100}, {200, 100}};
        QTest::newRow("margins fill the canvas") << two << QSize(100, 400) << 50 << 10 << 10
                                                 << "a canvas of 100 x 400 pixels leaves no room inside margins of 50";
        QTest::newRow("empty picture") << Sizes{{100, 100}, {100, 0}} << QSize(400, 400) << 10 << 10 << 10
                                       << "picture 2 is 100 x 0 pixels, and a picture needs at least one pixel each way";
        QTest::newRow("crop over the limit") << two << QSize(400, 400) << 10 << 10 << 51
                                             << "the largest crop must be from 0 to 50 percent, not 51";
        QTest::newRow("negative crop") << two << QSize(400, 400) << 10 << 10 << -1
                                       << "the largest crop must be from 0 to 50 percent, not -1";
        // Gaps of 200 leave no room for two pictures either way.
        QTest::newRow("gaps fill the canvas")
            << two << QSize(200, 200) << 0 << 200 << 10
            << "2 pictures cannot fill a canvas of 200 x 200 pixels with a margin of 0 and a spacing of 200";
    }

    void failures()
    {
        QFETCH(Sizes, sizes);
        QFETCH(QSize, canvas);
        QFETCH(int, margin);
        QFETCH(int, spacing);
        QFETCH(int, maxCrop);
        QFETCH(QString, failure);
        QCOMPARE(ErrorOf(FillCanvas(Vector(sizes), Options(canvas, margin, spacing, maxCrop)).failure), failure);
    }
};

QTEST_APPLESS_MAIN(TestFillLayout)
#include "test_fill_layout.moc"
