// Strips in rows and columns, with spacing, a header, captions made from names, and saved as
// pages: drawn against an independent composer, cut where the cut rule says, joined back whole.
#include "support/failure_text.h"
#include "pipeline/file_naming.h"
#include "pipeline/project_file.h"
#include "pipeline/render_strip.h"
#include "pipeline/save_strip_bands.h"
#include "pipeline/strip_pages.h"
#include "pipeline/strip_painter.h"
#include "strip_choices.h"
#include "strip_test_pictures.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using Sizes = QList<QSize>;
using Ends = QList<int>;

namespace {

const QRgb kBackground = qRgb(250, 250, 240);

StripSettings Settings(bool portrait, int margin, int spacing, int wrap)
{
    StripSettings s = GridChoices(portrait, margin, spacing, wrap);
    s.background = kBackground;
    return s;
}

StripRendering Paged(int pageLength, StripRendering rendering = {})
{
    rendering.pageLength = pageLength;
    return rendering;
}

// The strip of pictures read from their files, saved as pages no longer than `pageLength`.
StripPlan Planned(const std::vector<StripPicture>& pictures, const StripSettings& s, int pageLength)
{
    return ProbeAndPlanStrip(pictures, s, Paged(pageLength, RenderingFor(s)));
}

QRgb Colour(int i)
{
    return qRgb(40 + 37 * i % 200, 200 - 23 * i % 180, 30 + 71 * i % 220);
}

void Outline(QImage& image, int x, int y, int w, int h, QRgb colour)
{
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(colour));
    painter.drawRect(x, y, w, 1);
    painter.drawRect(x, y + h - 1, w, 1);
    painter.drawRect(x, y, 1, h);
    painter.drawRect(x + w - 1, y, 1, h);
}

// The strip composed on its own: lines of `wrap` pictures, each line as thick as its thickest
// picture, every picture at the start of its line, `gap` between pictures and lines, `margin`
// around, a frame two pixels outside each picture on its left and top.
QImage Compose(const Sizes& sizes, bool portrait, int margin, int gap, int wrap, bool frames)
{
    const int perLine = wrap > 0 ? wrap : int(sizes.size());
    const auto along = [portrait](QSize s) { return portrait ? s.height() : s.width(); };
    const auto thick = [portrait](QSize s) { return portrait ? s.width() : s.height(); };
    int longest = 0;
    int breadth = margin;
    QList<int> thickness;
    for (int first = 0; first < sizes.size(); first += perLine) {
        int length = margin;
        int thickest = 0;
        for (int k = first; k < std::min<int>(int(sizes.size()), first + perLine); ++k) {
            length += along(sizes[k]) + (k > first ? gap : 0);
            thickest = std::max(thickest, thick(sizes[k]));
        }
        longest = std::max(longest, length + margin);
        thickness << thickest;
        breadth += thickest + (first > 0 ? gap : 0);
    }
    breadth += margin;
    QImage image(portrait ? QSize(breadth, longest) : QSize(longest, breadth), QImage::Format_RGB32);
    image.fill(kBackground);
    int cross = margin;
    for (int first = 0, line = 0; first < sizes.size(); first += perLine, ++line) {
        int lead = margin;
        for (int k = first; k < std::min<int>(int(sizes.size()), first + perLine); ++k) {
            const QSize s = sizes[k];
            const QPoint at = portrait ? QPoint(cross, lead) : QPoint(lead, cross);
            QPainter(&image).fillRect(QRect(at, s), QColor(Colour(k)));
            if (frames) {
                Outline(image, at.x() - 2, at.y() - 2, s.width() + 2, s.height() + 2, qRgb(0, 0, 0));
                Outline(image, at.x() - 1, at.y() - 1, s.width() - 1, s.height() - 1, qRgb(255, 255, 255));
            }
            lead += along(s) + gap;
        }
        cross += thickness[line] + gap;
    }
    return image;
}

// The pages read back and put one after the other, down or across.
QImage JoinPages(const std::vector<QString>& files, bool down)
{
    QList<QImage> pages;
    QSize size(0, 0);
    for (const QString& file : files) {
        const QImage page = QImage(file).convertToFormat(QImage::Format_RGB32);
        pages << page;
        size = down ? QSize(page.width(), size.height() + page.height()) : QSize(size.width() + page.width(), page.height());
    }
    QImage joined(size, QImage::Format_RGB32);
    QPainter painter(&joined);
    QPoint at;
    for (const QImage& page : pages) {
        painter.drawImage(at, page);
        at += down ? QPoint(0, page.height()) : QPoint(page.width(), 0);
    }
    return joined;
}

