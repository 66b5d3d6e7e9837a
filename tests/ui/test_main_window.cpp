// The main window as the user meets it: start-up texts, every gadget, the menu bar, the toolbar,
// the shortcuts, the margin box, the resize rule, stay on top and the commands of the window.
#include "about/about_text.h"
#include "base/events.h"
#include "support/modal_answers.h"
#include "support/program_test.h"
#include "pipeline/margin_text.h"
#include "shell/command_table.h"
#include "support/running_program.h"
#include "ui/default_handler.h"
#include "ui/icons.h"
#include "ui/image_gadget.h"
#include "ui/main_window.h"
#include "ui/margin_box.h"
#include "ui/status_bar.h"
#include "ui/zone_row_wheel.h"

#include <QAccessible>
#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStatusBar>
#include <QTest>

#include <algorithm>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

namespace {

QMainWindow* MainFrame()
{
    return qobject_cast<QMainWindow*>(TheMainWindow());
}

// The toolbar's numbers 25-33 name the same actions as the menu's numbers of their commands.
bool IsToolbarNumber(int number)
{
    return number >= kToolNewImage && number <= kToolRedo;
}

MarginBox* Margin()
{
    return FindGadgetAs<MarginBox>(kGadgetMarginBox);
}

// Records the events that reach the dispatch table while it lives.
class EventRecorder {
public:
    EventRecorder()
    {
        // The observer holds a bare `this`, so the recorder has to stay where it was built for as
        // long as the observer is installed. Each event is copied into the list, in order of
        // arrival.
        SetDispatchObserver([this](const Event& event) { events.push_back(event); });
    }
    // Clearing the observer here keeps a later dispatch from writing into a list that no longer
    // exists, also when a failed check leaves the test function early.
    ~EventRecorder() { SetDispatchObserver({}); }

    // Picks out the numbers of the menu events in order of arrival. Gadget or drop events that
    // come along with a command are left out, so a test can compare against exactly the commands
    // it expects.
    QList<int> menuEvents() const
    {
        QList<int> numbers;
        for (const Event& event : events) {
            if (event.kind == EventKind::Menu)
                numbers << event.source;
        }
        return numbers;
    }

    // Open to the tests, which read the type, source and dropped files of single events from it.
    std::vector<Event> events;
};

void Resize(int width, int height)
{
    MainFrame()->resize(width, height);
    QCoreApplication::processEvents();
}

// Opens the colour chooser with `open`, picks `colour` in it and presses OK (or Cancel). Returns the
// colour the chooser came up with, or an invalid colour when no chooser came up.
QColor AnswerColourChooser(const std::function<void()>& open, const QColor& colour, bool accept)
{
    // Stays invalid if the chooser never appears, which makes a caller's comparison with a real
    // colour fail. It is declared before the answer object because the handler writes to it by
    // reference and must not outlive it.
    QColor preselected;
    ModalAnswers answer({AnswerAs<QColorDialog>([&](QColorDialog* chooser) {
        // Has to be read before the next line, which replaces the chooser's current colour with
        // the test's own.
        preselected = chooser->currentColor();
        chooser->setCurrentColor(colour);
        if (accept)
            chooser->accept();
        else
            chooser->reject();
    })});
    // The answer is set up before this call because the chooser is modal: the handler has to be
    // waiting by the time the dialog appears. The returned colour is therefore already filled in
    // when the call comes back.
    open();
    return preselected;
}

bool StaysOnTop()
{
    return MainFrame()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

}  // namespace

class TestMainWindow : public ProgramTest {
    Q_OBJECT

private slots:
    void startUpTextsAndTitle()
    {
        QCOMPARE(MainFrame()->windowTitle(), QStringLiteral("Pictanza - v0.7"));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.example.pictanza"));
        QCOMPARE(StatusText(0), QStringLiteral("Images Types: Jpg, Jpg2000, Png, Bmp, Tga, Tiff"));
        QCOMPARE(StatusText(1), ProgramVersionLine());
        QVERIFY(ProgramVersionLine().startsWith(QStringLiteral("Pictanza - v0.7 Build: ")));
        QCOMPARE(Margin()->text(), QStringLiteral("10"));
        QCOMPARE(MainDocument().settings().margin, 10);
        QVERIFY(!MainDocument().unsaved());
        QCOMPARE(MainFrame()->size(), QSize(830, 410 + ProgramWindow().layoutShift()));
        // Field 0 of the status bar is 500 pixels wide, field 1 takes the rest.
        auto* field0 = MainFrame()->statusBar()->findChildren<QLabel*>().value(0);
        QVERIFY(field0);
        QCOMPARE(field0->width(), 500);
        // The main window is centred on the screen where it fits; where it does not (the offscreen
        // screen is 800 pixels wide) its frame starts at the screen's edge, title bar reachable.
        const QRect screen = MainFrame()->screen()->availableGeometry();
        const QRect frame = MainFrame()->frameGeometry();
        QVERIFY(qAbs(frame.center().y() - screen.center().y()) <= 1);
        if (frame.width() <= screen.width())
            QVERIFY(qAbs(frame.center().x() - screen.center().x()) <= 1);
        else
            QCOMPARE(frame.left(), screen.left());
    }

    void gadgets_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("enabled");

