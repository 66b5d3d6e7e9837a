// A strip drawn at a scale, as the preview shows it: the scale's rounding rule, the small strip
// against the full strip scaled down (pictures of several formats, frames, captions, a header),
// and a small strip of a full strip too large to be drawn at all.
#include "support/failure_text.h"
#include "imageio/area_scaler.h"
#include "pipeline/render_strip.h"
#include "pipeline/stitch_pictures.h"
#include "pipeline/strip_plan.h"
#include "pipeline/strip_scale.h"
#include "support/picture_files.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// The full strip scaled down by area averaging, each small pixel the mean of what it covers.
QImage AreaScaled(const QImage& full, QSize to)
{
    QImage small(to, QImage::Format_RGB32);
    AreaScaler scaler(full.size(), to, false, [&](int y, const QRgb* row) {
        std::copy(row, row + to.width(), reinterpret_cast<QRgb*>(small.scanLine(y)));
    });
    for (int y = 0; y < full.height(); ++y)
        scaler.PushRow(reinterpret_cast<const QRgb*>(full.constScanLine(y)));
    return small;
}

struct Difference {
    double mean = 0;   // of each pixel's difference
    double share = 0;  // of the pixels differing by more than kFar
    static constexpr int kFar = 24;
};

// How far each pixel of `small` lies outside the range of the reference's pixels around it (its
// 3 x 3 neighbourhood), by its channel furthest off: each small rectangle has its edges rounded to
// whole pixels, which moves a sharp edge by up to half a pixel, and that is not a fault.
Difference Compare(const QImage& small, const QImage& reference)
{
    Difference d;
    qint64 far = 0;
    double sum = 0;
    const auto channel = [](QRgb p, int c) { return c == 0 ? qRed(p) : c == 1 ? qGreen(p) : qBlue(p); };
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            int diff = 0;
            for (int c = 0; c < 3; ++c) {
                int low = 255, high = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int rx = std::clamp(x + dx, 0, reference.width() - 1);
                        const int ry = std::clamp(y + dy, 0, reference.height() - 1);
                        const int v = channel(reference.pixel(rx, ry), c);
                        low = std::min(low, v);
                        high = std::max(high, v);
                    }
                }
                const int v = channel(small.pixel(x, y), c);
                diff = std::max({diff, low - v, v - high});
            }
            sum += diff;
            far += diff > Difference::kFar;
        }
    }
    const QImage& a = small;
    const double pixels = double(a.width()) * a.height();
    d.mean = sum / pixels;
    d.share = double(far) / pixels;
    return d;
}

}  // namespace

