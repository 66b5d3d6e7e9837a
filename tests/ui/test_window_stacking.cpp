// Which window every dialog belongs to (and gets the focus back after it), Stay on Top changing
// only the state of the same native window, and where windows are placed. What only a window
// manager shows (the stacking order, the frame) is checked under Xvfb by dialogs_above_xvfb.sh.
#include "../zones/zone_test_support.h"

#include "preview/preview_fit.h"
#include "preview/preview_window.h"
#include "ui/about_window.h"
#include "ui/window_placement.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include <functional>

namespace {

QWidget* MainFrame()
{
    return TheMainWindow();
}

// Makes `window` the active window, as a click into it would.
void Activate(QWidget* window)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// What a dialog showed of its owner while it was open.
struct SeenDialog {
    bool seen = false;
    QString kind;
    QPointer<QWidget> parent;
    QPointer<QWindow> transientParent;
    bool modal = false;
    QString title;
};

// Runs `trigger`, rejects the first dialog that comes up and tells what it belonged to.
SeenDialog OpenAndReject(const std::function<void()>& trigger)
{
    SeenDialog seen;
    ModalAnswers answer({[&seen](QWidget* dialog) {
        seen.seen = true;
        seen.kind = QString::fromLatin1(dialog->metaObject()->className());
        seen.parent = dialog->parentWidget();
        seen.transientParent = dialog->windowHandle() ? dialog->windowHandle()->transientParent() : nullptr;
        seen.modal = dialog->isModal();
        seen.title = dialog->windowTitle();
        qobject_cast<QDialog*>(dialog)->reject();
    }});
    trigger();
    return seen;
}

// Counts the times a window is shown and hidden, and whether it already stayed on top when it was
// first shown.
class ShowWatcher : public QObject {
public:
    explicit ShowWatcher(QString objectName)
        : m_name(std::move(objectName))
    {
        qApp->installEventFilter(this);
    }
    ~ShowWatcher() override { qApp->removeEventFilter(this); }

    int shows = 0;
    int hides = 0;
    bool onTopAtFirstShow = false;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || !widget->isWindow() || widget->objectName() != m_name)
            return false;
        if (event->type() == QEvent::Show) {
            if (shows++ == 0)
                onTopAtFirstShow = widget->windowHandle() &&
                                   widget->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
        } else if (event->type() == QEvent::Hide) {
            ++hides;
        }
        return false;
    }

private:
    QString m_name;
};

// Work not saved yet: a setting changed, as the user would.
void MakeUnsavedWork()
{
    Dispatch(MenuEvent(kMenuPrintFrames));
    QVERIFY(MainDocument().unsaved());
}

}  // namespace

