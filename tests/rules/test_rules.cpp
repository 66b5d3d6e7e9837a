// The small pure rules: the thumbnail size, the margin text and where a long strip is cut.
#include "imageio/thumbnail_rule.h"
#include "pipeline/margin_text.h"
#include "pipeline/page_cuts.h"

#include <QTest>

#include <cmath>

// Checks the functions behind thumbnails, the margin box and page cutting against tables of inputs
// and expected results. Qt Test runs a slot ending in _data first, then calls the slot of the same
// name once per row, where QFETCH reads the columns by name; a renamed column must therefore be
// renamed in both. The class keeps no fields, so no slot depends on another having run. The page
// tests convert between the QList columns of the tables and the std::vector the functions work
// with.
class TestRules : public QObject {
    Q_OBJECT

private slots:
    void thumbnailSize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // Qt Test checks the type of each streamed value against its column, so the factors below
        // need their f suffix: without it they would be doubles.
        QTest::addColumn<float>("factor");
        QTest::addColumn<bool>("resize");
        QTest::addColumn<QSize>("thumbnail");

        // The factor is the longer side over 150, and the shorter side is divided by it and
        // rounded. Near a half the float's own error decides: 480 / 4.2666669 lies just below
        // 112.5 and gives 112, while 750 / 6.6666665 lies just above and gives 113.
        QTest::newRow("640x480") << 640 << 480 << 4.2666669f << true << QSize(150, 112);
        QTest::newRow("800x600") << 800 << 600 << 5.3333335f << true << QSize(150, 112);
        QTest::newRow("1000x750") << 1000 << 750 << 6.6666665f << true << QSize(150, 113);
        QTest::newRow("4000x3000") << 4000 << 3000 << 26.666666f << true << QSize(150, 113);
        QTest::newRow("1920x1080") << 1920 << 1080 << 12.8f << true << QSize(150, 84);
        // In an upright picture the height sets the factor: 800 / 150, and the width follows from
        // it.
        QTest::newRow("600x800") << 600 << 800 << 5.3333335f << true << QSize(112, 150);
        QTest::newRow("3000x4000") << 3000 << 4000 << 26.666666f << true << QSize(113, 150);
        // Small pictures are enlarged: the factor falls below 1, and 50 / 0.6666667 gives 75.
        QTest::newRow("100x50") << 100 << 50 << 0.6666667f << true << QSize(150, 75);
        QTest::newRow("300x300") << 300 << 300 << 2.0f << true << QSize(150, 150);
        QTest::newRow("1x1") << 1 << 1 << 0.0066666668f << true << QSize(150, 150);
        // A longer side of exactly 150 needs no scaling, so the size passes through unchanged.
        QTest::newRow("150x100 unscaled") << 150 << 100 << 1.0f << false << QSize(150, 100);
        QTest::newRow("150x150 unscaled") << 150 << 150 << 1.0f << false << QSize(150, 150);
        // A side that would round to 0 keeps one pixel.
        QTest::newRow("300x1") << 300 << 1 << 2.0f << true << QSize(150, 1);
        // 1 / 66.67 is about 0.015, which must not become an empty thumbnail side.
        QTest::newRow("10000x1") << 10000 << 1 << 66.666664f << true << QSize(150, 1);
        QTest::newRow("1x10000") << 1 << 10000 << 66.666664f << true << QSize(1, 150);
    }

    void thumbnailSize()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(float, factor);
        QFETCH(bool, resize);
        QFETCH(QSize, thumbnail);

        const ThumbnailSize t = ComputeThumbnailSize(width, height);
        QCOMPARE(t.factor, factor);  // exact: the factor is a 32-bit float by definition
        QCOMPARE(t.resize, resize);
        QCOMPARE(t.size, thumbnail);
    }

    // A thumbnail's pixels on a sharper screen: its logical size times the ratio, rounded, at least
    // one pixel a side; the ratio from 1 to 4, anything else (below 1, no number) as 1.
    void thumbnailPixelSize_data()
    {
        QTest::addColumn<QSize>("logical");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("pixels");

        QTest::newRow("ratio 1") << QSize(150, 113) << qreal(1) << QSize(150, 113);
        QTest::newRow("ratio 2") << QSize(150, 113) << qreal(2) << QSize(300, 226);
        // 113 x 1.5 = 169.5 becomes 170; truncating would lose a row.
        QTest::newRow("ratio 1.5, half rounds up") << QSize(150, 113) << qreal(1.5) << QSize(225, 170);
        QTest::newRow("ratio 1.25") << QSize(112, 150) << qreal(1.25) << QSize(140, 188);
        // The minimum of one pixel is applied to the scaled value, not instead of scaling: 1 x 1.5
        // rounds to 2, while 1 x 1.2 in the next row rounds to 1.
        QTest::newRow("one-pixel side at 1.5") << QSize(150, 1) << qreal(1.5) << QSize(225, 2);
        QTest::newRow("one-pixel side at 1.2") << QSize(1, 150) << qreal(1.2) << QSize(1, 180);
        QTest::newRow("below 1 counts as 1") << QSize(150, 84) << qreal(0.5) << QSize(150, 84);
        // NaN fails every ordered comparison, so a range check written the wrong way round would
        // let it through to the multiplication.
        QTest::newRow("no number counts as 1") << QSize(150, 84) << qreal(std::nan("")) << QSize(150, 84);
        // Too large a ratio is held at the upper limit instead of falling back to 1: 150 x 4 = 600
        // and 113 x 4 = 452.
        QTest::newRow("above 4 counts as 4") << QSize(150, 113) << qreal(8) << QSize(600, 452);
    }

    void thumbnailPixelSize()
    {
        QFETCH(QSize, logical);
        QFETCH(qreal, ratio);
        QFETCH(QSize, pixels);
        QCOMPARE(ThumbnailPixelSize(logical, ratio), pixels);
    }

    void marginText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("margin");

        QTest::newRow("default") << "10" << 10;
        // Text with no number at its start gives 0; the result is a plain int, so a caller cannot
        // tell this from a typed 0.
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("letters only") << "abc" << 0;
        QTest::newRow("digits then letters") << "12px" << 12;
        // Parsing does not limit the value to what the box allows.
        QTest::newRow("beyond the box's range") << "500" << 500;
        QTest::newRow("negative") << "-5" << -5;
        QTest::newRow("plus sign") << "+7" << 7;
        QTest::newRow("leading blanks and tabs") << " \t 25" << 25;
        // Blanks are skipped before the sign only; after it they end the number before any digit
        // is read.
        QTest::newRow("blank after sign stops") << "- 5" << 0;
        // A dollar sign switches to base 16: 1 x 16 + 15 = 31. A minus goes before it, as in -$10.
        QTest::newRow("hexadecimal") << "$1F" << 31;
        QTest::newRow("hexadecimal lower case") << "$ff" << 255;
        QTest::newRow("negative hexadecimal") << "-$10" << -16;
        QTest::newRow("binary") << "%101" << 5;
        // The 2 is no binary digit and ends the number, leaving 101, that is 4 + 1.
        QTest::newRow("binary stops at 2") << "%1012" << 5;
        QTest::newRow("dollar without digits") << "$" << 0;
        QTest::newRow("hex letters without dollar") << "ff" << 0;
        QTest::newRow("decimal point stops") << "12.9" << 12;
        QTest::newRow("second sign stops") << "--5" << 0;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        // 4294967306 is 2^32 + 10, so only the 10 is left; the value is neither capped nor
        // rejected.
        QTest::newRow("wraps in 32 bits") << "4294967306" << 10;
        QTest::newRow("non-ASCII digits are not digits") << QString::fromUtf8("\xd9\xa3") << 0;
    }

    void marginText()
    {
        QFETCH(QString, text);
        QFETCH(int, margin);
        QCOMPARE(ParseMarginText(text), margin);
    }

    // Where a long strip's pages are cut: the middle of each gap between occupied stretches.
    void gapCuts_data()
    {
        QTest::addColumn<QList<Span>>("occupied");
        QTest::addColumn<QList<qint64>>("cuts");

        // (70 + 78) / 2 = 74, and (120 + 125) / 2 = 122.5 is cut down to 122. The space before the
        // first stretch and after the last gets no cut.
        QTest::newRow("gaps of 8 and 5") << QList<Span>{{10, 70}, {78, 120}, {125, 200}} << QList<qint64>{74, 122};
        QTest::newRow("in any order") << QList<Span>{{125, 200}, {10, 70}, {78, 120}} << QList<qint64>{74, 122};
        // An end is exclusive, so these two share no row and the strip can still be parted at 50.
        QTest::newRow("touching: the boundary") << QList<Span>{{0, 50}, {50, 90}} << QList<qint64>{50};
        QTest::newRow("one row") << QList<Span>{{0, 50}, {51, 90}} << QList<qint64>{50};
        QTest::newRow("overlapping: none") << QList<Span>{{0, 50}, {40, 90}} << QList<qint64>{};
        // A row of pictures of different heights: the gap starts below the tallest.
        QTest::newRow("a row") << QList<Span>{{10, 40}, {10, 60}, {70, 90}} << QList<qint64>{65};
        QTest::newRow("one stretch") << QList<Span>{{10, 40}} << QList<qint64>{};
        QTest::newRow("nothing") << QList<Span>{} << QList<qint64>{};
    }

    void gapCuts()
    {
        QFETCH(QList<Span>, occupied);
        QFETCH(QList<qint64>, cuts);
        const std::vector<qint64> made = GapCuts(std::vector<Span>(occupied.begin(), occupied.end()));
        QCOMPARE(QList<qint64>(made.begin(), made.end()), cuts);
    }

    // Each page ends at the last gap cut within its length; without one, after the line the quiet
    // rule picks in the page's last quarter (here: always the quarter's second line, recorded).
    void pageEnds_data()
    {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<qint64>("pageLength");
        QTest::addColumn<QList<qint64>>("gapCuts");
        QTest::addColumn<QList<qint64>>("ends");
        QTest::addColumn<QList<qint64>>("quarters");  // the stretches [from, to) the quiet rule was asked about

        // A strip no longer than one page is left whole, even though a gap cut lies inside it.
        QTest::newRow("fits") << qint64(100) << qint64(100) << QList<qint64>{50} << QList<qint64>{100} << QList<qint64>{};
        // From 0 the last cut up to 100 is 90, from 90 the last up to 190 is 150, and from 150 the
        // cut at 250 is just within reach. The remaining 50 lines form the last page.
        QTest::newRow("last gap") << qint64(300) << qint64(100) << QList<qint64>{40, 90, 150, 250}
                                  << QList<qint64>{90, 150, 250, 300} << QList<qint64>{};
        QTest::newRow("a cut exactly at the limit") << qint64(250) << qint64(100) << QList<qint64>{100, 200}
                                                    << QList<qint64>{100, 200, 250} << QList<qint64>{};
        QTest::newRow("no gap: quiet rule") << qint64(250) << qint64(100) << QList<qint64>{}
                                            << QList<qint64>{77, 154, 250} << QList<qint64>{75, 100, 152, 177};
        QTest::newRow("gap then none") << qint64(400) << qint64(100) << QList<qint64>{60}
                                       << QList<qint64>{60, 137, 214, 291, 368, 400}
                                       << QList<qint64>{135, 160, 212, 237, 289, 314, 366, 391};
        // The quarter of a one-line page is still one line long, so each page moves on by a line
        // and the cutting comes to an end.
        QTest::newRow("a page of one line") << qint64(3) << qint64(1) << QList<qint64>{}
                                            << QList<qint64>{1, 2, 3} << QList<qint64>{0, 1, 1, 2};
    }

    void pageEnds()
    {
        QFETCH(qint64, length);
        QFETCH(qint64, pageLength);
        QFETCH(QList<qint64>, gapCuts);
        QFETCH(QList<qint64>, ends);
        QFETCH(QList<qint64>, quarters);
        QList<qint64> asked;
        const std::vector<qint64> made =
            PageEnds(length, pageLength, std::vector<qint64>(gapCuts.begin(), gapCuts.end()), [&](qint64 from, qint64 to) {
                asked << from << to;
                // The upper bound keeps the pick inside [from, to): for [0, 1) it gives 0, where
                // from + 1 would lie outside.
                return std::min(from + 1, to - 1);
            });
        QCOMPARE(QList<qint64>(made.begin(), made.end()), ends);
        // Also proves that the quiet rule is left alone when a gap cut serves or the rest fits:
        // those rows expect an empty list.
        QCOMPARE(asked, quarters);
    }

    // The quiet line: the last of those that vary least; one colour varies by nothing.
    void quietestLine()
    {
        QCOMPARE(QuietestLine({5, 0, 3, 0, 7}), qsizetype(3));
        QCOMPARE(QuietestLine({5, 2, 3, 4}), qsizetype(1));
        QCOMPARE(QuietestLine({9}), qsizetype(0));
        const QRgb plain[] = {qRgb(9, 9, 9), qRgb(9, 9, 9), qRgb(9, 9, 9)};
        // The variation adds up the channel differences between neighbouring pixels: 1 + 0 + 2 for
        // the first pair, 0 for the second.
        const QRgb step[] = {qRgb(9, 9, 9), qRgb(10, 9, 7), qRgb(10, 9, 7)};
        QCOMPARE(LineVariation(plain, 3), quint64(0));
        QCOMPARE(LineVariation(step, 3), quint64(3));
        QCOMPARE(LineVariation(step, 2, 2), quint64(3));  // every second pixel: 0 and 2
        // A single pixel has no neighbour to differ from.
        QCOMPARE(LineVariation(step, 1), quint64(0));
    }
};

// Starts a QCoreApplication only, so the tests run without a display.
QTEST_GUILESS_MAIN(TestRules)
#include "test_rules.moc"
