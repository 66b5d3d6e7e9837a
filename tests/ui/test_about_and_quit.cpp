// The About window (splash, F1, OK as the only way out, one at a time), the About text, and
// quitting with and without unsaved work.
#include "about/about_text.h"
#include "base/events.h"
#include "support/modal_answers.h"
#include "support/picture_files.h"
#include "support/running_program.h"

#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Looks the window up afresh at each call, so the tests can tell by nullptr that it is gone and by
// comparing pointers that it was not replaced.
QWidget* About()
{
    return TheAboutWindow();
}

// Sends F1 to the given window and then finishes pending deletions, so the caller finds the
// windows as they stand once the key has been dealt with.
void PressF1(QWidget* window)
{
    QTest::keyClick(window, Qt::Key_F1);
    // Objects released with deleteLater() wait for a DeferredDelete event, which processEvents()
    // does not deliver when called outside a running event loop. Sending these events by hand
    // makes the deletions happen here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class TestAboutAndQuit : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and every data row, also when a check failed
    // halfway. It therefore also runs after tests that never started the program and after those
    // in which it has already quit.
    void cleanup() { StopProgram(); }

    // Uses made-up facts, so the result depends on BuildAboutText alone. The expected string fixes
    // the mixed line ends too: some lines end in \r\n and others in a bare \n, and the installer
    // credit has a space before its line end.
    void aboutTextIsBuiltInOrder()
    {
        AboutFacts facts;
        facts.versionLine = QStringLiteral("Pictanza - v0.7 Build: 2024/03/05 14:07");
        facts.maker = QStringLiteral("Maker");
        facts.website = QStringLiteral("https://maker.example");
        facts.contact = QStringLiteral("me@maker.example");
        facts.toolchain = QStringLiteral("Qt");
        facts.toolchainVersion = QStringLiteral("6.40");
        facts.architecture = QStringLiteral("x64");
        facts.installerCredit = QStringLiteral("CPack 3.25.1 - https://cmake.org");
        facts.licencePage = QStringLiteral("https://www.qt.io/licensing/");
        QCOMPARE(BuildAboutText(facts),
                 QStringLiteral("Pictanza - v0.7 Build: 2024/03/05 14:07\r\n"
                                "Freeware - Maker - https://maker.example - me@maker.example\r\n"
                                "Made with - Qt: v6.40 x64\n"
                                "Credits and Licenses\r\n"
                                "CPack 3.25.1 - https://cmake.org \n"
                                "https://www.qt.io/licensing/"));
    }

    // The minor number is filled up with zeros on its right, not its left: 4 becomes "40" and 0
    // becomes "00", while the two-digit 10 and 15 stay as they are.
    void toolchainVersionHasTwoDecimals_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("shown");
        QTest::newRow("6.4") << 6 << 4 << "6.40";
        QTest::newRow("3.2") << 3 << 2 << "3.20";
        QTest::newRow("5.0") << 5 << 0 << "5.00";
        QTest::newRow("6.10") << 6 << 10 << "6.10";
        QTest::newRow("6.15") << 6 << 15 << "6.15";
    }

    void toolchainVersionHasTwoDecimals()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, shown);
        QCOMPARE(FormatToolchainVersion(major, minor), shown);
    }

    // Checks the text made from the program's real values. The parts that differ between builds
    // (stamp, Qt version, architecture) are worked out here or checked by form, and the rest is
    // compared literally.
    void programAboutText()
    {
        PrepareProgram();
        QCOMPARE(ProgramTitle(), QStringLiteral("Pictanza - v0.7"));
        const QString architecture = BuildArchitecture();
        // The expected name follows from the pointer size of this test binary: 4 bytes give "x86",
        // anything else "x64".
        QCOMPARE(architecture, QString::fromLatin1(sizeof(void*) == 4 ? "x86" : "x64"));
        // The build stamp: when this build was made, "yyyy/mm/dd hh:mm".
        const QString stamp = BuildStamp();
        // The time differs from build to build, so only its form can be checked: fromString()
        // gives an invalid date unless the whole stamp matches. In the pattern MM is the month and
        // mm the minutes.
        QVERIFY2(QDateTime::fromString(stamp, QStringLiteral("yyyy/MM/dd HH:mm")).isValid(), qPrintable(stamp));
        const QString versionLine = ProgramVersionLine();
        QCOMPARE(versionLine, QStringLiteral("Pictanza - v0.7 Build: ") + stamp);
        // Repeats the padding rule without calling FormatToolchainVersion, so the two check each
        // other. leftJustified() adds zeros at the end: a minor version 4 gives "40", and 10 is
        // left alone.
        const QString qt = QString::number(QT_VERSION_MAJOR) + QLatin1Char('.') +
                           QString::number(QT_VERSION_MINOR).leftJustified(2, QLatin1Char('0'));
        // PICTANZA_CMAKE_VERSION_FOR_TEST has to expand to a string literal, because it is joined
        // to its neighbours at compile time.
        QCOMPARE(ProgramAboutText(),
                 versionLine +
                     QStringLiteral("\r\nFreeware - The Pictanza developers - https://pictanza.example.org - "
                                    "contact@pictanza.example.org\r\nMade with - Qt: v") +
                     qt + QLatin1Char(' ') + architecture +
                     QStringLiteral("\nCredits and Licenses\r\nCPack " PICTANZA_CMAKE_VERSION_FOR_TEST
                                    " - https://cmake.org \nhttps://www.qt.io/licensing/"));
    }

    void splashIsGoneAfterStartUp()
    {
        StartProgram();
        QVERIFY(!About());
        // Lets any window still waiting for its deletion go before the windows are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(VisibleWindows(QStringLiteral("AboutWindow")), 0);
        QCOMPARE(VisibleWindows(QStringLiteral("MainWindow")), 1);
    }

    void f1OpensTheAboutWindow()
    {
        StartProgram();
        PressF1(TheMainWindow());
        QWidget* about = About();
        QVERIFY(about);
        QVERIFY(about->isVisible());
        // The pixel checks below rely on this size: with 500 x 200 the last pixel is (499, 199).
        QCOMPARE(about->size(), QSize(500, 200));
        QVERIFY(about->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(about->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(about->windowTitle().isEmpty());
        const QRect screen = about->screen()->availableGeometry();
        // Centres are whole pixels, so rounding may shift them. manhattanLength() adds both
        // directions, so one pixel off across and one down still passes.
        QVERIFY((about->frameGeometry().center() - screen.center()).manhattanLength() <= 2);

        auto* text = FindGadgetAs<QLabel>(kGadgetAboutText);
        QCOMPARE(text->text(), ProgramAboutText());
        QCOMPARE(text->palette().color(QPalette::WindowText), QColor(128, 128, 128));
        QVERIFY(text->alignment().testFlag(Qt::AlignHCenter));
        QVERIFY(text->wordWrap());
        auto* title = FindGadgetAs<QLabel>(kGadgetAboutTitle);
        QCOMPARE(title->text(), QStringLiteral("Pictanza"));
        QCOMPARE(title->font().pixelSize(), 48);
        QCOMPARE(text->font().pixelSize(), 11);
        QCOMPARE(FindGadgetAs<QPushButton>(kGadgetAboutOk)->text(), QStringLiteral("OK"));

        // White edge, a black line one pixel inside it, white inside that.
        const QImage pixels = about->grab().toImage();
        // Both corners are probed from the outside in: (0, 0) and (499, 199) are the edge, (1, 1)
        // and (498, 198) the line. The coordinates are those of the grabbed image, so they fit a
        // device pixel ratio of 1.
        QCOMPARE(QColor(pixels.pixel(0, 0)), QColor(Qt::white));
        QCOMPARE(QColor(pixels.pixel(1, 1)), QColor(Qt::black));
        QCOMPARE(QColor(pixels.pixel(250, 1)), QColor(Qt::black));
        QCOMPARE(QColor(pixels.pixel(498, 198)), QColor(Qt::black));
        QCOMPARE(QColor(pixels.pixel(499, 199)), QColor(Qt::white));
        QCOMPARE(QColor(pixels.pixel(2, 2)), QColor(Qt::white));
        // The logo at (10, 20) of the inner container: its black border, then lime.
        QCOMPARE(QColor(pixels.pixel(2 + 10, 2 + 20)), QColor(Qt::black));
        // The inner container starts at 2, after the edge and the line. The logo's border is thus
        // at x = 2 + 10 = 12, and x = 13 is the first pixel past it; y = 52 lies 30 below the
        // logo's top.
        QCOMPARE(QColor(pixels.pixel(2 + 10 + 1, 2 + 20 + 30)), QColor(190, 236, 9));
    }

    void onlyOkClosesTheAboutWindow()
    {
        StartProgram();
        PressF1(TheMainWindow());
        QWidget* about = About();
        QVERIFY(about);
        // Alt+F4, or any close request: the window stays.
        QVERIFY(!about->close());
        // Delivers whatever the refused close may have posted, so that a delayed hide would show
        // up in the next checks.
        QCoreApplication::processEvents();
        QVERIFY(about->isVisible());
        QCOMPARE(About(), about);

        QTest::mouseClick(FindGadget(kGadgetAboutOk), Qt::LeftButton);
        // The window must be out of reach as soon as the click returns, before its deferred
        // deletion is carried out below. FindGadget goes through the same registration of open
        // windows and so finds nothing either.
        QVERIFY(!About());
        QVERIFY(!FindGadget(kGadgetAboutText));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(VisibleWindows(QStringLiteral("AboutWindow")), 0);
    }

    void aboutTwiceLeavesOne()
    {
        StartProgram();
        PressF1(TheMainWindow());
        // The second request comes through the menu action, since F1 does nothing while the About
        // window is the active one.
        CommandAction(kMenuAbout)->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(VisibleWindows(QStringLiteral("AboutWindow")), 1);
        QVERIFY(About()->isVisible());
    }

    void f1WorksOnlyFromTheMainWindow()
    {
        StartProgram();
        PressF1(TheMainWindow());
        QWidget* about = About();
        about->activateWindow();
        // Key shortcuts are matched against the active window, so without this wait F1 could be
        // judged while the main window still counts as active.
        QVERIFY(QTest::qWaitForWindowActive(about));
        PressF1(about);
        QCOMPARE(About(), about);  // not replaced by a new one
        QCOMPARE(VisibleWindows(QStringLiteral("AboutWindow")), 1);
    }

    void quitWithoutUnsavedWorkAsksNothing_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("changeUndone");  // a change made, then undone: nothing unsaved
        QTest::newRow("menu Quit") << "menu" << false;
        QTest::newRow("toolbar Exit") << "toolbar" << false;
        QTest::newRow("Ctrl+Q") << "key" << false;
        QTest::newRow("close box") << "close" << false;
        // Undoing must bring the document back to its saved state; having a history of changes is
        // not enough to raise the question.
        QTest::newRow("menu Quit, a change undone") << "menu" << true;
    }

    void quitWithoutUnsavedWorkAsksNothing()
    {
        QFETCH(QString, source);
        QFETCH(bool, changeUndone);
        StartProgram();
        QWidget* main = TheMainWindow();
        if (changeUndone) {
            CommandAction(kMenuPrintFrames)->trigger();
            QVERIFY(MainDocument().unsaved());
            CommandAction(kMenuUndo)->trigger();
        }
        QVERIFY(!MainDocument().unsaved());
        // No answer is queued, so a question would be recorded in seen(), which is checked to be
        // empty after the run.
        ModalAnswers noQuestion;
        const int code = RunUntilQuit(
            [&] {
            if (source == QLatin1String("menu"))
                CommandAction(kMenuQuit)->trigger();
            else if (source == QLatin1String("toolbar"))
                QTest::mouseClick(CommandButton(kToolExit), Qt::LeftButton);
            else if (source == QLatin1String("key"))
                QTest::keyClick(main, Qt::Key_Q, Qt::ControlModifier);
            else
                main->close();
        });
        QCOMPARE(code, 0);
        QVERIFY(noQuestion.seen().empty());
        // Checked before cleanup() calls StopProgram, so it is the quit itself that has to end the
        // program and remove its window.
        QVERIFY(!IsRunning());
        QVERIFY(!TheMainWindow());
    }

    void quitWithUnsavedWorkAsks_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::newRow("Quit, No") << "menu" << QMessageBox::No;
        QTest::newRow("Quit, Yes") << "menu" << QMessageBox::Yes;
        QTest::newRow("close box, No") << "close" << QMessageBox::No;
    }

    void quitWithUnsavedWorkAsks()
    {
        QFETCH(QString, source);
        QFETCH(QMessageBox::StandardButton, answer);
        StartProgram();
        CommandAction(kMenuPrintFrames)->trigger();  // a setting changed is work not saved
        QVERIFY(MainDocument().unsaved());
        // Yes opens the save dialog before the program ends: cancelled here.
        std::vector<ModalAnswers::Answer> answers{ClickInMessageBox(answer)};
        if (answer == QMessageBox::Yes)
            answers.push_back(RejectDialog());
        // Must exist before the run starts: the dialogs open inside the action's own nested event
        // loop and hold it until they are answered. The answers are used in order, the message box
        // first and then the save dialog.
        ModalAnswers reply(answers);
        QWidget* main = TheMainWindow();
        const int code = RunUntilQuit([&] {
            if (source == QLatin1String("menu"))
                CommandAction(kMenuQuit)->trigger();
            else
                main->close();
        }, answer == QMessageBox::Yes ? 1500 : 10000);
        // Has to come before seen().at(0), which needs at least one recorded dialog. For Yes it
        // also means that the save dialog came up.
        QVERIFY(reply.done());
        QCOMPARE(reply.unexpected(), 0);
        const ModalAnswers::Seen& asked = reply.seen().at(0);
        QCOMPARE(asked.title, QStringLiteral("Attention"));
        QCOMPARE(asked.text, QStringLiteral("A file was created but not saved\r\nSave before quit ?"));
        QCOMPARE(asked.icon, QMessageBox::Warning);
        // Yes and No, and a Cancel that is never shown: what Escape and the close box press.
        QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // With Yes the run ends without a quit and gives 99 instead of the exit code, hence its
        // shorter limit of 1500. The program is left running for cleanup() to stop.
        if (answer == QMessageBox::Yes) {
            QCOMPARE(reply.seen().at(1).type, QStringLiteral("QFileDialog"));
            // The save was cancelled: the program goes on with the work (test_quit_paths has every path).
            QCOMPARE(code, 99);
            QVERIFY(IsRunning());
            return;
        }
        QCOMPARE(code, 0);
        QVERIFY(!IsRunning());
    }

    // The arguments name pictures in a folder "my pictures" ("@" stands for it); the first one goes
    // to zone 1 and leaves the work as saved.
    void firstCommandLineArgumentOnly_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("zone1");  // the picture zone 1 holds, empty: none
        QTest::newRow("none") << QStringList{} << QString();
        QTest::newRow("one") << QStringList{"@/a.png"} << "@/a.png";
        QTest::newRow("two") << QStringList{"@/a.png", "@/b.png"} << "@/a.png";
        // Quotation marks that are part of the argument are taken off before the file is looked
        // up.
        QTest::newRow("quoted") << QStringList{"\"@/a.png\""} << "@/a.png";
        QTest::newRow("missing file") << QStringList{"@/gone.png"} << QString();
    }

    void firstCommandLineArgumentOnly()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, zone1);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("my pictures"));
        QVERIFY(QDir().mkpath(folder));
        WriteSolidPicture(folder, QStringLiteral("a.png"), QSize(40, 20), Qt::red);
        WriteSolidPicture(folder, QStringLiteral("b.png"), QSize(30, 50), Qt::blue);
        // QFETCH gives local copies, so the real folder can be filled in. Its name holds a space,
        // which checks that a path is not split there.
        for (QString& argument : arguments)
            argument.replace(QLatin1Char('@'), folder);
        zone1.replace(QLatin1Char('@'), folder);

        StartProgram(arguments);
        const StripDocument& document = MainDocument();
        // Read with no wait for zone loads, so the picture must be in its zone when StartProgram
        // returns. For a missing file the name stays empty.
        QCOMPARE(document.zone(1).file, zone1);
        if (!zone1.isEmpty())
            QCOMPARE(document.zone(1).size, QSize(40, 20));
        // In the row "two" this shows that b.png was ignored and not put into the next zone.
        for (int zone = 2; zone <= ZoneCount; ++zone)
            QVERIFY(document.zone(zone).isFree());
        QVERIFY(!document.unsaved());
        // The picture given at start is no step of its own: there is nothing to undo.
        QCOMPARE(document.undoStack().count(), 0);
    }

    void startAndStopAgain()
    {
        // The program can be started after it quit, with the defaults again.
        StartProgram();
        DocumentState changed = MainDocument().state();
        changed.settings.margin = 50;
        // The state is copied, changed and applied as a whole, which makes it an undo step and
        // marks the work as unsaved.
        MainDocument().Apply(QStringLiteral("Margin"), changed);
        QVERIFY(MainDocument().unsaved());
        StopProgram();
        StartProgram();
        // The margin of 50 from the first run must not survive; 10 is the default.
        QCOMPARE(MainDocument().settings().margin, 10);
        QVERIFY(!MainDocument().unsaved());
        QCOMPARE(VisibleWindows(QStringLiteral("MainWindow")), 1);
    }
};

// Creates one QApplication for the whole run, within which the tests start and stop the program
// again and again.
QTEST_MAIN(TestAboutAndQuit)
#include "test_about_and_quit.moc"
