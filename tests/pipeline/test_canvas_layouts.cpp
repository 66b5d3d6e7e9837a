// Canvases, tiles, justified rows and filled canvases, drawn: each picture's rectangle (from the
// plan, and as the tool writes it with --plan-json) holds its picture resampled and nothing else,
// checked against a plain area average written here; the canvas's size in every saved type; the
// words of the options and the project keys.
#include "support/picture_files.h"
#include "support/strip_tool_run.h"

#include "imageio/decode.h"
#include "pipeline/canvas_sizes.h"
#include "pipeline/placed_strip_layouts.h"
#include "pipeline/project_file.h"
#include "pipeline/render_strip.h"
#include "pipeline/strip_plan.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

// Checks the planning and drawing of strips by two routes: calling ProbeAndPlanStrip and
// RenderPlannedStrip in this process, and running the command line tool and reading back the files
// and JSON plan it wrote. In both cases the rectangles end up as a list of Placed, which
// CheckPicturesShown compares with an average computed from the source pictures, so planner and
// renderer are judged by separate arithmetic. The picture tests share the six files that
// initTestCase writes into one temporary folder, and several depend on their order and sizes. The
// remaining tests cover what text, settings and project files are accepted or refused, without
// looking at pixels.
Q_DECLARE_METATYPE(StripSettings)

namespace {

// Tests that run the tool pass the same colour as the text #ff00ff, so the two spellings have to
// change together. qRgb sets full alpha, which is also what pixel() gives for an opaque strip, so
// whole values can be compared.
const QRgb kBackground = qRgb(255, 0, 255);  // in none of the pictures

// The area average of `part` of `source` at `size`, in doubles: each output pixel the mean of the
// source area it covers, partly covered pixels by their share.
QImage AreaAverage(const QImage& source, QRect part, QSize size)
{
    // Working in doubles and rounding once per output pixel keeps the reference's own error to
    // half a level per channel.
    QImage out(size, QImage::Format_RGB32);
    const double sx = double(part.width()) / size.width();
    const double sy = double(part.height()) / size.height();
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // The source area of output pixel (x, y) runs from (x0, y0) to (x1, y1). Reducing 300
            // columns to 200 gives sx = 1.5, so output column 1 covers 1.5 to 3.0: half of source
            // column 1 and the whole of column 2.
            const double x0 = part.x() + x * sx, x1 = x0 + sx, y0 = part.y() + y * sy, y1 = y0 + sy;
            double r = 0, g = 0, b = 0, w = 0;
            // The upper bound is also held to the edge of the part, because rounding in y0 + sy
            // can push y1 a hair past it, and ceil would then take in a row that is not shown or
            // does not exist.
            for (int v = int(std::floor(y0)); v < std::min(int(std::ceil(y1)), part.y() + part.height()); ++v) {
                const double dy = std::min(y1, v + 1.0) - std::max(y0, double(v));
                for (int u = int(std::floor(x0)); u < std::min(int(std::ceil(x1)), part.x() + part.width()); ++u) {
                    // The weight is the overlap of source pixel (u, v) with the output pixel's
                    // area, width times height. When enlarging, sx is below 1 and the overlap is a
                    // fraction of one pixel or is shared by two neighbours.
                    const double weight = dy * (std::min(x1, u + 1.0) - std::max(x0, double(u)));
                    const QRgb p = source.pixel(u, v);
                    r += weight * qRed(p);
                    g += weight * qGreen(p);
                    b += weight * qBlue(p);
                    w += weight;
                }
            }
            // Dividing by the summed weights, and not by sx * sy, keeps the mean right when the
            // bounds have trimmed a sliver off the area.
            out.setPixel(x, y, qRgb(int(std::lround(r / w)), int(std::lround(g / w)), int(std::lround(b / w))));
        }
    }
    return out;
}

QImage Decoded(const QString& path)
{
    // One common opaque format for every decoded file, so that PNG and JPEG sources are compared
    // in the same way.
    return DecodeImageFile(path)->image.convertToFormat(QImage::Format_RGB32);
}

// Gives an empty object when the file cannot be opened or does not hold a JSON object, so a
// missing plan shows up in the callers' comparisons of sizes and counts.
QJsonObject ReadJson(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Reads x, y, width and height and ignores other keys, so it serves for a page's object, which
// also holds a file name, as well as for a plain rectangle. A missing key reads as 0.
QRect RectOf(const QJsonValue& value)
{
    const QJsonObject r = value.toObject();
    return QRect(r[QLatin1String("x")].toInt(), r[QLatin1String("y")].toInt(), r[QLatin1String("width")].toInt(),
                 r[QLatin1String("height")].toInt());
}

// One picture as drawn. The two rectangles are in different coordinates: inStrip in pixels of the
// finished strip, shown in pixels of the source picture. Their sizes differ by the scale of the
// drawing.
struct Placed {
    QString file;
    QRect inStrip;
    QRect shown;
};

// Keeps the order of the plan's pictures array, which the tests compare index by index with the
// order the files were given in.
std::vector<Placed> PlacedOf(const QJsonObject& strip)
{
    std::vector<Placed> placed;
    for (const QJsonValue& picture : strip[QLatin1String("pictures")].toArray()) {
        const QJsonObject p = picture.toObject();
        placed.push_back({p[QLatin1String("file")].toString(), RectOf(p[QLatin1String("inStrip")]),
                          RectOf(p[QLatin1String("shown")])});
    }
    return placed;
}

StripPicture PictureOf(const QString& file)
{
    StripPicture picture;
    picture.file = file;
    return picture;
}

}  // namespace

