// The "&Image" menu's sizing items (Same Size, Align, Caption Size) and fitting a strip too large
// for its file type, driven through the menu and the real message boxes (offscreen).
#include "support/job_results.h"
#include "preview_support.h"

#include "base/events.h"
#include "preview/compose_strip.h"
#include "preview/preview_window.h"
#include "ui/font_set.h"

#include <QMenu>
#include <QMenuBar>

namespace {

const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

QMenu* ImageMenu()
{
    auto* window = qobject_cast<QMainWindow*>(TheMainWindow());
    if (!window)
        return nullptr;
    for (QAction* title : window->menuBar()->actions()) {
        if (title->text() == QLatin1String("&Image"))
            return title->menu();
    }
    return nullptr;
}

QStringList Texts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

QMenu* Submenu(const QString& title)
{
    for (QAction* action : ImageMenu()->actions()) {
        if (action->text() == title)
            return action->menu();
    }
    return nullptr;
}

QStringList Checked(const QMenu* menu)
{
    QStringList checked;
    for (const QAction* action : menu->actions()) {
        if (action->isChecked())
            checked << action->text();
    }
    return checked;
}

}  // namespace

class TestSizingMenu : public ProgramTest {
    Q_OBJECT

private slots:
    // After "Print Captions": a check item, two submenus, the two grid items and, after a
    // separator, the Stitch Overlaps check item; the items before stay as they were.
    void itemsAfterPrintCaptions()
    {
        QMenu* image = ImageMenu();
        QVERIFY(image);
        QCOMPARE(Texts(image), (QStringList{"Orientation", "Margins...", "&Color Background\tControl + L",
                                            "Rounded Corners...", "Shadows", "Caption Color...", "Caption Font...", "-",
                                            "Main Header", "Print Frames", "Print Captions", "Same Size", "Align",
                                            "Caption Size", "Wrap After...", "Spacing...", "-", "Stitch Overlaps"}));
        QAction* sameSize = CommandAction(kMenuSameSize);
        QVERIFY(sameSize && sameSize->isCheckable() && !sameSize->isChecked());
        QAction* stitch = CommandAction(kMenuStitchOverlaps);
        QVERIFY(stitch && stitch->isCheckable() && !stitch->isChecked());
        QVERIFY(Submenu("Align") && Submenu("Caption Size"));
        QCOMPARE(Texts(Submenu("Caption Size")), (QStringList{"Normal", "Large (2x)", "Larger (4x)", "Largest (8x)"}));
        QCOMPARE(Checked(Submenu("Caption Size")), QStringList{"Normal"});
        QCOMPARE(Checked(Submenu("Align")), QStringList{"Top"});
    }

    // The Align items name the sides of the strip's orientation each time the submenu opens.
    void alignTextsFollowTheOrientation()
    {
        QMenu* align = Submenu("Align");
        QVERIFY(align);
        emit align->aboutToShow();
        QCOMPARE(Texts(align), (QStringList{"Top", "Center", "Bottom"}));
        SetChecked(kGadgetPortrait, true);
        emit align->aboutToShow();
        QCOMPARE(Texts(align), (QStringList{"Left", "Center", "Right"}));
        QCOMPARE(Checked(align), QStringList{"Left"});  // the choice itself is kept
    }

    // A click on an item and its command both change the choice, exclusively in the submenus.
    void choosing()
    {
        CommandAction(kMenuSameSize)->trigger();
        QVERIFY(CommandAction(kMenuSameSize)->isChecked());
        Dispatch(MenuEvent(kMenuSameSize));
        QVERIFY(!CommandAction(kMenuSameSize)->isChecked());

        CommandAction(kMenuAlignEnd)->trigger();
        QCOMPARE(Checked(Submenu("Align")), QStringList{"Bottom"});
        Dispatch(MenuEvent(kMenuAlignCenter));
        QCOMPARE(Checked(Submenu("Align")), QStringList{"Center"});
        CommandAction(kMenuCaption4Times)->trigger();
        QCOMPARE(Checked(Submenu("Caption Size")), QStringList{"Larger (4x)"});
    }

    // The composition reads the choices: red 40 x 20 and blue 30 x 50 at a margin of 10.
    void compositionFollowsTheChoices_data()
    {
        QTest::addColumn<int>("command");  // -1: none
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("redAt");
        QTest::addColumn<QRect>("blue");

        QTest::newRow("as it was") << -1 << QSize(100, 70) << QPoint(10, 10) << QRect(60, 10, 30, 50);
        QTest::newRow("bottom") << int(kMenuAlignEnd) << QSize(100, 70) << QPoint(10, 40) << QRect(60, 10, 30, 50);
        QTest::newRow("center") << int(kMenuAlignCenter) << QSize(100, 70) << QPoint(10, 25) << QRect(60, 10, 30, 50);
        // Both 20 high: blue becomes 12 x 20.
        QTest::newRow("same size") << int(kMenuSameSize) << QSize(82, 40) << QPoint(10, 10) << QRect(60, 10, 12, 20);
    }

