// Finding overlaps and fixed bars between screenshots of one page, on pictures built here so the
// page, the bars and every overlap are known exactly.
#include "imageio/decode.h"
#include "imageio/pipeline_limits.h"
#include "pipeline/encoders.h"
#include "pipeline/stitch_rows.h"
#include "screenshot_pictures.h"

#include <QBuffer>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <random>

Q_DECLARE_METATYPE(StitchAxis)

namespace {

constexpr int kWidth = 160;

ShotLines LinesOf(const QImage& shot, StitchAxis axis, bool lossless)
{
    ShotLinesBuilder builder(shot.size(), axis, lossless);
    for (int y = 0; y < shot.height(); ++y)
        builder.AddRow(reinterpret_cast<const QRgb*>(shot.constScanLine(y)));
    return builder.Finish();
}

double PixelDifference(const QImage& a, int aBegin, const QImage& b, int bBegin, int lines, StitchAxis axis)
{
    qint64 sum = 0;
    const int length = axis == StitchAxis::Rows ? a.width() : a.height();
    for (int i = 0; i < lines; ++i) {
        for (int j = 0; j < length; ++j) {
            const QRgb p = axis == StitchAxis::Rows ? a.pixel(j, aBegin + i) : a.pixel(aBegin + i, j);
            const QRgb q = axis == StitchAxis::Rows ? b.pixel(j, bBegin + i) : b.pixel(bBegin + i, j);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return double(sum) / (3.0 * lines * length);
}

// Everything the program does with shots in memory: bars for each run of same-size Portrait
// shots, then the overlaps, checked on the pixels.
StitchOutcome Stitch(const std::vector<QImage>& shots, StitchAxis axis, bool lossless)
{
    std::vector<QSize> sizes;
    std::vector<ShotLines> lines;
    for (const QImage& shot : shots) {
        sizes.push_back(shot.size());
        lines.push_back(LinesOf(shot, axis, lossless));
    }
    std::vector<FixedBars> bars(shots.size());
    if (axis == StitchAxis::Rows) {
        const std::vector<int> runs = SameSizeRuns(sizes);
        for (size_t first = 0; first < shots.size();) {
            size_t end = first;
            while (end < shots.size() && runs[end] == runs[first])
                ++end;
            FixedBarFinder finder(sizes[first], lossless);
            for (size_t s = first; s < end; ++s) {
                finder.StartShot();
                for (int y = 0; y < shots[s].height(); ++y)
                    finder.AddRow(reinterpret_cast<const QRgb*>(shots[s].constScanLine(y)));
            }
            for (size_t s = first; s < end; ++s)
                bars[s] = finder.Bars();
            first = end;
        }
    }
    return PlanStitching(lines, bars, [&](int a, int aBegin, int bBegin, int count) {
        return PixelDifference(shots[size_t(a)], aBegin, shots[size_t(a) + 1], bBegin, count, axis);
    });
}

// The picture the spans make.
QImage Rebuild(const std::vector<QImage>& shots, const StitchedShots& stitched, StitchAxis axis)
{
    const QImage& first = shots[size_t(stitched.spans.front().shot)];
    const int lines = stitched.lines();
    QImage out = axis == StitchAxis::Rows ? QImage(first.width(), lines, QImage::Format_RGB32)
                                          : QImage(lines, first.height(), QImage::Format_RGB32);
    QPainter painter(&out);
    int at = 0;
    for (const LineSpan& span : stitched.spans) {
        const QImage& shot = shots[size_t(span.shot)];
        if (axis == StitchAxis::Rows)
            painter.drawImage(0, at, shot, 0, span.lines.begin, shot.width(), span.lines.count());
        else
            painter.drawImage(at, 0, shot, span.lines.begin, 0, span.lines.count(), shot.height());
        at += span.lines.count();
    }
    return out;
}

using Spans = std::vector<std::vector<std::pair<int, int>>>;  // per picture, (begin, end) per shot

Spans SpansOf(const StitchOutcome& outcome)
{
    Spans spans;
    for (const StitchedShots& picture : outcome.pictures) {
        spans.emplace_back();
        for (const LineSpan& span : picture.spans)
            spans.back().push_back({span.lines.begin, span.lines.end});
    }
    return spans;
}

QString Describe(const Spans& spans)
{
    QStringList pictures;
    for (const auto& picture : spans) {
        QStringList parts;
        for (const auto& [begin, end] : picture)
            parts << QStringLiteral("%1-%2").arg(begin).arg(end);
        pictures << parts.join(QLatin1Char(' '));
    }
    return pictures.join(QStringLiteral(" | "));
}

// Phone shots of one page at these scroll positions, and the spans they should give: each shot's
// content is `height` minus the bars; a shot continues the one before when their contents overlap
// by at least the minimum band.
struct PhoneCase {
    std::vector<QImage> shots;
    Spans expected;
    QImage page;  // the rebuilt run when all shots join: bars, the page from the first scroll, bar
};

PhoneCase PhoneShots(const std::vector<int>& scrolls, int height, unsigned seed = 7, int width = kWidth)
{
    const int content = height - kTopBars - kBottomBar;
    PhoneCase c;
    const QImage page = MakePage(width, scrolls.back() + content, seed);
    for (size_t i = 0; i < scrolls.size(); ++i)
        c.shots.push_back(MakePhoneShot(page, scrolls[i], height, int(i) * 5 + 1));
    const int minBand = MinStitchBand(content, content);
    for (size_t i = 0; i < scrolls.size(); ++i) {
        const int overlap = i == 0 ? 0 : scrolls[i - 1] + content - scrolls[i];
        if (i > 0 && overlap >= minBand) {
            c.expected.back().back().second = kTopBars + content;
            c.expected.back().push_back({kTopBars + overlap, height});
        } else {
            c.expected.push_back({{0, height}});
        }
    }
    if (c.expected.size() == 1 && scrolls.size() > 1) {
        c.page = MakePhoneShot(page, scrolls.front(), kTopBars + kBottomBar + scrolls.back() + content - scrolls.front(), 1);
        QPainter(&c.page).drawImage(0, 0, c.shots.front(), 0, 0, width, kStatusBar);
        QPainter(&c.page).drawImage(0, c.page.height() - kBottomBar, c.shots.back(), 0, height - kBottomBar, width,
                                    kBottomBar);
    }
    return c;
}

}  // namespace

class TestStitchRows : public QObject {
    Q_OBJECT

private slots:
    // Lossless phone shots: the kept rows of each shot, and the page they rebuild to the pixel.
    void phoneShots_data()
    {
        QTest::addColumn<QList<int>>("scrolls");
        QTest::addColumn<int>("height");
        // Shots of 400 rows have 330 content rows: the minimum band is 32 rows. Of 1000 rows, 930:
        // 5 % of them, 47 rows.
        QTest::newRow("large overlaps") << QList<int>{0, 60, 150} << 400;
        QTest::newRow("small overlaps") << QList<int>{0, 250, 500, 750} << 400;
        QTest::newRow("overlap of exactly 32 rows") << QList<int>{0, 298} << 400;
        QTest::newRow("31 rows: no join") << QList<int>{0, 299} << 400;
        QTest::newRow("overlap of exactly 5 %") << QList<int>{0, 883} << 1000;
        QTest::newRow("under 5 %: no join") << QList<int>{0, 884} << 1000;
        QTest::newRow("no overlap") << QList<int>{0, 330, 700} << 400;
        QTest::newRow("a run, a gap, a run") << QList<int>{0, 200, 900, 1100} << 400;
        QTest::newRow("a single shot") << QList<int>{0} << 400;
    }

    void phoneShots()
    {
        QFETCH(QList<int>, scrolls);
        QFETCH(int, height);
        const PhoneCase c = PhoneShots(std::vector<int>(scrolls.begin(), scrolls.end()), height);
        const StitchOutcome outcome = Stitch(c.shots, StitchAxis::Rows, true);
        QCOMPARE(Describe(SpansOf(outcome)), Describe(c.expected));
        QVERIFY(outcome.ties.empty());
        if (!c.page.isNull())
            QCOMPARE(Rebuild(c.shots, outcome.pictures.front(), StitchAxis::Rows), c.page);
    }

    // JPEG shots are matched within the tolerance and keep the same rows as lossless ones; shots
    // of unrelated pages stay apart however noisy.
    void jpegShots_data()
    {
        QTest::addColumn<QList<int>>("scrolls");
        QTest::addColumn<int>("quality");
        QTest::newRow("large overlaps, quality 90") << QList<int>{0, 60, 150} << 90;
        QTest::newRow("small overlaps, quality 90") << QList<int>{0, 250, 500} << 90;
        QTest::newRow("quality 75") << QList<int>{0, 120, 270} << 75;
        QTest::newRow("overlap of 48 rows, quality 75") << QList<int>{0, 282} << 75;
        QTest::newRow("no overlap, quality 75") << QList<int>{0, 340} << 75;
    }

    void jpegShots()
    {
        QFETCH(QList<int>, scrolls);
        QFETCH(int, quality);
        PhoneCase c = PhoneShots(std::vector<int>(scrolls.begin(), scrolls.end()), 400, 11, 480);
        // A misplaced join shows as a page worse than its shots: the rebuilt page must be as close
        // to the real one as the worst shot is to its own original (and 35 dB where that is more).
        double shotPsnr = 99;
        for (QImage& shot : c.shots) {
            const QImage original = shot;
            shot = ThroughJpeg(shot, quality);
            shotPsnr = std::min(shotPsnr, Psnr(shot, original));
        }
        const StitchOutcome outcome = Stitch(c.shots, StitchAxis::Rows, false);
        // The bars' edges may move by a row or so in the noise; the pages the runs make may not.
        QCOMPARE(outcome.pictures.size(), c.expected.size());
        for (size_t p = 0; p < c.expected.size(); ++p) {
            int lines = 0;
            for (const auto& [begin, end] : c.expected[p])
                lines += end - begin;
            QCOMPARE(outcome.pictures[p].lines(), lines);
        }
        if (!c.page.isNull()) {
            const double psnr = Psnr(Rebuild(c.shots, outcome.pictures.front(), StitchAxis::Rows), c.page);
            QVERIFY2(psnr >= std::min(35.0, shotPsnr - 0.5),
                     qPrintable(QStringLiteral("PSNR %1 dB, shots %2 dB").arg(psnr).arg(shotPsnr)));
        }
    }

    void unrelatedJpegShotsStayApart()
    {
        std::vector<QImage> shots;
        for (unsigned seed : {1u, 2u, 3u})
            shots.push_back(ThroughJpeg(MakePhoneShot(MakePage(kWidth, 400, seed), 0, 400, 0), 70));
        const StitchOutcome outcome = Stitch(shots, StitchAxis::Rows, false);
        QCOMPARE(outcome.pictures.size(), size_t(3));
    }

    // The same shot twice is one page: its top and bottom quarters count as fixed bars, and the
    // content between them overlaps entirely.
    void theSameShotTwiceIsOneShot()
    {
        const QImage shot = MakePhoneShot(MakePage(kWidth, 800, 21), 100, 400, 3);
        const StitchOutcome outcome = Stitch({shot, shot}, StitchAxis::Rows, true);
        QCOMPARE(outcome.pictures.size(), size_t(1));
        QCOMPARE(Rebuild({shot, shot}, outcome.pictures.front(), StitchAxis::Rows), shot);
    }

    // Pictures that only share a plain border (a white band at the bottom of one and the top of
    // the next, longer than the minimum band) are not one page. Their heights differ, so the
    // borders are not taken for fixed bars.
    void plainBordersDoNotJoin()
    {
        std::vector<QImage> shots;
        for (unsigned seed : {3u, 4u}) {
            const int border = 120 + int(seed) * 10;
            QImage shot(kWidth, 260 + 2 * border, QImage::Format_RGB32);
            shot.fill(Qt::white);
            QPainter(&shot).drawImage(0, border, MakePage(kWidth, 260, seed));
            shots.push_back(shot);
        }
        for (bool lossless : {true, false}) {
            const StitchOutcome outcome = Stitch(shots, StitchAxis::Rows, lossless);
            QCOMPARE(outcome.pictures.size(), size_t(2));
        }
    }

    // Content that repeats every 100 rows matches at several overlaps: the largest is taken and
    // the other is reported.
    void repeatingContentTakesTheLargestOverlap()
    {
        const QImage tile = MakePage(kWidth, 100, 5);
        QImage page(kWidth, 700, QImage::Format_RGB32);
        for (int y = 0; y < page.height(); y += 100)
            QPainter(&page).drawImage(0, y, tile);
        const std::vector<QImage> shots = {page.copy(0, 0, kWidth, 400), page.copy(0, 200, kWidth, 400)};
        const StitchOutcome outcome = Stitch(shots, StitchAxis::Rows, true);
        QCOMPARE(outcome.pictures.size(), size_t(1));
        // Two shots of one size with identical top and bottom quarters: those are their fixed bars
        // (100 rows each), and the 200 content rows between overlap entirely.
        QCOMPARE(outcome.ties.size(), size_t(1));
        QCOMPARE(outcome.ties.front().overlap.lines, 200);
        QCOMPARE(outcome.ties.front().overlap.otherLines, 100);
    }

    // A status bar row counts as fixed when at most 3 % of its pixels change between shots.
    void fixedBars_data()
    {
        QTest::addColumn<int>("changedPixels");  // in one row of the status bar, of 160
        QTest::addColumn<int>("top");
        QTest::newRow("4 of 160 pixels change") << 4 << kTopBars;
        QTest::newRow("5 of 160 pixels change") << 5 << 10;
    }

    void fixedBars()
    {
        QFETCH(int, changedPixels);
        QFETCH(int, top);
        const QImage page = MakePage(kWidth, 800, 9);
        std::vector<QImage> shots = {MakePhoneShot(page, 0, 400, 0), MakePhoneShot(page, 200, 400, 0)};
        for (int x = 0; x < changedPixels; ++x)
            shots[1].setPixel(40 + x, 10, qRgb(255, 0, 0));
        FixedBarFinder finder(QSize(kWidth, 400), true);
        for (const QImage& shot : shots) {
            finder.StartShot();
            for (int y = 0; y < shot.height(); ++y)
                finder.AddRow(reinterpret_cast<const QRgb*>(shot.constScanLine(y)));
        }
        QCOMPARE(finder.Bars().top, top);
        QCOMPARE(finder.Bars().bottom, kBottomBar);
    }

    // Bars are only sought across shots of one size, and lines only match along the same length.
    void differentSizes()
    {
        const QImage page = MakePage(kWidth, 900, 13);
        const QImage narrow = page.scaled(kWidth - 8, 900);
        const std::vector<QImage> widths = {page.copy(0, 0, kWidth, 400), narrow.copy(0, 200, kWidth - 8, 400)};
        QCOMPARE(Stitch(widths, StitchAxis::Rows, true).pictures.size(), size_t(2));
        // Same width, another height: no bars, the page joins all the same.
        const std::vector<QImage> heights = {page.copy(0, 0, kWidth, 400), page.copy(0, 300, kWidth, 500)};
        const StitchOutcome outcome = Stitch(heights, StitchAxis::Rows, true);
        QCOMPARE(Describe(SpansOf(outcome)), QStringLiteral("0-400 100-500"));
        QCOMPARE(Rebuild(heights, outcome.pictures.front(), StitchAxis::Rows), page.copy(0, 0, kWidth, 800));
    }

    // Landscape shots continue to the right: columns are compared, and there are no bars.
    void landscapePanorama_data()
    {
        QTest::addColumn<bool>("lossless");
        QTest::newRow("lossless") << true;
        QTest::newRow("JPEG") << false;
    }

    void landscapePanorama()
    {
        QFETCH(bool, lossless);
        const QImage panorama = Transposed(MakePage(kWidth, 900, 17));  // 900 wide, 160 high
        std::vector<QImage> shots = {panorama.copy(0, 0, 400, kWidth), panorama.copy(250, 0, 400, kWidth),
                                     panorama.copy(500, 0, 400, kWidth)};
        if (!lossless) {
            for (QImage& shot : shots)
                shot = ThroughJpeg(shot, 85);
        }
        const StitchOutcome outcome = Stitch(shots, StitchAxis::Columns, lossless);
        QCOMPARE(Describe(SpansOf(outcome)), QStringLiteral("0-400 150-400 150-400"));
        if (lossless)
            QCOMPARE(Rebuild(shots, outcome.pictures.front(), StitchAxis::Columns), panorama);
        // Portrait would compare rows, and these shots' rows do not continue each other.
        QCOMPARE(Stitch(shots, StitchAxis::Rows, lossless).pictures.size(), size_t(3));
    }
};

QTEST_GUILESS_MAIN(TestStitchRows)
#include "test_stitch_rows.moc"
