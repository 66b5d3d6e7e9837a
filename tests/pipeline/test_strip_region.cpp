// A rectangle of a strip drawn at a scale, as the zoomed preview draws its tiles: tiles cut
// anywhere, put together, give the whole strip drawn at that scale (the pictures, margins, frames,
// shadows and corners exactly, antialiased text within a few levels at its glyphs' edges), from the files and from the pictures kept;
// only the pictures a rectangle touches are read.
#include "pipeline/render_strip.h"
#include "pipeline/strip_plan.h"
#include "pipeline/strip_region.h"
#include "pipeline/strip_scale.h"
#include "support/picture_files.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

Q_DECLARE_METATYPE(StripSettings)
Q_DECLARE_METATYPE(std::vector<StripPicture>)

namespace {

// Qt's antialiased glyphs drawn through a scale come out a little differently with the target's
// place: a glyph's edge pixels may differ by this much between a tile and the whole strip.
constexpr int kTextLevels = 48;

// The strip drawn tile by tile through DrawStripRegion, tiles of an odd size so that their edges
// cut pictures, frames and text anywhere.
QImage Tiled(const StripPlan& plan, double scale, RegionPictures* kept, QSize tile, QString* failure)
{
    const QSize size = StripSizeAtScale(plan, scale);
    QImage mosaic(size, TransparentBackground(plan.settings) ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    mosaic.fill(0x12345678);
    for (int y = 0; y < size.height(); y += tile.height()) {
        for (int x = 0; x < size.width(); x += tile.width()) {
            const RegionResult region = DrawStripRegion(plan, scale, QRect(QPoint(x, y), tile), kept);
            if (!region.ok() || !region.failures.empty()) {
                *failure = QStringLiteral("tile at %1,%2 not drawn").arg(x).arg(y);
                return {};
            }
            // Clipped at the strip's edges.
            const QSize expected = QRect(QPoint(x, y), tile).intersected(mosaic.rect()).size();
            if (region.image.size() != expected) {
                *failure = QStringLiteral("tile at %1,%2 of the wrong size").arg(x).arg(y);
                return {};
            }
            for (int row = 0; row < region.image.height(); ++row)
                std::copy_n(reinterpret_cast<const QRgb*>(region.image.constScanLine(row)), region.image.width(),
                            reinterpret_cast<QRgb*>(mosaic.scanLine(y + row)) + x);
        }
    }
    return mosaic;
}

// Where antialiased text may differ by rounding: the caption cells and the header's, in the small
// strip, widened by a few pixels.
std::vector<QRect> TextAreas(const StripPlan& plan, double scale)
{
    std::vector<QRect> areas;
    const QFontMetrics metrics(StripCaptionFont(plan.rendering));
    for (size_t k = 0; k < plan.drawn.size() && plan.layout.captions; ++k) {
        const QString& caption = plan.pictures[size_t(plan.drawn[k])].caption;
        const QRect cell(plan.layout.positions[k] + plan.layout.captionOffset,
                         QSize(metrics.horizontalAdvance(caption), metrics.height()));
        areas.push_back(ScaledStripRect(cell.topLeft(), cell.size(), scale).adjusted(-3, -3, 3, 3));
    }
    if (plan.layout.headerHeight > 0)
        areas.push_back(ScaledStripRect(QPoint(0, plan.layout.headerTop),
                                        QSize(int(plan.layout.width), plan.layout.headerHeight), scale)
                            .adjusted(-3, -3, 3, 3));
    return areas;
}

// Empty when `got` is `want` exactly outside the text areas and within `textLevels` inside them;
// otherwise the first pixel that is not.
QString Differences(const QImage& got, const QImage& want, const std::vector<QRect>& text, int textLevels)
{
    if (got.size() != want.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < want.height(); ++y) {
        for (int x = 0; x < want.width(); ++x) {
            const QRgb a = got.pixel(x, y);
            const QRgb b = want.pixel(x, y);
            if (a == b)
                continue;
            const bool inText = std::any_of(text.begin(), text.end(), [&](const QRect& r) { return r.contains(x, y); });
            const int off = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            if (!inText || off > textLevels)
                return QStringLiteral("pixel %1,%2: %3 against %4").arg(x).arg(y).arg(a, 8, 16).arg(b, 8, 16);
        }
    }
    return {};
}

// A picture with transparent and half-transparent parts.
QImage SeeThrough(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(0, 0), size / 2), QColor(200, 30, 30));
    painter.fillRect(QRect(QPoint(size.width() / 3, size.height() / 3), size / 2), QColor(30, 200, 30, 128));
    return image;
}

}  // namespace