    void compositionFollowsTheChoices()
    {
        QFETCH(int, command);
        QFETCH(QSize, size);
        QFETCH(QPoint, redAt);
        QFETCH(QRect, blue);
        FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(40, 20), kRed),
                   WriteSolidPicture(m_dir.path(), QStringLiteral("blue.png"), QSize(30, 50), kBlue)});
        SetBackground(kGreen);
        if (command >= 0)
            Dispatch(MenuEvent(command));

        const ComposedStrip composed = ComposeAndWait(MainDocument().state());
        QVERIFY(composed.ok());
        const QImage& strip = *composed.image;
        QCOMPARE(strip.size(), size);
        QCOMPARE(StatusText(0), QStringLiteral("Full image size: %1 x %2").arg(size.width()).arg(size.height()));
        QCOMPARE(QColor(strip.pixel(redAt)), kRed);
        QCOMPARE(QColor(strip.pixel(redAt + QPoint(39, 19))), kRed);
        QCOMPARE(QColor(strip.pixel(redAt - QPoint(1, 1))), kGreen);
        QCOMPARE(QColor(strip.pixel(blue.topLeft())), kBlue);
        QCOMPARE(QColor(strip.pixel(blue.bottomRight())), kBlue);
        QCOMPARE(QColor(strip.pixel(blue.bottomRight() + QPoint(1, 1))), kGreen);
    }

    // Twice the caption size asks for twice the margin; Normal keeps the question as it was.
    void captionMarginQuestion_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("needed");
        QTest::newRow("normal") << int(kMenuCaptionNormal) << 20;
        QTest::newRow("2x") << int(kMenuCaptionTwice) << 40;
        QTest::newRow("8x") << int(kMenuCaption8Times) << 160;
    }

    void captionMarginQuestion()
    {
        QFETCH(int, command);
        QFETCH(int, needed);
        QCOMPARE(Font(FontName::Ui).pixelSize(), 11);  // the sizes below are for an 11-pixel UiFont
        FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(40, 20), kRed)}, {QStringLiteral("Holiday")});
        SetChecked(kGadgetCaptions, true);
        Dispatch(MenuEvent(command));
        ModalAnswers script({ClickInMessageBox(QMessageBox::Yes)});
        DispatchAndWait(MenuEvent(kMenuPreview));
        QVERIFY(script.done());
        QCOMPARE(script.unexpected(), 0);
        const ModalAnswers::Seen seen = script.seen().at(0);
        QCOMPARE(seen.text, QStringLiteral("To print caption text above image, Margins need to be set >= %1\r\n"
                                           "Set it now to %1 ?").arg(needed));
        QCOMPARE(MainDocument().settings().margin, needed);
        QCOMPARE(PreviewStripSize().height(), 20 + 2 * needed);
    }

    // Three pictures 30,000 wide: the strip would be 90,040 wide. The user is asked before any
    // drawing; Yes gives the strip scaled to 65,500, No gives none.
    void tooLargeStripIsOfferedToFit_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void tooLargeStripIsOfferedToFit()
    {
        QFETCH(bool, yes);
        const QString wide = WriteSolidPicture(m_dir.path(), QStringLiteral("wide.png"), QSize(30000, 2), kRed);
        FillZones({wide, wide, wide});
        ModalAnswers script({ClickInMessageBox(yes ? QMessageBox::Yes : QMessageBox::No)});
        const ComposedStrip composed = ComposeAndWait(MainDocument().state());
        QVERIFY(script.done());
        QCOMPARE(script.unexpected(), 0);
        const ModalAnswers::Seen seen = script.seen().at(0);
        QCOMPARE(seen.title, QStringLiteral("Attention"));
        QVERIFY2(seen.text.startsWith(QLatin1String("The strip would be 90040 x 22 pixels, and no side may be over 65500.")),
                 qPrintable(seen.text));
        QVERIFY2(seen.text.contains(QLatin1String("(65500 x 21 pixels)")), qPrintable(seen.text));
        if (yes) {
            QVERIFY(composed.ok());
            QCOMPARE(composed.image->size(), QSize(65500, 21));
            QCOMPARE(StatusText(0), QStringLiteral("Full image size: 65500 x 21"));
        } else {
            QVERIFY(!composed.ok());
            QCOMPARE(StatusText(0), QStringLiteral("Can't create Preview Image"));
        }
    }
};

QTEST_MAIN(TestSizingMenu)
#include "test_sizing_menu.moc"
