// Reordering the zone list without losing a picture: insert, swap and the one-zone moves, on
// lists with holes and at both ends, and the document's undo steps for them.
#include "document/strip_document.h"
#include "document/zone_order.h"

#include <QTest>

// Checks the reordering of zones twice: as plain functions on a ZoneList, then through
// StripDocument with its undo stack. Both levels write lists as short strings, which Zones() turns
// into zones and Letters() turns back, so a failure shows the two orders side by side. Letters()
// also tells when a picture was parted from its caption or width. The declaration here lets a
// ZoneReorder be stored in a test table's column.
Q_DECLARE_METATYPE(ZoneReorder)

namespace {

// A zone list written as letters, zone 1 first: a letter is a picture of that name (its caption
// the letter in lower case, its size telling the letter too), '.' a free zone; zones past the text
// are free.
ZoneList Zones(const QString& letters)
{
    // The braces clear the list, so a '.' and the zones past the text need no further work.
    ZoneList zones{};
    for (int i = 0; i < letters.size() && i < ZoneCount; ++i) {
        if (letters[i] == u'.')
            continue;
        zones[size_t(i)].file = letters[i];
        zones[size_t(i)].caption = letters[i].toLower();
        // The width is the letter's code and goes with the picture, as 65 for A; the height is the
        // zone it started in, which Letters() does not compare.
        zones[size_t(i)].size = QSize(letters[i].unicode(), i + 1);
    }
    return zones;
}

// The letters of a list, as long as `length`; a picture whose caption or size did not travel
// with it shows as '?'.
QString Letters(const ZoneList& zones, qsizetype length)
{
    QString letters;
    for (qsizetype i = 0; i < length; ++i) {
        const DocumentZone& zone = zones[size_t(i)];
        // A free zone must have lost its caption too, or the '?' gives away what a move left
        // behind. For a filled zone the next test wants the caption and width of its own letter: A
        // needs "a" and 65.
        if (zone.isFree())
            letters += zone.caption.isEmpty() ? u'.' : u'?';
        else if (zone.caption != zone.file.toLower() || zone.size.width() != zone.file[0].unicode())
            letters += u'?';
        else
            letters += zone.file;
    }
    return letters;
}

// One letter for each of 25 zones, so there is no hole to end a shift early.
const QString kFull = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");

}  // namespace

class TestZoneOrder : public QObject {
    Q_OBJECT

private slots:
    void reorder_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<ZoneReorder>("how");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("after");

