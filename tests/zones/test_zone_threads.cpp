// Loads on worker threads, with chosen files held back before their pictures are read: the zones
// end in the order of the files whatever arrives first, a newer load of a zone wins, undo and the
// other changes of a loading zone cancel its load, and the window goes on taking commands meanwhile.
#include "support/job_results.h"
#include "zone_test_support.h"

#include "preview/compose_strip.h"
#include "zones/zone_loading.h"
#include "imageio/window_thread_check.h"
#include "project_dialogs/project_commands.h"
#include "projects/project_opening.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QScopeGuard>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Holds the reads of chosen files on the loading thread until the test lets them go. The state is
// shared with the hook, so a thread still leaving it never outlives what it reads.
class HeldReads {
public:
    explicit HeldReads(const QStringList& held)
        : m_state(std::make_shared<State>())
    {
        m_state->held = held;
        SetZoneReadHook([state = m_state](const QString& path) {
            std::unique_lock lock(state->mutex);
            if (!state->held.contains(path))
                return;
            ++state->waiting;
            state->changed.notify_all();
            state->changed.wait(lock, [&] { return !state->held.contains(path); });
            --state->waiting;
        });
    }
    ~HeldReads()
    {
        SetZoneReadHook({});
        ReleaseAll();
    }
    HeldReads(const HeldReads&) = delete;
    HeldReads& operator=(const HeldReads&) = delete;

    // Waits (without running the event loop) until `count` reads are held.
    bool WaitUntilHeld(int count)
    {
        std::unique_lock lock(m_state->mutex);
        return m_state->changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_state->waiting >= count; });
    }
    void Release(const QString& path)
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->held.removeAll(path);
        m_state->changed.notify_all();
    }
    void ReleaseAll()
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->held.clear();
        m_state->changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        QStringList held;
        int waiting = 0;
    };
    std::shared_ptr<State> m_state;
};

// Runs the event loop until `done`, at most 10 s.
bool RunUntil(const std::function<bool()>& done)
{
    return QTest::qWaitFor(done, 10000);
}

}  // namespace

class TestZoneThreads : public ProgramTest {
    Q_OBJECT

