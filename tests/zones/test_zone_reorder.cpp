// Reordering pictures in the window without losing one: a zone dragged with Ctrl (insert) or
// Shift (swap), the zone menu's Move Left and Move Right and Ctrl+Left/Ctrl+Right on the focused
// zone; what the target shows while dragged over, and the undo steps, with every picture's caption
// and size going where the picture goes.
#include "zone_test_support.h"

#include "zones/zone_drop_gadget.h"

#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QPalette>

Q_DECLARE_METATYPE(ZoneDropGadget::DropMark)

namespace {

using Mark = ZoneDropGadget::DropMark;

ZoneDropGadget* DropGadget(int zone)
{
    return qobject_cast<ZoneDropGadget*>(ZoneGadget(zone));
}

int FocusedZoneNumber()
{
    auto* zone = qobject_cast<ZoneDropGadget*>(QApplication::focusWidget());
    return zone ? zone->zone() : 0;
}

// The highlight shows where the mark is drawn: at the leading or trailing edge for an insert, in
// the middle for a swap; nowhere for a plain drop.
void CheckMarkPixels(int zone, Mark mark)
{
    QWidget* gadget = ZoneGadget(zone);
    const QImage shot = gadget->grab().toImage();
    const QColor highlight = gadget->palette().color(QPalette::Highlight);
    const int y = shot.height() / 2;
    const bool leading = shot.pixelColor(1, y) == highlight;
    const bool trailing = shot.pixelColor(shot.width() - 2, y) == highlight;
    const bool middle = shot.pixelColor(shot.width() / 2, y) == highlight;
    QCOMPARE(leading, mark == Mark::InsertBefore);
    QCOMPARE(trailing, mark == Mark::InsertAfter);
    QCOMPARE(middle, mark == Mark::Swap);
}

}  // namespace

class TestZoneReorder : public ProgramTest {
    Q_OBJECT

    QStringList m_pictures;  // pictures "A" to "D", each of its own colour and size

    // Zones 1 to `count` as letters: the picture's letter, '.' for a free zone, '?' for a picture
    // whose caption (its letter in lower case) or size did not come along with it.
    QString Order(int count = 6) const
    {
        QString letters;
        for (int zone = 1; zone <= count; ++zone) {
            const DocumentZone& record = ZoneRecord(zone);
            const int index = m_pictures.indexOf(record.file);
            if (record.isFree()) {
                letters += u'.';
                continue;
            }
            const QChar letter(u'A' + index);
            const bool whole = index >= 0 && record.caption == QString(letter.toLower()) &&
                               record.size == QSize(100 + 20 * index, 80) &&
                               ZoneGadget(zone)->image().cacheKey() == record.thumbnail.cacheKey();
            letters += whole ? letter : u'?';
        }
        return letters;
    }

    // Fills the zones as `letters` says ("AB.C": A in zone 1, B in 2, zone 3 free, C in 4), each
    // picture with its caption, then forgets the steps.
    void Fill(const QString& letters)
    {
        SetConfirmWhenDrop(false);
        for (int i = 0; i < letters.size(); ++i) {
            if (letters[i] == u'.')
                continue;
            const int index = letters[i].unicode() - u'A';
            QVERIFY(DropFiles(i + 1, {m_pictures[index]}));
            SetCaption(i + 1, letters[i].toLower());
        }
        SetConfirmWhenDrop(true);
        MainDocument().undoStack().clear();
        MainDocument().MarkSaved();
        QCOMPARE(Order(int(letters.size())), letters);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QColor colours[] = {Qt::red, Qt::green, Qt::yellow, Qt::darkGray};
        for (int i = 0; i < 4; ++i) {
            m_pictures << WriteSolidPicture(m_dir.path(), QStringLiteral("%1.png").arg(QChar(u'a' + i)),
                                            QSize(100 + 20 * i, 80), colours[i]);
        }
    }