        auto row = [](int number, const char* kind, QRect geometry, const char* text, const char* tooltip,
                      bool checked = false, bool enabled = true) {
            QTest::addRow("%d %s", number, text) << number << QString::fromLatin1(kind) << geometry
                                                  << QString::fromLatin1(text) << QString::fromLatin1(tooltip)
                                                  << checked << enabled;
        };
        // Gadget 0's height follows the window (see resizeRule).
        row(1, "MarginBox", {405, 100, 50, 25}, "10", "Set margins around images");
        row(2, "QPushButton", {70, 90, 75, 25}, "Change", "Background color (default: white)");
        row(3, "QCheckBox", {675, 85, 130, 20}, "View File after Save", "Show new file with default viewer", true);
        row(4, "SettingsFrame", {10, 65, 150, 85}, "Background Color", "");
        row(5, "QRadioButton", {230, 115, 80, 25}, "Landscape", "Make a horizontal strip", true);
        row(6, "QRadioButton", {230, 90, 65, 25}, "Portrait", "Make a vertical strip", false);
        row(7, "ColorSwatch", {70, 120, 75, 20}, "", "");
        row(8, "QCheckBox", {675, 105, 135, 20}, "Confirm when Drop",
            "Check if you want a message when overwrite picture", true);
        row(9, "QCheckBox", {555, 85, 70, 25}, "Frames", "Add a frame around each image");
        row(10, "QCheckBox", {555, 115, 70, 25}, "Captions", "Add text or filename above each image");
        row(11, "SettingsFrame", {650, 65, 170, 85}, "Program Options", "");
        row(12, "QCheckBox", {675, 125, 135, 20}, "FileName as Caption", "Set image caption with filename");
        row(13, "ImageGadget", {30, 105, 24, 24}, "", "");
        row(14, "ImageGadget", {370, 100, 24, 24}, "", "");
        row(15, "ImageGadget", {195, 100, 24, 24}, "", "");
        row(16, "ImageGadget", {520, 115, 24, 24}, "", "");
        row(17, "ImageGadget", {520, 85, 24, 24}, "", "");
        row(18, "SettingsFrame", {170, 65, 150, 85}, "Orientation", "");
        row(19, "SettingsFrame", {330, 65, 150, 85}, "Margins (px)", "");
        row(20, "SettingsFrame", {490, 65, 150, 85}, "Add", "");
    }

    void gadgets()
    {
        QFETCH(int, number);
        QFETCH(QString, kind);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(QString, tooltip);
        QFETCH(bool, checked);
        QFETCH(bool, enabled);

        QWidget* gadget = FindGadget(number);
        QVERIFY(gadget);
        QCOMPARE(QString::fromLatin1(gadget->metaObject()->className()), kind);
        QCOMPARE(gadget->geometry(), geometry.translated(0, ProgramWindow().layoutShift()));
        QVERIFY(gadget->isVisible());
        QString shownText;
        if (auto* frame = qobject_cast<QGroupBox*>(gadget))
            shownText = frame->title();
        else if (auto* button = qobject_cast<QAbstractButton*>(gadget))
            shownText = button->text();
        else if (auto* box = qobject_cast<MarginBox*>(gadget))
            shownText = box->text();
        QCOMPARE(shownText, text);
        QCOMPARE(gadget->toolTip(), tooltip);
        if (auto* button = qobject_cast<QAbstractButton*>(gadget))
            QCOMPARE(button->isChecked(), checked);
        QCOMPARE(gadget->isEnabled(), enabled);
        // Every gadget shows UiFont (11 pixels at 96 dpi) except the margin box (MarginFont, 13).
        QCOMPARE(gadget->font().family(), QStringLiteral("Verdana"));
        QCOMPARE(gadget->font().pixelSize(), number == kGadgetMarginBox ? 13 : 11);
        if (auto* picture = qobject_cast<ImageGadget*>(gadget))
            QCOMPARE(picture->image().size(), QSize(24, 24));
    }

    void menuBar()
    {
        const QStringList expected = {
            "&File: 0 &New Image\tControl + N | 1 Previe&w\tControl + W | 2 Print...\tControl + P | "
            "3 &Save Image...\tControl + S | - | 55 Add Pictures...\tControl + Shift + O | "
            "54 Open Project...\tControl + O | -1 Recent Projects | "
            "53 Save Project...\tControl + Shift + S | - | 4 Stay on &Top\tControl + T | - | 5 &Quit\tControl + Q",
            "&Edit: 50 Undo\tControl + Z | 51 Redo\tControl + Shift + Z | - | 6 Copy Image\tControl + C | "
            "52 Paste\tControl + V",
            "&Image: 7 Orientation | 8 Margins... | 9 &Color Background\tControl + L | 120 Rounded Corners... | "
            "121 Shadows | 122 Caption Color... | 123 Caption Font... | - | 10 Main Header | "
            "11 Print Frames | 12 Print Captions | 40 Same Size | -1 Align | -1 Caption Size | 48 Wrap After... | "
            "49 Spacing... | - | 70 Stitch Overlaps",
            "&Help: 13 Open Website | - | 14 &About...\tF1",
        };
        QStringList shown;
        for (QAction* title : MainFrame()->menuBar()->actions()) {
            QStringList items;
            for (QAction* item : title->menu()->actions()) {
                if (item->isSeparator()) {
                    items << QStringLiteral("-");
                    continue;
                }
                int number = -1;  // a submenu has none
                for (int n = std::max({kMenuAddPictures, kMenuStitchOverlaps, kMenuCaptionFont}); n >= 0; --n) {
                    if (CommandAction(n) == item && !IsToolbarNumber(n))
                        number = n;
                }
                items << QString::number(number) + QLatin1Char(' ') + item->text();
                // Every item of items 0 to 14, Undo and Redo shows its picture at 16 x 16, and
                // holds it drawn at 32 x 32 for a screen of twice the pixels, IconAbout (stored
                // 32 x 32) included; the sizing items after "Print Captions", the project items,
                // Add Pictures and Paste have none.
                if ((number >= 0 && number <= 14) || number == kMenuUndo || number == kMenuRedo)
                    QCOMPARE(item->icon().availableSizes(), QList<QSize>({QSize(16, 16), QSize(32, 32)}));
                else
                    QVERIFY(item->icon().isNull());
            }
            shown << title->text() + QStringLiteral(": ") + items.join(QStringLiteral(" | "));
        }
        QCOMPARE(shown, expected);
        QVERIFY(CommandAction(kMenuStayOnTop)->isCheckable());
        QVERIFY(CommandAction(kMenuStayOnTop)->isChecked());
        // Nothing to undo or redo at start-up.
        QVERIFY(!CommandAction(kMenuUndo)->isEnabled());
        QVERIFY(!CommandAction(kMenuRedo)->isEnabled());
        // Menus and the status bar keep the system's font.
        QVERIFY(MainFrame()->menuBar()->font().family() != QStringLiteral("Verdana"));
        QVERIFY(MainFrame()->statusBar()->font().family() != QStringLiteral("Verdana"));
    }

