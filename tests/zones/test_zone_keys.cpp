// The zones from the keyboard and for assistive technology: Tab enters the row, the arrows, Home
// and End move between the zones and the row scrolls to the focused one, which is marked; Delete,
// F2, Return and the Menu key act on the focused zone through the dispatch table, while the margin
// box keeps its own Delete and Return; and every zone, button and box has an accessible name and
// description, the zones' following the document.
#include "zone_test_support.h"

#include "ui/margin_box.h"
#include "ui/visual_order.h"
#include "zones/zone_drop_gadget.h"
#include "document/zone_texts.h"

#include <QAccessible>
#include <QInputDialog>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

// The tests count on this fixture being named photo.jpg and measuring 800 x 600, since both appear
// in the expected names and menu title. PICTANZA_TEST_DATA has to be a string literal, because it
// is joined to the rest of the path at compile time.
QString Photo()
{
    return QStringLiteral(PICTANZA_TEST_DATA "/zones/photo.jpg");
}

// Null both when nothing has the focus and when another kind of widget has it: qobject_cast passes
// a null pointer through.
ZoneDropGadget* FocusedZone()
{
    return qobject_cast<ZoneDropGadget*>(QApplication::focusWidget());
}

// Zones count from 1, so 0 can stand for "no zone" and a failing comparison prints a number
// instead of crashing on a null pointer.
int FocusedZoneNumber()
{
    ZoneDropGadget* zone = FocusedZone();
    return zone ? zone->zone() : 0;
}

// Sends the key to whichever widget has the focus at this moment, so a run of presses follows the
// focus as it moves. A failed check returns from this helper only; the calling test goes on and
// fails at its own next check.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
}

// Whether zone `zone` lies wholly inside the zone area's visible part.
bool ZoneInView(int zone)
{
    // The zone's rectangle is taken in the viewport's coordinates, so the current scroll position
    // is already in it. A zone cut off by even one pixel column does not count as in view.
    auto* area = FindGadgetAs<QScrollArea>(kGadgetZoneArea);
    QWidget* gadget = ZoneGadget(zone);
    const QRect inViewport(gadget->mapTo(area->viewport(), QPoint(0, 0)), gadget->size());
    return area->viewport()->rect().contains(inViewport);
}

QString AccessibleText(QWidget* widget, QAccessible::Text which)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(which) : QStringLiteral("(no interface)");
}

// Keys go to the application's focus widget, and there is none while no window of the program is
// active, so tests call this after anything that may have taken the activation away.
void ActivateMainWindow()
{
    QWidget* main = TheMainWindow();
    main->activateWindow();
    // The window itself: qWaitForWindowActive also takes a window whose closed zone menu (a
    // transient child) still holds the focus until the platform's late activation of it has come
    // and gone.
    QTRY_VERIFY(QApplication::activeWindow() == main);
}

// Records the events that reach the dispatch table while it lives.
struct EventRecorder {
    // The observer holds this object's address. It must therefore stay where it was made, and the
    // destructor puts an empty observer in its place before the events vector goes.
    EventRecorder() { SetDispatchObserver([this](const Event& event) { events.push_back(event); }); }
    ~EventRecorder() { SetDispatchObserver({}); }
    std::vector<Event> events;
};

}  // namespace

// No test here starts the program, so the base class has to provide a running main window. Tests
// also expect untouched zones at their start: one fills zone 3 only after checking that it is
// free.
class TestZoneKeys : public ProgramTest {
    Q_OBJECT

    void Fill(int zone, const QString& caption = {})
    {
        // With the option off, the drop cannot stop at a question that no test has prepared an
        // answer for. It is switched on again below, so the test body runs with confirmation
        // enabled.
        SetConfirmWhenDrop(false);
        QVERIFY(DropFiles(zone, {Photo()}));
        // Without a caption no caption change is made at all, so the document gets nothing beyond
        // the drop.
        if (!caption.isEmpty())
            SetCaption(zone, caption);
        SetConfirmWhenDrop(true);
        ActivateMainWindow();
    }

