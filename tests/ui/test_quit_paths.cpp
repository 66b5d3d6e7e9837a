// Quitting with unsaved work never loses it: only No quits without saving; Yes quits once the strip
// is saved; a cancelled or failed save, Escape or the close box on the question go back to the
// window with the work as it was. The same for Ctrl+Q and the main window's close box.
#include "support/modal_answers.h"
#include "support/picture_files.h"
#include "support/program_test.h"
#include "support/running_program.h"

#include "base/events.h"
#include "zones/zone_loading.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

namespace {

// The dialog opens only after this function has returned, so the answer keeps its own copy of
// `path`.
ModalAnswers::Answer SaveAs(const QString& path)
{
    // The name field is looked up by the object name Qt gives it in its own file dialog; a native
    // dialog has no such child. `accept` is protected in QFileDialog, hence the call by name, and
    // the direct connection runs it before the answer returns.
    return AnswerAs<QFileDialog>([path](QFileDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(path);
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
}

ModalAnswers::Answer PressEscape()
{
    return [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); };
}

ModalAnswers::Answer CloseBox()
{
    // `close()` sends the dialog a close event, as its title bar's close box would, without
    // pressing a button.
    return [](QWidget* dialog) { dialog->close(); };
}

}  // namespace

class TestQuitPaths : public ProgramTest {
    Q_OBJECT

private slots:
    // Six answers for each of the two ways to quit make twelve rows. Quitting and writing are
    // separate columns because No quits with nothing written.
    void quitting_data()
    {
        QTest::addColumn<QString>("how");        // "menu" (Ctrl+Q's command) or "close box"
        QTest::addColumn<QString>("answers");    // the script, below
        QTest::addColumn<bool>("quits");
        QTest::addColumn<bool>("written");
        for (const char* how : {"menu", "close box"}) {
            QTest::addRow("%s: Yes, then save", how) << how << "yes,save" << true << true;
            QTest::addRow("%s: Yes, then Cancel", how) << how << "yes,cancel" << false << false;
            QTest::addRow("%s: Yes, then a failed save", how) << how << "yes,fail" << false << false;
            QTest::addRow("%s: No", how) << how << "no" << true << false;
            QTest::addRow("%s: Escape", how) << how << "escape" << false << false;
            QTest::addRow("%s: the question's close box", how) << how << "close" << false << false;
        }
    }
    void quitting()
    {
        QFETCH(QString, how);
        QFETCH(QString, answers);
        QFETCH(bool, quits);
        QFETCH(bool, written);
        const QString picture = WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(30, 20), Qt::red);
        // The row's tag names the file, so "menu: No" gives "menu- No.png" and a strip saved by
        // one row can't pass for another's.
        const QString target = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(':'), QLatin1Char('-')) +
                                              QStringLiteral(".png"));
        // The folder is never created, so a save to this path fails.
        const QString unwritable = m_dir.filePath(QStringLiteral("no such folder/strip.png"));
        StripDocument& document = MainDocument();
        DocumentState after = document.state();
        QVERIFY(LoadIntoZone(after, 1, picture).ok());
        document.Apply(QStringLiteral("Load Picture"), after);
        // Taken after the picture is applied: this is the unsaved work that must still be there if
        // the program stays.
        const DocumentState before = document.state();
        // No viewer can start here (offscreen), which the window would say after the save.
        if (auto* view = FindGadgetAs<QAbstractButton>(kGadgetViewAfterSave); view->isChecked())
            view->click();

        // One step can need several answers: "yes,fail" becomes Yes, the unwritable path, then OK
        // on the error message.
        std::vector<ModalAnswers::Answer> script;
        for (const QString& step : answers.split(QLatin1Char(','))) {
            if (step == QLatin1String("yes"))
                script.push_back(ClickInMessageBox(QMessageBox::Yes));
            else if (step == QLatin1String("no"))
                script.push_back(ClickInMessageBox(QMessageBox::No));
            else if (step == QLatin1String("escape"))
                script.push_back(PressEscape());
            else if (step == QLatin1String("close"))
                script.push_back(CloseBox());
            else if (step == QLatin1String("save"))
                script.push_back(SaveAs(target));
            else if (step == QLatin1String("cancel"))
                script.push_back(RejectDialog());
            else if (step == QLatin1String("fail")) {
                script.push_back(SaveAs(unwritable));
                script.push_back(ClickInMessageBox(QMessageBox::Ok));  // "Can't save image"
            }
        }
        // In place before the quit command is sent, since the dialogs open while that command is
        // being handled.
        ModalAnswers modal(script);
        const int code = RunUntilQuit(
            [how] {
                Dispatch(how == QLatin1String("menu") ? MenuEvent(kMenuQuit)
                                                      : WindowEvent(EventKind::WindowClose, kMainWindow));
            },
            1500);
        // A failed check here leaves the test before `seen()[0]` is read. Together with the next
        // line it shows that the scripted dialogs came up and no others.
        QVERIFY(modal.done());
        QCOMPARE(modal.unexpected(), 0);
        QCOMPARE(modal.seen()[0].text, QStringLiteral("A file was created but not saved\r\nSave before quit ?"));
        QCOMPARE(code, quits ? 0 : 99);
        QCOMPARE(IsRunning(), !quits);
        QCOMPARE(QFileInfo::exists(target), written);
        // Window and document are looked at only if the program still runs. The unsaved mark is
        // checked apart from the state, so a cancelled or failed save that cleared it would be
        // noticed even with the pictures intact.
        if (!quits) {
            QVERIFY(TheMainWindow()->isVisible());
            QVERIFY(MainDocument().state() == before);
            QVERIFY(MainDocument().unsaved());
        }
    }
};

QTEST_MAIN(TestQuitPaths)
#include "test_quit_paths.moc"