    void toolbar()
    {
        auto* toolbar = MainFrame()->findChild<QToolBar*>();
        QVERIFY(toolbar);
        QCOMPARE(toolbar->iconSize(), QSize(24, 24));
        QCOMPARE(toolbar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QCOMPARE(toolbar->pos(), QPoint(0, 0));
        QVERIFY(toolbar->height() <= 65 + ProgramWindow().layoutShift());
        QVERIFY(toolbar->font().family() != QStringLiteral("Verdana"));

        const QStringList expected = {
            "26 Preview Image | Preview image (with frame and caption if any)",
            "-",
            "31 Top | This window stay over other windows | toggle pressed",
            "-",
            "27   Print   | Print image on paper",
            "28   Send   | Send image to your favorite website | disabled",
            "-",
            "25 New Image | New strip image",
            "32 Undo | Undo the last change | disabled",
            "33 Redo | Redo the change undone last | disabled",
            "29 Save Image   | Save image as file (PNG, JPG, BMP)",
            "30 Exit | Close application and leave",
        };
        QStringList shown;
        for (QAction* action : toolbar->actions()) {
            if (action->isSeparator()) {
                shown << QStringLiteral("-");
                continue;
            }
            int number = -1;
            for (int n = kToolNewImage; n <= kToolRedo; ++n) {
                if (CommandAction(n) == action)
                    number = n;
            }
            QToolButton* button = CommandButton(number);
            QVERIFY(button);
            QCOMPARE(button->icon().availableSizes(), QList<QSize>({QSize(24, 24), QSize(48, 48)}));
            QString line = QString::number(number) + QLatin1Char(' ') + button->text() + QStringLiteral(" | ") +
                           action->toolTip();
            if (button->isCheckable())
                line += button->isChecked() ? QStringLiteral(" | toggle pressed") : QStringLiteral(" | toggle");
            if (!button->isEnabled())
                line += QStringLiteral(" | disabled");
            shown << line;
        }
        QCOMPARE(shown, expected);
    }

    // A toolbar button and the menu item of the same command are one action: one enabled state,
    // one check mark, one handler.
    // A screen reader reads an item by its text without "&" and the shortcut's label, which is the
    // item's accelerator; the menus' tree is Qt's own (AT-SPI reads it, see atspi_tree.py).
    void menuItemsAreNamedWithoutTheirShortcut()
    {
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(MainFrame()->menuBar());
        QVERIFY(bar);
        QStringList titles;
        int withShortcut = 0;
        for (int i = 0; i < bar->childCount(); ++i) {
            QAccessibleInterface* title = bar->child(i);
            titles << title->text(QAccessible::Name);
            QAccessibleInterface* menu = title->child(0);
            QVERIFY(menu);
            QCOMPARE(menu->parent()->object(), title->object());
            for (int j = 0; j < menu->childCount(); ++j) {
                QAccessibleInterface* item = menu->child(j);
                auto* action = qobject_cast<QAction*>(item->object());
                QVERIFY(action);
                if (action->isSeparator()) {
                    QCOMPARE(item->role(), QAccessible::Separator);
                    continue;
                }
                QCOMPARE(item->role(), QAccessible::MenuItem);
                const QString text = action->text();
                const QString name = item->text(QAccessible::Name);
                QCOMPARE(name, text.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')));
                if (text.contains(QLatin1Char('\t'))) {
                    ++withShortcut;
                    QVERIFY2(!item->text(QAccessible::Accelerator).isEmpty(), qPrintable(name));
                }
                QCOMPARE(item->state().checked, action->isChecked());
                QCOMPARE(item->state().disabled, !action->isEnabled());
            }
        }
        QCOMPARE(titles, (QStringList{QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("Image"),
                                      QStringLiteral("Help")}));
        QVERIFY(withShortcut > 0);
        // Its action runs the command, as a click would.
        QAccessibleInterface* stayOnTop = QAccessible::queryAccessibleInterface(CommandAction(kMenuStayOnTop));
        QVERIFY(stayOnTop && stayOnTop->actionInterface());
        const bool before = CommandAction(kMenuStayOnTop)->isChecked();
        stayOnTop->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(CommandAction(kMenuStayOnTop)->isChecked(), !before);
    }

    void toolbarButtonsShowTheMenusActions()
    {
        const struct {
            int tool;
            int menu;
        } pairs[] = {{kToolNewImage, kMenuNewImage}, {kToolPreview, kMenuPreview}, {kToolPrint, kMenuPrint},
                     {kToolSaveImage, kMenuSaveImage}, {kToolExit, kMenuQuit}, {kToolTop, kMenuStayOnTop},
                     {kToolUndo, kMenuUndo}, {kToolRedo, kMenuRedo}};
        for (const auto& pair : pairs) {
            QAction* action = CommandAction(pair.menu);
            QVERIFY(action);
            QCOMPARE(CommandAction(pair.tool), action);
            QCOMPARE(CommandButton(pair.tool)->defaultAction(), action);
            QVERIFY(action->associatedObjects().contains(CommandButton(pair.tool)->parent()));
        }
        // Disabling the item disables the button.
        CommandAction(kMenuPreview)->setEnabled(false);
        QVERIFY(!CommandButton(kToolPreview)->isEnabled());
        CommandAction(kMenuPreview)->setEnabled(true);
        QVERIFY(CommandButton(kToolPreview)->isEnabled());
    }

    // The settings that repeat a menu item are that item's command: a click on one runs it (the
    // colour chooser is cancelled).
    void settingBoxesRunTheirMenusCommands()
    {
        const struct {
            int gadget;
            int command;
        } cases[] = {{kGadgetFrames, kMenuPrintFrames}, {kGadgetCaptions, kMenuPrintCaptions},
                     {kGadgetPortrait, kMenuOrientationPortrait}, {kGadgetLandscape, kMenuOrientationLandscape},
                     {kGadgetChangeColor, kMenuColorBackground}};
        for (const auto& c : cases) {
            EventRecorder recorder;
            ModalAnswers cancel({RejectDialog()});
            auto* button = FindGadgetAs<QAbstractButton>(c.gadget);
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
            QCOMPARE(recorder.menuEvents(), QList<int>{c.command});
            QCOMPARE(recorder.events.size(), size_t(1));
        }
        QVERIFY(MainDocument().settings().frames && MainDocument().settings().captions);
        QCOMPARE(MainDocument().settings().orientation, Orientation::Landscape);
    }

    // Each command is one row and one action: no number names two rows, and every number the table
    // answers to finds its row's action.
    void everyCommandIsOneRowAndOneAction()
    {
        const std::vector<int> numbers = CommandNumbers();
        QSet<int> seen;
        for (int number : numbers) {
            QVERIFY2(!seen.contains(number), qPrintable(QString::number(number)));
            seen.insert(number);
            QVERIFY2(FindCommand(number), qPrintable(QString::number(number)));
            QVERIFY2(CommandAction(number), qPrintable(QString::number(number)));
        }
        QSet<QAction*> actions;
        for (const CommandShown& command : ProgramWindow().commands())
            actions.insert(command.action);
        QCOMPARE(actions.size(), qsizetype(ProgramWindow().commands().size()));
        QVERIFY(!FindCommand(kMenuRecentProject));  // the recent projects are the list's, not rows
    }

    void shortcutsDeliverMenuNumbers_data()
    {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<int>("command");
        QTest::newRow("Ctrl+N") << (Qt::CTRL | Qt::Key_N) << kMenuNewImage;
        QTest::newRow("Ctrl+W") << (Qt::CTRL | Qt::Key_W) << kMenuPreview;
        QTest::newRow("Ctrl+P") << (Qt::CTRL | Qt::Key_P) << kMenuPrint;
        QTest::newRow("Ctrl+S") << (Qt::CTRL | Qt::Key_S) << kMenuSaveImage;
        QTest::newRow("Ctrl+T") << (Qt::CTRL | Qt::Key_T) << kMenuStayOnTop;
        QTest::newRow("Ctrl+C") << (Qt::CTRL | Qt::Key_C) << kMenuCopyImage;
        QTest::newRow("F1") << QKeyCombination(Qt::Key_F1) << kMenuAbout;
        QTest::newRow("Ctrl+Z") << (Qt::CTRL | Qt::Key_Z) << kMenuUndo;
        QTest::newRow("Ctrl+Shift+Z") << (Qt::CTRL | Qt::SHIFT | Qt::Key_Z) << kMenuRedo;
        QTest::newRow("Ctrl+Y") << (Qt::CTRL | Qt::Key_Y) << kMenuRedo;
        QTest::newRow("Ctrl+V") << (Qt::CTRL | Qt::Key_V) << kMenuPaste;
        QTest::newRow("Ctrl+O") << (Qt::CTRL | Qt::Key_O) << kMenuOpenProject;
        QTest::newRow("Ctrl+Shift+S") << (Qt::CTRL | Qt::SHIFT | Qt::Key_S) << kMenuSaveProject;
        QTest::newRow("Ctrl+Shift+O") << (Qt::CTRL | Qt::SHIFT | Qt::Key_O) << kMenuAddPictures;
        // Ctrl+Q and Ctrl+L are driven in the quitting and colour tests.
    }

    void shortcutsDeliverMenuNumbers()
    {
        QFETCH(QKeyCombination, key);
        QFETCH(int, command);
        // Undo and Redo (whose shortcuts are their actions', disabled with nothing to undo or
        // redo): two steps, one of them undone, leave one of each.
        CommandAction(kMenuPrintFrames)->trigger();
        CommandAction(kMenuPrintCaptions)->trigger();
        CommandAction(kMenuUndo)->trigger();
        EventRecorder recorder;
        // Ctrl+S, Ctrl+O, Ctrl+Shift+S and Ctrl+Shift+O open a file dialog: cancel it.
        ModalAnswers cancel({RejectDialog()});
        QTest::keyClick(MainFrame(), key.key(), key.keyboardModifiers());
        QCOMPARE(recorder.menuEvents(), QList<int>{command});
    }

    // Print is enabled (it is driven in the print tests); Send stays disabled and its button does
    // nothing.
    void sendIsDisabledAndDoesNothing()
    {
        QVERIFY(CommandAction(kMenuPrint)->isEnabled());
        QVERIFY(CommandButton(kToolPrint)->isEnabled());
        QVERIFY(!CommandButton(kToolSend)->isEnabled());
        QVERIFY(FindGadget(kGadgetFileNameCaption)->isEnabled());

        const QString status = StatusText(0);
        const int windows = QApplication::topLevelWidgets().size();
        QTest::mouseClick(CommandButton(kToolSend), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(StatusText(0), status);
        QCOMPARE(QApplication::topLevelWidgets().size(), windows);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(QApplication::activeWindow() == MainFrame());
    }

    void zoneAreaInnerWidthIsFixedAtStartUp()
    {
        auto* area = FindGadgetAs<QScrollArea>(kGadgetZoneArea);
        QVERIFY(area);
        QCOMPARE(area->widget()->size(), QSize(4010, 170));
        // A click on an arrow of the horizontal scroll bar moves the row by one zone and its margin.
        QCOMPARE(area->horizontalScrollBar()->singleStep(), 160);
        QCOMPARE(area->verticalScrollBar()->singleStep(), 1);
        QCOMPARE(area->frameShadow(), QFrame::Sunken);
        QCOMPARE(area->viewport()->palette().color(QPalette::Window), QColor(Qt::white));
        for (const char* margin : {"0", "50"}) {
            Margin()->setText(QString::fromLatin1(margin));
            QCOMPARE(MainDocument().settings().margin, QString::fromLatin1(margin).toInt());
            QCOMPARE(area->widget()->width(), 4010);
        }
    }

    void marginTypedIntoTheBox_data()
    {
        QTest::addColumn<QString>("typed");
        // Holds the margin expected after each single key, so a row needs one number for each
        // character of `typed`.
        QTest::addColumn<QList<int>>("marginAfterEachKey");
        QTest::newRow("2 then 5") << "25" << QList<int>{2, 25};
        // The limit of 100 applies to the arrows, not to typing: 150 is accepted as it stands.
        QTest::newRow("beyond the arrows' range") << "150" << QList<int>{1, 15, 150};
        // A lone minus sign is not yet a number and gives 0; with the digit it becomes -5.
        // Negative margins are kept and not raised to 0.
        QTest::newRow("minus sign") << "-5" << QList<int>{0, -5};
        QTest::newRow("letters after digits") << "12ab" << QList<int>{1, 12, 12, 12};
        QTest::newRow("letters alone") << "ab" << QList<int>{0, 0};
        // A leading "$" switches to base 16: "$" alone gives 0, "$1" gives 1, and "$1f" gives 1 *
        // 16 + 15 = 31.
        QTest::newRow("hexadecimal") << "$1f" << QList<int>{0, 1, 31};
    }

    void marginTypedIntoTheBox()
    {
        QFETCH(QString, typed);
        QFETCH(QList<int>, marginAfterEachKey);
        MarginBox* box = Margin();
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QString());
        QCOMPARE(MainDocument().settings().margin, 0);  // clearing the box
        for (int i = 0; i < typed.size(); ++i) {
            QTest::keyClick(box, typed.at(i).toLatin1());
            QCOMPARE(MainDocument().settings().margin, marginAfterEachKey.at(i));
        }
        QCOMPARE(box->text(), typed);
        // Leaving the box keeps the text as typed.
        FindGadget(kGadgetChangeColor)->setFocus();
        QCOMPARE(box->text(), typed);
        QCOMPARE(MainDocument().settings().margin, marginAfterEachKey.last());
    }

    void marginArrowsStepWithin0To100_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("steps");  // positive: up
        // The text expected after each step, so the list has as many entries as `steps` has units,
        // whatever its sign.
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("up stops at 100") << "99" << 2 << QStringList{"100", "100"};
        QTest::newRow("down stops at 0") << "1" << -2 << QStringList{"0", "0"};
        QTest::newRow("up from 150 stays") << "150" << 1 << QStringList{"150"};
        // The value is first brought down to the top of the range, then stepped: 150 becomes 100
        // and then 99. Upwards from 150 the text stays, as the row before shows.
        QTest::newRow("down from 150 steps from 100") << "150" << -1 << QStringList{"99"};
        // The step starts from the number read out of the text, 12, and the rest of the text is
        // dropped from the result.
        QTest::newRow("down from text") << "12px" << -1 << QStringList{"11"};
    }

    void marginArrowsStepWithin0To100()
    {
        QFETCH(QString, start);
        QFETCH(int, steps);
        QFETCH(QStringList, texts);
        MarginBox* box = Margin();
        box->setText(start);
        box->setFocus();
        for (int i = 0; i < std::abs(steps); ++i) {
            QTest::keyClick(box, steps > 0 ? Qt::Key_Up : Qt::Key_Down);
            QCOMPARE(box->text(), texts.at(i));
            // The document has to follow the text shown after a step too. Parsing the expected
            // text gives the number, so the row with "150" expects a margin of 150.
            QCOMPARE(MainDocument().settings().margin, ParseMarginText(texts.at(i)));
        }
    }

    void marginArrowButtons()
    {
        MarginBox* box = Margin();
        box->setText(QStringLiteral("100"));
        // Both points lie five pixels inside the right edge, one near the top and one near the
        // bottom. In a box of 50 by 25 they are (45, 5) and (45, 20), on the up and the down
        // arrow.
        const QPoint up(box->width() - 5, 5);
        const QPoint down(box->width() - 5, box->height() - 5);
        QTest::mouseClick(box, Qt::LeftButton, {}, up);
        QCOMPARE(box->text(), QStringLiteral("100"));
        QTest::mouseClick(box, Qt::LeftButton, {}, down);
        QCOMPARE(box->text(), QStringLiteral("99"));
        QCOMPARE(MainDocument().settings().margin, 99);
    }

    void resizeRule_data()
    {
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("rows");  // the zones stand in several rows
        QTest::newRow("narrowest") << QSize(830, 410) << QSize(830, 410) << false;
        QTest::newRow("wider") << QSize(1200, 410) << QSize(1200, 410) << false;
        QTest::newRow("widest") << QSize(1900, 410) << QSize(1900, 410) << false;
        QTest::newRow("below the minimum") << QSize(600, 300) << QSize(830, 410) << false;
        QTest::newRow("taller") << QSize(1200, 800) << QSize(1200, 800) << true;
        QTest::newRow("beyond the maximum width") << QSize(2500, 700) << QSize(1900, 700) << true;
    }

    void resizeRule()
    {
        QFETCH(QSize, requested);
        QFETCH(QSize, size);
        QFETCH(bool, rows);
        const int shift = ProgramWindow().layoutShift();
        Resize(requested.width(), requested.height() + shift);
        QMainWindow* window = MainFrame();
        QCOMPARE(window->size(), size + QSize(0, shift));
        const int width = size.width();

        const int menuBar = window->menuBar()->height();
        const int statusBar = window->statusBar()->height();
        QCOMPARE(FindGadget(kGadgetZoneArea)->geometry(),
                 QRect(8, 165 + shift, width - 16, size.height() - menuBar - statusBar - 175));
        // The zones: one row scrolled sideways, or rows as wide as the area, scrolled up and down,
        // zone after zone along a row, each row under the one before.
        auto* zones = FindGadgetAs<QScrollArea>(kGadgetZoneArea);
        const QRect inner(QPoint(), zones->widget()->size());
        int rowsSeen = 1;
        for (int zone = 2; zone <= ZoneCount; ++zone) {
            const QRect before = ProgramWindow().zoneGadget(zone - 1)->geometry();
            const QRect here = ProgramWindow().zoneGadget(zone)->geometry();
            QVERIFY(inner.contains(QRect(here.topLeft(), QSize(150, 150))));
            if (here.y() == before.y()) {
                QCOMPARE(here.x(), before.x() + 160);
            } else {
                QCOMPARE(here.topLeft(), QPoint(10, before.y() + 160));
                ++rowsSeen;
            }
        }
        QCOMPARE(rowsSeen > 1, rows);
        if (rows) {
            QVERIFY(inner.width() <= zones->viewport()->width());  // no sideways scrolling
            QVERIFY(rowsSeen >= zones->viewport()->height() / 160);
        } else {
            QCOMPARE(inner.size(), QSize(4010, 170));
        }
        QCOMPARE(FindGadget(kGadgetFrameOptions)->geometry(), QRect(650, 65 + shift, width - 660, 85));
        // The zone area's bottom edge stays 10 pixels above the status bar.
        const QRect area = FindGadget(kGadgetZoneArea)->geometry();
        const int areaBottom = FindGadget(kGadgetZoneArea)->parentWidget()->mapTo(window, area.bottomLeft()).y();
        QCOMPARE(window->statusBar()->geometry().top() - (areaBottom + 1), 10);
        // Nothing else moves.
        QCOMPARE(FindGadget(kGadgetViewAfterSave)->geometry(), QRect(675, 85 + shift, 130, 20));
    }

    void stayOnTopFlips_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("menu item") << "menu";
        QTest::newRow("toolbar button") << "toolbar";
        QTest::newRow("Ctrl+T") << "key";
    }