    void FocusZoneByKeyboard(int zone)
    {
        // The focus reason matters: a zone focused for the Tab reason shows the focus mark, one
        // focused by a click does not. The check after it catches a window that was not active and
        // so gave no focus.
        ZoneGadget(zone)->setFocus(Qt::TabFocusReason);
        QCOMPARE(FocusedZoneNumber(), zone);
    }

private slots:
    // Each row describes a zone record by hand and gives the exact wording expected, so the texts
    // are tested without a document or a picture file.
    void accessibleWording_data()
    {
        QTest::addColumn<int>("zone");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // It starts with a blank because it is appended to the sentence that tells where the
        // picture comes from. Free zones get the other text, as these keys have nothing to act on
        // there.
        const QString keys = QStringLiteral(" Delete takes it out of the strip, F2 edits its caption, Return shows its "
                                            "informations, the Menu key opens the zone menu.");
        const QString free = QStringLiteral("Drop an image file here, or press the Menu key for the zone menu.");
        QTest::newRow("free") << 3 << QString() << QString() << false << true << QStringLiteral("Zone 3: free") << free;
        // A zone without a file can still hold a caption, and the name has to say so while the
        // description stays that of a free zone.
        QTest::newRow("free, caption kept") << 25 << QString() << QStringLiteral("Sea") << false << true
                                            << QStringLiteral("Zone 25: free, caption \"Sea\"") << free;
        QTest::newRow("picture") << 1 << QStringLiteral("/photos/Storm.jpg") << QString() << false << true
                                 << QStringLiteral("Zone 1: Storm.jpg, 1920 \u00d7 1280")
                                 << QStringLiteral("File: /photos/Storm.jpg.") + keys;
        // The name carries just the file name, while the description has the full path.
        QTest::newRow("picture with caption") << 3 << QStringLiteral("/photos/Storm.jpg") << QStringLiteral("Day 1")
                                              << false << true
                                              << QStringLiteral("Zone 3: Storm.jpg, 1920 \u00d7 1280, caption \"Day 1\"")
                                              << QStringLiteral("File: /photos/Storm.jpg.") + keys;
        // The temporary file's name and path must appear in neither text, although the record
        // holds them.
        QTest::newRow("pasted") << 4 << QStringLiteral("/tmp/pictanza-paste-1.png") << QString() << true << true
                                << QStringLiteral("Zone 4: Pasted picture, 1920 \u00d7 1280")
                                << QStringLiteral("Pasted from the clipboard.") + keys;
        // Guards against filling the texts in with chained arg() calls. There, a file name a%1.jpg
        // inserted by the first call would have its own %1 replaced by the next one, and %2 in the
        // caption likewise.
        QTest::newRow("percent signs") << 5 << QStringLiteral("/p/a%1.jpg") << QStringLiteral("%2 off") << false << true
                                       << QStringLiteral("Zone 5: a%1.jpg, 1920 \u00d7 1280, caption \"%2 off\"")
                                       << QStringLiteral("File: /p/a%1.jpg.") + keys;
        // The record still has its size, but without a thumbnail the name says "not found" in
        // place of the dimensions.
        QTest::newRow("missing picture") << 7 << QStringLiteral("/gone/Storm.jpg") << QStringLiteral("Day 1") << false
                                         << false << QStringLiteral("Zone 7: Storm.jpg, not found, caption \"Day 1\"")
                                         << QStringLiteral("File: /gone/Storm.jpg.") + keys;
    }

    void accessibleWording()
    {
        QFETCH(int, zone);
        QFETCH(QString, file);
        QFETCH(QString, caption);
        QFETCH(bool, pasted);
        QFETCH(bool, readable);
        QFETCH(QString, name);
        QFETCH(QString, description);
        DocumentZone record;
        record.file = file;
        record.caption = caption;
        // Set in every row, including the free and missing ones, so those rows also prove that the
        // size is left out of their names.
        record.size = QSize(1920, 1280);
        // These bytes are no real PNG, so the expected wording cannot depend on decoding them.
        if (pasted)
            record.pastedPng = QByteArray("png bytes");
        // A free zone gets no thumbnail even in rows marked readable, so "free" has to be told
        // from "not found" by the file name being empty.
        if (readable && !file.isEmpty())
            record.thumbnail = QImage(10, 10, QImage::Format_RGB32);
        QCOMPARE(ZoneAccessibleName(zone, record), name);
        QCOMPARE(ZoneAccessibleDescription(record), description);
    }