        constexpr auto Insert = ZoneReorder::Insert;
        constexpr auto Swap = ZoneReorder::Swap;
        constexpr auto Replace = ZoneReorder::Replace;
        // The target is where the picture ends up: E lands in zone 2, and B, C and D each move one
        // to the right.
        QTest::newRow("insert leftward") << "ABCDE" << Insert << 5 << 2 << "AEBCD";
        QTest::newRow("insert rightward") << "ABCDE" << Insert << 1 << 4 << "BCDAE";
        QTest::newRow("insert next to itself, left") << "ABC" << Insert << 2 << 1 << "BAC";
        QTest::newRow("insert next to itself, right") << "ABC" << Insert << 2 << 3 << "ACB";
        // Lifting D frees zone 5. A and B move right and fill the hole in zone 3, so C stays in
        // zone 4.
        QTest::newRow("insert: a hole ends the shift") << "AB.CD" << Insert << 5 << 1 << "DABC.";
        // The same in the other direction: D and C move left into the hole, B stays, and the free
        // zone is now the one A left.
        QTest::newRow("insert rightward: a hole ends the shift") << "AB.CD" << Insert << 1 << 5 << ".BCDA";
        // Only holes from the target toward the source count: B and C fill the one in zone 5,
        // while zone 2 stays free.
        QTest::newRow("insert: holes past the shift stay") << "A.BC.D" << Insert << 6 << 3 << "A.DBC.";
        QTest::newRow("insert last at first") << kFull << Insert << 25 << 1 << "YABCDEFGHIJKLMNOPQRSTUVWX";
        QTest::newRow("insert first at last") << kFull << Insert << 1 << 25 << "BCDEFGHIJKLMNOPQRSTUVWXYA";
        QTest::newRow("insert on a free zone") << "A.C" << Insert << 1 << 2 << ".AC";
        // A free zone has nothing to insert, so the list stays as it is; a swap, tested below,
        // does accept a free source.
        QTest::newRow("insert a free zone") << ".BC" << Insert << 1 << 3 << ".BC";
        QTest::newRow("insert onto itself") << "ABC" << Insert << 2 << 2 << "ABC";
        // Zones count from 1, so 0 here and 26 in the next row lie outside the list and must leave
        // it unchanged.
        QTest::newRow("insert from no zone") << "ABC" << Insert << 0 << 2 << "ABC";
        QTest::newRow("insert onto no zone") << "ABC" << Insert << 2 << 26 << "ABC";
        QTest::newRow("swap far apart") << "ABCDE" << Swap << 1 << 5 << "EBCDA";
        QTest::newRow("swap onto a free zone") << "A.C" << Swap << 1 << 2 << ".AC";
        QTest::newRow("swap a free zone") << ".BC" << Swap << 1 << 3 << "CB.";
        QTest::newRow("swap last and first") << kFull << Swap << 25 << 1 << "YBCDEFGHIJKLMNOPQRSTUVWXA";
        // Of the three ways only this one loses a picture: A overwrites C, and zone 1 becomes
        // free.
        QTest::newRow("replace leaves a hole") << "ABC" << Replace << 1 << 3 << ".BA";
    }

    void reorder()
    {
        QFETCH(QString, before);
        QFETCH(ZoneReorder, how);
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(QString, after);
        const ZoneList zones = Zones(before);
        // Compares the whole list, not just the length of the text, so a picture pushed into a
        // later zone is noticed.
        QCOMPARE(Letters(ReorderedZones(zones, how, source, target), ZoneCount),
                 Letters(Zones(after), ZoneCount));
    }

    void moveTarget_data()
    {
        QTest::addColumn<QString>("zones");
        QTest::addColumn<int>("zone");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("target");

        // A target of 0 means that the move is not possible; zone numbers start at 1, so it cannot
        // be mistaken for a zone.
        QTest::newRow("left") << "ABC" << 2 << -1 << 1;
        QTest::newRow("right") << "ABC" << 2 << 1 << 3;
        QTest::newRow("left of the first zone") << "ABC" << 1 << -1 << 0;
        QTest::newRow("right of the last zone") << kFull << 25 << 1 << 0;
        QTest::newRow("left of the last zone") << kFull << 25 << -1 << 24;
        QTest::newRow("into a free neighbour") << "A.C" << 1 << 1 << 2;
        // The free zone itself cannot be moved, although the row above lets a picture move into
        // one.
        QTest::newRow("a free zone") << "A.C" << 2 << -1 << 0;
        // Only a step of one zone either way is accepted, even where the zone further on exists.
        QTest::newRow("two zones at once") << "ABC" << 1 << 2 << 0;
        QTest::newRow("no zone") << "ABC" << 0 << 1 << 0;
    }

    void moveTarget()
    {
        QFETCH(QString, zones);
        QFETCH(int, zone);
        QFETCH(int, step);
        QFETCH(int, target);
        QCOMPARE(MoveTarget(Zones(zones), zone, step), target);
    }

    // Each reorder of the document is one step named after it; undoing it gives back the zones as
    // they were, redoing it the new order.
    void documentSteps_data()
    {
        // This text both picks the call to make and is the name expected on the undo stack, so a
        // renamed command has to be changed in the branches below as well.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("after");
        QTest::newRow("insert") << "Insert Picture" << "DABC.";
        QTest::newRow("swap") << "Swap Pictures" << "DB.CA";
        QTest::newRow("move left") << "Move Left" << "AB.DC";
        QTest::newRow("move right into a hole") << "Move Right" << "A.BCD";
    }

    void documentSteps()
    {
        QFETCH(QString, command);
        QFETCH(QString, after);
        StripDocument document;
        DocumentState start;
        start.zones = Zones(QStringLiteral("AB.CD"));
        // Gives the document its starting zones without an undo step; the count of 1 checked
        // further down relies on that.
        document.Reset(start);

        if (command == QLatin1String("Insert Picture"))
            QVERIFY(document.ReorderZones(ZoneReorder::Insert, 5, 1));
        else if (command == QLatin1String("Swap Pictures"))
            QVERIFY(document.ReorderZones(ZoneReorder::Swap, 5, 1));
        else if (command == QLatin1String("Move Left"))
            QCOMPARE(document.MoveZoneBy(5, -1), 4);
        else
            QCOMPARE(document.MoveZoneBy(2, 1), 3);
        QCOMPARE(Letters(document.state().zones, 5), after);
        // An insert moves several zones, yet one undo must take all of it back.
        QCOMPARE(document.undoStack().count(), 1);
        QCOMPARE(document.undoStack().undoText(), command);
        QVERIFY(document.unsaved());

        document.undoStack().undo();
        QVERIFY(document.state() == start);
        document.undoStack().redo();
        QCOMPARE(Letters(document.state().zones, 5), after);
    }

    // What cannot move makes no step.
    void nothingToMoveMakesNoStep()
    {
        StripDocument document;
        DocumentState start;
        start.zones = Zones(QStringLiteral("A.C"));
        document.Reset(start);
        // In turn: a free source, a zone swapped with itself, a step off the left end, and a free
        // zone moved right. The first two report false, the moves report 0.
        QVERIFY(!document.ReorderZones(ZoneReorder::Insert, 2, 1));
        QVERIFY(!document.ReorderZones(ZoneReorder::Swap, 3, 3));
        QCOMPARE(document.MoveZoneBy(1, -1), 0);
        QCOMPARE(document.MoveZoneBy(2, 1), 0);
        // An empty step would give the user an Undo that changes nothing.
        QCOMPARE(document.undoStack().count(), 0);
        QVERIFY(document.state() == start);
    }
};

QTEST_GUILESS_MAIN(TestZoneOrder)
#include "test_zone_order.moc"