    void stayOnTopFlips()
    {
        QFETCH(QString, source);
        QMainWindow* window = MainFrame();
        const QRect geometry = window->geometry();
        auto flip = [&] {
            if (source == QLatin1String("menu"))
                CommandAction(kMenuStayOnTop)->trigger();
            else if (source == QLatin1String("toolbar"))
                QTest::mouseClick(CommandButton(kToolTop), Qt::LeftButton);
            else
                QTest::keyClick(MainFrame(), Qt::Key_T, Qt::ControlModifier);
            QCoreApplication::processEvents();
        };
        QVERIFY(StaysOnTop());
        for (bool expected : {false, true, false}) {
            flip();
            QCOMPARE(CommandAction(kMenuStayOnTop)->isChecked(), expected);
            QCOMPARE(CommandButton(kToolTop)->isChecked(), expected);
            QCOMPARE(StaysOnTop(), expected);
            QVERIFY(window->isVisible());
            QCOMPARE(window->geometry(), geometry);
        }
    }

    void stayOnTopFromAllThreeSources()
    {
        // Menu, toolbar, keyboard: three flips of one state, so it ends off.
        CommandAction(kMenuStayOnTop)->trigger();
        QTest::mouseClick(CommandButton(kToolTop), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(MainFrame()));
        QTest::keyClick(MainFrame(), Qt::Key_T, Qt::ControlModifier);
        QVERIFY(!CommandAction(kMenuStayOnTop)->isChecked());
        QVERIFY(!CommandButton(kToolTop)->isChecked());
        QVERIFY(!StaysOnTop());
        QVERIFY(MainFrame()->isVisible());
    }

