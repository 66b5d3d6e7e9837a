// Long jobs off the window's thread: the progress dialog that shows after a second and its Cancel,
// the commands disabled while a job runs and enabled after, a cancelled save that writes nothing,
// and quitting while a job runs.
#include "preview_support.h"

#include "base/events.h"
#include "jobs/running_job.h"
#include "jobs/strip_job.h"
#include "preview/job_progress.h"
#include "support/job_results.h"
#include "ui/margin_box.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QProgressDialog>

#include <chrono>
#include <thread>

#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// The progress dialog while it is shown.
QProgressDialog* ShownProgressDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QProgressDialog*>(widget);
        if (dialog && dialog->objectName() == QLatin1String("JobProgress") && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// The file writes the slow hooks below have begun.
std::atomic<int> g_writesBegun{0};

// Presses Cancel in the progress dialog as soon as it shows, while it lives; remembers what it
// showed and how many writes had begun.
class CancelWhenShown {
public:
    CancelWhenShown()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QProgressDialog* dialog = ShownProgressDialog();
            if (!dialog)
                return;
            auto* cancel = dialog->findChild<QPushButton*>();
            QVERIFY(cancel);
            m_label = dialog->labelText();
            m_writesBefore = g_writesBegun.load();
            m_pressed = true;
            m_timer.stop();
            cancel->click();
        });
        m_timer.start();
    }
    bool pressed() const { return m_pressed; }
    int writesBefore() const { return m_writesBefore; }
    const QString& label() const { return m_label; }

private:
    QTimer m_timer;
    bool m_pressed = false;
    int m_writesBefore = 0;
    QString m_label;
};

// File writes that take `delay` each, so a save lasts long enough to be watched and cancelled.
FileWriteHooks SlowWrites(std::chrono::milliseconds delay)
{
    FileWriteHooks hooks;
    g_writesBegun.store(0);
    hooks.write = [delay](int fd, const void* data, size_t size) {
        ++g_writesBegun;
        std::this_thread::sleep_for(delay);
        return ::write(fd, data, size);
    };
    return hooks;
}

// Keeps the save's write hooks replaced while it lives.
class SaveHooks {
public:
    explicit SaveHooks(FileWriteHooks hooks) : m_previous(ReplaceSaveWriteHooks(std::move(hooks))) {}
    ~SaveHooks() { ReplaceSaveWriteHooks(m_previous); }
    SaveHooks(const SaveHooks&) = delete;
    SaveHooks& operator=(const SaveHooks&) = delete;

private:
    FileWriteHooks m_previous;
};

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Work that reports 3 of 10 and runs until it is stopped or `release` is set (10 s at most).
std::function<void(JobControl&)> WorkUntil(const std::atomic_bool& release)
{
    return [&release](JobControl& control) {
        control.Report(3, 10);
        for (int i = 0; i < 1000 && !control.stop.load() && !release.load(); ++i)
            std::this_thread::sleep_for(10ms);
    };
}

QString Progress(int done, int total)
{
    return QStringLiteral("Working: %1 of %2").arg(done).arg(total);
}

}  // namespace

class TestStripJobs : public ProgramTest {
    Q_OBJECT

private slots:
    void progressDialogAfterASecondAndItsCancel();
    void commandsAreDisabledWhileAJobRuns();
    void menusAnswerTheKeyboardBesideTheProgressDialog();
    void cancelledSaveWritesNothing_data();
    void cancelledSaveWritesNothing();
    void quittingWhileAJobRuns_data();
    void quittingWhileAJobRuns();

private:
    // Zone 1 holds a red picture of `size`, the work unsaved and no viewer after a save.
    void fillOnePicture(QSize size)
    {
        FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), size, Qt::red)});
        SetChecked(kGadgetViewAfterSave, false);
    }
};

void TestStripJobs::progressDialogAfterASecondAndItsCancel()
{
    SetStatusText(0, QStringLiteral("before"));
    std::atomic_bool release{false};
    bool dialogEarly = true;
    QString statusMeanwhile;
    QTimer::singleShot(500, [&] {
        dialogEarly = ShownProgressDialog() != nullptr;
        statusMeanwhile = StatusText(0);
    });
    CancelWhenShown cancel;
    QElapsedTimer clock;
    clock.start();
    const std::optional<JobEnd> end = WaitForResult<JobEnd>([&](std::function<void(JobEnd)> then) {
        StartJob(JobKind::Compose, Progress, WindowJobDisplay(), WorkUntil(release), std::move(then));
    });
    const qint64 ran = clock.elapsed();

    QCOMPARE(end, std::optional(JobEnd::Stopped));
    QVERIFY(!dialogEarly);  // not in the first second
    QCOMPARE(statusMeanwhile, QStringLiteral("Working: 3 of 10"));
    QVERIFY(cancel.pressed());
    QCOMPARE(cancel.label(), QStringLiteral("Working: 3 of 10"));
    QVERIFY2(ran >= 1000 && ran < 9000, qPrintable(QString::number(ran)));  // and not the work's 10 s: Cancel stopped it
    QVERIFY(!ShownProgressDialog());
    QVERIFY(!RunningJob());
    QCOMPARE(StatusText(0), QStringLiteral("before"));
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestStripJobs::menusAnswerTheKeyboardBesideTheProgressDialog()
{
    std::atomic_bool release{false};
    bool shown = false, mainActive = false;
    QString opened;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!shown) {
            if (!ShownProgressDialog())
                return;
            shown = true;
            mainActive = QApplication::activeWindow() == TheMainWindow();
            QTest::keyClick(QApplication::activeWindow(), Qt::Key_F, Qt::AltModifier);
            return;
        }
        // The File menu, opened by Alt+F, is closed again by Escape.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            opened = qobject_cast<QMenu*>(popup) ? qobject_cast<QMenu*>(popup)->title() : QString();
            QTest::keyClick(popup, Qt::Key_Escape);
        }
        poll.stop();
        release = true;
    });
    poll.start();
    const std::optional<JobEnd> end = WaitForResult<JobEnd>([&](std::function<void(JobEnd)> then) {
        StartJob(JobKind::Compose, Progress, WindowJobDisplay(), WorkUntil(release), std::move(then));
    });
    QCOMPARE(end, std::optional(JobEnd::Finished));
    QVERIFY(shown);
    QVERIFY(mainActive);  // the dialog came up beside the window, which kept the keyboard
    QCOMPARE(opened, QStringLiteral("&File"));
}