class TestWindowStacking : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_picture;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_picture = WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(40, 30), Qt::red);
    }

    void cleanup() { StopProgram(); }

    void eachEventHasItsWindow()
    {
        const struct {
            const char* name;
            Event event;
            int window;
        } cases[] = {
            {"Ctrl+S", MenuEvent(kMenuSaveImage), kMainWindow},
            {"zone menu Delete", MenuEvent(kZoneMenuDelete), kMainWindow},
            {"toolbar Exit", MenuEvent(kToolExit), kMainWindow},
            {"Change", GadgetEvent(kGadgetChangeColor, GadgetEventType::Click), kMainWindow},
            {"zone gadget", GadgetEvent(kFirstZoneGadget + 3, GadgetEventType::RightClick), kMainWindow},
            {"preview Save", GadgetEvent(kGadgetPreviewSave, GadgetEventType::Click), kPreviewWindow},
            {"preview scroll area", GadgetEvent(kGadgetPreviewArea, GadgetEventType::Other), kPreviewWindow},
            {"preview Adjust", GadgetEvent(kGadgetPreviewAdjust, GadgetEventType::Change), kPreviewWindow},
            {"About OK", GadgetEvent(kGadgetAboutOk, GadgetEventType::Click), kAboutWindow},
            {"About frame", GadgetEvent(kGadgetAboutOuter, GadgetEventType::Other), kAboutWindow},
            {"preview close box", WindowEvent(EventKind::WindowClose, kPreviewWindow), kPreviewWindow},
            {"main window size", WindowEvent(EventKind::WindowSize, kMainWindow), kMainWindow},
            {"About close box", WindowEvent(EventKind::WindowClose, kAboutWindow), kAboutWindow},
            {"drop", Event{EventKind::Drop, kFirstZoneGadget, GadgetEventType::Other, DropKind::Files, {}},
             kMainWindow},
        };
        for (const auto& c : cases)
            QVERIFY2(WindowOfEvent(c.event) == c.window, c.name);
        QCOMPARE(EventWindow(), kMainWindow);  // outside any event
    }

    // Every dialog opens titled, as a modal child of the window it belongs to, whichever window is active
    // (another program's, the About window, or the main window while the preview's Save is
    // pressed), and that window is active again once the dialog has closed.
    void everyDialogBelongsToItsWindow()
    {
        const struct Case {
            const char* name;
            const char* dialogKind;
            std::function<void()> setUp;  // runs with the main window active
            int activeWhenTriggered;      // a window number, or -1 for the About window
            std::function<void()> trigger;
            int owner;
            int activeAfter = kMainWindow;  // the owner, unless the handler opens a window after it
        } cases[] = {
            {"Ctrl+S: save dialog", "QFileDialog", {}, kMainWindow,
             [] { QTest::keyClick(MainFrame(), Qt::Key_S, Qt::ControlModifier); }, kMainWindow},
            {"Ctrl+L: colour chooser", "QColorDialog", {}, kMainWindow,
             [] { QTest::keyClick(MainFrame(), Qt::Key_L, Qt::ControlModifier); }, kMainWindow},
            {"Change: colour chooser", "QColorDialog", {}, -1,
             [] { QTest::mouseClick(FindGadget(kGadgetChangeColor), Qt::LeftButton); }, kMainWindow},
            {"Ctrl+Shift+O: Add Pictures", "QFileDialog", {}, kMainWindow,
             [] { QTest::keyClick(MainFrame(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier); }, kMainWindow},
            {"Ctrl+O: Open Project", "QFileDialog", {}, kMainWindow,
             [] { QTest::keyClick(MainFrame(), Qt::Key_O, Qt::ControlModifier); }, kMainWindow},
            {"Ctrl+Shift+S: Save Project", "QFileDialog", {}, kMainWindow,
             [] { QTest::keyClick(MainFrame(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); }, kMainWindow},
            {"zone menu Informations", "QMessageBox", {}, -1,
             [] { Dispatch(MenuEvent(kZoneMenuInformations, 1)); }, kMainWindow},
            {"zone menu Caption", "QInputDialog", {}, -1, [] { Dispatch(MenuEvent(kZoneMenuCaption, 1)); },
             kMainWindow},
            {"zone menu Add File", "QFileDialog", {}, -1, [] { Dispatch(MenuEvent(kZoneMenuAddFile, 1)); },
             kMainWindow},
            {"zone menu Delete", "QMessageBox", {}, -1, [] { Dispatch(MenuEvent(kZoneMenuDelete, 1)); },
             kMainWindow},
            {"zone menu Crop", "CropEditor",
             [this] {
                 SetConfirmWhenDrop(false);
                 QVERIFY(DropFiles(1, {m_picture}));
                 SetConfirmWhenDrop(true);
             },
             -1, [] { Dispatch(MenuEvent(kZoneMenuCrop, 1)); }, kMainWindow},
            {"New Image with unsaved work", "QMessageBox", [] { MakeUnsavedWork(); }, -1,
             [] { Dispatch(MenuEvent(kMenuNewImage)); }, kMainWindow},
            {"file dropped on a filled zone", "QMessageBox",
             [this] {
                 SetConfirmWhenDrop(false);
                 QVERIFY(DropFiles(1, {m_picture}));
                 SetConfirmWhenDrop(true);
             },
             -1, [this] { QVERIFY(DropFiles(1, {m_picture})); }, kMainWindow},
            {"Preview: margin question", "QMessageBox",
             [] { QTest::mouseClick(FindGadget(kGadgetCaptions), Qt::LeftButton, {}, QPoint(5, 12)); }, -1,
             [] { Dispatch(MenuEvent(kMenuPreview)); }, kMainWindow, kPreviewWindow},
            {"Save in the preview: save dialog", "QFileDialog", [] {
                 TogglePreview(*TheMainWindow(), MainDocument());
                 WaitForJob();
             },
             kMainWindow,
             [] { QTest::mouseClick(FindGadget(kGadgetPreviewSave), Qt::LeftButton); }, kPreviewWindow,
             kPreviewWindow},
            {"Quit with unsaved work", "QMessageBox", [] { MakeUnsavedWork(); }, -1,
             [] { Dispatch(MenuEvent(kMenuQuit)); }, kMainWindow},
        };
        for (const Case& c : cases) {
            StopProgram();
            StartProgram();
            if (c.setUp)
                c.setUp();
            if (c.activeWhenTriggered < 0) {
                ShowAboutWindow(*TheMainWindow());
                Activate(TheAboutWindow());
            } else {
                Activate(EventWindowWidget(c.activeWhenTriggered));
            }
            QPointer<QWidget> owner = EventWindowWidget(c.owner);
            QVERIFY2(owner, c.name);

            const SeenDialog seen = OpenAndReject(c.trigger);
            QVERIFY2(seen.seen, c.name);
            QVERIFY2(seen.kind == QLatin1String(c.dialogKind), qPrintable(QString::fromLatin1(c.name) + ": " + seen.kind));
            QVERIFY2(seen.parent == owner, c.name);
            QVERIFY2(seen.transientParent == owner->windowHandle(), c.name);
            QVERIFY2(seen.modal, c.name);
            QVERIFY2(!seen.title.isEmpty(), c.name);  // every dialog says what it is for
            if (IsRunning()) {  // the quit path ends the program
                QTRY_VERIFY2(QApplication::activeWindow() == EventWindowWidget(c.activeAfter), c.name);
                QCOMPARE(EventWindow(), kMainWindow);
            }
        }
    }

    // Both questions of the quit path and the save dialog between them belong to the main window.
    void quitPathDialogsBelongToTheMainWindow()
    {
        StartProgram();
        MakeUnsavedWork();
        ShowAboutWindow(*TheMainWindow());
        Activate(TheAboutWindow());
        QWidget* main = MainFrame();
        QStringList kinds;
        QList<bool> ownedByMain;
        // Yes to the question, then Cancel in the save dialog.
        QTimer answer;
        answer.setInterval(5);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            kinds << QString::fromLatin1(dialog->metaObject()->className());
            ownedByMain << (dialog->parentWidget() == main);
            if (auto* box = qobject_cast<QMessageBox*>(dialog))
                box->button(QMessageBox::Yes)->click();
            else
                dialog->reject();
        });
        answer.start();
        const int code = RunUntilQuit([] { Dispatch(MenuEvent(kMenuQuit)); }, 1500);
        QCOMPARE(code, 99);  // the cancelled save keeps the program and its work
        QCOMPARE(kinds, (QStringList{QStringLiteral("QMessageBox"), QStringLiteral("QFileDialog")}));
        QCOMPARE(ownedByMain, (QList<bool>{true, true}));
    }

    // The main window is on top from its first showing, is shown once, and Stay on Top changes the
    // flag of the same native window: it is not hidden, keeps its id and its activation.
    void stayOnTopKeepsTheNativeWindow()
    {
        ShowWatcher watcher(QStringLiteral("MainWindow"));
        StartProgram();
        QCOMPARE(watcher.shows, 1);
        QCOMPARE(watcher.hides, 0);
        QVERIFY(watcher.onTopAtFirstShow);

        QWidget* main = MainFrame();
        const QWindow* handle = main->windowHandle();
        const WId id = main->winId();
        for (bool expected : {false, true, false, true}) {
            QTest::keyClick(main, Qt::Key_T, Qt::ControlModifier);
            QCOMPARE(main->windowHandle(), handle);
            QCOMPARE(main->winId(), id);
            QCOMPARE(handle->flags().testFlag(Qt::WindowStaysOnTopHint), expected);
            QCOMPARE(main->windowFlags().testFlag(Qt::WindowStaysOnTopHint), expected);
            QVERIFY(main->isVisible());
            QVERIFY(QApplication::activeWindow() == main);
        }
        QCOMPARE(watcher.shows, 1);
        QCOMPARE(watcher.hides, 0);
    }

    void framesAreKeptReachable()
    {
        const QRect screen(0, 30, 1280, 770);  // below a 30-pixel panel
        const struct {
            const char* name;
            QRect frame;
            QPoint wanted;
            QPoint placed;
        } cases[] = {
            {"fits where wanted", QRect(0, 0, 860, 380), QPoint(10, 40), QPoint(10, 40)},
            {"above the available area", QRect(0, 0, 860, 380), QPoint(10, 10), QPoint(10, 30)},
            {"left of the screen", QRect(0, 0, 860, 380), QPoint(-50, 100), QPoint(0, 100)},
            {"past the right and bottom", QRect(0, 0, 860, 380), QPoint(900, 700), QPoint(420, 420)},
            {"taller than the screen", QRect(0, 0, 360, 880), QPoint(10, 10), QPoint(10, 30)},
            {"centred, taller than the screen", QRect(0, 0, 360, 880), QPoint(460, -25), QPoint(460, 30)},
            {"wider and taller, start kept", QRect(0, 0, 2000, 900), QPoint(300, 300), QPoint(300, 300)},
            {"wider, past the first half", QRect(0, 0, 2000, 380), QPoint(900, 40), QPoint(640, 40)},
            {"taller, past the first half", QRect(0, 0, 360, 900), QPoint(10, 600), QPoint(10, 415)},
        };
        for (const auto& c : cases)
            QVERIFY2(ReachableFramePosition(c.frame, c.wanted, screen) == c.placed, c.name);
    }

    // The preview's frame is centred over the main window, also when the main window is near the
    // screen's edge (the offscreen screen is 800 x 600): the frame stays on the screen.
    void previewFrameIsCentredOverTheMainWindow()
    {
        for (const QPoint mainAt : {QPoint(60, 40), QPoint(500, 400)}) {
            StartProgram();
            QWidget* main = TheMainWindow();
            main->move(mainAt);
            TogglePreview(*TheMainWindow(), MainDocument());
            WaitForJob();
            QWidget* preview = ThePreviewWindow();
            QVERIFY(preview);
            const QRect available = main->screen()->availableGeometry();
            const QRect frame = preview->frameGeometry();
            QCOMPARE(frame.topLeft(), PreviewFramePosition(frame.size(), main->frameGeometry(), available));
            QVERIFY(available.contains(frame.topLeft()));
            if (available.contains(frame)) {
                QRect centred(QPoint(0, 0), frame.size());
                centred.moveCenter(main->frameGeometry().center());
                QVERIFY(frame == centred || !available.contains(centred));
            }
            StopProgram();
        }
    }
};

QTEST_MAIN(TestWindowStacking)
#include "test_window_stacking.moc"