    void zoneRowWheelPixels()
    {
        // The expected pixels follow -angle * pitch / 120, where 120 is one notch of a wheel. For
        // a touchpad's -15 at pitch 160 that is 15 * 160 / 120 = 20. Positive results move to the
        // right. In the row {-30, 120} the vertical 120 outweighs the horizontal -30, so the
        // result is -160.
        const struct {
            QPoint angle;
            int pitch;
            int pixels;
        } cases[] = {
            {{0, -120}, 160, 160},   // one notch down: one zone to the right
            {{0, 120}, 160, -160},   // one notch up: one zone back
            {{0, -360}, 160, 480},   // three notches at once
            {{-120, 0}, 160, 160},   // a horizontal wheel the same way
            {{120, 0}, 160, -160},
            {{-30, 120}, 160, -160}, // the axis that turned more wins
            {{0, -15}, 160, 20},     // a touchpad's eighth of a notch
            {{0, -120}, 150, 150},   // margin 0
            {{0, 0}, 160, 0},
        };
        for (const auto& c : cases)
            QCOMPARE(ZoneRowWheelPixels(c.angle, c.pitch), c.pixels);
    }

    // A notch of the vertical wheel over the zone row or its scroll bar moves the row sideways by
    // one zone.
    void wheelScrollsTheZoneRowByAZone()
    {
        auto* area = FindGadgetAs<QScrollArea>(kGadgetZoneArea);
        QScrollBar* bar = area->horizontalScrollBar();
        QVERIFY(bar->maximum() > 640);
        QCOMPARE(bar->value(), 0);
        auto turn = [](QWidget* over, QPoint angle) {
            const QPointF at(over->width() / 2, over->height() / 2);
            QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(over, &wheel);
        };
        // Over a zone the wheel reaches the view: Qt passes a real wheel event on to the parents
        // of a widget that does not take it (a synthetic one, as here, is not passed on).
        turn(area->viewport(), {0, -120});
        QCOMPARE(bar->value(), 160);
        turn(area->viewport(), {0, -240});
        QCOMPARE(bar->value(), 480);
        turn(bar, {0, -120});
        QCOMPARE(bar->value(), 640);
        turn(area->viewport(), {120, 0});
        QCOMPARE(bar->value(), 480);
        turn(bar, {0, 600});
        QCOMPARE(bar->value(), 0);  // not beyond zone 1
    }

