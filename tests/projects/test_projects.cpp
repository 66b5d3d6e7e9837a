// Saved projects: the file format read and written by table, the window's Save Project and Open
// Project, and pictanza-strip --project drawing the same pixels as the window.
#include "support/job_results.h"
#include "support/failure_text.h"
#include "support/file_bytes.h"
#include "support/modal_answers.h"
#include "support/picture_files.h"
#include "support/program_test.h"
#include "support/running_program.h"
#include "support/strip_tool_run.h"
#include "support/unwritable_folder.h"
#include "support/window_gadgets.h"

#include "base/events.h"
#include "pipeline/project_file.h"
#include "project_dialogs/project_commands.h"
#include "preview/compose_strip.h"
#include "ui/image_gadget.h"
#include "ui/status_bar.h"
#include "zones/zone_gadgets.h"
#include "zones/zone_loading.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTest>

#include <unistd.h>

namespace {

// The main window, active: shortcuts reach only the active window, and a closed dialog hands the
// activation back through the event loop.
QWidget* ActiveMain()
{
    QWidget* main = TheMainWindow();
    main->activateWindow();
    // A timeout gives a warning and not a failure: QVERIFY leaves with a plain return, which a
    // function returning a pointer cannot use. The caller's check of its script fails later if the
    // key press was lost.
    if (!QTest::qWaitForWindowActive(main))
        qWarning("the main window did not become active");
    return main;
}

using ToolRun = StripToolRun;

}  // namespace

// The pictures behind m_red, m_blue and m_outside are made once and shared by the tests, so a test
// that deletes a picture must write its own. Several expected strip sizes are worked out from
// their sizes (60 x 40 and 30 x 50).
class TestProjects : public ProgramTest {
    Q_OBJECT

    QString m_red, m_blue, m_outside;

    // A strip of two pictures beside the project, one outside its folder, a caption, a pasted
    // picture and settings away from their defaults, as one step from the start.
    void BuildDocument()
    {
        // The edits are made on a copy of the state and reach the document with the Apply at the
        // end. A QVERIFY that fails in here returns from this helper alone: the document stays as
        // it was, and the calling test still goes on.
        StripDocument& document = MainDocument();
        DocumentState state = document.state();
        QVERIFY(LoadIntoZone(state, 1, m_red).ok());
        QVERIFY(LoadIntoZone(state, 3, m_outside).ok());
        // A pasted picture has no file, so its PNG bytes are the sole source of its pixels, and
        // the project has to carry them itself.
        QImage pasted(24, 18, QImage::Format_RGB32);
        pasted.fill(QColor(10, 200, 90));
        QByteArray png;
        {
            // The buffer writes straight into png; the block ends its life before those bytes are
            // handed on.
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(pasted.save(&buffer, "PNG"));
        }
        QVERIFY(LoadPastedIntoZone(state, 4, png).ok());
        // The picture is 30 x 50, so the crop set below fits it after the quarter turn but not
        // before: 5 + 40 = 45 lies within the turned width of 50 and 2 + 20 = 22 within the height
        // of 30, while 45 would overrun the unturned width of 30.
        QVERIFY(LoadIntoZone(state, 6, m_blue).ok());
        state.zone(1).caption = QStringLiteral("Day 1");
        // Turned to 50 x 30, mirrored and cropped: the project keeps it and the tool draws it so.
        state.zone(6).edits = PictureEdits{90, PictureFlip::Vertical, QRect(5, 2, 40, 20)};
        // A setting left at its default would compare equal after reopening even if the project
        // had lost it, hence the values changed here.
        state.settings.orientation = Orientation::Portrait;
        state.settings.margin = 24;
        state.settings.background = qRgb(30, 60, 90);
        state.settings.frames = true;
        state.settings.captions = true;
        state.settings.alignment = Alignment::Center;
        state.settings.captionScale = 2;
        document.Apply(QStringLiteral("Build"), state);
    }