    void settingsAreTabbedThroughAsTheyAreSeen()
    {
        // The rule: frame after frame from the left, within one line by line, a line from the left.
        const std::vector<QRect> frames = {QRect(0, 0, 100, 100), QRect(110, 0, 100, 100)};
        // The order lists indices into gadgets, in the sequence Tab should visit them. In the
        // fourth row gadgets 2 and 1 lie in the left frame at y 10 and 70 and gadget 0 in the
        // right one, which gives 2, 1, 0. In the last row x 50 comes before the frame that starts
        // at 110, and x 300 after it.
        const struct {
            const char* name;
            std::vector<QRect> gadgets;
            std::vector<int> order;
        } rows[] = {
            {"the right frame's gadget made first", {QRect(120, 10, 20, 20), QRect(10, 50, 20, 20)}, {1, 0}},
            {"a frame's lines from the top", {QRect(10, 60, 20, 20), QRect(10, 10, 20, 20)}, {1, 0}},
            {"a line from the left", {QRect(60, 10, 20, 20), QRect(10, 10, 20, 20)}, {1, 0}},
            {"a lower gadget of a frame further left first",
             {QRect(120, 10, 20, 20), QRect(10, 70, 20, 20), QRect(10, 10, 20, 20)}, {2, 1, 0}},
            {"in no frame: by its own place", {QRect(300, 0, 10, 10), QRect(115, 80, 10, 10), QRect(50, 200, 10, 10)},
             {2, 1, 0}},
        };
        // The row's name is passed as the message, as the comparison alone would not tell which
        // layout failed.
        for (const auto& row : rows)
            QVERIFY2(VisualOrder(frames, row.gadgets) == row.order, row.name);

        // The window: Background Color, Orientation (its options are one stop, the chosen one; the
        // arrows move between them), Margins, Add, Program Options, then the zones.
        FindGadget(kGadgetChangeColor)->setFocus(Qt::OtherFocusReason);
        // The list begins with the starting stop itself, so the expected list shows the whole
        // path.
        QStringList visited{QApplication::focusWidget()->objectName()};
        // Eight Tabs lead from the colour button to the zones. The limit of 12 ends the loop if
        // the row is never reached, and the comparison then shows where the focus went instead.
        for (int i = 0; i < 12 && !FocusedZone(); ++i) {
            Press(Qt::Key_Tab);
            visited << (FocusedZone() ? QStringLiteral("zone") : QApplication::focusWidget()->objectName());
        }
        // Landscape stands for the whole orientation group here, which also means it is the option
        // chosen when the program starts.
        QCOMPARE(visited, (QStringList{QStringLiteral("ChangeColor"), QStringLiteral("Landscape"),
                                       QStringLiteral("MarginBox"), QStringLiteral("Frames"),
                                       QStringLiteral("Captions"), QStringLiteral("ViewAfterSave"),
                                       QStringLiteral("ConfirmDrop"), QStringLiteral("FileNameCaption"),
                                       QStringLiteral("zone")}));
        // Portrait chosen: the stop moves to it.
        CommandAction(kMenuOrientationPortrait)->trigger();
        // The walk starts again from the same button, so a single Tab shows which option is now
        // the group's stop.
        FindGadget(kGadgetChangeColor)->setFocus(Qt::OtherFocusReason);
        Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Portrait"));
    }

    void tabEntersTheRowAndArrowsMoveAndScroll()
    {
        FindGadget(kGadgetMarginBox)->setFocus(Qt::OtherFocusReason);
        // The number of stops in between is not the point here, so the limit is generous; it only
        // keeps a broken tab order from looping forever.
        for (int i = 0; i < 40 && !FocusedZone(); ++i)
            Press(Qt::Key_Tab);
        QCOMPARE(FocusedZoneNumber(), 1);
        QVERIFY(FocusedZone()->showsFocusMark());

        Press(Qt::Key_Left);  // the row's start: nothing moves
        QCOMPARE(FocusedZoneNumber(), 1);
        Press(Qt::Key_Right);
        Press(Qt::Key_Right);
        QCOMPARE(FocusedZoneNumber(), 3);
        Press(Qt::Key_Left);
        QCOMPARE(FocusedZoneNumber(), 2);

        auto* area = FindGadgetAs<QScrollArea>(kGadgetZoneArea);
        // Checked first, because the scrolling checks after End would prove nothing if zone 25
        // were visible from the beginning.
        QVERIFY(!ZoneInView(25));
        Press(Qt::Key_End);
        QCOMPARE(FocusedZoneNumber(), 25);
        QVERIFY(ZoneInView(25));
        QVERIFY(area->horizontalScrollBar()->value() > 0);
        Press(Qt::Key_Right);  // the row's end
        QCOMPARE(FocusedZoneNumber(), 25);
        Press(Qt::Key_Left);
        QCOMPARE(FocusedZoneNumber(), 24);
        QVERIFY(ZoneInView(24));

        // Tab leaves the row, not to the next zone, and Shift+Tab comes back to the zone left.
        Press(Qt::Key_Tab);
        // The focus must have left the zones but still be on some widget, or the next key press
        // would have no target.
        QVERIFY(!FocusedZone());
        QVERIFY(QApplication::focusWidget());
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, so no modifier is passed. Zone 24
        // is expected, not zone 1: the row remembers which zone was left.
        Press(Qt::Key_Backtab);
        QCOMPARE(FocusedZoneNumber(), 24);

        Press(Qt::Key_Home);
        QCOMPARE(FocusedZoneNumber(), 1);
        QVERIFY(ZoneInView(1));
        // Stricter than being in view: zone 1 starts 10 pixels into the row, so it would also be
        // wholly visible with the row scrolled by a few pixels.
        QCOMPARE(area->horizontalScrollBar()->value(), 0);
    }