    // The check mark of "Stay on Top" is drawn into its picture, as a bold tick, so that it shows
    // in every style (the sunken frame Fusion draws around a checked item's icon is easy to miss).
    void stayOnTopShowsACheckMark()
    {
        QAction* item = CommandAction(kMenuStayOnTop);
        QVERIFY(item->isCheckable());
        QVERIFY(item->isChecked());
        const QImage checked = item->icon().pixmap(QSize(16, 16), QIcon::Normal, QIcon::On).toImage();
        const QImage unchecked = item->icon().pixmap(QSize(16, 16), QIcon::Normal, QIcon::Off).toImage();
        const QImage plain = MenuIcon(IconName::IconStayOnTop).pixmap(QSize(16, 16)).toImage();
        QCOMPARE(unchecked.convertToFormat(QImage::Format_ARGB32), plain.convertToFormat(QImage::Format_ARGB32));
        // The tick's corner and its right arm are black, its ring white.
        for (QPoint dark : {QPoint(8, 13), QPoint(11, 9), QPoint(6, 11)})
            QVERIFY(qGray(checked.pixel(dark)) < 60 && qAlpha(checked.pixel(dark)) > 200);
        int changed = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                changed += checked.pixel(x, y) != unchecked.convertToFormat(checked.format()).pixel(x, y);
        }
        QVERIFY(changed >= 30);