    // Returns the path as it was given: when the name has no extension, the caller has to append
    // ".pictanza" to find the file. The script must exist before the key press, since the dialog
    // is opened and answered while keyClick runs, and it ends with this call, so the caller can
    // set up the next one.
    QString SaveProjectAs(const QString& path)
    {
        ModalAnswers answers({ChooseFile(path)});
        QTest::keyClick(ActiveMain(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        // QVERIFY's plain return needs a function without a result, so it sits in a lambda called
        // on the spot. A failure is recorded, and the path is returned all the same.
        [&] { QVERIFY(answers.done()); }();
        return path;
    }

private slots:
    void initTestCase()
    {
        // Qt Test runs this once, before the first test, and skips the tests if it fails, so they
        // can rely on the folder and the pictures.
        QVERIFY(m_dir.isValid());
        // Recent projects are kept in the user's settings: here, in the test's folder.
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
        // Projects are mostly saved in work: red.png lies below that folder, blue.png directly in
        // it and green.png outside, which gives both relative and absolute paths to write.
        QDir(m_dir.path()).mkpath(QStringLiteral("work/photos"));
        QDir(m_dir.path()).mkpath(QStringLiteral("elsewhere"));
        m_red = WriteSolidPicture(m_dir.filePath(QStringLiteral("work/photos")), QStringLiteral("red.png"), QSize(60, 40), Qt::red);
        m_blue = WriteSolidPicture(m_dir.filePath(QStringLiteral("work")), QStringLiteral("blue.png"), QSize(30, 50), Qt::blue);
        m_outside = WriteSolidPicture(m_dir.filePath(QStringLiteral("elsewhere")), QStringLiteral("green.png"), QSize(45, 45),
                                      Qt::green);
    }

    // A round trip through ProjectJson and ParseProjectJson with no window and no project file:
    // the path serves to work out the pictures' relative paths.
    void formatKeepsEveryZoneAndSetting()
    {
        StripProject project;
        project.settings.orientation = Orientation::Portrait;
        // Below zero on purpose: the sign has to survive the trip.
        project.settings.margin = -7;
        project.settings.background = qRgb(1, 2, 3);
        project.settings.frames = true;
        project.settings.sameSize = true;
        project.settings.alignment = Alignment::End;
        project.settings.stitch = true;
        project.settings.captionScale = 8;
        const QString folder = m_dir.filePath(QStringLiteral("work"));
        // Three kinds of zone: a file with a caption, a file without one, and a pasted picture
        // with no file. 25 is the highest zone number accepted; the table below has 26 refused.
        // The pasted bytes are no real PNG, so this also shows that reading a project hands them
        // back without decoding them.
        project.zones = {{2, QDir(folder).filePath(QStringLiteral("photos/red.png")), QStringLiteral("Rouge"), {}},
                         {5, m_outside, {}, {}},
                         {25, {}, QStringLiteral("pasted"), QByteArray("\x89PNG fake bytes")}};
        const QString path = QDir(folder).filePath(QStringLiteral("p.pictanza"));
        const QByteArray json = ProjectJson(project, path);

        // Beside or below the project: relative; elsewhere: absolute.
        const QJsonObject root = QJsonDocument::fromJson(json).object();
        QCOMPARE(root.value(QLatin1String("version")).toInt(), kProjectFormatVersion);
        // Looked up in the raw JSON, because parsing turns the path back into an absolute one and
        // would hide how it was written.
        QCOMPARE(root.value(QLatin1String("zones")).toArray()[0].toObject().value(QLatin1String("file")).toString(),
                 QStringLiteral("photos/red.png"));
        QCOMPARE(root.value(QLatin1String("zones")).toArray()[1].toObject().value(QLatin1String("file")).toString(),
                 m_outside);

        const ProjectReadResult read = ParseProjectJson(json, path);
        QVERIFY2(read.ok(), qPrintable(ErrorOf(read)));
        QVERIFY(read->settings == project.settings);
        // Checked by itself as well, so the result does not rest on the settings' == taking this
        // field into account.
        QCOMPARE(read->settings.captionScale, 8);
        QCOMPARE(read->zones.size(), size_t(3));
        for (size_t i = 0; i < 3; ++i) {
            QCOMPARE(read->zones[i].zone, project.zones[i].zone);
            QCOMPARE(read->zones[i].file, project.zones[i].file);
            QCOMPARE(read->zones[i].caption, project.zones[i].caption);
            QCOMPARE(read->zones[i].pastedPng, project.zones[i].pastedPng);
        }

        // A folder moved with its project: the relative picture follows, the absolute one stays.
        const ProjectReadResult moved = ParseProjectJson(json, QStringLiteral("/media/stick/strip/p.pictanza"));
        // Nothing has to exist under /media/stick: parsing joins the relative path to the
        // project's folder and does not look for the picture.
        QVERIFY(moved.ok());
        QCOMPARE(moved->zones[0].file, QStringLiteral("/media/stick/strip/photos/red.png"));
        QCOMPARE(moved->zones[1].file, m_outside);
    }

    // Rows with an empty error must be read; the others must be refused as a whole, with a
    // sentence holding the given words.
    void formatGrowsAndRefusesWhatItCannotRead_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");  // a part of the sentence; empty: read

        // Unknown keys, at the top and inside a zone, are passed over, so a later program can add
        // keys without raising the version.
        QTest::newRow("unknown keys, missing settings")
            << QByteArray(R"({"format":"pictanza-project","version":1,"future":[1,2],
                           "zones":[{"zone":3,"file":"a.png","colourProfile":"x"}]})")
            << QString();
        QTest::newRow("no zones at all") << QByteArray(R"({"format":"pictanza-project","version":1})") << QString();
        // Cut off in the middle of a string, as a half-written file would be.
        QTest::newRow("not JSON") << QByteArray("{\"format\": \"pictanza-pro") << QStringLiteral("damaged");
        // Valid JSON with a fitting version, but without the "format" key that marks a project.
        QTest::newRow("another JSON file") << QByteArray(R"({"name":"package","version":1})") << QStringLiteral("damaged");
        QTest::newRow("a list") << QByteArray("[1,2,3]") << QStringLiteral("damaged");
        // This row ties the test to a format version of 1: when kProjectFormatVersion is raised,
        // the number here has to go up with it.
        QTest::newRow("newer version") << QByteArray(R"({"format":"pictanza-project","version":2,"zones":[]})")
                                       << QStringLiteral("newer Pictanza");
        QTest::newRow("zone out of range")
            << QByteArray(R"({"format":"pictanza-project","version":1,"zones":[{"zone":26,"file":"a.png"}]})")
            << QStringLiteral("damaged");
        // Two entries for one zone refuse the file, where a plain loop would let the second
        // replace the first without a word.
        QTest::newRow("zone twice")
            << QByteArray(R"({"format":"pictanza-project","version":1,"zones":[{"zone":2,"file":"a.png"},{"zone":2,"file":"b.png"}]})")
            << QStringLiteral("damaged");
        // Qt's base64 decoding skips foreign characters unless told otherwise, so "***" would come
        // out as empty bytes and no error; the reader has to notice it.
        QTest::newRow("pasted picture not base64")
            << QByteArray(R"({"format":"pictanza-project","version":1,"zones":[{"zone":2,"pastedPng":"***"}]})")
            << QStringLiteral("damaged");
    }
    void formatGrowsAndRefusesWhatItCannotRead()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        // The path is made up; the text comes from the row, and the path just gives relative names
        // a folder.
        const ProjectReadResult read = ParseProjectJson(json, QStringLiteral("/p/x.pictanza"));
        if (error.isEmpty()) {
            QVERIFY2(read.ok(), qPrintable(ErrorOf(read)));
            QVERIFY(read->settings == StripProject().settings);  // missing keys: defaults
        } else {
            QVERIFY(!read.ok());
            QVERIFY2(ErrorOf(read).contains(error), qPrintable(ErrorOf(read)));
            // One line, because the command-line tool reports a refused project in a single line
            // too.
            QVERIFY(!ErrorOf(read).contains(QLatin1Char('\n')));
        }
    }

    // One project file is checked along two ways: drawn by the command-line tool and compared with
    // the window's strip, then opened by a restarted program and compared with the document it was
    // saved from.
    void savedProjectOpensAsTheSameDocumentAndDrawsTheSameStrip()
    {
        BuildDocument();
        StripDocument& document = MainDocument();
        // A copy, since the program that owns the document is stopped before the comparison.
        const DocumentState saved = document.state();
        const QString path = SaveProjectAs(m_dir.filePath(QStringLiteral("work/holiday")));  // the extension is added
        QVERIFY(QFileInfo::exists(path + QStringLiteral(".pictanza")));
        QVERIFY(!document.unsaved());

        // The window's strip and the tool's, from the project alone.
        const ComposedStrip strip = ComposeAndWait(document.state(), StripFileType::Png);
        QVERIFY(strip.ok());
        const QString toolOut = m_dir.filePath(QStringLiteral("tool.png"));
        const ToolRun run = RunStripTool({QStringLiteral("--project"), path + QStringLiteral(".pictanza"),
                                          QStringLiteral("-o"), toolOut, QStringLiteral("--quiet")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QImage drawn(toolOut);
        QCOMPARE(drawn.size(), strip.image->size());
        // An image read from a PNG can have another pixel format than the one composed in memory.
        // Both are brought to ARGB32, so that the colours are compared and not the way they are
        // stored.
        QCOMPARE(drawn.convertToFormat(QImage::Format_ARGB32), strip.image->convertToFormat(QImage::Format_ARGB32));

        // Opened again in a fresh program: the same document, nothing to undo, nothing unsaved.
        StopProgram();
        StartProgram({path + QStringLiteral(".pictanza")});
        // Fetched again: the reference taken above belongs to the program that was stopped.
        StripDocument& reopened = MainDocument();
        QVERIFY(reopened.state() == saved);
        QVERIFY(!reopened.unsaved());
        QVERIFY(!reopened.undoStack().canUndo());
        QVERIFY(ZoneGadget(1)->image() == saved.zone(1).thumbnail);
    }

    // An item of File > Recent Projects reaches the window it is in and opens its project there.
    void recentProjectItemOpensTheProject()
    {
        BuildDocument();
        const DocumentState saved = MainDocument().state();
        const QString path = SaveProjectAs(m_dir.filePath(QStringLiteral("work/recent.pictanza")));
        StopProgram();
        StartProgram({}, true);  // a restart: the settings as the last run left them
        QMenu* recent = nullptr;
        // The item is looked for by its text in the first menu of the bar. Should the text change,
        // recent stays null and the check below fails before the pointer is used.
        for (QAction* item : ProgramWindow().menuBar()->actions().first()->menu()->actions()) {
            if (item->text() == QStringLiteral("Recent Projects"))
                recent = item->menu();
        }
        QVERIFY(recent);
        // The menu is not really opened here, so the signal Qt sends before showing one is sent by
        // hand, and whatever fills the list at that moment gets to run.
        emit recent->aboutToShow();
        QVERIFY(!recent->actions().isEmpty());
        QCOMPARE(recent->actions().first()->toolTip(), QFileInfo(path).absoluteFilePath());
        recent->actions().first()->trigger();
        // The path may be set some turns of the event loop after the trigger, so it is polled for.
        // The wait for the job comes next, because the state is complete once the pictures are
        // loaded.
        QTRY_COMPARE(MainDocument().projectPath(), QFileInfo(path).absoluteFilePath());
        QVERIFY(WaitForJob());
        QVERIFY(MainDocument().state() == saved);
    }

    void missingPictureKeepsItsZoneAndIsNamed()
    {
        // A picture of this test's own, as it is deleted once the project is saved.
        const QString gone = WriteSolidPicture(m_dir.filePath(QStringLiteral("work")), QStringLiteral("gone.png"), QSize(20, 20), Qt::black);
        StripDocument& document = MainDocument();
        DocumentState state = document.state();
        QVERIFY(LoadIntoZone(state, 2, gone).ok());
        QVERIFY(LoadIntoZone(state, 5, m_blue).ok());
        state.zone(2).caption = QStringLiteral("lost");
        document.Apply(QStringLiteral("Build"), state);
        const QString path = SaveProjectAs(m_dir.filePath(QStringLiteral("work/missing.pictanza")));
        QVERIFY(QFile::remove(gone));

        // An unsaved change on top of the saved project, so that opening brings up the question,
        // and so that the check of zone 5 can tell the project's empty caption from this one.
        DocumentState before = document.state();
        before.zone(5).caption = QStringLiteral("unsaved change");
        document.Apply(QStringLiteral("Caption"), before);
        {
            // In a block of its own: a finished script would reject the next dialog of the test.
            // The work has a project: No opens the other one without writing this one.
            ModalAnswers answers({ClickInMessageBox(QMessageBox::No), ChooseFile(path), ClickInMessageBox(QMessageBox::Ok)});
            QTest::keyClick(ActiveMain(), Qt::Key_O, Qt::ControlModifier);
            // The three answers are used in order: No to saving, the project to open, Ok to the
            // message about the missing picture. That message may come as late as the end of the
            // loading, so the script is checked after the wait.
            WaitForJob();
            QVERIFY(answers.done());
            QCOMPARE(answers.seen()[0].text,
                     QStringLiteral("Previous image was not saved\r\nSave the project before continue ?"));
            // Exactly one line: zone 5's picture is still there and must not be listed.
            QCOMPARE(answers.seen()[2].text.count(QStringLiteral("Not found: ")), 1);
            QVERIFY(answers.seen()[2].text.contains(gone));
        }

        QCOMPARE(document.zone(2).file, gone);  // the zone keeps the path and the caption
        QCOMPARE(document.zone(2).caption, QStringLiteral("lost"));
        QVERIFY(document.zone(2).thumbnail.isNull());
        QVERIFY(!ShowsPlaceholderImage(2));
        QCOMPARE(document.zone(5).caption, QString());  // the project's, not the unsaved change
        // Opening starts a new history: an undo must not lead back into the work that was
        // replaced.
        QVERIFY(!document.undoStack().canUndo());

        // The strip leaves it out; a re-save keeps it.
        const ComposedStrip strip = ComposeAndWait(document.state());
        QVERIFY(strip.ok());
        // Blue.png alone is left, 50 high, with a margin of 10 above and below: 70. A zone drawn
        // without its picture would show up in the size.
        QCOMPARE(strip.image->height(), 50 + 2 * 10);
        const QString again = SaveProjectAs(m_dir.filePath(QStringLiteral("work/again.pictanza")));
        const ProjectReadResult read = ReadProjectFile(again);
        QVERIFY(read.ok());
        // Both zones are written again, the lower number first, so the missing picture's zone 2 is
        // at index 0.
        QCOMPARE(read->zones.size(), size_t(2));
        QCOMPARE(read->zones[0].file, gone);
    }

    void damagedOrNewerProjectChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("damaged") << QByteArray("{\"format\":\"pictanza-project\",\"vers");
        // Far above the current version, so this row holds through many changes of the format.
        QTest::newRow("newer") << QByteArray(R"({"format":"pictanza-project","version":99,"zones":[]})");
    }
    void damagedOrNewerProjectChangesNothing()
    {
        QFETCH(QByteArray, contents);
        const QString path = m_dir.filePath(QStringLiteral("bad.pictanza"));
        QVERIFY(WriteFileBytes(path, contents));
        BuildDocument();
        StripDocument& document = MainDocument();
        // With the work marked as saved, opening asks nothing first, and the script can begin with
        // the file choice.
        document.MarkSaved();
        const DocumentState before = document.state();
        ModalAnswers answers({ChooseFile(path), ClickInMessageBox(QMessageBox::Ok)});
        QTest::keyClick(ActiveMain(), Qt::Key_O, Qt::ControlModifier);
        // Checked without waiting for a job: the file is refused before there are pictures to
        // load.
        QVERIFY(answers.done());
        QCOMPARE(answers.seen()[1].icon, QMessageBox::Warning);
        QVERIFY(document.state() == before);
        // The steps made before the refused opening can still be undone.
        QVERIFY(document.undoStack().canUndo());

        const ToolRun run = RunStripTool({QStringLiteral("--project"), path, QStringLiteral("-o"),
                                          m_dir.filePath(QStringLiteral("never.png"))});
        // 1 stands for a project that could not be read; wrong use of the options ends with 2, as
        // toolOptionsOverrideTheProject checks.
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("never.png"))));
    }

    // Once the work has a project file, quitting's Yes writes it in place, with no dialog, even
    // after the strip alone was saved; the title names the project and marks unsaved work.
    void quitYesSavesTheProjectInPlace_data()
    {
        QTest::addColumn<bool>("opened");     // opened at start-up; else saved in this run
        QTest::addColumn<bool>("stripSaved");  // the strip saved after the change
        QTest::newRow("opened, changed") << true << false;
        QTest::newRow("saved in this run, changed") << false << false;
        QTest::newRow("opened, changed, strip saved") << true << true;
    }
    void quitYesSavesTheProjectInPlace()
    {
        QFETCH(bool, opened);
        QFETCH(bool, stripSaved);
        // A folder of each row's own: a project left by another row would bring the overwrite question.
        const QString folder = m_dir.filePath(QStringLiteral("quit/") + QLatin1String(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/holiday.pictanza");
        if (opened) {
            // Written without the window, so the work gets its project from the start-up argument
            // and not from a save in this run.
            StripProject project;
            project.zones = {{1, m_red, QStringLiteral("Day 1"), {}}};
            QVERIFY(WriteProjectFile(project, path).ok());
            StopProgram();
            StartProgram({path});
        } else {
            BuildDocument();
            SaveProjectAs(path);
        }
        StripDocument& document = MainDocument();
        // Keeps the strip saved further down from being opened in a viewer.
        document.options().viewAfterSave = false;
        QWidget* main = TheMainWindow();
        // "[*]" is Qt's place for the mark of unsaved work. windowTitle() returns it as it stands
        // in both cases, so the mark itself is checked through isWindowModified().
        QCOMPARE(main->windowTitle(), QStringLiteral("holiday.pictanza[*] - Pictanza - v0.7"));
        QVERIFY(!main->isWindowModified());

        // Zone 9 is free in both starting documents, so finding it in the file afterwards proves
        // that quitting wrote the project.
        DocumentState changed = document.state();
        QVERIFY(LoadIntoZone(changed, 9, m_outside).ok());
        document.Apply(QStringLiteral("Load Pictures"), changed);
        QVERIFY(main->isWindowModified());
        if (stripSaved) {
            // Ctrl+S saves the strip, Ctrl+Shift+S the project. The name is given without an
            // extension, and ".png" is expected to be added.
            ModalAnswers save({ChooseFile(folder + QStringLiteral("/strip-of-holiday"))});
            QTest::keyClick(ActiveMain(), Qt::Key_S, Qt::ControlModifier);
            WaitForJob();
            QVERIFY(save.done());
            QCOMPARE(save.unexpected(), 0);
            QVERIFY(QFileInfo::exists(folder + QStringLiteral("/strip-of-holiday.png")));
            // The strip is not the project: the work is still unsaved.
            QVERIFY(document.unsaved());
            QVERIFY(main->isWindowModified());
        }

        // One answer for one question: a save dialog after the Yes would count as unexpected and
        // fail the test.
        ModalAnswers reply({ClickInMessageBox(QMessageBox::Yes)});
        const int code = RunUntilQuit([] { QTest::keyClick(ActiveMain(), Qt::Key_Q, Qt::ControlModifier); });
        QCOMPARE(code, 0);
        QVERIFY(reply.done());
        QCOMPARE(reply.unexpected(), 0);  // no save dialog
        QCOMPARE(reply.seen().size(), size_t(1));
        QCOMPARE(reply.seen()[0].text, QStringLiteral("A file was created but not saved\r\nSave before quit ?"));
        QVERIFY(!IsRunning());

        const ProjectReadResult read = ReadProjectFile(path);
        QVERIFY2(read.ok(), qPrintable(ErrorOf(read)));
        // The list holds the filled zones and is not indexed by zone number: an opened project has
        // zones 1 and 9 here, a built one 1, 3, 4, 6 and 9. So zone 9 is searched for, and the end
        // is ruled out before nine is used.
        const auto nine = std::find_if(read->zones.begin(), read->zones.end(),
                                       [](const auto& zone) { return zone.zone == 9; });
        QVERIFY(nine != read->zones.end());
        QCOMPARE(nine->file, m_outside);
        QCOMPARE(read->zones.front().zone, 1);  // what the project held is kept
        QCOMPARE(read->zones.front().file, m_red);
    }

    // A project that cannot be written: Yes says why, and the program goes on with the work.
    void quitYesWithAnUnwritableProjectStays()
    {
        const QString folder = m_dir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/holiday.pictanza");
        StripProject project;
        project.zones = {{1, m_red, {}, {}}};
        const QByteArray bytes = ProjectJson(project, path);
        // The project's bytes are handed over together with the folder, since nothing could be
        // written there once it is locked. The object lives to the end of the test, so the quit
        // below meets the locked folder.
        UnwritableFolder locked(folder, QStringLiteral("holiday.pictanza"), bytes);
        if (!locked.ready())
            QSKIP("cannot make a folder unwritable here");
        OpenProjectFile(MainDocument(), path);
        QVERIFY(WaitForJob());
        StripDocument& document = MainDocument();
        QCOMPARE(document.projectPath(), path);
        DocumentState changed = document.state();
        QVERIFY(LoadIntoZone(changed, 2, m_blue).ok());
        document.Apply(QStringLiteral("Load Pictures"), changed);
        const DocumentState work = document.state();

        // Yes to saving, then Ok to the message that the saving failed.
        ModalAnswers reply({ClickInMessageBox(QMessageBox::Yes), ClickInMessageBox(QMessageBox::Ok)});
        // The program is meant to stay, so this run ends by its time limit of 3 s and returns 99
        // in place of an exit code.
        const int code = RunUntilQuit([] { QTest::keyClick(ActiveMain(), Qt::Key_Q, Qt::ControlModifier); }, 3000);
        QVERIFY(reply.done());
        QCOMPARE(reply.unexpected(), 0);
        QCOMPARE(code, 99);  // nothing ended the program
        QVERIFY(IsRunning());
        const ModalAnswers::Seen& failure = reply.seen().at(1);
        QCOMPARE(failure.icon, QMessageBox::Warning);
        QVERIFY2(failure.text.startsWith(QStringLiteral("Can't save project\r\n") + path), qPrintable(failure.text));
        // Root is not held back by folder permissions, so under root the lock has to work by other
        // means and the system gives another reason.
        const QString reason = ::geteuid() == 0 ? QStringLiteral("read-only disk") : QStringLiteral("Permission denied");
        QVERIFY2(failure.text.contains(reason), qPrintable(failure.text));
        // The failed save must leave the old project whole, not emptied or half replaced.
        QCOMPARE(FileBytes(path), bytes);
        QVERIFY(document.unsaved());
        QVERIFY(document.state() == work);
        QVERIFY(TheMainWindow()->isWindowModified());
    }

    // New Image over a changed project asks as quitting does; Yes writes the project first, and the
    // new strip is no longer that project (the title loses its name).
    void newImageOverAChangedProject_data()
    {
        // written: the project file has changed on the disk. emptied: the zones are free and the
        // document has let go of its project. Yes does both, No just the second, Escape neither.
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("Yes") << QMessageBox::Yes << true << true;
        QTest::newRow("No") << QMessageBox::No << false << true;
        QTest::newRow("Escape") << QMessageBox::Cancel << false << false;
    }
    void newImageOverAChangedProject()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, written);
        QFETCH(bool, emptied);
        BuildDocument();
        const QString folder = m_dir.filePath(QStringLiteral("new-image/") + QLatin1String(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(folder));
        const QString path = SaveProjectAs(folder + QStringLiteral("/new-image.pictanza"));
        const QByteArray before = FileBytes(path);
        StripDocument& document = MainDocument();
        DocumentState changed = document.state();
        changed.zone(1).caption = QStringLiteral("changed");
        document.Apply(QStringLiteral("Caption"), changed);

        // Escape closes the question without pressing a button, so the Cancel row rejects the
        // dialog and the others click.
        ModalAnswers reply({answer == QMessageBox::Cancel ? RejectDialog() : ClickInMessageBox(answer)});
        CommandAction(kMenuNewImage)->trigger();
        QVERIFY(reply.done());
        QCOMPARE(reply.unexpected(), 0);
        QCOMPARE(reply.seen()[0].text, QStringLiteral("Previous image was not saved\r\nSave the project before continue ?"));
        // The bytes must differ exactly when the row expects a write: after No they are the same,
        // and false equals false.
        QCOMPARE(FileBytes(path) != before, written);
        if (written) {
            const ProjectReadResult read = ReadProjectFile(path);
            QVERIFY(read.ok());
            QCOMPARE(read->zones.front().caption, QStringLiteral("changed"));
        }
        QCOMPARE(document.zone(1).isFree(), emptied);
        QCOMPARE(document.projectPath().isEmpty(), emptied);
        QCOMPARE(TheMainWindow()->windowTitle(),
                 emptied ? QStringLiteral("Pictanza - v0.7") : QStringLiteral("new-image.pictanza[*] - Pictanza - v0.7"));
    }

    void toolOptionsOverrideTheProject()
    {
        StripProject project;
        project.settings.orientation = Orientation::Portrait;
        project.settings.margin = 5;
        project.settings.frames = true;
        project.zones = {{1, m_red, {}, {}}, {2, m_blue, {}, {}}};
        const QString path = m_dir.filePath(QStringLiteral("work/options.pictanza"));
        QVERIFY(WriteProjectFile(project, path).ok());
        const QString out = m_dir.filePath(QStringLiteral("options.png"));

        QCOMPARE(RunStripTool({QStringLiteral("--project"), path, QStringLiteral("-o"), out}).exitCode, 0);
        // Portrait puts the pictures below each other: 60, the wider of the two, plus two margins
        // of 5 makes 70; 40 + 50 plus three margins, one of them between the pictures, makes 105.
        QCOMPARE(QImage(out).size(), QSize(60 + 10, 40 + 50 + 15));
        // The options stand before --project here: they win over the project's settings even when
        // they are given first.
        QCOMPARE(RunStripTool({QStringLiteral("--landscape"), QStringLiteral("--margin"), QStringLiteral("0"),
                               QStringLiteral("--no-frames"), QStringLiteral("--project"), path, QStringLiteral("-o"), out})
                     .exitCode,
                 0);
        // Side by side without margins: 60 + 30 = 90 wide, and 50 high after the taller picture.
        // The corner is red because the 40-high picture sits at the top; centred, it would leave 5
        // rows of background above it.
        QCOMPARE(QImage(out).size(), QSize(90, 50));
        QCOMPARE(QImage(out).pixel(0, 0), qRgb(255, 0, 0));  // no frame line at the corner

        const ToolRun withPictures = RunStripTool({QStringLiteral("--project"), path, m_red, QStringLiteral("-o"), out});
        // Pictures named beside a project are refused as wrong use, and the message names the
        // option.
        QCOMPARE(withPictures.exitCode, 2);
        QVERIFY(withPictures.err.contains(QStringLiteral("--project")));
    }

private:
    static bool ShowsPlaceholderImage(int zone)
    {
        // cacheKey() tells whether two images share the same data, not whether they look alike. It
        // works here as long as PlaceholderImage() hands out the same shared image and the gadget
        // keeps it unchanged.
        return ZoneGadget(zone)->image().cacheKey() == PlaceholderImage().cacheKey();
    }
};

// Provides main() with a QApplication and runs the slots. As the Q_OBJECT class is defined in this
// .cpp, moc's output for it has to be included after it.
QTEST_MAIN(TestProjects)
#include "test_projects.moc"