class TestCanvasLayouts : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Tests pick pictures by index: mixed_[3] has to stay the 120 x 80 photo that
    // editedPictureInATile crops. Changing the number of pictures also changes the grid size that
    // the tiles test expects.
    std::vector<QString> mixed_;  // a panorama, a portrait, a square, two photos, a tall strip

    // All tests share the folder, and a name used twice is overwritten: j.png is written by two
    // tests. Each test therefore reads back what it has just written itself, and never.png must
    // stay a name that nothing else creates.
    QString Out(const QString& name) const { return dir_.filePath(name); }

    // Every picture's rectangle in `strip` is its shown part area-averaged (to within what the
    // resampling's rounding and a JPEG's DCT scaling may change), and the ring of pixels just
    // outside it that no other picture covers is background.
    void CheckPicturesShown(const QImage& strip, const std::vector<Placed>& placed, double minPsnr)
    {
        // A failing QVERIFY or QCOMPARE in here returns from this helper alone, and the calling
        // test would run on, though it is still recorded as failed. The callers make this their
        // last step for that reason to hold no surprise.
        for (size_t k = 0; k < placed.size(); ++k) {
            const Placed& p = placed[k];
            // Checked first because copying a rectangle that reaches outside the strip would fill
            // the excess with blank pixels, and the comparison below would then report a
            // misleading PSNR.
            QVERIFY2(QRect(QPoint(0, 0), strip.size()).contains(p.inStrip), qPrintable(p.file));
            const QImage expected = AreaAverage(Decoded(p.file), p.shown, p.inStrip.size());
            // The comparison is by PSNR and not pixel by pixel, since the renderer's resampling
            // may round differently from AreaAverage. Each caller sets the least value for its
            // kind of scaling.
            const double psnr = Psnr(strip.copy(p.inStrip), expected);
            QVERIFY2(psnr >= minPsnr, qPrintable(QStringLiteral("%1: %2 dB").arg(p.file).arg(psnr)));
            const QRect ring = p.inStrip.adjusted(-1, -1, 1, 1);
            for (int x = ring.left(); x <= ring.right(); ++x) {
                for (int y : {ring.top(), ring.bottom()}) {
                    const QPoint at(x, y);
                    // A point outside the strip counts as covered, so pictures that touch the
                    // strip's edge pass. So does a point inside another picture, which allows for
                    // neighbours with no gap between them.
                    bool covered = !strip.rect().contains(at);
                    for (const Placed& other : placed)
                        covered = covered || other.inStrip.contains(at);
                    if (!covered)
                        QCOMPARE(strip.pixel(at), kBackground);
                }
            }
        }
    }