        // And the menu draws the item differently with and without the mark.
        QMenu* file = MainFrame()->menuBar()->actions().first()->menu();
        file->popup(MainFrame()->mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(file));
        const QRect row = file->actionGeometry(item);
        const QImage on = file->grab(row).toImage();
        item->setChecked(false);
        const QImage off = file->grab(row).toImage();
        file->close();
        QVERIFY(on != off);
    }

    void changeButtonChoosesTheBackgroundColour()
    {
        const QColor preselected = AnswerColourChooser(
            [] { QTest::mouseClick(FindGadget(kGadgetChangeColor), Qt::LeftButton); }, QColor(10, 20, 30), true);
        QCOMPARE(preselected, QColor(Qt::white));
        QCOMPARE(QColor(MainDocument().settings().background), QColor(10, 20, 30));
        auto* area = FindGadgetAs<QScrollArea>(kGadgetZoneArea);
        QCOMPARE(area->widget()->palette().color(QPalette::Window), QColor(10, 20, 30));
        QCOMPARE(area->viewport()->palette().color(QPalette::Window), QColor(10, 20, 30));
        // The swatch and the zone area really show it.
        const QImage swatch = FindGadget(kGadgetColorSwatch)->grab().toImage();
        QCOMPARE(QColor(swatch.pixel(swatch.width() / 2, swatch.height() / 2)), QColor(10, 20, 30));
        // Column 165 lies in the gap between zones 1 and 2 (160 to 169 in the inner area).
        const QImage zoneArea = area->grab().toImage();
        QCOMPARE(QColor(zoneArea.pixel(165, 60)), QColor(10, 20, 30));
    }

    void ctrlLChoosesAndCancelKeepsTheColour()
    {
        auto pressCtrlL = [] {
            // The offscreen platform does not give the activation back to the window under a
            // closed dialog, as a window manager would.
            TheMainWindow()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(TheMainWindow()));
            QTest::keyClick(TheMainWindow(), Qt::Key_L, Qt::ControlModifier);
        };
        AnswerColourChooser(pressCtrlL, QColor(10, 20, 30), true);
        QCOMPARE(QColor(MainDocument().settings().background), QColor(10, 20, 30));
        const QColor preselected = AnswerColourChooser(pressCtrlL, QColor(200, 0, 0), false);
        QCOMPARE(preselected, QColor(10, 20, 30));
        QCOMPARE(QColor(MainDocument().settings().background), QColor(10, 20, 30));
        QCOMPARE(FindGadget(kGadgetColorSwatch)->palette().color(QPalette::Window), QColor(10, 20, 30));
    }

    void menuItemsThatRepeatASetting()
    {
        auto* landscape = FindGadgetAs<QRadioButton>(kGadgetLandscape);
        auto* portrait = FindGadgetAs<QRadioButton>(kGadgetPortrait);
        CommandAction(kMenuOrientationPortrait)->trigger();
        QVERIFY(portrait->isChecked() && !landscape->isChecked());
        CommandAction(kMenuOrientationLandscape)->trigger();
        QVERIFY(landscape->isChecked() && !portrait->isChecked());

        auto* frames = FindGadgetAs<QCheckBox>(kGadgetFrames);
        auto* captions = FindGadgetAs<QCheckBox>(kGadgetCaptions);
        CommandAction(kMenuPrintFrames)->trigger();
        QVERIFY(frames->isChecked() && !captions->isChecked());
        CommandAction(kMenuPrintCaptions)->trigger();
        QVERIFY(frames->isChecked() && captions->isChecked());
        CommandAction(kMenuPrintFrames)->trigger();
        QVERIFY(!frames->isChecked());
        // Every setting change is work not saved yet, one undo step each.
        QVERIFY(MainDocument().unsaved());
        QCOMPARE(MainDocument().undoStack().count(), 5);
        QVERIFY(!MainDocument().settings().frames && MainDocument().settings().captions);
        // The toolbar's Undo takes the last one back; the Edit menu names the steps.
        QCOMPARE(CommandAction(kMenuUndo)->text(), QStringLiteral("Undo Frames\tControl + Z"));
        QVERIFY(CommandButton(kToolUndo)->isEnabled());
        QVERIFY(!CommandButton(kToolRedo)->isEnabled());
        QTest::mouseClick(CommandButton(kToolUndo), Qt::LeftButton);
        QVERIFY(frames->isChecked() && MainDocument().settings().frames);
        QCOMPARE(CommandAction(kMenuRedo)->text(), QStringLiteral("Redo Frames\tControl + Shift + Z"));
        QVERIFY(CommandButton(kToolRedo)->isEnabled());
        CommandAction(kMenuPrintFrames)->trigger();  // as it was before the undo

        FindGadget(kGadgetChangeColor)->setFocus();
        CommandAction(kMenuMargins)->trigger();
        QVERIFY(Margin()->hasFocus());
        QCOMPARE(Margin()->edit()->selectedText(), QStringLiteral("10"));

        // "Main Header" asks for the title; Cancel changes nothing.
        const QString status = StatusText(0);
        const int steps = MainDocument().undoStack().count();
        {
            ModalAnswers cancel({RejectDialog()});
            CommandAction(kMenuMainHeader)->trigger();
            QVERIFY(cancel.done());
        }
        QCOMPARE(StatusText(0), status);
        QCOMPARE(MainDocument().undoStack().count(), steps);
        QVERIFY(MainDocument().settings().header.isEmpty());
    }

    void optionsAndCheckBoxesByMouse()
    {
        QTest::mouseClick(FindGadget(kGadgetPortrait), Qt::LeftButton);
        QVERIFY(FindGadgetAs<QRadioButton>(kGadgetPortrait)->isChecked());
        QVERIFY(!FindGadgetAs<QRadioButton>(kGadgetLandscape)->isChecked());
        QCOMPARE(MainDocument().settings().orientation, Orientation::Portrait);
        // The frames lie beneath the gadgets they group: a click reaches the check box.
        QTest::mouseClick(FindGadget(kGadgetConfirmDrop), Qt::LeftButton);
        QVERIFY(!FindGadgetAs<QCheckBox>(kGadgetConfirmDrop)->isChecked());
        QVERIFY(!MainDocument().options().confirmWhenDrop);
        QTest::mouseClick(FindGadget(kGadgetFileNameCaption), Qt::LeftButton);
        QVERIFY(FindGadgetAs<QCheckBox>(kGadgetFileNameCaption)->isChecked());
        QCOMPARE(MainDocument().settings().captionNames, CaptionNames::FileNames);
    }

    void openWebsiteHandsTheAddressToTheBrowser()
    {
        QList<QUrl> opened;
        ReplaceDefaultHandlerOpener([&opened](const QUrl& url) {
            opened << url;
            return true;
        });
        CommandAction(kMenuOpenWebsite)->trigger();
        ReplaceDefaultHandlerOpener({});
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://pictanza.example.org"))});
    }

    void panelPicturesIgnoreRightClicksAndDrags()
    {
        EventRecorder recorder;
        QWidget* picture = FindGadget(kGadgetPictureFrames);
        QTest::mouseClick(picture, Qt::RightButton, {}, QPoint(12, 12));
        QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseMove(picture, QPoint(22, 22));
        QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(22, 22));
        QCoreApplication::processEvents();
        // Both reached the table as gadget events of picture 17, which has no row for them.
        QCOMPARE(recorder.events.size(), size_t(2));
        QCOMPARE(recorder.events[0].type, GadgetEventType::RightClick);
        QCOMPARE(recorder.events[1].type, GadgetEventType::DragStart);
        QCOMPARE(recorder.events[1].source, kGadgetPictureFrames);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(MainDocument().undoStack().count(), 0);  // nothing changed
    }

    void dropsAreHandledAfterTheDragEnds()
    {
        EventRecorder recorder;
        PostEvent(Event{EventKind::Drop, 100, GadgetEventType::Other, DropKind::Files, {QStringLiteral("/a.png")}});
        // PostEvent() only queues the event: nothing may be dispatched before control returns to
        // the event loop, here played by processEvents().
        QVERIFY(recorder.events.empty());
        QCoreApplication::processEvents();
        QCOMPARE(recorder.events.size(), size_t(1));
        QCOMPARE(recorder.events[0].dropFiles, QStringList{QStringLiteral("/a.png")});
    }

    void nothingIsDispatchedAfterShutDown()
    {
        StopProgram();
        EventRecorder recorder;
        Dispatch(MenuEvent(kMenuAbout));
        QVERIFY(recorder.events.empty());
        QVERIFY(!TheAboutWindow());
    }
};

// Creates the application object and runs the private slots as tests, pairing each with the _data
// slot of the same name. The .moc include has to stay below the class, because a class with
// Q_OBJECT defined in a source file needs its generated code in that same file.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
