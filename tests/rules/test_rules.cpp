// The small pure rules: the thumbnail size and the margin text.
#include "imageio/thumbnail_rule.h"
#include "pipeline/margin_text.h"

#include <QTest>

class TestRules : public QObject {
    Q_OBJECT

private slots:
    void thumbnailSize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<float>("factor");
        QTest::addColumn<bool>("resize");
        QTest::addColumn<QSize>("thumbnail");

        QTest::newRow("640x480") << 640 << 480 << 4.2666669f << true << QSize(150, 112);
        QTest::newRow("800x600") << 800 << 600 << 5.3333335f << true << QSize(150, 112);
        QTest::newRow("1000x750") << 1000 << 750 << 6.6666665f << true << QSize(150, 113);
        QTest::newRow("4000x3000") << 4000 << 3000 << 26.666666f << true << QSize(150, 113);
        QTest::newRow("1920x1080") << 1920 << 1080 << 12.8f << true << QSize(150, 84);
        QTest::newRow("600x800") << 600 << 800 << 5.3333335f << true << QSize(112, 150);
        QTest::newRow("3000x4000") << 3000 << 4000 << 26.666666f << true << QSize(113, 150);
        QTest::newRow("100x50") << 100 << 50 << 0.6666667f << true << QSize(150, 75);
        QTest::newRow("300x300") << 300 << 300 << 2.0f << true << QSize(150, 150);
        QTest::newRow("1x1") << 1 << 1 << 0.0066666668f << true << QSize(150, 150);
        QTest::newRow("150x100 unscaled") << 150 << 100 << 1.0f << false << QSize(150, 100);
        QTest::newRow("150x150 unscaled") << 150 << 150 << 1.0f << false << QSize(150, 150);
        // A side that would round to 0 keeps one pixel.
        QTest::newRow("300x1") << 300 << 1 << 2.0f << true << QSize(150, 1);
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

    void marginText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("margin");

        QTest::newRow("default") << "10" << 10;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("letters only") << "abc" << 0;
        QTest::newRow("digits then letters") << "12px" << 12;
        QTest::newRow("beyond the box's range") << "500" << 500;
        QTest::newRow("negative") << "-5" << -5;
        QTest::newRow("plus sign") << "+7" << 7;
        QTest::newRow("leading blanks and tabs") << " \t 25" << 25;
        QTest::newRow("blank after sign stops") << "- 5" << 0;
        QTest::newRow("hexadecimal") << "$1F" << 31;
        QTest::newRow("hexadecimal lower case") << "$ff" << 255;
        QTest::newRow("negative hexadecimal") << "-$10" << -16;
        QTest::newRow("binary") << "%101" << 5;
        QTest::newRow("binary stops at 2") << "%1012" << 5;
        QTest::newRow("dollar without digits") << "$" << 0;
        QTest::newRow("hex letters without dollar") << "ff" << 0;
        QTest::newRow("decimal point stops") << "12.9" << 12;
        QTest::newRow("second sign stops") << "--5" << 0;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        QTest::newRow("wraps in 32 bits") << "4294967306" << 10;
        QTest::newRow("non-ASCII digits are not digits") << QString::fromUtf8("\xd9\xa3") << 0;
    }

    void marginText()
    {
        QFETCH(QString, text);
        QFETCH(int, margin);
        QCOMPARE(ParseMarginText(text), margin);
    }
};

QTEST_GUILESS_MAIN(TestRules)
#include "test_rules.moc"