void TestStripJobs::commandsAreDisabledWhileAJobRuns()
{
    fillOnePicture(QSize(40, 20));
    const DocumentState before = MainDocument().state();
    // Changes the document, starts a job, only shows, the window's options.
    const int commands[] = {kMenuNewImage, kToolNewImage, kMenuSaveImage, kMenuPreview, kMenuCopyImage, kMenuPaste,
                            kZoneMenuDelete, kMenuAbout, kMenuQuit, kMenuStayOnTop, kZoneMenuInformations};
    const bool available[] = {false, false, false, false, false, false, false, true, true, true, true};
    const int gadgets[] = {kGadgetMarginBox, kGadgetFrames, kGadgetLandscape, kGadgetChangeColor, kGadgetViewAfterSave};
    const bool gadgetAvailable[] = {false, false, false, false, true};

    auto none = std::make_unique<ModalAnswers>();  // nothing refused asks anything
    std::atomic_bool release{false};
    int paints = 0;
    class PaintCounter : public QObject {
    public:
        int* paints = nullptr;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++*paints;
            return false;
        }
    } counter;
    counter.paints = &paints;
    JobEnd second = JobEnd::Finished;
    QTimer::singleShot(100, [&] {
        for (size_t i = 0; i < std::size(commands); ++i)
            QVERIFY2(CommandAction(commands[i])->isEnabled() == available[i], qPrintable(QString::number(commands[i])));
        for (size_t i = 0; i < std::size(gadgets); ++i)
            QVERIFY2(FindGadget(gadgets[i])->isEnabled() == gadgetAvailable[i], qPrintable(QString::number(gadgets[i])));
        // Their events are refused too, from the keyboard or wherever they come.
        Dispatch(MenuEvent(kMenuNewImage));
        Dispatch(MenuEvent(kZoneMenuDelete, 1));
        Dispatch(GadgetEvent(kGadgetFrames, GadgetEventType::Click));
        QVERIFY(MainDocument().state() == before);
        // One job at a time.
        StartJob(JobKind::Compose, Progress, WindowJobDisplay(), [](JobControl&) {}, [&second](JobEnd end) { second = end; });
        // The window goes on painting.
        StatusField0()->installEventFilter(&counter);
        SetStatusText(0, QStringLiteral("painted meanwhile"));
        QTimer::singleShot(100, [&] { release.store(true); });
    });
    const std::optional<JobEnd> end = WaitForResult<JobEnd>([&](std::function<void(JobEnd)> then) {
        StartJob(JobKind::Save, Progress, WindowJobDisplay(), WorkUntil(release), std::move(then));
    });
    QCOMPARE(end, std::optional(JobEnd::Finished));
    StatusField0()->removeEventFilter(&counter);

    QCOMPARE(none->unexpected(), 0);
    none.reset();
    QCOMPARE(second, JobEnd::Refused);
    QVERIFY(paints > 0);
    QVERIFY(MainDocument().state() == before);
    for (size_t i = 0; i < std::size(commands); ++i)
        QVERIFY2(CommandAction(commands[i])->isEnabled(), qPrintable(QString::number(commands[i])));
    for (int gadget : gadgets)
        QVERIFY(FindGadget(gadget)->isEnabled());
    // And they work again: Delete asks its question now, and empties the zone.
    ModalAnswers script({ClickInMessageBox(QMessageBox::Yes)});
    Dispatch(MenuEvent(kZoneMenuDelete, 1));
    QVERIFY(script.done());
    QCOMPARE(script.unexpected(), 0);
    QVERIFY(MainDocument().state().zone(1).isFree());
}

void TestStripJobs::cancelledSaveWritesNothing_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("a new file") << false;
    QTest::newRow("over an existing file") << true;
}