    QString m_red, m_green, m_blue;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_red = WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(300, 200), Qt::red);
        m_green = WriteSolidPicture(m_dir.path(), QStringLiteral("green.png"), QSize(200, 300), Qt::green);
        m_blue = WriteSolidPicture(m_dir.path(), QStringLiteral("blue.png"), QSize(150, 150), Qt::blue);
    }

    void zonesKeepTheOrderOfTheFilesWhenALaterOneArrivesFirst()
    {
        HeldReads held({m_red});
        ModalAnswers answers;
        QVERIFY(SendFilesDrop(4, {m_red, m_green, m_blue}));
        QVERIFY(held.WaitUntilHeld(1));
        // The window takes its events while the first file is held: the later ones arrive, each
        // filling its own zone, and no busy cursor is shown for a load.
        QVERIFY(RunUntil([] { return !ZoneRecord(5).isFree() && !ZoneRecord(6).isFree(); }));
        QVERIFY(ZoneRecord(4).isFree());
        QVERIFY(ShowsPlaceholder(4));
        QVERIFY(ZoneLoading(MainDocument(), 4));
        QCOMPARE(ZoneGadget(5)->image(), ZoneRecord(5).thumbnail);
        QVERIFY(!QApplication::overrideCursor());

        held.Release(m_red);
        QVERIFY(WaitForZoneLoads());
        QCOMPARE(ZoneRecord(4).file, m_red);
        QCOMPARE(ZoneRecord(5).file, m_green);
        QCOMPARE(ZoneRecord(6).file, m_blue);
        QCOMPARE(ZoneRecord(4).size, QSize(300, 200));
        QCOMPARE(StatusText(0), QStringLiteral("Image: ") + m_blue + QStringLiteral(" Loaded"));
        QVERIFY(answers.seen().empty());

        // The drop is one step, however its pictures arrived.
        StripDocument& document = MainDocument();
        QCOMPARE(document.undoStack().count(), 1);
        QCOMPARE(document.undoStack().undoText(), QStringLiteral("Load Pictures"));
        Dispatch(MenuEvent(kMenuUndo));
        for (int zone = 4; zone <= 6; ++zone)
            QVERIFY(ZoneRecord(zone).isFree());
    }

    // Every picture the window reads (a drop's loads, the loads done at once, a project's pictures)
    // is read off the window's thread, which goes on taking its events meanwhile.
    void picturesAreReadOffTheWindowThread()
    {
        auto reads = std::make_shared<std::atomic<int>>(0);
        auto onWindowThread = std::make_shared<std::atomic<int>>(0);
        SetZoneReadHook([reads, onWindowThread](const QString&) {
            ++*reads;
            if (OnWindowThread())
                ++*onWindowThread;
        });
        const auto removeHook = qScopeGuard([] { SetZoneReadHook({}); });
        QVERIFY(OnWindowThread());  // what the check sees here, the window's thread

        QVERIFY(SendFilesDrop(1, {m_red, m_green}));
        QVERIFY(WaitForZoneLoads());
        DocumentState state = MainDocument().state();
        QVERIFY(LoadIntoZone(state, 3, m_blue).ok());
        MainDocument().Apply(QStringLiteral("Build"), state);
        StripProject project = ProjectOf(state);
        const QString path = m_dir.filePath(QStringLiteral("threads.pictanza"));
        QVERIFY(WriteProjectFile(project, path).ok());
        MainDocument().MarkSaved();
        OpenProjectFile(MainDocument(), path);
        QVERIFY(WaitForJob());
        QCOMPARE(MainDocument().zone(3).size, QSize(150, 150));

        QCOMPARE(reads->load(), 6);  // two dropped, one at once, three of the project
        QCOMPARE(onWindowThread->load(), 0);
    }

    void aNewerLoadOfALoadingZoneWins()
    {
        HeldReads held({m_red, m_green});
        QVERIFY(SendFilesDrop(3, {m_red}));
        QVERIFY(held.WaitUntilHeld(1));
        QVERIFY(SendFilesDrop(3, {m_green}));  // still free: no question
        QVERIFY(held.WaitUntilHeld(2));

        // The older read ends first: its picture must not land.
        held.Release(m_red);
        QTest::qWait(150);
        QVERIFY(ZoneRecord(3).isFree());
        QVERIFY(ZoneLoading(MainDocument(), 3));
        held.Release(m_green);
        QVERIFY(WaitForZoneLoads());
        QCOMPARE(ZoneRecord(3).file, m_green);
        QCOMPARE(ZoneGadget(3)->size(), QSize(100, 150));
        QCOMPARE(MainDocument().undoStack().count(), 1);
        QCOMPARE(StatusText(0), QStringLiteral("Image: ") + m_green + QStringLiteral(" Loaded"));
    }

    void undoingALoadingZoneCancelsItsLoad()
    {
        StripDocument& document = MainDocument();
        SetConfirmWhenDrop(false);
        QVERIFY(DropFiles(1, {m_red}));
        HeldReads held({m_green});
        QVERIFY(SendFilesDrop(1, {m_green}));
        QVERIFY(held.WaitUntilHeld(1));

        Dispatch(MenuEvent(kMenuUndo));  // takes the red picture out of the zone being loaded
        QVERIFY(ZoneRecord(1).isFree());
        QVERIFY(!ZonesLoading(document));
        held.Release(m_green);
        QTest::qWait(100);
        QVERIFY(WaitForZoneLoads());
        QVERIFY(ZoneRecord(1).isFree());
        // The cancelled load added no step, so the undone one can still be redone.
        QVERIFY(document.undoStack().canRedo());
        Dispatch(MenuEvent(kMenuRedo));
        QCOMPARE(ZoneRecord(1).file, m_red);
    }

    void undoingADropHalfArrivedCancelsTheRestOfIt()
    {
        StripDocument& document = MainDocument();
        HeldReads held({m_green});
        QVERIFY(SendFilesDrop(7, {m_red, m_green}));
        QVERIFY(held.WaitUntilHeld(1));
        QVERIFY(RunUntil([] { return !ZoneRecord(7).isFree(); }));
        QCOMPARE(document.undoStack().count(), 1);

        Dispatch(MenuEvent(kMenuUndo));
        QVERIFY(ZoneRecord(7).isFree());
        QVERIFY(!ZonesLoading(document));  // zone 8's load went with the undone drop
        held.Release(m_green);
        QTest::qWait(100);
        QVERIFY(WaitForZoneLoads());
        QVERIFY(ZoneRecord(8).isFree());
        QCOMPARE(document.undoStack().count(), 1);
        QVERIFY(document.undoStack().canRedo());
    }

    // Another change of a zone that is being reloaded: one that touches its picture is the newer
    // change and cancels the load; a new caption does not, and the arriving picture keeps it.
    void otherChangesOfALoadingZone_data()
    {
        QTest::addColumn<std::function<void()>>("change");
        QTest::addColumn<bool>("cancels");
        QTest::addColumn<QString>("file");  // what zone 2 holds in the end
        QTest::addColumn<QString>("caption");
        QTest::newRow("delete") << std::function<void()>([] { Dispatch(MenuEvent(kZoneMenuDelete, 2)); }) << true
                                << QString() << QString();
        QTest::newRow("a zone moved onto it") << std::function<void()>([] { QVERIFY(DragZone(1, 2)); }) << true
                                              << QStringLiteral("blue") << QStringLiteral("One");
        QTest::newRow("caption") << std::function<void()>([] { SetCaption(2, QStringLiteral("Deux")); }) << false
                                 << QStringLiteral("green") << QStringLiteral("Deux");
    }
    void otherChangesOfALoadingZone()
    {
        QFETCH(std::function<void()>, change);
        QFETCH(bool, cancels);
        QFETCH(QString, file);
        QFETCH(QString, caption);
        SetConfirmWhenDrop(false);
        QVERIFY(DropFiles(1, {m_blue}));
        SetCaption(1, QStringLiteral("One"));
        QVERIFY(DropFiles(2, {m_red}));
        SetCaption(2, QStringLiteral("Two"));
        HeldReads held({m_green});
        QVERIFY(SendFilesDrop(2, {m_green}));
        QVERIFY(held.WaitUntilHeld(1));

        ModalAnswers answers({ClickInMessageBox(QMessageBox::Yes)});  // Delete asks first
        change();
        QCOMPARE(ZoneLoading(MainDocument(), 2), !cancels);
        held.Release(m_green);
        QVERIFY(WaitForZoneLoads());
        const QString expected = file.isEmpty() ? QString() : QDir(m_dir.path()).filePath(file + QStringLiteral(".png"));
        QCOMPARE(ZoneRecord(2).file, expected);
        QCOMPARE(ZoneRecord(2).caption, caption);
    }

    // Copy Image (as Preview, Save and Save Project) makes its strip of the whole drop: it waits
    // for the pictures still loading.
    void aStripIsMadeOnceThePicturesStillLoadingHaveArrived()
    {
        HeldReads held({m_red});
        QVERIFY(SendFilesDrop(1, {m_green, m_red}));
        QVERIFY(held.WaitUntilHeld(1));
        QTimer::singleShot(200, [&held, this] { held.Release(m_red); });
        QGuiApplication::clipboard()->clear();
        DispatchAndWait(MenuEvent(kMenuCopyImage));
        QCOMPARE(ZoneRecord(2).file, m_red);
        const ComposedStrip whole = ComposeAndWait(MainDocument().state());
        QVERIFY(whole.ok());
        QCOMPARE(QGuiApplication::clipboard()->image().size(), whole.image->size());
        QVERIFY(!QApplication::overrideCursor());  // the wait's busy cursor is gone again
    }

    // A drop whose pictures are still on their way is work: quitting waits for it and asks.
    void quittingAsksAboutADropStillLoading()
    {
        HeldReads held({m_red});
        QVERIFY(SendFilesDrop(1, {m_red}));
        QVERIFY(held.WaitUntilHeld(1));
        QVERIFY(!MainDocument().unsaved());
        QTimer::singleShot(200, [&held, this] { held.Release(m_red); });
        ModalAnswers answers({RejectDialog()});  // Escape on the question: the program stays
        DispatchAndWait(MenuEvent(kMenuQuit));
        QCOMPARE(answers.seen().size(), size_t(1));
        QVERIFY(answers.seen()[0].text.contains(QStringLiteral("Save before quit")));
        QVERIFY(IsRunning());
        QCOMPARE(ZoneRecord(1).file, m_red);
    }

    // The program ends while a picture is being read: the document goes, the read is waited for,
    // and its picture lands nowhere.
    void endingWhileAPictureIsReadWaitsForItAndDropsIt()
    {
        HeldReads held({m_red});
        QVERIFY(SendFilesDrop(1, {m_red, m_green}));
        QVERIFY(held.WaitUntilHeld(1));
        QPointer<StripDocument> document = &MainDocument();
        std::thread releaser([&held, this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            held.Release(m_red);
        });
        StopProgram();  // deletes the window and its document, waiting for the read held
        releaser.join();
        QVERIFY(document.isNull());
        QCoreApplication::processEvents();  // nothing arrives for the document gone
        QVERIFY(!IsRunning());
    }

    void aFailedLoadAmongHeldOnesIsReportedOnceAllAreDone()
    {
        const QString missing = m_dir.filePath(QStringLiteral("missing.png"));
        HeldReads held({m_red});
        ModalAnswers answers({ClickInMessageBox(QMessageBox::Ok)});
        QVERIFY(SendFilesDrop(10, {m_red, missing}));
        QVERIFY(held.WaitUntilHeld(1));
        QVERIFY(RunUntil([] { return StatusText(0).startsWith(QStringLiteral("Error")); }));
        QTest::qWait(50);
        QVERIFY(answers.seen().empty());  // the box waits for the whole drop
        held.Release(m_red);
        QVERIFY(WaitForZoneLoads());
        QCOMPARE(answers.seen().size(), size_t(1));
        QCOMPARE(answers.seen()[0].text, LoadFailuresBoxText({{missing, QStringLiteral("The file does not exist")}}));
        QCOMPARE(ZoneRecord(10).file, m_red);
        QVERIFY(ZoneRecord(11).isFree());
        QCOMPARE(StatusText(0), QStringLiteral("Error - Can't load image ") + missing);
    }
};

QTEST_MAIN(TestZoneThreads)
#include "test_zone_threads.moc"