private slots:
    void initTestCase()
    {
        // When this fails, Qt Test runs none of the test functions, so they can rely on the folder
        // and the six pictures.
        QVERIFY(dir_.isValid());
        // Very different shapes on purpose: the ratios run from 5:1 down to 3:10, so both sides of
        // a cell or canvas get to be the limiting one.
        const QSize sizes[] = {{300, 60}, {40, 90}, {50, 50}, {120, 80}, {90, 60}, {30, 100}};
        int seed = 1;
        for (QSize size : sizes)
            mixed_.push_back(WritePicture(dir_.path(), QStringLiteral("p%1.png").arg(seed), PhotoLikePicture(size, seed++)));
    }

    // The words of a canvas, and the preset the window's dialog shows it as (none: a custom size).
    void canvasWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("size");  // invalid: refused
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("preset");
        QTest::newRow("pixels") << "1200x800" << QSize(1200, 800) << 0 << "";
        QTest::newRow("pixels at a resolution") << "600x400@150" << QSize(600, 400) << 150 << "";
        QTest::newRow("square") << "square" << QSize(1080, 1080) << 0 << "square";
        // A preset is recognised from its pixels and its resolution together. These pixels without
        // a resolution are the 4:5 preset, while the square's pixels at 72 dpi in the next row are
        // a custom size, as a screen preset has no resolution.
        QTest::newRow("a preset's pixels are the preset") << "1080x1350" << QSize(1080, 1350) << 0 << "4:5";
        QTest::newRow("a screen preset's pixels at a resolution") << "1080x1080@72" << QSize(1080, 1080) << 72 << "";
        QTest::newRow("story") << "story" << QSize(1080, 1920) << 0 << "story";
        QTest::newRow("16:9") << "16:9" << QSize(1920, 1080) << 0 << "16:9";
        QTest::newRow("a4") << "a4" << QSize(2480, 3508) << 300 << "a4";
        // Paper sizes scale from their pixels at 300 dpi: 2480 x 3508 halved is 1240 x 1754. The
        // finest case below multiplies by 8 and gives 19840 x 28064, not the slightly larger width
        // that 210 mm at 2400 dpi would give.
        QTest::newRow("a4@150") << "a4@150" << QSize(1240, 1754) << 150 << "a4";
        QTest::newRow("a4's pixels without a resolution") << "2480x3508" << QSize(2480, 3508) << 0 << "";
        // At 150 dpi the a4 preset is 1240 x 1754, so these pixels at that resolution match no
        // preset.
        QTest::newRow("a4's pixels at another resolution") << "2480x3508@150" << QSize(2480, 3508) << 150 << "";
        QTest::newRow("a4-landscape") << "A4-Landscape" << QSize(3508, 2480) << 300 << "a4-landscape";
        QTest::newRow("letter") << "letter" << QSize(2550, 3300) << 300 << "letter";
        QTest::newRow("letter-landscape@72") << "letter-landscape@72" << QSize(792, 612) << 72 << "letter-landscape";
        QTest::newRow("a screen size takes no dpi") << "square@300" << QSize() << 0 << "";
        QTest::newRow("no dpi") << "a4@" << QSize() << 0 << "";
        QTest::newRow("dpi 0") << "a4@0" << QSize() << 0 << "";
        QTest::newRow("dpi too fine") << "a4@2401" << QSize() << 0 << "";
        QTest::newRow("the finest dpi") << "a4@2400" << QSize(19840, 28064) << 2400 << "a4";
        QTest::newRow("no pixels") << "0x100" << QSize() << 0 << "";
        QTest::newRow("too wide") << "70000x10" << QSize() << 0 << "";
        // The width of 65000 is within the 65500 that customCanvasLimits accepts, so this row is
        // about the canvas as a whole, 4,225,000,000 pixels.
        QTest::newRow("over the canvas limit") << "65000x65000" << QSize() << 0 << "";
        QTest::newRow("a word") << "poster" << QSize() << 0 << "";
        QTest::newRow("signs") << "+10x10" << QSize() << 0 << "";
    }

    void canvasWords()
    {
        QFETCH(QString, text);
        QFETCH(QSize, size);
        QFETCH(int, dpi);
        QFETCH(QString, preset);
        const std::optional<CanvasSize> canvas = ParseCanvasSize(text);
        // A default QSize is -1 x -1 and so invalid, which marks the rows whose text must be
        // refused. Nothing further can be compared for those.
        QCOMPARE(canvas.has_value(), size.isValid());
        if (!canvas)
            return;
        QCOMPARE(canvas->size, size);
        QCOMPARE(canvas->dpi, dpi);
        // Writing the canvas as text and reading it again must give the same size and resolution,
        // whichever word it came from.
        QCOMPARE(ParseCanvasSize(CanvasSizeText(*canvas)), canvas);
        const CanvasPreset* shown = PresetOf(*canvas);
        QCOMPARE(shown ? QString::fromLatin1(shown->name) : QString(), preset);
        if (shown)  // the preset's own canvas at that resolution is this one
            QCOMPARE(PresetCanvas(*shown, canvas->dpi), canvas);
    }

    // A custom size the window's dialog takes: its limits are the words' limits.
    void customCanvasLimits_data()
    {
        // The rows come in pairs on either side of a limit: 2400 and 2401 dpi, 65500 and 65501
        // pixels wide. A resolution of 0 means none was given and is accepted, while -1 is
        // refused.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("made");
        QTest::newRow("no resolution") << QSize(640, 480) << 0 << true;
        QTest::newRow("a resolution") << QSize(640, 480) << 2400 << true;
        QTest::newRow("resolution too fine") << QSize(640, 480) << 2401 << false;
        QTest::newRow("negative resolution") << QSize(640, 480) << -1 << false;
        QTest::newRow("no height") << QSize(640, 0) << 0 << false;
        QTest::newRow("the widest") << QSize(65500, 10) << 0 << true;
        QTest::newRow("too wide") << QSize(65501, 10) << 0 << false;
        QTest::newRow("over the canvas limit") << QSize(65000, 65000) << 0 << false;
    }

    void customCanvasLimits()
    {
        QFETCH(QSize, size);
        QFETCH(int, dpi);
        QFETCH(bool, made);
        const std::optional<CanvasSize> canvas = CustomCanvas(size, dpi);
        QCOMPARE(canvas.has_value(), made);
        if (canvas)
            QCOMPARE(*canvas, (CanvasSize{size, dpi}));
    }

    // What each layout lacks, as the window asks for it and the layouts refuse without it.
    void layoutNeeds_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("canvas");
        QTest::addColumn<int>("rowLength");
        QTest::addColumn<int>("need");
        // The enums travel through the table as ints and are cast back in the test, so they need
        // no metatype of their own.
        const int strip = int(StripLayoutKind::Strip), justified = int(StripLayoutKind::Justified),
                  fill = int(StripLayoutKind::Fill);
        QTest::newRow("strip") << strip << false << 0 << int(LayoutNeed::Nothing);
        QTest::newRow("justified without a length") << justified << false << 0 << int(LayoutNeed::Length);
        QTest::newRow("justified with a length") << justified << false << 2000 << int(LayoutNeed::Nothing);
        // The canvas supplies the length of the rows, so a row length of 0 is enough here. The
        // reverse does not hold: in the next row a length of 2000 does not stand in for the canvas
        // that fill needs.
        QTest::newRow("justified on a canvas") << justified << true << 0 << int(LayoutNeed::Nothing);
        QTest::newRow("fill without a canvas") << fill << false << 2000 << int(LayoutNeed::Canvas);
        QTest::newRow("fill on a canvas") << fill << true << 0 << int(LayoutNeed::Nothing);
    }

    void layoutNeeds()
    {
        QFETCH(int, layout);
        QFETCH(bool, canvas);
        QFETCH(int, rowLength);
        QFETCH(int, need);
        StripSettings settings;
        settings.layout = StripLayoutKind(layout);
        settings.rowLength = rowLength;
        if (canvas)
            settings.canvas = {QSize(400, 300), 0};
        // Asked before planning, from the settings alone; the plan made below from the same
        // settings must then fail exactly when this names a need.
        QCOMPARE(int(MissingForLayout(settings, settings.layout)), need);
        // The plan refuses exactly what lacks something.
        const StripPlan plan = ProbeAndPlanStrip({{mixed_[0], {}}, {mixed_[1], {}}}, settings);
        QCOMPARE(plan.failure.has_value(), need != int(LayoutNeed::Nothing));
    }

    // The strip as laid out today, scaled by one factor to fit the canvas, centred: the pictures'
    // rectangles are the plain strip's scaled, and the drawn strip's extent keeps its shape.
    void canvasScalesTheStrip_data()
    {
        QTest::addColumn<QSize>("canvas");
        // A whole StripSettings as a column is what the metatype declaration at the top is for.
        QTest::addColumn<StripSettings>("settings");
        StripSettings row;
        row.background = kBackground;
        StripSettings grid = row;
        grid.wrap = 3;
        // Margin and spacing differ, so a plan that scaled the pictures but not the gaps, or mixed
        // the two up, would put rectangles more than a pixel off.
        grid.margin = 6;
        grid.spacing = 4;
        grid.spacingFollowsMargin = false;
        StripSettings column = row;
        column.orientation = Orientation::Portrait;
        QTest::newRow("a row scaled down into a square") << QSize(200, 200) << row;
        QTest::newRow("a grid scaled up onto a wide canvas") << QSize(1500, 500) << grid;
        QTest::newRow("a column onto a story") << QSize(108, 192) << column;
    }

    void canvasScalesTheStrip()
    {
        QFETCH(QSize, canvas);
        QFETCH(StripSettings, settings);
        std::vector<StripPicture> pictures;
        for (const QString& file : mixed_)
            pictures.push_back(PictureOf(file));
        // The reference plan has to be made before the canvas is set below, because both plans
        // come from the same settings object.
        const StripPlan plain = ProbeAndPlanStrip(pictures, settings);
        settings.canvas = {canvas, 0};
        const StripPlan plan = ProbeAndPlanStrip(pictures, settings);
        QVERIFY(!plan.failure);
        QCOMPARE(plan.size(), canvas);
        // The smaller ratio decides, so that the whole strip fits. A 1000 x 100 strip on a 200 x
        // 200 canvas would have ratios 0.2 and 2, be drawn 200 x 20 and start 90 pixels down.
        const double scale = std::min(double(canvas.width()) / plain.size().width(),
                                      double(canvas.height()) / plain.size().height());
        const QSizeF drawn = QSizeF(plain.size()) * scale;
        // Centred, within a pixel, keeping its shape: one side fills the canvas.
        const QPointF offset((canvas.width() - drawn.width()) / 2, (canvas.height() - drawn.height()) / 2);
        QVERIFY(std::abs(drawn.width() - canvas.width()) < 1 || std::abs(drawn.height() - canvas.height()) < 1);
        std::vector<Placed> placed;
        for (size_t k = 0; k < plan.drawn.size(); ++k) {
            const QRect full(plain.layout.positions[k], plain.layout.sizes[k]);
            const QRect at = PlacedRect(plan.layout, k);
            QVERIFY(std::abs(at.left() - (full.left() * scale + offset.x())) <= 1);
            QVERIFY(std::abs(at.top() - (full.top() * scale + offset.y())) <= 1);
            // QRect's right() and bottom() are the last pixel inside, one less than the edge, so 1
            // is added before scaling and on the planned side too. Without it the error would grow
            // with the scale.
            QVERIFY(std::abs(at.right() + 1 - ((full.right() + 1) * scale + offset.x())) <= 1);
            QVERIFY(std::abs(at.bottom() + 1 - ((full.bottom() + 1) * scale + offset.y())) <= 1);
            // These pictures are neither edited nor cropped by the layout, so the part shown is
            // the whole file.
            placed.push_back({pictures[k].file, at, QRect(QPoint(0, 0), plan.fileSizes[k])});
        }
        const RenderResult rendered = RenderPlannedStrip(plan);
        QVERIFY(rendered.ok());
        QCOMPARE(rendered.strip.size(), canvas);
        // Nothing but background outside the scaled strip.
        const QRect strip = QRectF(offset, drawn).toAlignedRect().adjusted(-1, -1, 1, 1);
        for (int y = 0; y < canvas.height(); y += 3)
            for (int x = 0; x < canvas.width(); x += 3)
                if (!strip.contains(x, y))
                    QCOMPARE(rendered.strip.pixel(x, y), kBackground);
        // Pictures drawn at their own size or enlarged must reach 30 dB; reduced ones, where many
        // source pixels merge into one, 26 dB.
        CheckPicturesShown(rendered.strip, placed, scale >= 1 ? 30 : 26);
    }

    // Every saved type is the canvas's size, and PNG and JPEG record its resolution.
    void everySavedTypeIsTheCanvas_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("extra");
        for (const char* name : {"c.png", "c.jpg", "c.bmp", "c.webp", "c.pdf"})
            QTest::newRow(name) << QString::fromLatin1(name) << QStringList();
        QTest::newRow("justified, png") << "j.png" << QStringList{"--layout", "justified"};
        QTest::newRow("filled, jpg") << "f.jpg" << QStringList{"--layout", "fill"};
        QTest::newRow("tiles, bmp") << "t.bmp" << QStringList{"--tile", "40x40", "--wrap", "3"};
        QTest::newRow("split into pages") << "s.png" << QStringList{"--split", "100"};
    }

    void everySavedTypeIsTheCanvas()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, extra);
        // The plan is named after the full output name, c.png.json and c.jpg.json, so the rows do
        // not share a plan file.
        QStringList arguments{"--canvas", "300x200@150", "--plan-json", Out(name + ".json"), "-o", Out(name)};
        arguments << extra;
        for (const QString& file : mixed_)
            arguments << file;
        const StripToolRun run = RunStripTool(arguments);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QJsonObject strip = ReadJson(Out(name + ".json"))[QLatin1String("strips")].toArray()[0].toObject();
        QCOMPARE(strip[QLatin1String("width")].toInt(), 300);
        QCOMPARE(strip[QLatin1String("height")].toInt(), 200);
        const QJsonArray pages = strip[QLatin1String("pages")].toArray();
        if (name.endsWith(QLatin1String(".pdf"))) {
            QFile pdf(Out(name));
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            const QByteArray bytes = pdf.readAll();
            // The size is looked for as plain bytes of the file, so this depends on the PDF writer
            // leaving these dictionaries uncompressed.
            QVERIFY(bytes.contains("/Width 300") && bytes.contains("/Height 200"));
            QVERIFY(bytes.contains("[0 0 144 96]"));  // 300 x 200 pixels at 150 dpi, in points
            return;
        }
        // The pages, each of its rectangle's size, tile the canvas.
        qint64 area = 0;
        QRect covered;
        for (const QJsonValue& page : pages) {
            const QString file = page.toObject()[QLatin1String("file")].toString();
            const QImage image = DecodeImageFile(file)->image;
            QCOMPARE(image.size(), RectOf(page).size());
            // Two checks that complete each other: the united rectangle alone would not notice a
            // gap between pages, and the summed area alone would not notice pages in the wrong
            // place.
            area += qint64(image.width()) * image.height();
            covered |= RectOf(page);
        }
        QCOMPARE(covered, QRect(0, 0, 300, 200));
        QCOMPARE(area, qint64(300 * 200));
        // A single file is expected unless the strip was asked to be split, and then there must be
        // at least two.
        QCOMPARE(pages.size() > 1, extra.contains(QLatin1String("--split")));
        if (name.endsWith(QLatin1String(".png")) || name.endsWith(QLatin1String(".jpg"))) {
            const QImage image(pages[0].toObject()[QLatin1String("file")].toString());
            // Resolution is kept as whole dots per metre: 150 dpi is 5905.5, stored as 5905 or
            // 5906, and either one rounds back to 150. The L suffix matches the long that lround
            // returns, as QCOMPARE wants equal types.
            QCOMPARE(std::lround(image.dotsPerMeterX() * 0.0254), 150L);
            QCOMPARE(std::lround(image.dotsPerMeterY() * 0.0254), 150L);
        }
    }

    // Tiles: each picture scaled into its cell, whole and centred (fit) or filling it, its centre
    // kept (fill), with its shape; a uniform grid with --wrap.
    void tiles_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("fit") << int(TileMode::Fit);
        QTest::newRow("fill") << int(TileMode::Fill);
    }

    void tiles()
    {
        QFETCH(int, mode);
        StripSettings settings;
        settings.background = kBackground;
        settings.tile = QSize(60, 45);
        settings.tileMode = TileMode(mode);
        settings.wrap = 4;
        std::vector<StripPicture> pictures;
        for (const QString& file : mixed_)
            pictures.push_back(PictureOf(file));
        const StripPlan plan = ProbeAndPlanStrip(pictures, settings);
        // Margin and spacing are left at their defaults, which this expects to be 10 each. Six
        // pictures, four to a row, make two rows, so the strip is 290 x 120.
        QCOMPARE(plan.size(), QSize(10 + 4 * 70, 10 + 2 * 55));
        std::vector<Placed> placed;
        for (size_t k = 0; k < plan.drawn.size(); ++k) {
            // The pitch is a cell plus one gap, 60 + 10 across and 45 + 10 down. Picture 5 falls
            // in column 1 of row 1, at (80, 65).
            const QRect cell(10 + int(k % 4) * 70, 10 + int(k / 4) * 55, 60, 45);
            const QRect at = PlacedRect(plan.layout, k);
            const QRect shown = ShownPart(plan.layout, k, plan.fileSizes[k]);
            // An exact ratio cannot be asked of whole pixels: the 30 x 100 picture fitted to a
            // height of 45 would be 13.5 wide.
            QVERIFY(ShapeWithinPixel(shown.size(), at.size()));
            if (settings.tileMode == TileMode::Fill) {
                QCOMPARE(at, cell);
                // The 300 pixel panorama fills a 4:3 cell with an 80 x 60 part starting at x =
                // 110. Its centre is (110 + 189) / 2 = 149, the same as (300 - 1) / 2.
                QCOMPARE(shown.center().x() * 2 / 2, (plan.fileSizes[k].width() - 1) / 2);
            } else {
                QCOMPARE(shown, QRect(QPoint(0, 0), plan.fileSizes[k]));
                QVERIFY(cell.contains(at));
                QVERIFY(at.width() == 60 || at.height() == 45);
                // Spare room that is odd cannot be halved evenly. The panorama fitted is 60 x 12,
                // which leaves 33 rows to share as 16 and 17, hence the allowance of one pixel.
                QVERIFY(std::abs((at.left() - cell.left()) - (cell.right() - at.right())) <= 1);
                QVERIFY(std::abs((at.top() - cell.top()) - (cell.bottom() - at.bottom())) <= 1);
            }
            placed.push_back({pictures[k].file, at, shown});
        }
        const RenderResult rendered = RenderPlannedStrip(plan);
        QVERIFY(rendered.ok());
        CheckPicturesShown(rendered.strip, placed, 28);
    }

    // Justified rows from the tool's plan: every row exactly the inner width, gaps the spacing,
    // shapes kept, in order, and the pixels each picture's own.
    void justifiedFromThePlan_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("portrait");
        QTest::newRow("rows") << QStringList{"--width", "400", "--row-height", "70"} << false;
        QTest::newRow("columns") << QStringList{"--portrait", "--height", "420", "--row-height", "60"} << true;
        QTest::newRow("on a canvas, with a header") << QStringList{"--canvas", "360x300", "--header", "Title"} << false;
    }

    void justifiedFromThePlan()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, portrait);
        const int margin = 8;
        const int spacing = 6;
        QStringList arguments{"--layout", "justified", "--margin", QString::number(margin), "--spacing",
                              QString::number(spacing), "--background", "#ff00ff", "--plan-json", Out("j.json"),
                              "-o", Out("j.png")};
        arguments << options;
        for (const QString& file : mixed_)
            arguments << file;
        const StripToolRun run = RunStripTool(arguments);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QJsonObject strip = ReadJson(Out("j.json"))[QLatin1String("strips")].toArray()[0].toObject();
        const std::vector<Placed> placed = PlacedOf(strip);
        QCOMPARE(placed.size(), mixed_.size());
        // The length that rows are justified to: the strip's width, or its height when the rows
        // run downwards. For the canvas row it is the canvas's own 360.
        const int length = portrait ? strip[QLatin1String("height")].toInt() : strip[QLatin1String("width")].toInt();
        // Across a row: x (Landscape) or y (Portrait); rows start where the previous one ended.
        const auto along = [&](const QRect& r) { return portrait ? QRect(r.y(), r.x(), r.height(), r.width()) : r; };
        size_t first = 0;
        while (first < placed.size()) {
            // Pictures belong to one row as long as their tops agree exactly. The search starts
            // after the first picture, so each round takes at least one and the loop ends.
            size_t last = first + 1;
            while (last < placed.size() && along(placed[last].inStrip).top() == along(placed[first].inStrip).top())
                ++last;
            QCOMPARE(along(placed[first].inStrip).left(), margin);
            for (size_t k = first + 1; k < last; ++k)
                QVERIFY(std::abs(along(placed[k].inStrip).left() - along(placed[k - 1].inStrip).right() - 1 - spacing) <= 1);
            const int end = along(placed[last - 1].inStrip).right() + 1;
            // With --width 400 and a margin of 8, full rows must end at 392, give or take a pixel.
            // The height at which rows start is not compared with a fixed number, so a header
            // above them does not matter.
            if (last < placed.size())  // the last row may stay ragged
                QVERIFY2(std::abs(end - (length - margin)) <= 1, qPrintable(QStringLiteral("row ends at %1").arg(end)));
            first = last;
        }
        for (size_t k = 0; k < placed.size(); ++k) {
            QCOMPARE(placed[k].file, mixed_[k]);  // in order
            QVERIFY(ShapeWithinPixel(placed[k].shown.size(), placed[k].inStrip.size()));
        }
        CheckPicturesShown(Decoded(Out("j.png")), placed, 28);
    }

    // Filling a canvas: exactly the canvas, crops within the allowance, no overlap, the gaps at
    // least the spacing, deterministic, and the pixels each picture's own.
    void fillFromThePlan()
    {
        QStringList arguments{"--layout", "fill", "--canvas", "400x300", "--max-crop", "10", "--margin", "5",
                              "--background", "#ff00ff", "-o", Out("f.png")};
        for (const QString& file : mixed_)
            arguments << file;
        // Copied before the plan option is added, so both runs get the same layout options and
        // differ in where the plan goes and in --quiet. Both write f.png, and the second run's
        // picture is the one examined below.
        QStringList again = arguments;
        arguments << "--plan-json" << Out("f.json");
        again << "--plan-json" << Out("f2.json") << "--quiet";
        QCOMPARE(RunStripTool(arguments).exitCode, 0);
        QCOMPARE(RunStripTool(again).exitCode, 0);
        const QJsonObject json = ReadJson(Out("f.json"));
        QCOMPARE(json[QLatin1String("strips")], ReadJson(Out("f2.json"))[QLatin1String("strips")]);
        const QJsonObject strip = json[QLatin1String("strips")].toArray()[0].toObject();
        const std::vector<Placed> placed = PlacedOf(strip);
        QCOMPARE(placed.size(), mixed_.size());
        const QImage image = Decoded(Out("f.png"));
        QCOMPARE(image.size(), QSize(400, 300));
        for (size_t k = 0; k < placed.size(); ++k) {
            QCOMPARE(placed[k].file, mixed_[k]);
            const QSize picture = QImage(mixed_[k]).size();
            // At most 10 percent may be cut from a side, with one pixel more for rounding. Of the
            // 300 pixel wide panorama at least 269 columns must remain. The sum is multiplied by
            // 100 to stay in integers.
            QVERIFY(placed[k].shown.width() * 100 >= picture.width() * 90 - 100);
            QVERIFY(placed[k].shown.height() * 100 >= picture.height() * 90 - 100);
            QVERIFY(QRect(QPoint(0, 0), picture).contains(placed[k].shown));
            QVERIFY(ShapeWithinPixel(placed[k].shown.size(), placed[k].inStrip.size()));
            // The canvas less the margin of 5 on each side: 400 - 10 by 300 - 10.
            QVERIFY(QRect(5, 5, 390, 290).contains(placed[k].inStrip));
            // Each pair is compared once, and growing one of the two by 4 is enough to require at
            // least 4 free pixels between them, one less than the margin of 5 to leave room for
            // rounding.
            for (size_t j = 0; j < k; ++j)
                QVERIFY(!placed[j].inStrip.adjusted(-4, -4, 4, 4).intersects(placed[k].inStrip));
        }
        CheckPicturesShown(image, placed, 28);
    }

    // A picture's own crop and the layout's part of it make one crop: the rectangle shows the part
    // of the edited picture the plan says.
    void editedPictureInATile()
    {
        StripSettings settings;
        settings.background = kBackground;
        settings.tile = QSize(40, 40);
        settings.tileMode = TileMode::Fill;
        StripPicture picture = PictureOf(mixed_[3]);
        picture.edits.crop = QRect(10, 5, 90, 60);  // of the 120 x 80 photo
        const StripPlan plan = ProbeAndPlanStrip({picture}, settings);
        // The plan's file size is that of the picture after its edits, so the layout works on 90 x
        // 60 and not on 120 x 80.
        QCOMPARE(plan.fileSizes[0], QSize(90, 60));
        const QRect shown = ShownPart(plan.layout, 0, plan.fileSizes[0]);
        // The largest square in 90 x 60 is 60 x 60, centred by leaving out (90 - 60) / 2 = 15
        // columns on each side. In the photo itself that is the square at (25, 5).
        QCOMPARE(shown, QRect(15, 0, 60, 60));
        const RenderResult rendered = RenderPlannedStrip(plan);
        QVERIFY(rendered.ok());
        // The edit's crop is applied first, because shown is measured from the corner of the
        // cropped picture.
        const QImage edited = Decoded(mixed_[3]).copy(picture.edits.crop);
        QVERIFY(Psnr(rendered.strip.copy(PlacedRect(plan.layout, 0)), AreaAverage(edited, shown, QSize(40, 40))) >= 30);
    }

    // A JPEG whose part shown is far larger than its cell is decoded reduced first, its crop
    // rounded to the reduced pixels: still the part the plan says, to the resampling's rounding.
    void reducedJpegInATile()
    {
        const QString jpeg = dir_.filePath(QStringLiteral("big.jpg"));
        // Neither side is a multiple of 8, so the crop's edges fall between the pixels of an image
        // reduced by 8: x = 37 lies at 4.6.
        QVERIFY(PhotoLikePicture(QSize(801, 603), 7).save(jpeg, "JPG", 95));
        StripSettings settings;
        settings.background = kBackground;
        // The 500 pixel width of the crop goes into 45 pixels, a reduction of about 11, which
        // leaves room for decoding at an eighth first.
        settings.tile = QSize(45, 30);
        settings.tileMode = TileMode::Fill;
        StripPicture picture = PictureOf(jpeg);
        picture.edits.rotation = 90;
        picture.edits.crop = QRect(37, 101, 500, 410);  // of the 603 x 801 picture turned
        const StripPlan plan = ProbeAndPlanStrip({picture}, settings);
        const QRect shown = ShownPart(plan.layout, 0, plan.fileSizes[0]);
        const RenderResult rendered = RenderPlannedStrip(plan);
        QVERIFY(rendered.ok());
        // Turned first and cropped after, because the crop is given in the coordinates of the
        // turned picture.
        const QImage edited = OrientImage(Decoded(jpeg), EditOrientation(picture.edits)).copy(picture.edits.crop);
        const double psnr = Psnr(rendered.strip.copy(PlacedRect(plan.layout, 0)), AreaAverage(edited, shown, QSize(45, 30)));
        // DCT scaling to 1/8 costs a little against the full-size average (28.4 dB here); a part
        // misplaced by one cell pixel gives far less.
        QVERIFY2(psnr >= 27, qPrintable(QString::number(psnr)));
        // Reading the strip one pixel to the right must score at least 3 dB worse. This shows that
        // the threshold above can tell a misplaced part from a well placed one with this picture.
        QImage shifted = rendered.strip.copy(PlacedRect(plan.layout, 0).translated(1, 0));
        QVERIFY(Psnr(shifted, AreaAverage(edited, shown, QSize(45, 30))) < psnr - 3);
    }

    void projectKeys()
    {
        StripProject project;
        ProjectZone zone;
        zone.zone = 1;
        zone.file = mixed_[0];
        project.zones.push_back(zone);
        StripSettings& s = project.settings;
        QVERIFY(!ProjectJson(project, Out("p.pictanza")).contains("canvas"));  // absent: today's strip
        s.canvas = {QSize(2480, 3508), 300};
        s.tile = QSize(200, 150);
        s.tileMode = TileMode::Fill;
        s.layout = StripLayoutKind::Justified;
        s.rowHeight = 250;
        // The row length is stored under the key width, as the expected text below shows, so the
        // name in the settings and the key in the file differ.
        s.rowLength = 3000;
        s.maxCrop = 20;
        const QByteArray json = ProjectJson(project, Out("p.pictanza"));
        // The keys are searched for as bytes, including the space after the colon, so a change in
        // how the JSON is laid out fails here even when its content is the same.
        for (const char* key : {"\"canvas\": \"2480x3508@300\"", "\"tile\": \"200x150\"", "\"tileMode\": \"fill\"",
                                "\"layout\": \"justified\"", "\"rowHeight\": 250", "\"width\": 3000", "\"maxCrop\": 20"})
            QVERIFY2(json.contains(key), key);
        const ProjectReadResult read = ParseProjectJson(json, Out("p.pictanza"));
        QVERIFY(read.ok());
        // Compares the complete settings, so a value that is written but not read back, or read
        // into another field, is noticed.
        QCOMPARE(read->settings, s);

        // One wrong value at a time: unknown words, a number where text belongs, a row height of
        // 0, a width that is not whole, and a crop above the 50 percent limit.
        for (const char* damaged : {"\"canvas\": \"huge\"", "\"tile\": 5", "\"tileMode\": \"stretch\"",
                                    "\"layout\": \"circle\"", "\"rowHeight\": 0", "\"width\": 2.5", "\"maxCrop\": 80"}) {
            const QByteArray text = "{\"format\": \"pictanza-project\", \"version\": 1, \"settings\": {"
                                    + QByteArray(damaged) + "}, \"zones\": []}";
            const ProjectReadResult refused = ParseProjectJson(text, Out("p.pictanza"));
            QVERIFY2(!refused.ok(), damaged);
            QCOMPARE(refused.failure().kind, FailureKind::ProjectSettingWrong);
            // The key the value belongs to, as the sentence names it.
            QVERIFY2(QByteArray(damaged).startsWith("\"" + refused.failure().message.toLatin1() + "\""), damaged);
        }
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("fill without a canvas") << QStringList{"--layout", "fill"} << "needs a canvas";
        QTest::newRow("justified without a width") << QStringList{"--layout", "justified"} << "--width W";
        // In portrait the rows run downwards, so their length is a height and --width is refused
        // with a hint to the right option.
        QTest::newRow("--width in portrait") << QStringList{"--layout", "justified", "--portrait", "--width", "300"}
                                             << "give --height H";
        QTest::newRow("--width without justified") << QStringList{"--width", "300"} << "applies to --layout justified";
        QTest::newRow("bad canvas") << QStringList{"--canvas", "big"} << "bad canvas 'big'";
        QTest::newRow("bad tile") << QStringList{"--tile", "10x"} << "bad tile '10x'";
        QTest::newRow("bad tile mode") << QStringList{"--tile-mode", "crop"} << "bad tile mode";
        QTest::newRow("bad layout") << QStringList{"--layout", "grid"} << "bad layout 'grid'";
        QTest::newRow("bad crop allowance") << QStringList{"--max-crop", "60"} << "from 0 to 50";
        QTest::newRow("bad row height") << QStringList{"--row-height", "0"} << "bad row height";
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // A valid output name and a real picture are added, so the option under test is the one
        // thing left to refuse.
        arguments << "-o" << Out("never.png") << mixed_[0];
        const StripToolRun run = RunStripTool(arguments);
        // Exit code 2 stands for wrong usage here. The missing output file then shows that the
        // tool stopped before saving.
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(!QFile::exists(Out("never.png")));
    }

    // Planning alone: the plan is written, no picture is decoded and no strip is saved.
    void planOnly()
    {
        const QString broken = Out("header-only.png");
        {
            // A PNG whose header is whole and whose pixels are not: it can be planned, never drawn.
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QFile good(mixed_[2]);
            QVERIFY(good.open(QIODevice::ReadOnly));
            // A PNG begins with an 8 byte signature and the IHDR chunk of 25 bytes, which holds
            // the width and height. Those 33 bytes are enough to learn the size. The enclosing
            // block closes the file, and so flushes it, before the tool reads it.
            file.write(good.read(33));
        }
        // No -o is given, which makes this a run that plans alone. Success with the truncated
        // picture among the inputs shows that its pixels were not needed.
        const StripToolRun run = RunStripTool({"--layout", "fill", "--canvas", "square", "--plan-json", Out("o.json"),
                                               mixed_[0], broken});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.out.contains(QLatin1String("Full image size: 1080 x 1080")));
        const QJsonObject strip = ReadJson(Out("o.json"))[QLatin1String("strips")].toArray()[0].toObject();
        QCOMPARE(PlacedOf(strip).size(), size_t(2));
        // A plan without a file entry is how the JSON shows that no strip was saved.
        QVERIFY(!strip.contains(QLatin1String("file")));
    }
};

// Starts without a GUI application, so the tests need no display; QImage works without one. The
// moc include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestCanvasLayouts)
#include "test_canvas_layouts.moc"