// Cancel in the progress dialog stops the save within a band: no file, or the old file's bytes, and
// no temporary file left; the work stays unsaved.
void TestStripJobs::cancelledSaveWritesNothing()
{
    QFETCH(bool, existing);
    fillOnePicture(QSize(1200, 900));  // a BMP of 4.4 MB, written in five bands
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("strip.bmp"));
    const QByteArray oldBytes("the old strip");
    if (existing)
        QVERIFY(WriteFileBytes(target, oldBytes));
    SetStatusText(0, QStringLiteral("before"));
    const SaveHooks slow(SlowWrites(400ms));
    std::vector<ModalAnswers::Answer> answers{SaveAs(target)};
    if (existing)
        answers.push_back(ClickInMessageBox(QMessageBox::Yes));
    ModalAnswers script(answers);
    CancelWhenShown cancel;
    QVERIFY(!SaveAndWait(MainDocument()));
    QVERIFY(script.done());
    QCOMPARE(script.unexpected(), 0);  // no failure message: the user stopped it
    QVERIFY(cancel.pressed());
    QVERIFY2(cancel.label().startsWith(QLatin1String("Saving image: ")) && cancel.label().endsWith(QLatin1String(" of 920 rows")),
             qPrintable(cancel.label()));
    // Stopped within a band: at most the write under way when Cancel was pressed, of the six.
    QVERIFY2(g_writesBegun.load() <= cancel.writesBefore() + 1,
             qPrintable(QStringLiteral("%1 then %2").arg(cancel.writesBefore()).arg(g_writesBegun.load())));
    QVERIFY(g_writesBegun.load() < 6);

    QCOMPARE(Entries(out.path()), existing ? QStringList{QStringLiteral("strip.bmp")} : QStringList());
    if (existing)
        QCOMPARE(FileBytes(target), oldBytes);
    QVERIFY(MainDocument().unsaved());
    QCOMPARE(StatusText(0), QStringLiteral("before"));
}

void TestStripJobs::quittingWhileAJobRuns_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<bool>("quits");
    // A composing is stopped, then the quit asks about the unsaved work (No quits).
    QTest::newRow("composing") << "compose" << true;
    // A save is waited for; saved, nothing is left to ask.
    QTest::newRow("saving") << "save" << true;
    // Yes on the quit question, then Cancel during its save: back to the window with the work.
    QTest::newRow("the quit's own save cancelled") << "quit-save-cancel" << false;
}

void TestStripJobs::quittingWhileAJobRuns()
{
    QFETCH(QString, job);
    QFETCH(bool, quits);
    fillOnePicture(QSize(1200, 900));
    const DocumentState before = MainDocument().state();
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("strip.bmp"));
    const SaveHooks slow(SlowWrites(job == QLatin1String("save") ? 100ms : 400ms));
    std::vector<ModalAnswers::Answer> answers;
    std::unique_ptr<CancelWhenShown> cancel;
    JobEnd composed = JobEnd::Refused;
    std::function<void()> start;
    if (job == QLatin1String("compose")) {
        answers = {ClickInMessageBox(QMessageBox::No)};
        start = [&] {
            QTimer::singleShot(200, [] { Dispatch(MenuEvent(kMenuQuit)); });
            const auto untilStopped = [](const StripPlan&, const RenderProgress&, const StopFlag* stop) {
                for (int i = 0; i < 500 && !StopRequested(stop); ++i)
                    std::this_thread::sleep_for(10ms);
                return RenderResult{};
            };
            ComposeInJob(StripPlan{}, untilStopped, WindowJobDisplay(),
                         [&composed](ComposeJobResult result) { composed = result.end; });
        };
    } else if (job == QLatin1String("save")) {
        answers = {SaveAs(target)};
        start = [] {
            QTimer::singleShot(300, [] { Dispatch(MenuEvent(kMenuQuit)); });
            Dispatch(MenuEvent(kMenuSaveImage));
        };
    } else {
        answers = {ClickInMessageBox(QMessageBox::Yes), SaveAs(target)};
        cancel = std::make_unique<CancelWhenShown>();
        start = [] { Dispatch(MenuEvent(kMenuQuit)); };
    }
    ModalAnswers script(answers);
    const int code = RunUntilQuit(start, 5000);
    QVERIFY(script.done());
    QCOMPARE(script.unexpected(), 0);
    QCOMPARE(code, quits ? 0 : 99);
    QCOMPARE(IsRunning(), !quits);
    QVERIFY(!RunningJob());
    if (job == QLatin1String("compose")) {
        QCOMPARE(composed, JobEnd::Stopped);
        QCOMPARE(script.seen().at(0).text, QStringLiteral("A file was created but not saved\r\nSave before quit ?"));
    } else if (job == QLatin1String("save")) {
        QCOMPARE(QImage(target).size(), QSize(1220, 920));  // written whole
    } else {
        QVERIFY(cancel->pressed());
        QCOMPARE(Entries(out.path()), QStringList());
        QVERIFY(TheMainWindow()->isVisible());
        QVERIFY(MainDocument().state() == before);
        QVERIFY(MainDocument().unsaved());
    }
}

QTEST_MAIN(TestStripJobs)
#include "test_strip_jobs.moc"
