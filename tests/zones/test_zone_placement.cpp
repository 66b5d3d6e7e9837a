// Where the files of a drop, an Add File or a paste go, decided before any is loaded: a table of
// requests (the files, the first zone, the filled zones, Confirm when Drop, the answers given) and
// the zones each file goes to.
#include "ui/zone_grid.h"
#include "zones/zone_placement.h"

#include <QList>
#include <QSet>
#include <QTest>

// Checks the zone logic without a window: how the zone area splits into rows, which zone a key
// leads to, and which zone each file of a request gets. The first two tests loop over tables of
// their own, while placement() runs once for each row of placement_data(). It builds a request
// from the row, answers the questions through a callback, and compares the zones asked about, the
// zones filled and the three counts of files left out. The metatype lets a NextZone travel in a
// data column.
Q_DECLARE_METATYPE(NextZone)

namespace {

using A = OverwriteAnswer;

// The answers become ints so that they fit the same QList<int> column type as the zone lists; the
// ask callback in placement() casts them back.
QList<int> Answers(std::initializer_list<OverwriteAnswer> answers)
{
    QList<int> list;
    for (OverwriteAnswer answer : answers)
        list << int(answer);
    return list;
}

}  // namespace

class TestZonePlacement : public QObject {
    Q_OBJECT

private slots:
    // The zones' rows in the zone area, by the size of its view (10-pixel gaps, 15-pixel scroll bars).
    void gridFollowsTheView()
    {
        // Zones sit 160 pixels apart with a 10-pixel margin, so n columns need 160n + 10: 25 make
        // 4010, 8 make 1290. Two rows need 330, which is why a height of 329 still gives one row.
        // At 1450 x 330 the scroll bar leaves 1435, enough for 8 columns, and 25 zones then take 4
        // rows, 650 high. Zone 10 comes second in the second row, at (170, 170).
        const struct {
            const char* name;
            QSize view;
            int columns, rows;
            // The size of all the zones with their margins, not of the visible part; it may exceed
            // the view in one direction, which then scrolls.
            QSize inner;
            QPoint zone10;
        } rows[] = {
            {"the smallest window: one row, scrolled sideways", {812, 188}, 25, 1, {4010, 170}, {1450, 10}},
            {"a row and a half: still one row", {812, 329}, 25, 1, {4010, 170}, {1450, 10}},
            {"two rows' height: rows as wide as the view beside its scroll bar", {1450, 330}, 8, 4, {1290, 650},
             {170, 170}},
            {"every row in view: no scroll bar", {1450, 500}, 9, 3, {1450, 490}, {10, 170}},
            {"the scroll bar beside the rows takes a column", {1290, 400}, 7, 4, {1130, 650}, {330, 170}},
            {"a window of 1200 x 800", {1182, 581}, 7, 4, {1130, 650}, {330, 170}},
            {"as wide as every zone: one row again", {4100, 400}, 25, 1, {4010, 170}, {1450, 10}},
            {"narrower than a zone: one column", {120, 2000}, 1, 25, {170, 4010}, {10, 1450}},
        };
        for (const auto& row : rows) {
            // At 1290 x 400, 8 columns would fit exactly, but their 4 rows are too high; the bar
            // leaves 1275, so the count drops to 7.
            const ZoneGrid grid = ZoneGridFor(row.view, 10, 15);
            QVERIFY2(grid.columns == row.columns && grid.rows == row.rows, row.name);
            QVERIFY2(grid.inner == row.inner, row.name);
            QVERIFY2(grid.position(10) == row.zone10, row.name);
            QVERIFY2(grid.position(1) == QPoint(10, 10), row.name);
        }
    }

    // The arrows follow the rows: Up and Down move by a row where there are several.
    void arrowsFollowTheRows()
    {
        // Seven columns put zones 1 to 7 in the first row and 22 to 25 in a short last one. Up
        // from 9 gives 2; Down from 20 would give 27, past the last zone, so it stays at 20.
        ZoneGrid rows;
        rows.columns = 7;
        rows.rows = 4;
        // With a single row there is nothing above or below, so Up and Down step by one zone, as
        // Left and Right do.
        ZoneGrid oneRow;
        oneRow.columns = 25;
        oneRow.rows = 1;
        const struct {
            const ZoneGrid* grid;
            int key, from, to;
        } moves[] = {
            {&rows, Qt::Key_Up, 9, 2},     {&rows, Qt::Key_Up, 3, 3},       {&rows, Qt::Key_Down, 18, 25},
            {&rows, Qt::Key_Down, 20, 20}, {&rows, Qt::Key_Left, 8, 7},     {&rows, Qt::Key_Right, 7, 8},
            {&rows, Qt::Key_Right, 25, 25}, {&rows, Qt::Key_Home, 17, 1},   {&rows, Qt::Key_End, 2, 25},
            {&oneRow, Qt::Key_Up, 5, 4},   {&oneRow, Qt::Key_Down, 5, 6},   {&oneRow, Qt::Key_Up, 1, 1},
            {&oneRow, Qt::Key_Down, 25, 25}, {&rows, Qt::Key_A, 5, 0},
        };
        // A move that can't be made returns the zone it started from, while a key that moves
        // nothing, such as A, returns 0; the two results must stay distinct.
        for (const auto& move : moves) {
            QVERIFY2(ZoneAfterKey(move.key, move.from, *move.grid) == move.to,
                     qPrintable(QStringLiteral("key %1 from %2").arg(move.key).arg(move.from)));
        }
    }

