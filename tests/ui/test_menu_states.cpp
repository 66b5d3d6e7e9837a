// The Image menu's items that show a setting: "Print Frames" and "Print Captions" carry the Frames
// and Captions boxes' check marks, and "Orientation" is a submenu of two exclusive choices; all
// follow the document, through the boxes, the options, the items themselves, Undo and Redo.
#include "support/program_test.h"
#include "support/running_program.h"

#include "base/events.h"
#include "base/numbers.h"
#include "document/strip_document.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace {

void Click(int gadget)
{
    auto* button = FindGadgetAs<QAbstractButton>(gadget);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
}

// The items' marks say what the document says; the boxes and options say it too.
void MenusShowTheDocument()
{
    const StripSettings& settings = MainDocument().settings();
    const bool portrait = settings.orientation == Orientation::Portrait;
    QCOMPARE(CommandAction(kMenuPrintFrames)->isChecked(), settings.frames);
    QCOMPARE(CommandAction(kMenuPrintCaptions)->isChecked(), settings.captions);
    QCOMPARE(CommandAction(kMenuOrientationLandscape)->isChecked(), !portrait);
    QCOMPARE(CommandAction(kMenuOrientationPortrait)->isChecked(), portrait);
    QCOMPARE(FindGadgetAs<QCheckBox>(kGadgetFrames)->isChecked(), settings.frames);
    QCOMPARE(FindGadgetAs<QCheckBox>(kGadgetCaptions)->isChecked(), settings.captions);
    QCOMPARE(FindGadgetAs<QRadioButton>(kGadgetPortrait)->isChecked(), portrait);
}

}  // namespace

class TestMenuStates : public ProgramTest {
    Q_OBJECT

private slots:
    void orientationIsASubmenuOfTwoChoices()
    {
        QAction* orientation = CommandAction(kMenuOrientation);
        QVERIFY(orientation && orientation->menu());
        QStringList texts;
        for (QAction* item : orientation->menu()->actions()) {
            texts << item->text();
            QVERIFY(item->isCheckable());
            QVERIFY(item->actionGroup() && item->actionGroup()->isExclusive());
        }
        QCOMPARE(texts, (QStringList{QStringLiteral("Landscape"), QStringLiteral("Portrait")}));
        QCOMPARE(CommandAction(kMenuOrientationLandscape)->actionGroup(), CommandAction(kMenuOrientationPortrait)->actionGroup());
        QVERIFY(!orientation->icon().isNull());
        // The two check items show their state beside their picture: a picture for each state.
        for (int command : {kMenuPrintFrames, kMenuPrintCaptions}) {
            QVERIFY(CommandAction(command)->isCheckable());
            const QIcon icon = CommandAction(command)->icon();
            QVERIFY(icon.pixmap(16, QIcon::Normal, QIcon::On).toImage() != icon.pixmap(16, QIcon::Normal, QIcon::Off).toImage());
        }
        MenusShowTheDocument();
    }

    // Each step changes one setting; after it, and after undoing and redoing it, the menus show the
    // document.
    void marksFollowTheDocument_data()
    {
        QTest::addColumn<std::function<void()>>("step");
        QTest::newRow("Frames box") << std::function<void()>([] { Click(kGadgetFrames); });
        QTest::newRow("Print Frames item") << std::function<void()>([] { CommandAction(kMenuPrintFrames)->trigger(); });
        QTest::newRow("Captions box") << std::function<void()>([] { Click(kGadgetCaptions); });
        QTest::newRow("Print Captions item") << std::function<void()>([] { CommandAction(kMenuPrintCaptions)->trigger(); });
        QTest::newRow("Portrait option") << std::function<void()>([] { Click(kGadgetPortrait); });
        QTest::newRow("Portrait item") << std::function<void()>([] { CommandAction(kMenuOrientationPortrait)->trigger(); });
        QTest::newRow("Orientation command") << std::function<void()>([] { Dispatch(MenuEvent(kMenuOrientation)); });
    }

    void marksFollowTheDocument()
    {
        QFETCH(std::function<void()>, step);
        const DocumentState before = MainDocument().state();
        step();
        const DocumentState after = MainDocument().state();
        QVERIFY(after.settings != before.settings);
        MenusShowTheDocument();
        MainDocument().undoStack().undo();
        QVERIFY(MainDocument().state() == before);
        MenusShowTheDocument();
        MainDocument().undoStack().redo();
        QVERIFY(MainDocument().state() == after);
        MenusShowTheDocument();
    }

    // Choosing the choice already chosen changes nothing and keeps it checked; the other choice
    // switches, and the group never shows both or none.
    void choosingTheCheckedChoiceKeepsIt()
    {
        const int steps = MainDocument().undoStack().count();
        CommandAction(kMenuOrientationLandscape)->trigger();
        QCOMPARE(MainDocument().undoStack().count(), steps);
        MenusShowTheDocument();
        CommandAction(kMenuOrientationPortrait)->trigger();
        CommandAction(kMenuOrientationLandscape)->trigger();
        QCOMPARE(MainDocument().settings().orientation, Orientation::Landscape);
        QCOMPARE(MainDocument().undoStack().count(), steps + 2);
        MenusShowTheDocument();
    }
};

QTEST_MAIN(TestMenuStates)
#include "test_menu_states.moc"