class TestScaledStrip : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // Each edge rounded on its own: neighbours meet without overlapping, nothing vanishes.
    void scaledRectangles()
    {
        QCOMPARE(ScaledStripRect(QPoint(10, 10), QSize(400, 300), 0.25), QRect(3, 3, 100, 75));  // 2.5 rounds up
        QCOMPARE(ScaledStripRect(QPoint(410, 10), QSize(400, 300), 0.25), QRect(103, 3, 100, 75));
        // Adjacent pictures (margin 0) meet exactly.
        const QRect left = ScaledStripRect(QPoint(0, 0), QSize(333, 10), 0.1);
        const QRect right = ScaledStripRect(QPoint(333, 0), QSize(333, 10), 0.1);
        QCOMPARE(left.right() + 1, right.left());
        // A picture thinner than a small pixel keeps one.
        QCOMPARE(ScaledStripRect(QPoint(100, 0), QSize(3, 3), 0.01).size(), QSize(1, 1));
        QCOMPARE(ScaledStripSize(65500, 10, 0.01), QSize(655, 1));
        // The frame's and caption's transform puts the picture's own rectangle exactly on its place.
        const QRect place = ScaledStripRect(QPoint(10, 30), QSize(401, 301), 0.3);
        const QTransform t = PictureScaleTransform(QPoint(10, 30), QSize(401, 301), place);
        QCOMPARE(t.mapRect(QRectF(10, 30, 401, 301)), QRectF(place));
    }

    // The small strip looks like the full one scaled down: JPEG (decoded at a reduced DCT scale
    // first), PNG and BMP pictures, with frames, captions and a header, landscape and portrait.
    void smallStripIsTheFullOneScaledDown_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<bool>("sameSize");
        QTest::addColumn<double>("scale");
        QTest::newRow("landscape, a quarter") << false << false << 0.25;
        QTest::newRow("landscape, 0.37") << false << false << 0.37;
        QTest::newRow("portrait, same size, 0.15") << true << true << 0.15;
        QTest::newRow("landscape, 0.08") << false << false << 0.08;
    }

    void smallStripIsTheFullOneScaledDown()
    {
        QFETCH(bool, portrait);
        QFETCH(bool, sameSize);
        QFETCH(double, scale);
        const std::vector<StripPicture> pictures = {
            {WritePicture(dir.path(), QStringLiteral("a.jpg"), PhotoLikePicture(QSize(1200, 800), 0)), QStringLiteral("Storm")},
            {WritePicture(dir.path(), QStringLiteral("b.png"), PhotoLikePicture(QSize(640, 900), 1)), QStringLiteral("Day 2")},
            {WritePicture(dir.path(), QStringLiteral("c.bmp"), PhotoLikePicture(QSize(900, 500), 2)), QStringLiteral("Harbour")},
        };
        StripSettings settings;
        settings.orientation = portrait ? Orientation::Portrait : Orientation::Landscape;
        settings.margin = 40;
        settings.background = qRgb(90, 120, 200);
        settings.captionColor = qRgb(0, 0, 0);  // dark text, which the checks below look for
        settings.frames = true;
        settings.captions = true;
        settings.sameSize = sameSize;
        settings.captionPixels = 22;  // twice the size, which a margin of 40 holds
        settings.header = QStringLiteral("Holidays");
        const StripPlan plan = ProbeAndPlanStrip(pictures, settings);
        QVERIFY(plan.layout.frames && plan.layout.captions);

        const RenderResult full = RenderPlannedStrip(plan);
        const RenderResult small = RenderPlannedStrip(plan, {}, scale);
        QVERIFY(full.ok() && small.ok());
        QVERIFY(small.skipped.empty());
        const QSize expected = ScaledStripSize(plan.layout.width, plan.layout.height, scale);
        QCOMPARE(small.strip.size(), expected);
        QCOMPARE(QSize(int(small.width), int(small.height)), expected);

        const QImage reference = AreaScaled(full.strip, expected);
        const Difference d = Compare(small.strip, reference);
        QVERIFY2(d.mean < 1.5, qPrintable(QStringLiteral("mean difference %1").arg(d.mean)));
        QVERIFY2(d.share < 0.003, qPrintable(QStringLiteral("%1 of the pixels far apart").arg(d.share)));

        // Every caption, and the header, shows where the full strip has it: the darkest pixel of
        // its cell is as dark in the small strip as in the full one scaled down.
        const QFont font = StripCaptionFont(plan.rendering);
        const QFontMetrics metrics(font);
        std::vector<QRect> cells;
        for (size_t k = 0; k < plan.drawn.size(); ++k) {
            const QString& caption = plan.pictures[size_t(plan.drawn[k])].caption;
            cells.push_back(QRect(plan.layout.positions[k] + plan.layout.captionOffset,
                                  QSize(metrics.horizontalAdvance(caption), metrics.height())));
        }
        const QFontMetrics headerMetrics(StripHeaderFont(plan.rendering));
        const int headerWidth = headerMetrics.horizontalAdvance(plan.settings.header);
        cells.push_back(QRect(int(plan.layout.width - headerWidth) / 2, plan.layout.headerTop, headerWidth,
                              plan.layout.headerHeight));
        const auto darkest = [](const QImage& image, const QRect& area) {
            int dark = 255;
            const QRect inside = area.intersected(image.rect());
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    dark = std::min(dark, qGray(image.pixel(x, y)));
            return dark;
        };
        for (const QRect& cell : cells) {
            const QRect area = ScaledStripRect(cell.topLeft(), cell.size(), scale);
            const int expectedDark = darkest(reference, area);
            QVERIFY2(expectedDark < qGray(settings.background) - 15, "the reference shows no text there");
            QVERIFY2(std::abs(darkest(small.strip, area) - expectedDark) < 40,
                     qPrintable(QStringLiteral("text at %1,%2: %3 against %4").arg(area.x()).arg(area.y())
                                    .arg(darkest(small.strip, area)).arg(expectedDark)));
        }

        // At a quarter the first picture's edges fall on whole small pixels, so the pixels holding
        // its frame's side lines (two outside it on the left, its own last column on the right) are those
        // of the full strip scaled down to a level or two.
        if (scale == 0.25) {
            const QRect place = ScaledStripRect(plan.layout.positions[0], plan.layout.sizes[0], scale);
            QCOMPARE(place.left() * 4, plan.layout.positions[0].x());
            QCOMPARE(place.width() * 4, plan.layout.sizes[0].width());
            for (const QPoint at : {QPoint(place.left() - 1, place.center().y()), QPoint(place.right(), place.center().y())}) {
                const QRgb got = small.strip.pixel(at);
                const QRgb want = reference.pixel(at);
                const int off = std::max({std::abs(qRed(got) - qRed(want)), std::abs(qGreen(got) - qGreen(want)),
                                          std::abs(qBlue(got) - qBlue(want))});
                QVERIFY2(off <= 3, qPrintable(QStringLiteral("frame at %1,%2: %3 against %4").arg(at.x()).arg(at.y())
                                                  .arg(got, 8, 16).arg(want, 8, 16)));
            }
        }
    }

    // A picture stitched from two shots is drawn small from the rows the stitching kept: the second
    // shot's first 200 rows (the overlap) are left out, at a scale as in full.
    void stitchedPictureFromTheKeptRows()
    {
        const QImage first = PhotoLikePicture(QSize(400, 600), 0);
        QImage second = PhotoLikePicture(QSize(400, 600), 1);
        // What the kept rows hold is not what the left-out ones hold: drawing the left-out rows shows.
        second.fill(QColor(250, 250, 250));
        QPainter(&second).fillRect(QRect(0, 200, 400, 400), QColor(20, 160, 60));
        auto stitched = std::make_shared<StitchedPicture>();
        stitched->axis = StitchAxis::Rows;
        stitched->slices = {{WritePicture(dir.path(), QStringLiteral("shot1.png"), first), 0, 600},
                            {WritePicture(dir.path(), QStringLiteral("shot2.png"), second), 200, 600}};
        stitched->size = QSize(400, 1000);
        StripSettings settings;
        settings.orientation = Orientation::Portrait;
        const StripPlan plan = ProbeAndPlanStrip({{stitched->slices[0].file, {}, stitched}}, settings);
        QCOMPARE(plan.size(), QSize(420, 1020));
        const RenderResult full = RenderPlannedStrip(plan);
        const RenderResult small = RenderPlannedStrip(plan, {}, 0.2);
        QVERIFY(full.ok() && small.ok());
        QCOMPARE(small.strip.size(), QSize(84, 204));
        const Difference d = Compare(small.strip, AreaScaled(full.strip, small.strip.size()));
        QVERIFY2(d.mean < 1.5 && d.share < 0.003, qPrintable(QStringLiteral("%1, %2").arg(d.mean).arg(d.share)));
        // Below the first shot's rows, the green of the second shot's kept rows at once.
        QCOMPARE(QColor(small.strip.pixel(40, (10 + 610) / 5)), QColor(20, 160, 60));
    }

    // The full strip would be wider than any canvas; drawn at a hundredth it is 901 pixels, every
    // picture in its place.
    void smallStripOfAStripTooLargeToDraw()
    {
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
        std::vector<StripPicture> pictures;
        for (int i = 0; i < 3; ++i)
            pictures.push_back({WriteSolidPicture(dir.path(), QStringLiteral("long%1.png").arg(i), QSize(30000, 400), colours[i]), {}});
        const StripPlan plan = ProbeAndPlanStrip(pictures, StripSettings());
        QCOMPARE(plan.size(), QSize(90040, 420));
        QVERIFY(!RenderPlannedStrip(plan).ok());
        const RenderResult small = RenderPlannedStrip(plan, {}, 0.01);
        QVERIFY2(small.ok(), qPrintable(ErrorOf(small.failure)));
        QCOMPARE(small.strip.size(), QSize(900, 4));
        for (int i = 0; i < 3; ++i) {
            const QRect place = ScaledStripRect(plan.layout.positions[size_t(i)], plan.layout.sizes[size_t(i)], 0.01);
            QCOMPARE(QColor(small.strip.pixel(place.center())), colours[i]);
        }
    }
};

QTEST_MAIN(TestScaledStrip)
#include "test_scaled_strip.moc"