class TestStripRegion : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString jpeg, png, bmp, alpha;

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        jpeg = WritePicture(dir.path(), QStringLiteral("a.jpg"), PhotoLikePicture(QSize(1200, 800), 0));
        png = WritePicture(dir.path(), QStringLiteral("b.png"), PhotoLikePicture(QSize(640, 900), 1));
        bmp = WritePicture(dir.path(), QStringLiteral("c.bmp"), PhotoLikePicture(QSize(900, 500), 2));
        alpha = WritePicture(dir.path(), QStringLiteral("d.png"), SeeThrough(QSize(500, 420)));
    }

    // Tiles put together are the whole strip drawn at the scale, cold (from the files) and warm
    // (from the pictures kept by the first pass).
    void tilesMakeTheStripAtThatScale_data()
    {
        QTest::addColumn<std::vector<StripPicture>>("pictures");
        QTest::addColumn<StripSettings>("settings");
        QTest::addColumn<double>("scale");

        const std::vector<StripPicture> three = {{jpeg, QStringLiteral("Storm")}, {png, QStringLiteral("Day 2")},
                                                 {bmp, QStringLiteral("Harbour")}};
        StripSettings decorated;
        decorated.margin = 40;
        decorated.background = qRgb(90, 120, 200);
        decorated.frames = true;
        decorated.captions = true;
        decorated.captionPixels = 22;
        decorated.header = QStringLiteral("Holidays");
        for (const double scale : {1.0, 0.37, 0.25, 0.06})
            QTest::addRow("frames, captions, header at %g", scale) << three << decorated << scale;

        std::vector<StripPicture> edited = three;
        edited[0].edits.rotation = 90;
        edited[1].edits.crop = QRect(100, 150, 400, 500);
        edited[2].edits.flip = PictureFlip::Horizontal;
        StripSettings looks;
        looks.orientation = Orientation::Portrait;
        looks.margin = 30;
        looks.shadow = true;
        looks.cornerRadius = 40;
        looks.background = qRgb(240, 230, 200);
        QTest::addRow("portrait, edits, shadows and rounded corners at 0.3") << edited << looks << 0.3;
        QTest::addRow("portrait, edits, shadows and rounded corners at 1") << edited << looks << 1.0;

        StripSettings clear;
        clear.background = kNoBackground;
        clear.frames = true;
        const std::vector<StripPicture> withAlpha = {{alpha, {}}, {jpeg, {}}};
        QTest::addRow("transparent background at 0.5") << withAlpha << clear << 0.5;
        StripSettings over = clear;
        over.background = qRgb(20, 160, 20);
        QTest::addRow("picture with alpha over green at 0.45") << withAlpha << over << 0.45;

        StripSettings canvas;
        canvas.canvas.size = QSize(1500, 1500);
        QTest::addRow("strip placed on a canvas at 0.4") << three << canvas << 0.4;
        StripSettings justified;
        justified.layout = StripLayoutKind::Justified;
        justified.rowLength = 1600;
        QTest::addRow("justified rows at 0.33") << three << justified << 0.33;
        StripSettings filled;
        filled.layout = StripLayoutKind::Fill;
        filled.canvas.size = QSize(1400, 1000);
        QTest::addRow("a filled canvas at 0.29") << three << filled << 0.29;
        StripSettings tiles;
        tiles.tile = QSize(400, 300);
        tiles.tileMode = TileMode::Fill;
        tiles.wrap = 2;
        QTest::addRow("filled tiles in rows at 0.5") << three << tiles << 0.5;
    }

    void tilesMakeTheStripAtThatScale()
    {
        QFETCH(std::vector<StripPicture>, pictures);
        QFETCH(StripSettings, settings);
        QFETCH(double, scale);
        const StripPlan plan = ProbeAndPlanStrip(pictures, settings);
        QVERIFY(!plan.failure && plan.skipped.empty());
        const RenderResult whole = RenderPlannedStrip(plan, {}, scale);
        QVERIFY(whole.ok());
        QCOMPARE(StripSizeAtScale(plan, scale), whole.strip.size());

        RegionPictures kept;
        const std::vector<QRect> text = TextAreas(plan, scale);
        for (const QSize tile : {QSize(97, 61), QSize(256, 256)}) {
            QString failure;
            const QImage mosaic = Tiled(plan, scale, &kept, tile, &failure);
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            const QString off = Differences(mosaic, whole.strip, text, kTextLevels);
            QVERIFY2(off.isEmpty(), qPrintable(off));
        }
        // Small enough pictures were kept, and drawing from them gave the same pixels (the second
        // tiling); without a cache the tiles are the same too.
        if (scale < 0.5)
            QVERIFY(kept.count() > 0);
        QString failure;
        const QImage uncached = Tiled(plan, scale, nullptr, QSize(130, 170), &failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const QString off = Differences(uncached, whole.strip, text, kTextLevels);
        QVERIFY2(off.isEmpty(), qPrintable(off));
    }

    // A rectangle over one picture reads that picture alone: the others' files may be gone.
    void readsOnlyThePicturesItTouches()
    {
        const QString first = WritePicture(dir.path(), QStringLiteral("first.png"), PhotoLikePicture(QSize(300, 200), 3));
        const QString second = WritePicture(dir.path(), QStringLiteral("second.png"), PhotoLikePicture(QSize(300, 200), 4));
        StripSettings settings;
        const StripPlan plan = ProbeAndPlanStrip({{first, {}}, {second, {}}}, settings);
        const RenderResult whole = RenderPlannedStrip(plan, {}, 0.5);
        QVERIFY(QFile::remove(first));
        const QRect overSecond = ScaledStripRect(plan.layout.positions[1], plan.layout.sizes[1], 0.5);
        RegionPictures kept;
        const RegionResult region = DrawStripRegion(plan, 0.5, overSecond, &kept);
        QVERIFY(region.ok());
        QVERIFY(region.failures.empty());
        QCOMPARE(region.image, whole.strip.copy(overSecond));
        QCOMPARE(kept.count(), 1);
        // One over the first says its picture failed, its slot left as background.
        const RegionResult overFirst =
            DrawStripRegion(plan, 0.5, ScaledStripRect(plan.layout.positions[0], plan.layout.sizes[0], 0.5), &kept);
        QVERIFY(overFirst.ok());
        QCOMPARE(overFirst.failures.size(), size_t(1));
        QCOMPARE(overFirst.failures[0].file, first);
        QCOMPARE(QColor(overFirst.image.pixel(10, 10)), QColor(Qt::white));
    }

    // A stopped region gives no image; a rectangle off the strip gives nothing either.
    void stoppedOrOutsideGivesNothing()
    {
        const StripPlan plan = ProbeAndPlanStrip({{jpeg, {}}}, StripSettings());
        StopFlag stop{true};
        RegionPictures kept;
        const RegionResult stopped = DrawStripRegion(plan, 0.5, QRect(0, 0, 200, 200), &kept, &stop);
        QVERIFY(!stopped.ok());
        QVERIFY(stopped.stopped);
        QCOMPARE(kept.count(), 0);  // nothing half read kept
        QVERIFY(!DrawStripRegion(plan, 0.5, QRect(5000, 0, 100, 100)).ok());
    }

    // The kept pictures stay within their limit, the least recently used going first; a picture
    // over a quarter of it is never kept.
    void keptPicturesStayWithinTheLimit()
    {
        const StripPlan plan = ProbeAndPlanStrip({{jpeg, {}}, {png, {}}, {bmp, {}}}, StripSettings());
        const double scale = 0.5;
        // Room for about two of the pictures at half size (600 x 400, 320 x 450, 450 x 250).
        RegionPictures kept(4 * 4 * 600 * 400 / 2 + 4 * 320 * 450);
        for (size_t k = 0; k < plan.drawn.size(); ++k)
            QVERIFY(DrawStripRegion(plan, scale, ScaledStripRect(plan.layout.positions[k], plan.layout.sizes[k], scale),
                                    &kept).ok());
        QVERIFY(kept.bytes() <= kept.limitBytes());
        QVERIFY(kept.count() >= 1 && kept.count() < 3);
        RegionPictures tiny(4 * 100 * 100);
        QVERIFY(DrawStripRegion(plan, scale, QRect(0, 0, 300, 300), &tiny).ok());
        QCOMPARE(tiny.count(), 0);
    }
};

QTEST_MAIN(TestStripRegion)
#include "test_strip_region.moc"
