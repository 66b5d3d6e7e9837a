// Drops on the zones: files from outside (one or several, folders and other URLs) and zones dragged
// onto other zones, with and without "Confirm when Drop".
#include "zone_test_support.h"

#include <QTemporaryDir>

namespace {

// Compared exactly with the text of the box, for dropped files and dragged zones alike, so a
// change to the program's wording has to be made here too.
const QString kOverwrite = QStringLiteral("Destination zone contain Image: Overwrite ?");

}  // namespace

// The tests reuse the same zone numbers and expect the zones they did not fill to be free, so each
// one relies on starting from an empty document. For example, filesBeyondTheLastZoneAreLeftOut
// finds zones 1 to 22 without a file although earlier tests filled some of them.
class TestZoneDrops : public ProgramTest {
    Q_OBJECT

    QString m_red, m_green, m_blue, m_wide;

    // Fills zone `zone` with `path` by a drop, then forgets that the work is unsaved.
    void Fill(int zone, const QString& path, const QString& caption = {})
    {
        // The checkbox is remembered, switched off for the drop and put back afterwards, so
        // filling a zone that already has a picture opens no question, and the test still runs
        // with the setting it chose.
        const bool confirm = FindGadgetAs<QCheckBox>(kGadgetConfirmDrop)->isChecked();
        SetConfirmWhenDrop(false);
        QVERIFY(DropFiles(zone, {path}));
        QCOMPARE(ZoneRecord(zone).file, path);
        // Set after the drop, which leaves captions alone. Without a caption argument the zone
        // keeps the caption it has.
        if (!caption.isEmpty())
            SetCaption(zone, caption);
        SetConfirmWhenDrop(confirm);
        // Comes last because both the drop and the caption change the document. A later check of
        // unsaved() then speaks only of what the test itself did.
        MainDocument().MarkSaved();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The fields hold the paths of the written files. The sizes differ in shape so that a
        // thumbnail's size tells which picture a zone shows: 300 x 200 becomes 150 x 100, and 200
        // x 300 becomes 100 x 150.
        m_red = WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(300, 200), Qt::red);
        m_green = WriteSolidPicture(m_dir.path(), QStringLiteral("green.png"), QSize(200, 300), Qt::green);
        m_blue = WriteSolidPicture(m_dir.path(), QStringLiteral("blue.bmp"), QSize(150, 150), Qt::blue);
        m_wide = WriteSolidPicture(m_dir.path(), QStringLiteral("wide.png"), QSize(640, 480), Qt::yellow);
    }

    void fileOnAFreeZoneLoadsWithoutAQuestion()
    {
        // No answers are scripted here; the object serves only to record a box, should one appear.
        ModalAnswers answers;
        QVERIFY(FindGadgetAs<QCheckBox>(kGadgetConfirmDrop)->isChecked());  // checked at start-up
        QVERIFY(DropFiles(5, {m_red}));
        QVERIFY(answers.seen().empty());
        QCOMPARE(ZoneRecord(5).file, m_red);
        // The longer side is brought to 150 and the other follows: 300 x 200 is halved.
        QCOMPARE(ZoneGadget(5)->size(), QSize(150, 100));
    }

    void fileOnAFilledZone_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("confirm, Yes") << true << int(QMessageBox::Yes) << true << true;
        QTest::newRow("confirm, No") << true << int(QMessageBox::No) << true << false;
        // The scripted No should stay unused. If the question did appear, No would keep the red
        // picture and the row would fail on "replaced" as well as on "asked".
        QTest::newRow("no confirm") << false << int(QMessageBox::No) << false << true;
    }
    void fileOnAFilledZone()
    {
        QFETCH(bool, confirm);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, replaced);
        Fill(2, m_red, QStringLiteral("Red"));
        // A marker text: if it is still there after No, the refused drop wrote nothing to the
        // status bar.
        SetStatusText(0, QStringLiteral("before"));
        // The cache key identifies the image itself, not its look, so loading the same picture
        // again would also show as a difference.
        const qint64 shown = ZoneGadget(2)->image().cacheKey();
        SetConfirmWhenDrop(confirm);

        ModalAnswers answers({ClickInMessageBox(QMessageBox::StandardButton(answer))});
        QVERIFY(DropFiles(2, {m_green}));
        // The bool becomes 0 or 1, the exact number of boxes expected. This check also guards the
        // reading of seen()[0] below, since a failed QCOMPARE leaves the function.
        QCOMPARE(answers.seen().size(), size_t(asked));
        if (asked) {
            QCOMPARE(answers.seen()[0].title, QStringLiteral("Attention"));
            QCOMPARE(answers.seen()[0].text, kOverwrite);
            QCOMPARE(answers.seen()[0].icon, QMessageBox::Warning);
            QCOMPARE(answers.seen()[0].buttons, QMessageBox::Yes | QMessageBox::No);  // one file: Yes or No
        }
        const DocumentZone& zone = ZoneRecord(2);
        QCOMPARE(zone.caption, QStringLiteral("Red"));  // a load never touches the caption
        if (replaced) {
            QCOMPARE(zone.file, m_green);
            QCOMPARE(zone.size, QSize(200, 300));
            QCOMPARE(ZoneGadget(2)->size(), QSize(100, 150));
            // Fill marked the document as saved, so only the drop can have set this.
            QVERIFY(MainDocument().unsaved());
        } else {
            QCOMPARE(zone.file, m_red);
            QCOMPARE(ZoneGadget(2)->image().cacheKey(), shown);
            QCOMPARE(StatusText(0), QStringLiteral("before"));
            QVERIFY(!MainDocument().unsaved());
        }
    }

    void severalFilesGoIntoTheFollowingZones()
    {
        // Filled before the answers are scripted; only zone 5 can raise a question, as zones 4 and
        // 6 are free.
        Fill(5, m_blue);
        ModalAnswers answers({ClickInMessageBox(QMessageBox::No)});
        // Each file has its zone fixed by its position in the list: red for 4, green for 5, wide
        // for 6.
        QVERIFY(DropFiles(4, {m_red, m_green, m_wide}));
        // One question, for filled zone 5; No keeps it and leaves its file out, and the third file
        // still goes to zone 6.
        QCOMPARE(answers.seen().size(), size_t(1));
        QCOMPARE(ZoneRecord(4).file, m_red);
        QCOMPARE(ZoneRecord(5).file, m_blue);
        QCOMPARE(ZoneRecord(6).file, m_wide);
        // 640 x 480 brought to a width of 150 gives a height of 112.5, shown as 112.
        QCOMPARE(ZoneGadget(6)->size(), QSize(150, 112));
        // The refused green file is not pushed on to the next free zone.
        QVERIFY(ZoneRecord(7).file.isEmpty());
        QCOMPARE(StatusText(0), QStringLiteral("Image: ") + m_wide + QStringLiteral(" Loaded"));
    }

    // Four files dropped on zone 1, with zones 2 and 3 filled: the answers given at each question.
    void severalFilesAskAtEachFilledZone_data()
    {
        QTest::addColumn<QList<int>>("answers");  // buttons, or -1 for Escape
        QTest::addColumn<QStringList>("zones");   // zones 1 to 4 afterwards: "new" or "old" or "free"
        // Held as int so that a row can mix buttons with -1, which is no button.
        const int yes = QMessageBox::Yes, all = QMessageBox::YesToAll, no = QMessageBox::No,
                  cancel = QMessageBox::Cancel;
        // Zones 1 and 4 are free and never ask, so two answers are the most a row can need.
        QTest::newRow("Yes, Yes") << QList<int>{yes, yes} << QStringList{"new", "new", "new", "new"};
        QTest::newRow("Yes to All asks once") << QList<int>{all} << QStringList{"new", "new", "new", "new"};
        QTest::newRow("No skips that zone only") << QList<int>{no, yes} << QStringList{"new", "old", "new", "new"};
        // Cancel at zone 3 ends the drop there: zones 1 and 2 keep their new pictures, and the
        // fourth file is not loaded although zone 4 is free.
        QTest::newRow("Cancel keeps what came before") << QList<int>{yes, cancel}
                                                      << QStringList{"new", "new", "old", "free"};
        QTest::newRow("Escape is Cancel") << QList<int>{-1} << QStringList{"new", "old", "old", "free"};
    }
    void severalFilesAskAtEachFilledZone()
    {
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, zones);
        Fill(2, m_blue, QStringLiteral("Blue"));
        Fill(3, m_blue);
        std::vector<ModalAnswers::Answer> script;
        for (int answer : answers) {
            // The key goes to the box itself instead of a click on its Cancel button, so this
            // covers the keyboard way out.
            if (answer < 0)
                script.push_back([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
            else
                script.push_back(ClickInMessageBox(QMessageBox::StandardButton(answer)));
        }
        // Counted after the fills, which may have added steps of their own.
        const int steps = MainDocument().undoStack().count();
        ModalAnswers asked(script);
        const QStringList dropped{m_red, m_green, m_wide, m_red};
        QVERIFY(DropFiles(1, dropped));
        // Together with the next check this fixes the number of questions: every scripted answer
        // was used, and no box came without one.
        QVERIFY(asked.done());
        QCOMPARE(asked.unexpected(), 0);
        for (const ModalAnswers::Seen& seen : asked.seen()) {
            QCOMPARE(seen.text, kOverwrite);
            // A drop of several files offers Yes to All and Cancel as well, where a single file
            // gets Yes and No only.
            QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::Cancel);
        }
        // Zones count from 1 and the lists from 0. In the row "No skips that zone only", zone 2 is
        // "old" and must hold blue, while zone 3 is "new" and must hold dropped[2], the wide
        // picture.
        for (int zone = 1; zone <= 4; ++zone) {
            const QString expected = zones[zone - 1];
            const QString file = ZoneRecord(zone).file;
            QCOMPARE(file, expected == QLatin1String("new")   ? dropped[zone - 1]
                           : expected == QLatin1String("old") ? m_blue
                                                              : QString());
        }
        // Holds in each row, whether zone 2 took the new picture or kept the old one.
        QCOMPARE(ZoneRecord(2).caption, QStringLiteral("Blue"));
        QVERIFY(ZoneRecord(5).isFree());
        // Also true of the rows that end in Cancel: what was loaded before it is still undone in
        // one go.
        QCOMPARE(MainDocument().undoStack().count(), steps + 1);  // the whole drop: one step
    }

    void aNameWithALineFeedIsOneFile()
    {
        // Linux file names may hold any character but "/": dropped paths travel as a list, never
        // joined into one text that a line feed would split.
        const QString twoLines =
            WriteSolidPicture(m_dir.path(), QStringLiteral("two\nlines.png"), QSize(300, 200), Qt::red);
        // If the name were split at the line feed, its two halves would take zones 8 and 9 and
        // push green to zone 10, which the last check rules out.
        QVERIFY(DropFiles(8, {twoLines, m_green}));
        QCOMPARE(ZoneRecord(8).file, twoLines);
        // The width shows that the file was really opened under this name, not just recorded.
        QCOMPARE(ZoneRecord(8).size.width(), 300);
        QCOMPARE(ZoneRecord(9).file, m_green);
        QVERIFY(ZoneRecord(10).file.isEmpty());
    }

    void filesBeyondTheLastZoneAreLeftOut()
    {
        ModalAnswers answers;
        // Five files from zone 23 on: the first three take zones 23, 24 and 25, and the other two
        // have nowhere to go.
        QVERIFY(DropFiles(23, {m_red, m_green, m_blue, m_wide, m_red}));
        QVERIFY(answers.seen().empty());
        QCOMPARE(ZoneRecord(23).file, m_red);
        QCOMPARE(ZoneRecord(24).file, m_green);
        QCOMPARE(ZoneRecord(25).file, m_blue);
        QCOMPARE(StatusText(0), QStringLiteral("Image: ") + m_blue +
                                    QStringLiteral(" Loaded - 2 files left out: no zone after zone 25"));
        // The files left over must not wrap round to the first zones.
        for (int zone = 1; zone < 23; ++zone)
            QVERIFY(ZoneRecord(zone).file.isEmpty());
    }

    void aFailedFileAmongSeveralStaysInTheStatusBar()
    {
        // Only the path is made; no file is written there.
        const QString missing = m_dir.filePath(QStringLiteral("missing.png"));
        ModalAnswers answers({ClickInMessageBox(QMessageBox::Ok)});
        QVERIFY(DropFiles(24, {missing, m_red, m_green}));
        // A file that fails still uses up its place: red stays with zone 25 and does not move up
        // to 24.
        QVERIFY(ZoneRecord(24).file.isEmpty());
        QCOMPARE(ZoneRecord(25).file, m_red);
        // The error takes the place of the "Loaded" text, though red was loaded after it, and the
        // count of files left out is still added, here in the singular.
        QCOMPARE(StatusText(0), QStringLiteral("Error - Can't load image ") + missing +
                                    QStringLiteral(" - 1 file left out: no zone after zone 25"));
        QCOMPARE(answers.seen().size(), size_t(1));
        QCOMPARE(answers.seen()[0].text, LoadFailuresBoxText({{missing, QStringLiteral("The file does not exist")}}));
    }

    void everyFailedFileIsListedWithItsReason()
    {
        const QString missing = m_dir.filePath(QStringLiteral("missing.png"));
        // The name ends like a picture's but the content is plain text, so this file fails on
        // reading, not for being absent.
        const QString text = WriteText(m_dir.path(), QStringLiteral("text.png"), "not a picture");
        ModalAnswers answers({ClickInMessageBox(QMessageBox::Ok)});
        // Positions again decide the zones: red 2, missing 3, the folder 4, green 5, text 6.
        QVERIFY(DropFiles(2, {m_red, missing, m_dir.path(), m_green, text}));
        QCOMPARE(ZoneRecord(2).file, m_red);
        QCOMPARE(ZoneRecord(5).file, m_green);
        for (int zone : {3, 4, 6})
            QVERIFY(ZoneRecord(zone).isFree());
        // The status bar names the first failure and counts the rest: three failed, so "and 2
        // more".
        QCOMPARE(StatusText(0), QStringLiteral("Error - Can't load image ") + missing + QStringLiteral(" and 2 more"));
        QCOMPARE(answers.seen().size(), size_t(1));  // one box for the whole drop
        const ModalAnswers::Seen& box = answers.seen()[0];
        QCOMPARE(box.icon, QMessageBox::Warning);
        const QStringList lines = box.text.split(QStringLiteral("\r\n"));
        // One heading and one line for each of the three failures; checked first because the lines
        // are then read by index.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("These pictures could not be loaded; their zones are unchanged:"));
        QCOMPARE(lines[1], missing + QStringLiteral(": The file does not exist"));
        QCOMPARE(lines[2], m_dir.path() + QStringLiteral(": This is a folder, not a picture file"));
        // The wording of this reason is left open. The 2 stands for the colon and the space, so a
        // longer line means that some reason follows them.
        QVERIFY2(lines[3].startsWith(text + QStringLiteral(": ")) && lines[3].size() > text.size() + 2,
                 qPrintable(lines[3]));
    }

    void folderOrWebAddressGivesTheLoadError_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("shown");
        QTest::newRow("folder") << QUrl::fromLocalFile(m_dir.path()) << m_dir.path();
        QTest::newRow("web address") << QUrl(QStringLiteral("https://example.com/a.jpg"))
                                     << QStringLiteral("https://example.com/a.jpg");
    }
    void folderOrWebAddressGivesTheLoadError()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, shown);
        Fill(3, m_red);
        // With the question switched off, the one box expected below can only be the load error.
        SetConfirmWhenDrop(false);
        ModalAnswers answers({ClickInMessageBox(QMessageBox::Ok)});
        QVERIFY(DropUrls(3, {url}));
        QCOMPARE(answers.seen().size(), size_t(1));  // no question, the reason only
        QVERIFY(answers.seen()[0].text.contains(shown + QStringLiteral(": ")));
        QCOMPARE(StatusText(0), QStringLiteral("Error - Can't load image ") + shown);
        QCOMPARE(ZoneRecord(3).file, m_red);
        // Fill gave no caption, so the tooltip shows the path, and it must still be that of the
        // old picture.
        QCOMPARE(ZoneGadget(3)->toolTip(), m_red);
    }

    void otherDragsAreRefused()
    {
        QMimeData text;
        // The text is the path of a real picture, so the drag is refused for its kind and not for
        // a bad path.
        text.setText(m_red);
        QVERIFY(!DropMime(1, text));

        // A zone dragged from another copy of the program: its source zone is not ours.
        QMimeData foreign;
        foreign.setData(QString::fromLatin1(kZoneDragMimeType), QByteArray("1"));
        QVERIFY(!DropMime(1, foreign));

        // Files offered only to be moved: a zone only ever copies.
        QMimeData moveOnly;
        moveOnly.setUrls({QUrl::fromLocalFile(m_red)});
        QVERIFY(!DropMime(1, moveOnly, Qt::MoveAction));
        QVERIFY(ZoneRecord(1).file.isEmpty());
        QVERIFY(!MainDocument().unsaved());
    }

    void zoneDragStartsBeyondTheDragDistance()
    {
        // The distance is a setting of the platform, so the test asks for it and tries one pixel
        // less and then exactly that much.
        const int distance = QApplication::startDragDistance();
        std::vector<Event> starts;
        // Setting an observer returns the one before it, which is kept so it can be put back.
        const DispatchObserver previous = SetDispatchObserver([&starts](const Event& event) {
            if (event.kind == EventKind::Gadget && event.type == GadgetEventType::DragStart)
                starts.push_back(event);
        });
        PressAndMove(6, distance - 1);
        QVERIFY(starts.empty());
        PressAndMove(6, distance);
        // Put back before the comparisons, because a failing QCOMPARE returns at once and the
        // lambda refers to the local vector.
        SetDispatchObserver(previous);
        QCOMPARE(starts.size(), size_t(1));
        // The event carries the number of the gadget, which is not the zone number 6.
        QCOMPARE(starts[0].source, ZoneGadget(6)->gadgetNumber());
    }

    void movingAFilledZoneOntoAFreeOne()
    {
        Fill(2, m_red, QStringLiteral("Red"));
        const qint64 thumbnail = ZoneGadget(2)->image().cacheKey();
        ModalAnswers answers;
        QVERIFY(DragZone(2, 5));
        QVERIFY(answers.seen().empty());

        QCOMPARE(ZoneRecord(5).file, m_red);
        QCOMPARE(ZoneRecord(5).caption, QStringLiteral("Red"));
        QCOMPARE(ZoneRecord(5).size, QSize(300, 200));
        // The very same image has moved along with the zone; the picture was not loaded again to
        // make a new one.
        QCOMPARE(ZoneGadget(5)->image().cacheKey(), thumbnail);
        QCOMPARE(ZoneGadget(5)->size(), QSize(150, 100));
        QVERIFY(ZoneRecord(2).file.isEmpty());
        QVERIFY(ZoneRecord(2).caption.isEmpty());
        // A default QSize is the invalid size, -1 x -1, and differs from 0 x 0.
        QCOMPARE(ZoneRecord(2).size, QSize());
        QVERIFY(ShowsPlaceholder(2));
        // The tooltips follow the pictures: the caption where it went, the default where it left.
        QCOMPARE(ZoneGadget(5)->toolTip(), QStringLiteral("Red"));
        QCOMPARE(ZoneGadget(2)->toolTip(), QString::fromLatin1(kZoneTooltip));
        // A move is a change of the work, and one undo step.
        QVERIFY(MainDocument().unsaved());
        QCOMPARE(MainDocument().undoStack().undoText(), QStringLiteral("Move"));
    }

    void movingOntoAFilledZone_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("moved");
        QTest::newRow("confirm, Yes") << true << int(QMessageBox::Yes) << true << true;
        QTest::newRow("confirm, No") << true << int(QMessageBox::No) << true << false;
        QTest::newRow("no confirm") << false << int(QMessageBox::No) << false << true;
    }
    void movingOntoAFilledZone()
    {
        QFETCH(bool, confirm);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, moved);
        Fill(7, m_red, QStringLiteral("Red"));
        Fill(8, m_green, QStringLiteral("Green"));
        SetConfirmWhenDrop(confirm);
        ModalAnswers answers({ClickInMessageBox(QMessageBox::StandardButton(answer))});
        // True in the No row too: the zone accepts the drag, and the answer only decides what is
        // done with it.
        QVERIFY(DragZone(7, 8));
        QCOMPARE(answers.seen().size(), size_t(asked));
        if (asked) {
            QCOMPARE(answers.seen()[0].text, kOverwrite);
            QCOMPARE(answers.seen()[0].buttons, QMessageBox::Yes | QMessageBox::No);
        }
        // After No both zones must be as they were; after a move, zone 8 has red's file and
        // caption and zone 7 is back to its placeholder.
        QCOMPARE(ZoneRecord(8).file, moved ? m_red : m_green);
        QCOMPARE(ZoneRecord(8).caption, moved ? QStringLiteral("Red") : QStringLiteral("Green"));
        QCOMPARE(ZoneRecord(7).file, moved ? QString() : m_red);
        QCOMPARE(ShowsPlaceholder(7), moved);
    }

    void movingAFreeZoneOntoAFilledOneEmptiesIt()
    {
        Fill(9, m_red, QStringLiteral("Red"));
        {
            // A free zone that still holds a caption and a size (New Image leaves them).
            DocumentState after = MainDocument().state();
            after.zone(3).caption = QStringLiteral("left over");
            after.zone(3).size = QSize(40, 30);
            MainDocument().Apply(QStringLiteral("Caption"), after);
        }
        ModalAnswers answers({ClickInMessageBox(QMessageBox::Yes)});
        QVERIFY(DragZone(3, 9));
        // The question depends on the target being filled, even when the source has no picture to
        // put there.
        QCOMPARE(answers.seen().size(), size_t(1));
        QVERIFY(ZoneRecord(9).file.isEmpty());
        QVERIFY(ShowsPlaceholder(9));
        // The whole record moves, so what the free zone still held replaces Red's caption and size
        // too.
        QCOMPARE(ZoneRecord(9).caption, QStringLiteral("left over"));
        QCOMPARE(ZoneRecord(9).size, QSize(40, 30));
    }

    void aZoneDroppedOnItselfDoesNothing()
    {
        Fill(4, m_red, QStringLiteral("Red"));
        const qint64 shown = ZoneGadget(4)->image().cacheKey();
        ModalAnswers answers({ClickInMessageBox(QMessageBox::Yes)});
        // Zone 4 is filled and the question is on, so an ordinary drop here would ask. Handled as
        // a move, it would end by emptying its own source.
        QVERIFY(DragZone(4, 4));
        QVERIFY(answers.seen().empty());
        QCOMPARE(ZoneRecord(4).file, m_red);
        QCOMPARE(ZoneRecord(4).caption, QStringLiteral("Red"));
        QCOMPARE(ZoneGadget(4)->image().cacheKey(), shown);
    }

    void dropsOutsideTheZonesAreIgnored()
    {
        // Dispatched straight: no zone owns the gadget, so nothing is asked or changed.
        ModalAnswers answers({ClickInMessageBox(QMessageBox::Yes)});
        // Fill switches the question off for its own drop, so the scripted Yes is not used up
        // here.
        Fill(1, m_red);
        // The target is the area around the zones, which is a gadget but not a zone.
        Dispatch(Event{EventKind::Drop, kGadgetZoneArea, GadgetEventType::Other, DropKind::Files, {m_green}});
        // A zone drag naming no zone of ours.
        Dispatch(Event{EventKind::Drop, ZoneGadget(1)->gadgetNumber(), GadgetEventType::Other, DropKind::ZoneDrag, {}, 9999});
        QVERIFY(answers.seen().empty());
        QCOMPARE(ZoneRecord(1).file, m_red);
    }
};

// Supplies main() with the application object the gadgets need. The .moc file is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestZoneDrops)
#include "test_zone_drops.moc"