    // In a taller window the zones stand in rows: Up and Down move between them, and the area
    // scrolls down to the focused zone and back.
    void upAndDownFollowTheRows()
    {
        // The events are processed before any position is read, so that the zones have been laid
        // out for the new size.
        TheMainWindow()->resize(1200, 800);
        QCoreApplication::processEvents();
        const QPoint first = ZoneGadget(1)->pos();
        int columns = 1;
        // Counts the zones that share zone 1's y. If zone 7 is the first one lower down, the loop
        // stops with columns at 6. The bound comes first in the condition, so no zone past the
        // last one is asked for.
        while (columns < ZoneCount && ZoneGadget(columns + 1)->y() == first.y())
            ++columns;
        // With a single column Down would move by one zone just like Right, and with all zones in
        // one row there would be no row below; either would make the rest of the test meaningless.
        QVERIFY2(columns > 1 && columns < ZoneCount, qPrintable(QString::number(columns)));
        FocusZoneByKeyboard(2);
        Press(Qt::Key_Down);
        QCOMPARE(FocusedZoneNumber(), 2 + columns);
        // The zone number alone could be right by accident of counting; the equal x shows that
        // Down stays in the same column.
        QCOMPARE(ZoneGadget(2 + columns)->x(), ZoneGadget(2)->x());
        Press(Qt::Key_End);
        QCOMPARE(FocusedZoneNumber(), 25);
        QVERIFY(ZoneInView(25));
        auto* area = FindGadgetAs<QScrollArea>(kGadgetZoneArea);
        QVERIFY(area->verticalScrollBar()->value() > 0);
        // The rows wrap within the width, so there must be nothing left to scroll sideways.
        QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
        Press(Qt::Key_Down);  // no row below
        QCOMPARE(FocusedZoneNumber(), 25);
        Press(Qt::Key_Up);
        QCOMPARE(FocusedZoneNumber(), 25 - columns);
        Press(Qt::Key_Home);
        QVERIFY(ZoneInView(1));
        QCOMPARE(area->verticalScrollBar()->value(), 0);
    }

