// Canvas size and picture positions, and which canvas sizes may be allocated.
#include "pipeline/render_strip.h"
#include "pipeline/strip_layout.h"

#include <QTest>

#include <climits>

using Sizes = QList<QSize>;
using Points = QList<QPoint>;

class TestStripLayout : public QObject {
    Q_OBJECT

private slots:
    void layout_data()
    {
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<int>("margin");
        QTest::addColumn<qint64>("width");
        QTest::addColumn<qint64>("height");
        QTest::addColumn<Points>("positions");

        const Sizes example{{150, 100}, {200, 120}};
        QTest::newRow("example across") << example << false << 10 << qint64(380) << qint64(140)
                                        << Points{{10, 10}, {170, 10}};
        QTest::newRow("example down") << example << true << 10 << qint64(220) << qint64(250)
                                      << Points{{10, 10}, {10, 120}};
        QTest::newRow("top-aligned") << Sizes{{100, 50}, {100, 80}} << false << 10 << qint64(230) << qint64(100)
                                     << Points{{10, 10}, {120, 10}};
        QTest::newRow("left-aligned") << Sizes{{50, 100}, {80, 100}} << true << 10 << qint64(100) << qint64(230)
                                      << Points{{10, 10}, {10, 120}};
        QTest::newRow("none across") << Sizes{} << false << 10 << qint64(10) << qint64(20) << Points{};
        QTest::newRow("none down") << Sizes{} << true << 10 << qint64(20) << qint64(10) << Points{};
        QTest::newRow("none, no margin") << Sizes{} << false << 0 << qint64(0) << qint64(0) << Points{};
        QTest::newRow("no margin") << example << false << 0 << qint64(350) << qint64(120)
                                   << Points{{0, 0}, {150, 0}};
        // A negative margin pulls the pictures over each other and off the canvas's edges.
        QTest::newRow("negative margin") << Sizes{{20, 10}, {20, 10}} << false << -3 << qint64(31) << qint64(4)
                                         << Points{{-3, -3}, {14, -3}};
        // The sums go past 32 bits without wrapping; far positions are clamped at 2^30.
        QTest::newRow("INT_MAX") << example << false << INT_MAX << qint64(INT_MAX) * 3 + 350
                                 << qint64(INT_MAX) * 2 + 120
                                 << Points{{1 << 30, 1 << 30}, {1 << 30, 1 << 30}};
        QTest::newRow("INT_MIN") << example << true << INT_MIN << qint64(INT_MIN) * 2 + 200
                                 << qint64(INT_MIN) * 3 + 220
                                 << Points{{-(1 << 30), -(1 << 30)}, {-(1 << 30), -(1 << 30)}};
    }

    void layout()
    {
        QFETCH(Sizes, sizes);
        QFETCH(bool, portrait);
        QFETCH(int, margin);
        QFETCH(qint64, width);
        QFETCH(qint64, height);
        QFETCH(Points, positions);

        const StripLayout l = ComputeStripLayout(std::vector<QSize>(sizes.begin(), sizes.end()),
                                                 portrait ? Orientation::Portrait : Orientation::Landscape, margin);
        QCOMPARE(l.width, width);
        QCOMPARE(l.height, height);
        QCOMPARE(Points(l.positions.begin(), l.positions.end()), positions);
    }

    void canvasSize_data()
    {
        QTest::addColumn<qint64>("width");
        QTest::addColumn<qint64>("height");
        QTest::addColumn<bool>("allowed");

        QTest::newRow("1 x 1") << qint64(1) << qint64(1) << true;
        QTest::newRow("0 wide") << qint64(0) << qint64(20) << false;
        QTest::newRow("0 high") << qint64(20) << qint64(0) << false;
        QTest::newRow("negative") << qint64(-5) << qint64(-5) << false;
        QTest::newRow("largest side") << qint64(65500) << qint64(1) << true;
        QTest::newRow("side one over") << qint64(65501) << qint64(1) << false;
        QTest::newRow("height one over") << qint64(1) << qint64(65501) << false;
        QTest::newRow("exactly 4 GiB") << qint64(32768) << qint64(32768) << true;
        QTest::newRow("over 4 GiB") << qint64(32768) << qint64(32769) << false;
        QTest::newRow("both sides largest") << qint64(65500) << qint64(65500) << false;
        QTest::newRow("beyond 32 bits") << qint64(1) << (qint64(1) << 40) << false;
    }

    void canvasSize()
    {
        QFETCH(qint64, width);
        QFETCH(qint64, height);
        QFETCH(bool, allowed);

        const QString problem = StripCanvasSizeProblem(width, height);
        QCOMPARE(problem.isEmpty(), allowed);
        if (!allowed)  // the reason names the size, so the command line can tell the user
            QVERIFY2(problem.contains(QStringLiteral("%1 x %2").arg(width).arg(height)), qPrintable(problem));
    }
};

QTEST_APPLESS_MAIN(TestStripLayout)
#include "test_strip_layout.moc"