    void dragWithKeys_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<Mark>("mark");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("step");
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        QTest::newRow("Ctrl from the right") << ctrl << 4 << 1 << Mark::InsertBefore << int(Qt::MoveAction)
                                             << "DABC.." << "Insert Picture";
        QTest::newRow("Ctrl from the left") << ctrl << 1 << 3 << Mark::InsertAfter << int(Qt::MoveAction) << "BCAD.."
                                            << "Insert Picture";
        QTest::newRow("Ctrl onto a free zone") << ctrl << 2 << 6 << Mark::InsertAfter << int(Qt::MoveAction)
                                               << "A.CD.B" << "Insert Picture";
        QTest::newRow("Shift") << shift << 1 << 4 << Mark::Swap << int(Qt::LinkAction) << "DBCA.." << "Swap Pictures";
        QTest::newRow("Ctrl+Shift") << (ctrl | shift) << 3 << 2 << Mark::Swap << int(Qt::LinkAction) << "ACBD.."
                                    << "Swap Pictures";
        QTest::newRow("no key: replaces") << int(Qt::NoModifier) << 1 << 2 << Mark::None << int(Qt::CopyAction)
                                          << ".ACD.." << "Move";
    }

    void dragWithKeys()
    {
        QFETCH(int, modifiers);
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(Mark, mark);
        QFETCH(int, action);
        QFETCH(QString, after);
        QFETCH(QString, step);
        Fill(QStringLiteral("ABCD"));
        const Qt::KeyboardModifiers keys(modifiers);
        // Only the plain drop replaces a picture, and only it asks first.
        ModalAnswers answers(keys == Qt::NoModifier ? std::vector<ModalAnswers::Answer>{ClickInMessageBox(QMessageBox::Yes)}
                                                    : std::vector<ModalAnswers::Answer>{});

        // The drag comes in with no key held, then the key is pressed over the zone: the drag sends
        // a move, and the zone shows what a drop would now do.
        ZoneDropGadget* gadget = DropGadget(target);
        std::unique_ptr<QMimeData> payload(ZoneDragMimeData(source));
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        const QPoint at(20, 20);
        QDragEnterEvent enter(at, offered, payload.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(gadget, &enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
        QCOMPARE(gadget->dropMark(), Mark::None);
        QDragMoveEvent move(at, offered, payload.get(), Qt::LeftButton, keys);
        QCoreApplication::sendEvent(gadget, &move);
        QVERIFY(move.isAccepted());
        QCOMPARE(int(move.dropAction()), action);
        QCOMPARE(gadget->dropMark(), mark);
        CheckMarkPixels(target, mark);

        QDropEvent drop(QPointF(at), offered, payload.get(), Qt::LeftButton, keys);
        QCoreApplication::sendEvent(gadget, &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(int(drop.dropAction()), action);
        QCOMPARE(gadget->dropMark(), Mark::None);
        QCoreApplication::processEvents();  // the drop runs as its own event
        QCOMPARE(answers.unexpected(), 0);
        QVERIFY(answers.done());

        QCOMPARE(Order(), after);
        QCOMPARE(MainDocument().undoStack().count(), 1);
        QCOMPARE(MainDocument().undoStack().undoText(), step);
        MainDocument().undoStack().undo();
        QCOMPARE(Order(), QStringLiteral("ABCD.."));
        MainDocument().undoStack().redo();
        QCOMPARE(Order(), after);
    }

    // A zone drag that leaves the zone, or one that would land on its own zone, shows nothing.
    void markGoesWithTheDrag()
    {
        Fill(QStringLiteral("AB"));
        ZoneDropGadget* gadget = DropGadget(2);
        std::unique_ptr<QMimeData> fromOne(ZoneDragMimeData(1));
        std::unique_ptr<QMimeData> fromTwo(ZoneDragMimeData(2));
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QDragEnterEvent enter(QPoint(5, 5), offered, fromOne.get(), Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(gadget, &enter);
        QCOMPARE(gadget->dropMark(), Mark::Swap);
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(gadget, &leave);
        QCOMPARE(gadget->dropMark(), Mark::None);
        CheckMarkPixels(2, Mark::None);

        QDragEnterEvent self(QPoint(5, 5), offered, fromTwo.get(), Qt::LeftButton, Qt::ControlModifier);
        QCoreApplication::sendEvent(gadget, &self);
        QCOMPARE(gadget->dropMark(), Mark::None);
        // A drag that only offers a copy (from an older copy of this program) is still taken: as a
        // copy, the keys still choosing what the drop does.
        QDragMoveEvent copyOnly(QPoint(5, 5), Qt::CopyAction, fromOne.get(), Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(gadget, &copyOnly);
        QVERIFY(copyOnly.isAccepted());
        QCOMPARE(copyOnly.dropAction(), Qt::CopyAction);
        QCOMPARE(gadget->dropMark(), Mark::Swap);
    }

    void moveCommands_data()
    {
        QTest::addColumn<int>("zone");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("step");
        QTest::newRow("Move Left") << 2 << kZoneMenuMoveLeft << "BA.C.." << "Move Left";
        QTest::newRow("Move Right") << 1 << kZoneMenuMoveRight << "BA.C.." << "Move Right";
        QTest::newRow("Move Right into a free zone") << 2 << kZoneMenuMoveRight << "A.BC.." << "Move Right";
        QTest::newRow("Move Left into a free zone") << 4 << kZoneMenuMoveLeft << "ABC..." << "Move Left";
    }

    void moveCommands()
    {
        QFETCH(int, zone);
        QFETCH(int, command);
        QFETCH(QString, after);
        QFETCH(QString, step);
        Fill(QStringLiteral("AB.C"));
        RightClickZone(zone, command);
        QCOMPARE(Order(), after);
        QCOMPARE(MainDocument().undoStack().count(), 1);
        QCOMPARE(MainDocument().undoStack().undoText(), step);
        MainDocument().undoStack().undo();
        QCOMPARE(Order(), QStringLiteral("AB.C.."));
    }

    // Move Left is disabled at the first zone, Move Right at the last, both on a free zone; once
    // the menu is gone, both are enabled again (for the next zone's menu and the keys).
    void moveItemsFollowTheZone_data()
    {
        QTest::addColumn<int>("zone");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("right");
        QTest::newRow("first zone") << 1 << false << true;
        QTest::newRow("between") << 2 << true << true;
        QTest::newRow("before a free zone") << 4 << true << true;
        QTest::newRow("free zone") << 3 << false << false;
        QTest::newRow("last zone") << ZoneCount << true << false;
    }

    void moveItemsFollowTheZone()
    {
        QFETCH(int, zone);
        QFETCH(bool, left);
        QFETCH(bool, right);
        Fill(QStringLiteral("AB.C"));
        SetConfirmWhenDrop(false);
        QVERIFY(DropFiles(ZoneCount, {m_pictures[3]}));
        QList<bool> enabled;
        const QStringList texts = RightClickZone(zone, -1, &enabled);
        QCOMPARE(enabled.size(), texts.size());
        QCOMPARE(enabled.value(texts.indexOf(QStringLiteral("Move Left"))), left);
        QCOMPARE(enabled.value(texts.indexOf(QStringLiteral("Move Right"))), right);
        QVERIFY(CommandAction(kZoneMenuMoveLeft)->isEnabled());
        QVERIFY(CommandAction(kZoneMenuMoveRight)->isEnabled());
    }

    // Ctrl+Left and Ctrl+Right move the focused zone's picture, and the focus goes with it; at the
    // row's end and on a free zone they do nothing.
    void ctrlArrowsMoveTheFocusedPicture()
    {
        Fill(QStringLiteral("ABC"));
        ZoneGadget(2)->setFocus(Qt::TabFocusReason);
        QCOMPARE(FocusedZoneNumber(), 2);
        QTest::keyClick(ZoneGadget(2), Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(Order(), QStringLiteral("ACB..."));
        QCOMPARE(FocusedZoneNumber(), 3);
        QVERIFY(DropGadget(3)->showsFocusMark());
        QTest::keyClick(ZoneGadget(3), Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(Order(), QStringLiteral("AC.B.."));
        QCOMPARE(FocusedZoneNumber(), 4);
        QTest::keyClick(ZoneGadget(4), Qt::Key_Left, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(Order(), QStringLiteral("ACB..."));
        QCOMPARE(FocusedZoneNumber(), 3);
        QCOMPARE(MainDocument().undoStack().count(), 3);
        QCOMPARE(MainDocument().undoStack().undoText(), QStringLiteral("Move Left"));

        ZoneGadget(1)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ZoneGadget(1), Qt::Key_Left, Qt::ControlModifier);
        ZoneGadget(5)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ZoneGadget(5), Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(FocusedZoneNumber(), 5);
        QCOMPARE(MainDocument().undoStack().count(), 3);

        for (int i = 0; i < 3; ++i)
            MainDocument().undoStack().undo();
        QCOMPARE(Order(), QStringLiteral("ABC..."));
    }
};

QTEST_MAIN(TestZoneReorder)
#include "test_zone_reorder.moc"