    void theFocusedZoneIsMarkedAfterKeysNotAfterAClick()
    {
        // Renders the zone and reads a pixel just inside its corner, where the focus mark is
        // drawn.
        auto markAt = [](int zone) { return ZoneGadget(zone)->grab().toImage().pixelColor(1, 1); };
        const QColor highlight = ZoneGadget(2)->palette().color(QPalette::Highlight);
        // Taken before any zone has the focus. All zones are free and show the same placeholder,
        // so zone 2's colour also serves as the unmarked colour of zones 3 and 4.
        const QColor unmarked = markAt(2);
        QVERIFY(unmarked != highlight);

        FocusZoneByKeyboard(2);
        QVERIFY(FocusedZone()->showsFocusMark());
        QCOMPARE(markAt(2), highlight);
        Press(Qt::Key_Right);
        // The mark has to move, not spread: the zone that was left must be repainted without it.
        QCOMPARE(markAt(2), unmarked);
        QCOMPARE(markAt(3), highlight);

        // A click focuses the zone (its keys work) without the mark, and the row stays put.
        auto* area = FindGadgetAs<QScrollArea>(kGadgetZoneArea);
        // Read after the arrow key and just before the click, so any difference later can only
        // come from the click.
        const int scrolled = area->horizontalScrollBar()->value();
        QTest::mouseClick(ZoneGadget(4), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(FocusedZoneNumber(), 4);
        QVERIFY(!FocusedZone()->showsFocusMark());
        QCOMPARE(markAt(4), unmarked);
        QCOMPARE(area->horizontalScrollBar()->value(), scrolled);
        Press(Qt::Key_Right);  // from the keyboard again: marked
        QVERIFY(FocusedZone()->showsFocusMark());
    }

    // Each key reaches the dispatch table as the focused zone's command and does what the zone
    // menu's item does.
    void keysActOnTheFocusedZone_data()
    {
        // Key and modifiers travel as plain ints and are cast back to their Qt types just before
        // the press.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("command");  // -1: the Menu key's gadget event
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << kZoneMenuInformations;
        // The keypad's Enter is a different key code and arrives with the keypad modifier, so it
        // needs a row of its own beside Return.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << kZoneMenuInformations;
        QTest::newRow("F2") << int(Qt::Key_F2) << int(Qt::NoModifier) << kZoneMenuCaption;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << kZoneMenuDelete;
        QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier) << -1;
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << -1;
        QTest::newRow("Ctrl+R") << int(Qt::Key_R) << int(Qt::ControlModifier) << kZoneMenuRotateRight;
        QTest::newRow("Ctrl+Shift+R") << int(Qt::Key_R) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                      << kZoneMenuRotateLeft;
        QTest::newRow("Ctrl+Shift+X") << int(Qt::Key_X) << int(Qt::ControlModifier | Qt::ShiftModifier) << kZoneMenuCrop;
    }