Ends PageEndsOf(const StripPlan& plan)
{
    Ends ends;
    const bool down = PagesGoDown(plan);
    for (const QRect& page : plan.pages)
        ends << (down ? page.bottom() + 1 : page.right() + 1);
    return ends;
}

}  // namespace

class TestGridStrips : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    std::vector<StripPicture> SolidPictures(const Sizes& sizes)
    {
        std::vector<StripPicture> pictures;
        for (int k = 0; k < sizes.size(); ++k) {
            const QString name = QStringLiteral("solid-%1-%2x%3.png").arg(k).arg(sizes[k].width()).arg(sizes[k].height());
            pictures.push_back({WriteSolidPicture(dir.path(), name, sizes[k], QColor(Colour(k))), {}});
        }
        return pictures;
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // The program's strip, on a canvas and saved in bands, against the independent composer.
    void matchesIndependentComposer_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("spacing");  // -1: follows the margin
        QTest::addColumn<int>("wrap");
        QTest::addColumn<bool>("frames");

        QTest::newRow("rows of 3") << false << 12 << -1 << 3 << false;
        QTest::newRow("rows of 3, spacing 5, frames") << false << 12 << 5 << 3 << true;
        QTest::newRow("rows of 4, no spacing") << false << 8 << 0 << 4 << false;
        QTest::newRow("columns of 2") << true << 10 << -1 << 2 << false;
        QTest::newRow("columns of 3, spacing 3, frames") << true << 6 << 3 << 3 << true;
        QTest::newRow("one row, spacing 25") << false << 4 << 25 << 0 << false;
        QTest::newRow("one column, spacing 2, frames") << true << 9 << 2 << 0 << true;
    }

    void matchesIndependentComposer()
    {
        QFETCH(bool, portrait);
        QFETCH(int, margin);
        QFETCH(int, spacing);
        QFETCH(int, wrap);
        QFETCH(bool, frames);

        const Sizes sizes{{40, 30}, {25, 55}, {60, 20}, {33, 33}, {18, 47}, {50, 41}, {29, 12}};
        StripSettings s = Settings(portrait, margin, spacing, wrap);
        s.frames = frames;
        const StripPlan plan = ProbeAndPlanStrip(SolidPictures(sizes), s);
        const QImage expected = Compose(sizes, portrait, margin, spacing < 0 ? margin : spacing, wrap, frames);
        const RenderResult canvas = RenderPlannedStrip(plan);
        QVERIFY(canvas.ok());
        QCOMPARE(canvas.strip, expected);

        const QString path = dir.filePath(QStringLiteral("composed.png"));
        const BandSaveResult saved = SavePlannedStrip(plan, path, StripFileType::Png, {}, 7);
        QVERIFY2(saved.ok(), qPrintable(ErrorOf(saved.saved)));
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), expected);
    }

    // Ten pictures one above the other, frames on: heights 60, 80, 40, 100, 70, 50, 90, 30, 60, 80
    // at y 10, 80, 170, 220, 330, 410, 470, 570, 610, 680, the strip 770 high. The gaps' middle
    // rows (8 plain rows below a picture, above the next one's frame) are at 74, 164, 214, 324,
    // 404, 464, 564, 604 and 674; each page ends at the last one within its length.
    void splitsInGaps_data()
    {
        QTest::addColumn<int>("pageLength");
        QTest::addColumn<bool>("captions");
        QTest::addColumn<Ends>("ends");

        QTest::newRow("250") << 250 << false << Ends{214, 464, 674, 770};
        QTest::newRow("400") << 400 << false << Ends{324, 674, 770};
        QTest::newRow("fits one page") << 770 << false << Ends{770};
        QTest::newRow("110: one gap a page or two") << 110 << false << Ends{74, 164, 214, 324, 404, 464, 564, 674, 770};
        QTest::newRow("250, with captions") << 250 << true << Ends{};  // the ends depend on the font
    }

    void splitsInGaps()
    {
        QFETCH(int, pageLength);
        QFETCH(bool, captions);
        QFETCH(Ends, ends);

        const QList<int> heights{60, 80, 40, 100, 70, 50, 90, 30, 60, 80};
        Sizes sizes;
        for (int k = 0; k < heights.size(); ++k)
            sizes << QSize(50 + 7 * k, heights[k]);
        std::vector<StripPicture> pictures = SolidPictures(sizes);
        StripSettings s = Settings(true, captions ? 30 : 10, -1, 0);
        s.frames = true;
        s.captions = captions;
        s.captionNames = CaptionNames::Numbers;
        StripPlan plan = Planned(pictures, s, pageLength);
        QVERIFY(!StripLimitProblem(plan, kCanvasSizeLimit));
        QCOMPARE(ErrorOf(PlanPages(plan)), QString());
        if (!ends.isEmpty())
            QCOMPARE(PageEndsOf(plan), ends);

        const QString path = dir.filePath(QStringLiteral("ten.png"));
        const BandSaveResult saved = SavePlannedStrip(plan, path, StripFileType::Png, {}, 16);
        QVERIFY2(saved.ok(), qPrintable(ErrorOf(saved.saved)));
        QCOMPARE(saved.files.size(), plan.pages.size());
        if (plan.pages.size() == 1)
            QCOMPARE(saved.files.front(), path);
        const QImage whole = RenderPlannedStrip(plan).strip;
        for (size_t p = 0; p < saved.files.size(); ++p) {
            const QImage page(saved.files[p]);
            QVERIFY(page.height() <= pageLength);
            // Every cut runs between two plain rows: no picture, frame line or caption in either.
            if (p > 0) {
                const int cut = plan.pages[p].top();
                QVERIFY2(RectIs(whole, 0, cut - 1, whole.width(), 2, kBackground), qPrintable(QString::number(cut)));
            }
        }
        QCOMPARE(JoinPages(saved.files, true), whole);
    }

    // One tall picture without gaps, a screenshot 60 x 1000: each page is cut at the last all-one-
    // colour row of its last quarter (rows 700 and 720 are; the cut follows 720), or failing one,
    // the row that varies least (330, whose pixels differ by one step once). Across, the same
    // picture turned a quarter is cut in its columns.
    void splitsTallPictureAtQuietRows_data()
    {
        QTest::addColumn<bool>("across");
        QTest::newRow("down") << false;
        QTest::newRow("across") << true;
    }

    void splitsTallPictureAtQuietRows()
    {
        QFETCH(bool, across);

        QImage tall(60, 1000, QImage::Format_RGB32);
        QRandomGenerator random(23);
        for (int y = 0; y < tall.height(); ++y) {
            for (int x = 0; x < tall.width(); ++x)
                tall.setPixel(x, y, random.generate() | 0xff000000u);
            tall.setPixel(0, y, qRgb(0, 0, 0));
            tall.setPixel(1, y, qRgb(255, 255, 255));
        }
        for (int x = 0; x < tall.width(); ++x) {
            tall.setPixel(x, 700, qRgb(20, 20, 20));
            tall.setPixel(x, 720, qRgb(90, 10, 200));
            tall.setPixel(x, 330, qRgb(128, 128, x == 17 ? 129 : 128));
        }
        QImage picture = tall;
        if (across)
            picture = tall.transformed(QTransform().rotate(90)).mirrored(true, false);  // row y becomes column y
        const QString file = WritePicture(dir.path(), QStringLiteral("tall.png"), picture);
        StripPlan plan = Planned({{file, {}}}, Settings(!across, 0, -1, 0), 400);
        QCOMPARE(PagesGoDown(plan), !across);
        QCOMPARE(ErrorOf(PlanPages(plan)), QString());
        QCOMPARE(PageEndsOf(plan), (Ends{331, 721, 1000}));

        const QString path = dir.filePath(QStringLiteral("tall-pages.png"));
        const BandSaveResult saved = SavePlannedStrip(plan, path, StripFileType::Png, {}, 64);
        QVERIFY2(saved.ok(), qPrintable(ErrorOf(saved.saved)));
        QCOMPARE(saved.files, (std::vector<QString>{dir.filePath("tall-pages-1.png"), dir.filePath("tall-pages-2.png"),
                                                    dir.filePath("tall-pages-3.png")}));
        QCOMPARE(JoinPages(saved.files, !across), picture);
    }

    // Pages across a row of pictures, and across columns side by side; down rows of pictures.
    void pagesFollowTheStrip_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<int>("wrap");
        QTest::addColumn<bool>("down");

        QTest::newRow("one row: across") << false << 0 << false;
        QTest::newRow("rows: down") << false << 2 << true;
        QTest::newRow("one column: down") << true << 0 << true;
        QTest::newRow("columns: across") << true << 2 << false;
    }

    void pagesFollowTheStrip()
    {
        QFETCH(bool, portrait);
        QFETCH(int, wrap);
        QFETCH(bool, down);

        const Sizes sizes{{40, 30}, {25, 55}, {60, 20}, {33, 33}, {18, 47}, {50, 41}};
        StripSettings s = Settings(portrait, 10, 6, wrap);
        s.frames = true;
        s.captions = true;
        s.captionNames = CaptionNames::FileNames;
        s.header = QStringLiteral("Title");
        StripPlan plan = Planned(SolidPictures(sizes), s, 90);
        QCOMPARE(PagesGoDown(plan), down);
        QCOMPARE(ErrorOf(PlanPages(plan)), QString());
        QVERIFY(plan.pages.size() > 1);
        const QString path = dir.filePath(QStringLiteral("follow.bmp"));
        const BandSaveResult saved = SavePlannedStrip(plan, path, StripFileType::Bmp, {}, 5);
        QVERIFY2(saved.ok(), qPrintable(ErrorOf(saved.saved)));
        for (const QString& file : saved.files) {
            const QSize page = QImage(file).size();
            QVERIFY((down ? page.height() : page.width()) <= 90);
        }
        QCOMPARE(JoinPages(saved.files, down), RenderPlannedStrip(plan).strip);
    }

    // The header: twice the caption's size, centred on the strip's width, its cell one margin down;
    // the pictures one line and one spacing below it, captions or not.
    void header()
    {
        StripSettings s = Settings(false, 10, 6, 0);
        s.header = QStringLiteral("Holiday 2026");
        const StripPlan plan = ProbeAndPlanStrip(SolidPictures({{300, 40}, {100, 60}}), s);
        const int line = QFontMetrics(StripHeaderFont(plan.rendering)).height();
        QCOMPARE(StripHeaderFont(plan.rendering).pixelSize(), 2 * DefaultCaptionFont().pixelSize());
        QCOMPARE(plan.rendering.headerHeight, line);
        QCOMPARE(plan.layout.positions.front(), QPoint(10, 10 + line + 6));
        QCOMPARE(plan.layout.height, qint64(10 + line + 6 + 60 + 10));
        const QImage strip = RenderPlannedStrip(plan).strip;
        QRect ink;
        for (int y = 0; y < strip.height(); ++y)
            for (int x = 0; x < strip.width(); ++x)
                if (y < 10 + line + 6 && qGray(strip.pixel(x, y)) < 128)
                    ink |= QRect(x, y, 1, 1);
        QVERIFY(!ink.isEmpty());
        QVERIFY(ink.top() >= 10 && ink.bottom() < 10 + line);
        const int leftRoom = ink.left();
        const int rightRoom = strip.width() - 1 - ink.right();
        QVERIFY2(std::abs(leftRoom - rightRoom) <= 3, qPrintable(QStringLiteral("%1 %2").arg(leftRoom).arg(rightRoom)));
        QVERIFY(RectIs(strip, 0, 10 + line, strip.width(), 6, kBackground));
    }

    // Captions made from names: the file's name without its extension, or the place in the strip
    // among the pictures drawn; a caption of the picture's own is kept.
    void captionNames_data()
    {
        QTest::addColumn<int>("names");
        QTest::addColumn<QStringList>("captions");

        QTest::newRow("off") << int(CaptionNames::Off) << QStringList{"", "", "mine", ""};
        QTest::newRow("file names") << int(CaptionNames::FileNames)
                                    << QStringList{"beach.day one", "", "mine", "pier"};
        QTest::newRow("numbers") << int(CaptionNames::Numbers) << QStringList{"1", "", "mine", "3"};
    }

    void captionNames()
    {
        QFETCH(int, names);
        QFETCH(QStringList, captions);

        const QString beach = WriteSolidPicture(dir.path(), QStringLiteral("beach.day one.png"), {10, 10}, Qt::red);
        const QString pier = WriteSolidPicture(dir.path(), QStringLiteral("pier.bmp"), {10, 10}, Qt::blue);
        StripSettings s = Settings(false, 20, -1, 0);
        s.captions = true;
        s.captionNames = CaptionNames(names);
        const StripPlan plan = ProbeAndPlanStrip({{beach, {}}, {dir.filePath("missing.png"), {}}, {beach, "mine"}, {pier, {}}}, s);
        QStringList made;
        for (const StripPicture& p : plan.pictures)
            made << p.caption;
        QCOMPARE(made, captions);
        QCOMPARE(MadeCaption(QString(), 4, CaptionNames::FileNames), QString());  // a pasted picture
    }

    // One size check: split into pages, each page is held against the limit, and the strip itself
    // may be longer than any canvas.
    void pagesAreCheckedAgainstTheLimit()
    {
        const StripSizeLimit jpeg = TighterLimit(kCanvasSizeLimit, FileTypeSizeLimit(StripFileType::Jpeg));
        const std::vector<QSize> long3(3, QSize(100, 40000));
        const std::vector<StripPicture> three{{"a", {}}, {"b", {}}, {"c", {}}};
        const StripSettings s = Settings(true, 10, -1, 0);
        QVERIFY(StripLimitProblem(PlanStrip(ProbedStripOfSizes(three, long3), s), jpeg));
        const StripPlan split = PlanStrip(ProbedStripOfSizes(three, long3), s, Paged(50000));
        QCOMPARE(ErrorOf(split.failure), QString());
        QCOMPARE(ErrorOf(StripLimitProblem(split, jpeg)), QString());

        StripPlan wide = PlanStrip(ProbedStripOfSizes(three, std::vector<QSize>(3, QSize(70000, 1000))), s, Paged(2000));
        const QString problem = ErrorOf(StripLimitProblem(wide, jpeg));
        QVERIFY2(problem.startsWith("a page would be up to 70020 x 2000 pixels, and this file type allows no side over 65500"),
                 qPrintable(problem));
        const std::optional<double> scale = FitPlannedStrip(wide, jpeg);
        QVERIFY(scale && *scale < 1);
        FitPlan(wide, *scale);
        QCOMPARE(ErrorOf(StripLimitProblem(wide, jpeg)), QString());
        QVERIFY(wide.layout.width <= 65500 && wide.layout.width > 65400);
    }

    // A project keeps the rows, the spacing (or that it follows the margin), the header and the
    // captions made from names; a project without them reads as the plain strip.
    void projectsKeepTheGrid()
    {
        StripProject project;
        project.zones.push_back({1, dir.filePath("a.png"), {}, {}});
        project.settings.wrap = 4;
        project.settings.spacing = -3;
        project.settings.spacingFollowsMargin = false;
        project.settings.header = QStringLiteral("Été \"26\"");
        project.settings.captionNames = CaptionNames::Numbers;
        const QString path = dir.filePath("grid.pictanza");
        const ProjectReadResult read = ParseProjectJson(ProjectJson(project, path), path);
        QVERIFY2(read.ok(), qPrintable(ErrorOf(read)));
        QCOMPARE(read->settings.wrap, 4);
        QCOMPARE(read->settings.spacing, -3);
        QVERIFY(!read->settings.spacingFollowsMargin);
        QCOMPARE(read->settings.header, project.settings.header);
        QCOMPARE(read->settings.captionNames, CaptionNames::Numbers);

        StripProject plain;
        plain.zones = project.zones;
        plain.settings.spacing = 55;  // ignored while it follows the margin, so not kept
        const ProjectReadResult again = ParseProjectJson(ProjectJson(plain, path), path);
        QVERIFY(again.ok());
        QVERIFY(again->settings.spacingFollowsMargin);
        QCOMPARE(again->settings.wrap, 0);
        QCOMPARE(again->settings.captionNames, CaptionNames::Off);
        QVERIFY(again->settings.header.isEmpty());
    }
};

QTEST_MAIN(TestGridStrips)
#include "test_grid_strips.moc"