    void placement_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("first");
        QTest::addColumn<NextZone>("next");
        QTest::addColumn<QList<int>>("filled");
        // When false, filled zones are overwritten and no question may be asked.
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QList<int>>("answers");  // given in turn to the questions
        QTest::addColumn<QList<int>>("asked");    // the zones asked about, in order
        QTest::addColumn<QList<int>>("zones");    // each file's zone; 0: not placed
        // The three counts split the files left out by reason: no zone remained, the answer was
        // No, or Cancel came. A file belongs to just one of them.
        QTest::addColumn<int>("noZone");
        QTest::addColumn<int>("declined");
        QTest::addColumn<int>("cancelled");
        const auto F = NextZone::Following;
        const auto Free = NextZone::Free;

        QTest::newRow("one file, free zone") << 1 << 3 << F << QList<int>{} << true << QList<int>{} << QList<int>{}
                                             << QList<int>{3} << 0 << 0 << 0;
        QTest::newRow("one file, filled, Yes") << 1 << 3 << F << QList<int>{3} << true << Answers({A::Yes})
                                               << QList<int>{3} << QList<int>{3} << 0 << 0 << 0;
        QTest::newRow("one file, filled, No") << 1 << 3 << F << QList<int>{3} << true << Answers({A::No})
                                              << QList<int>{3} << QList<int>{0} << 0 << 1 << 0;
        QTest::newRow("confirm off asks nothing") << 2 << 3 << F << QList<int>{3, 4} << false << QList<int>{}
                                                  << QList<int>{} << QList<int>{3, 4} << 0 << 0 << 0;
        // A declined file still uses up its zone: with zone 5 filled, the files go to 4, nowhere
        // and 6, so the third doesn't move up into 5.
        QTest::newRow("No skips that zone, the next file goes to the next zone")
            << 3 << 4 << F << QList<int>{5} << true << Answers({A::No}) << QList<int>{5} << QList<int>{4, 0, 6} << 0
            << 1 << 0;
        QTest::newRow("Yes, No, Yes") << 3 << 1 << F << QList<int>{1, 2, 3} << true << Answers({A::Yes, A::No, A::Yes})
                                      << QList<int>{1, 2, 3} << QList<int>{1, 0, 3} << 0 << 1 << 0;
        // Zone 5 is filled too but isn't asked about, because the answer at zone 2 covers the rest
        // of the request.
        QTest::newRow("Yes to All stops asking") << 4 << 2 << F << QList<int>{2, 3, 5} << true << Answers({A::YesToAll})
                                                 << QList<int>{2} << QList<int>{2, 3, 4, 5} << 0 << 0 << 0;
        QTest::newRow("No, then Yes to All") << 4 << 2 << F << QList<int>{2, 3, 5} << true
                                             << Answers({A::No, A::YesToAll}) << QList<int>{2, 3}
                                             << QList<int>{0, 3, 4, 5} << 0 << 1 << 0;
        // The file asked about counts as cancelled along with those after it: one placed, three
        // cancelled.
        QTest::newRow("Cancel keeps the files before it") << 4 << 1 << F << QList<int>{2, 3} << true
                                                          << Answers({A::Cancel}) << QList<int>{2}
                                                          << QList<int>{1, 0, 0, 0} << 0 << 0 << 3;
        QTest::newRow("Cancel at the first zone places nothing") << 2 << 1 << F << QList<int>{1} << true
                                                                 << Answers({A::Cancel}) << QList<int>{1}
                                                                 << QList<int>{0, 0} << 0 << 0 << 2;
        QTest::newRow("files after the last zone") << 5 << 23 << F << QList<int>{} << true << QList<int>{}
                                                   << QList<int>{} << QList<int>{23, 24, 25, 0, 0} << 2 << 0 << 0;
        QTest::newRow("No at zone 24, then past the end") << 3 << 24 << F << QList<int>{24} << true
                                                          << Answers({A::No}) << QList<int>{24}
                                                          << QList<int>{0, 25, 0} << 1 << 1 << 0;
        // Only zones 24 and 25 exist for four files, yet the last two count as cancelled, since
        // Cancel at 25 ends the placing before the end is reached.
        QTest::newRow("Cancel before the end: the rest is cancelled, not without a zone")
            << 4 << 24 << F << QList<int>{25} << true << Answers({A::Cancel}) << QList<int>{25}
            << QList<int>{24, 0, 0, 0} << 0 << 0 << 3;
        // Zones 3, 4 and 6 are passed over without a question, so the files land in 2, 5 and 7.
        QTest::newRow("free zones only") << 3 << 2 << Free << QList<int>{3, 4, 6} << true << QList<int>{}
                                         << QList<int>{} << QList<int>{2, 5, 7} << 0 << 0 << 0;
        // The first zone is used even when filled, and so is asked about; only the files after it
        // look for free zones, here 5 and 6.
        QTest::newRow("free zones after a filled first zone, No")
            << 3 << 3 << Free << QList<int>{3, 4} << true << Answers({A::No}) << QList<int>{3} << QList<int>{0, 5, 6}
            << 0 << 1 << 0;
        QTest::newRow("no free zone left") << 3 << 24 << Free << QList<int>{25} << true << QList<int>{}
                                           << QList<int>{} << QList<int>{24, 0, 0} << 2 << 0 << 0;
        // A first zone of 0 means there is none to start from: the filled list is empty here, yet
        // neither file is placed.
        QTest::newRow("every zone filled") << 2 << 0 << Free << QList<int>{} << true << QList<int>{} << QList<int>{}
                                           << QList<int>{0, 0} << 2 << 0 << 0;
    }

    void placement()
    {
        QFETCH(int, files);
        QFETCH(int, first);
        QFETCH(NextZone, next);
        QFETCH(QList<int>, filled);
        QFETCH(bool, confirm);
        QFETCH(QList<int>, answers);
        QFETCH(QList<int>, asked);
        QFETCH(QList<int>, zones);
        QFETCH(int, noZone);
        QFETCH(int, declined);
        QFETCH(int, cancelled);

        PlacementRequest request;
        // Each path is different, so a path found in the result leads back to one file's position.
        for (int i = 1; i <= files; ++i)
            request.paths << QStringLiteral("/pictures/%1.jpg").arg(i);
        request.first = first;
        request.next = next;
        const QSet<int> filledZones(filled.begin(), filled.end());
        request.filled = [&filledZones](int zone) { return filledZones.contains(zone); };
        request.confirm = confirm;
        QList<int> askedZones;
        QList<bool> askedSeveral;
        // The zone is recorded before the answer is picked, so the list's size minus one is the
        // index of this question. A question beyond the answers given gets Cancel, which ends the
        // placing, and the extra zone then fails the comparison with the expected ones.
        request.ask = [&](int zone, bool several) {
            askedZones << zone;
            askedSeveral << several;
            return askedZones.size() <= answers.size() ? OverwriteAnswer(answers[askedZones.size() - 1])
                                                       : OverwriteAnswer::Cancel;
        };

        const FilePlacement placement = PlaceFiles(request);
        QCOMPARE(askedZones, asked);
        for (bool several : askedSeveral)
            QCOMPARE(several, files > 1);  // Yes to All and Cancel only for several files

        // Starts at 0 for each file, so a file missing from the result reads as not placed.
        QList<int> placedZones(files, 0);
        qsizetype last = -1;
        for (const ZoneFile& file : placement.files) {
            const qsizetype index = request.paths.indexOf(file.path);
            // An index that doesn't rise means a repeated or reordered file; a path not in the
            // request gives -1 and fails here too, before it is used as an index.
            QVERIFY2(index > last, "every file once, in the order given");
            last = index;
            placedZones[index] = file.zone;
        }
        QCOMPARE(placedZones, zones);
        QCOMPARE(int(placement.noZone.size()), noZone);
        for (const QString& left : placement.noZone)
            QCOMPARE(placedZones[request.paths.indexOf(left)], 0);
        QCOMPARE(placement.declined, declined);
        QCOMPARE(placement.cancelled, cancelled);
        // Catches a file dropped without a reason, or counted under two.
        QCOMPARE(int(placement.files.size()) + noZone + declined + cancelled, files);  // every file accounted for
    }
};

// No application object is created, which is enough as long as these tests need neither widgets
// nor an event loop.
QTEST_APPLESS_MAIN(TestZonePlacement)
#include "test_zone_placement.moc"