    void keysActOnTheFocusedZone()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, command);
        // The old caption lets the F2 row prove that the dialog opens with the present text.
        Fill(5, QStringLiteral("Old"));
        FocusZoneByKeyboard(5);
        QScrollArea* area = FindGadgetAs<QScrollArea>(kGadgetZoneArea);
        // Set after focusing, because moving the focus may itself scroll the row to the zone and
        // undo this position.
        area->horizontalScrollBar()->setValue(300);  // zone 5 partly out of view: the menu still meets it

        // Made after the zone is filled, so the drop's own events are not counted among those of
        // the key.
        EventRecorder recorder;
        QMessageBox::StandardButton clicked = QMessageBox::NoButton;
        QString seenText;
        QPoint menuAt;
        QStringList menuTexts;
        // Stays empty for the rotations and the Menu key, where no dialog may appear. The answers
        // write to locals of this test, which must therefore outlive the key press.
        std::vector<ModalAnswers::Answer> answers;
        if (command == kZoneMenuInformations || command == kZoneMenuDelete) {
            answers.push_back([&](QWidget* dialog) {
                auto* box = qobject_cast<QMessageBox*>(dialog);
                QVERIFY(box);
                seenText = box->text();
                clicked = command == kZoneMenuDelete ? QMessageBox::Yes : QMessageBox::Ok;
                box->button(clicked)->click();
            });
        } else if (command == kZoneMenuCrop) {
            // Escape abandons the crop, which is why the check further down expects the zone's
            // edits to be still empty.
            answers.push_back([&](QWidget* dialog) {
                QVERIFY(dialog->objectName() == QStringLiteral("CropEditor"));
                seenText = dialog->windowTitle();
                QTest::keyClick(dialog, Qt::Key_Escape);
            });
        } else if (command == kZoneMenuCaption) {
            answers.push_back(AnswerAs<QInputDialog>([&](QInputDialog* dialog) {
                seenText = dialog->textValue();
                // The old text is selected first, so typing replaces it instead of adding to it;
                // Return then accepts the dialog.
                auto* edit = dialog->findChild<QLineEdit*>();
                edit->selectAll();
                QTest::keyClicks(edit, QStringLiteral("Day 1"));
                QTest::keyClick(edit, Qt::Key_Return);
            }));
        }
        ModalAnswers modal(answers);
        // The timer fires in whichever event loop is running, so it meets the menu even if the key
        // press does not return until the menu is closed.
        QTimer popupWatch;
        popupWatch.setInterval(5);
        QObject::connect(&popupWatch, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // Texts already collected mean the menu has been read; a later tick must not append
            // them a second time.
            if (!menu || !menuTexts.isEmpty())
                return;
            menuAt = menu->pos();
            for (QAction* action : menu->actions())
                menuTexts << action->text();
            // Escape closes the menu without choosing an item, so no menu command is added to the
            // recorded events.
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        popupWatch.start();

        Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCoreApplication::processEvents();
        QCOMPARE(modal.unexpected(), 0);
        QVERIFY(modal.done());
        // Exactly one event for one press: a key handled both by the zone and by a window shortcut
        // would show up here as two.
        QCOMPARE(recorder.events.size(), size_t(1));
        const Event& event = recorder.events.front();
        if (command >= 0) {
            QCOMPARE(event.kind, EventKind::Menu);
            QCOMPARE(event.source, command);
            QCOMPARE(event.zone, 5);
        } else {
            QCOMPARE(event.kind, EventKind::Gadget);
            QCOMPARE(event.type, GadgetEventType::MenuKey);
            // A gadget event names its source by gadget number, which has to be mapped back to the
            // zone.
            QCOMPARE(ZoneOfGadget(event.source), 5);
        }

        switch (command) {
        case kZoneMenuInformations:
            QVERIFY2(seenText.startsWith(QStringLiteral("Image #5(")), qPrintable(seenText));
            break;
        case kZoneMenuCaption:
            QCOMPARE(seenText, QStringLiteral("Old"));
            QCOMPARE(ZoneRecord(5).caption, QStringLiteral("Day 1"));
            break;
        case kZoneMenuDelete:
            QVERIFY(seenText.contains(QStringLiteral("image #5")));
            QVERIFY(ZoneRecord(5).isFree());
            break;
        case kZoneMenuRotateRight:
        case kZoneMenuRotateLeft:
            // Rotation is kept as a clockwise angle from 0 up, so a turn to the left is 270 and
            // not -90.
            QCOMPARE(ZoneRecord(5).edits.rotation, command == kZoneMenuRotateRight ? 90 : 270);
            QCOMPARE(MainDocument().undoStack().undoText(),
                     command == kZoneMenuRotateRight ? QStringLiteral("Rotate Right") : QStringLiteral("Rotate Left"));
            break;
        case kZoneMenuCrop:
            QCOMPARE(seenText, QStringLiteral("Crop"));
            QVERIFY(ZoneRecord(5).edits.isEmpty());
            break;
        default: {
            QCOMPARE(menuTexts.value(0), QStringLiteral("#5 - photo.jpg (800x600)"));
            QWidget* gadget = ZoneGadget(5);
            // The visible region is in the zone's own coordinates, so its corner is mapped to the
            // screen before being compared with the menu's position. Only the part not scrolled
            // away counts.
            const QRect visible(gadget->mapToGlobal(gadget->visibleRegion().boundingRect().topLeft()),
                                gadget->visibleRegion().boundingRect().size());
            QVERIFY2(visible.contains(menuAt), qPrintable(QStringLiteral("menu at %1,%2").arg(menuAt.x()).arg(menuAt.y())));
            break;
        }
        }
        // The focus stays on the zone, marked, once the dialog or menu is gone.
        ActivateMainWindow();
        QCOMPARE(FocusedZoneNumber(), 5);
    }

    // The keys are the zones' own: in the margin box, Delete and Return edit the box's text and ask
    // nothing about any zone.
    void marginBoxKeepsDeleteAndReturn()
    {
        // The zone is filled so that a Delete wrongly sent to it would have something to remove.
        Fill(1);
        FocusZoneByKeyboard(1);
        auto* box = FindGadgetAs<MarginBox>(kGadgetMarginBox);
        box->setFocus(Qt::TabFocusReason);
        box->edit()->setText(QStringLiteral("15"));
        // setText leaves the cursor behind the last character, where Delete has nothing to remove.
        // From position 0 it takes the 1 out of 15 and leaves 5.
        box->edit()->setCursorPosition(0);
        ModalAnswers none;
        EventRecorder recorder;
        Press(Qt::Key_Delete);
        QCOMPARE(box->text(), QStringLiteral("5"));
        QCOMPARE(MainDocument().settings().margin, 5);
        Press(Qt::Key_Return);
        Press(Qt::Key_F2);
        QCoreApplication::processEvents();
        QCOMPARE(none.seen().size(), size_t(0));
        QVERIFY(!ZoneRecord(1).isFree());
        // Other events are allowed, since editing the margin may well report some; what must not
        // appear is a zone menu command.
        for (const Event& event : recorder.events)
            QVERIFY(event.kind != EventKind::Menu);
        QVERIFY(box->hasFocus());
    }

    void zoneNamesFollowTheDocument()
    {
        // The same widget is asked all the way through, so its texts have to change with the
        // document and not just be right when it is made.
        QWidget* zone = ZoneGadget(3);
        QCOMPARE(AccessibleText(zone, QAccessible::Name), QStringLiteral("Zone 3: free"));
        // The expected text comes from the wording function, since its exact words are already
        // tested above.
        QCOMPARE(AccessibleText(zone, QAccessible::Description), ZoneAccessibleDescription(DocumentZone{}));
        Fill(3);
        QCOMPARE(AccessibleText(zone, QAccessible::Name), QStringLiteral("Zone 3: photo.jpg, 800 \u00d7 600"));
        QVERIFY(AccessibleText(zone, QAccessible::Description).startsWith(QStringLiteral("File: ") + Photo()));
        SetCaption(3, QStringLiteral("Day 1"));
        QCOMPARE(AccessibleText(zone, QAccessible::Name),
                 QStringLiteral("Zone 3: photo.jpg, 800 \u00d7 600, caption \"Day 1\""));
        // Undoes the caption alone; the drop before it is a separate step and stays.
        MainDocument().undoStack().undo();
        QCOMPARE(AccessibleText(zone, QAccessible::Name), QStringLiteral("Zone 3: photo.jpg, 800 \u00d7 600"));
        // A move takes the name along.
        QVERIFY(DragZone(3, 8));
        QCOMPARE(AccessibleText(zone, QAccessible::Name), QStringLiteral("Zone 3: free"));
        QCOMPARE(AccessibleText(ZoneGadget(8), QAccessible::Name), QStringLiteral("Zone 8: photo.jpg, 800 \u00d7 600"));
    }

    void everyGadgetAndButtonHasANameAndDescription()
    {
        // Gathers every failure before the one comparison at the end, so a single run finds all
        // the gaps, not just the first.
        QStringList missing;
        auto check = [&missing](QWidget* widget, const QString& what) {
            // Trimmed, so a text of blanks counts as missing.
            if (AccessibleText(widget, QAccessible::Name).trimmed().isEmpty())
                missing << what + QStringLiteral(" has no name");
            if (AccessibleText(widget, QAccessible::Description).trimmed().isEmpty())
                missing << what + QStringLiteral(" has no description");
        };
        // Both this loop and the next walk a range of numbers, so each number between the two ends
        // must belong to an existing gadget or button. One added outside the ranges is not
        // checked.
        for (int number = kGadgetZoneArea; number <= kGadgetFrameAdd; ++number)
            check(FindGadget(number), QStringLiteral("gadget %1").arg(number));
        for (int command = kToolNewImage; command <= kToolRedo; ++command)
            check(CommandButton(command), QStringLiteral("button %1").arg(command));
        for (int zone = 1; zone <= ZoneCount; ++zone)
            check(ZoneGadget(zone), QStringLiteral("zone %1").arg(zone));
        QCOMPARE(missing, QStringList());
        // Buttons are named by what they say, without the blanks that place the text.
        QCOMPARE(AccessibleText(CommandButton(kToolPrint), QAccessible::Name), QStringLiteral("Print"));
        QCOMPARE(AccessibleText(CommandButton(kToolPrint), QAccessible::Description), QStringLiteral("Print image on paper"));
        QCOMPARE(AccessibleText(FindGadget(kGadgetFrames), QAccessible::Name), QStringLiteral("Frames"));
        QCOMPARE(AccessibleText(FindGadget(kGadgetMarginBox), QAccessible::Name), QStringLiteral("Margins (px)"));

        // The swatch says the background colour, and follows it.
        DocumentState after = MainDocument().state();
        // In hexadecimal 10, 20 and 30 are 0A, 14 and 1E, each padded to two digits in the
        // expected text.
        after.settings.background = QColor(10, 20, 30).rgb();
        MainDocument().Apply(QStringLiteral("Background Color"), after);
        QCOMPARE(AccessibleText(FindGadget(kGadgetColorSwatch), QAccessible::Description),
                 QStringLiteral("The strip's background: #0A141E"));
        MainDocument().undoStack().undo();
        QCOMPARE(AccessibleText(FindGadget(kGadgetColorSwatch), QAccessible::Description),
                 QStringLiteral("The strip's background: #FFFFFF"));
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it for the test
// slots to be found and linked.
QTEST_MAIN(TestZoneKeys)
#include "test_zone_keys.moc"
