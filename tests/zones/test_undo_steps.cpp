// Every change of the document is one undo step: undo gives the document before it and redo the one
// after it, thumbnails included, and the window shows what the document says. Driven through the
// dispatch table, with every dialog answered at once.
#include "zone_test_support.h"

#include "ui/dialog_owner.h"
#include "ui/margin_box.h"
#include "zones/zone_loading.h"

#include <QClipboard>
#include <QColorDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>

#include <functional>

namespace {

// Answers every dialog at once: Yes to questions, a caption to the caption box, a colour to the
// colour chooser, and Cancel to file dialogs.
class InstantAnswers {
public:
    // Puts its own dialog runner in place for as long as the object lives. The runner captures
    // `this`, so the object must outlive every dialog it is to answer.
    explicit InstantAnswers(QString caption = QStringLiteral("Caption"), QColor colour = QColor(10, 20, 30))
        : m_caption(std::move(caption))
        , m_colour(colour)
    {
        // The runner that was there before is kept, so that the destructor can put it back, even
        // when a test has replaced this one in between.
        m_previous = ReplaceDialogRunner([this](QDialog& dialog) { return Answer(dialog); });
    }
    ~InstantAnswers() { ReplaceDialogRunner(m_previous); }
    // A copy would put the previous runner back a second time, and the installed lambda would
    // still point at the first object.
    InstantAnswers(const InstantAnswers&) = delete;
    InstantAnswers& operator=(const InstantAnswers&) = delete;

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    void setColour(const QColor& colour) { m_colour = colour; }
    // Counts every dialog handed to the runner, including those that are answered with Rejected.
    int asked = 0;

private:
    // The dialog is not shown: the value is set on it and the result code returned, as if a user
    // had closed it. The type decides the answer, and a type not listed is rejected.
    int Answer(QDialog& dialog)
    {
        ++asked;
        // A message box reports the button pressed and not Accepted or Rejected, so the answer is
        // a button value.
        if (qobject_cast<QMessageBox*>(&dialog))
            return QMessageBox::Yes;
        if (auto* input = qobject_cast<QInputDialog*>(&dialog)) {
            input->setTextValue(m_caption);
            return QDialog::Accepted;
        }
        if (auto* colours = qobject_cast<QColorDialog*>(&dialog)) {
            colours->setCurrentColor(m_colour);
            // Setting the current colour doesn't select it; QColorDialog does that in done(). It
            // declares done() protected, so the call goes through QDialog, where it is public, and
            // still reaches the override.
            static_cast<QDialog*>(colours)->done(QDialog::Accepted);  // makes the current colour the selected one
            return QDialog::Accepted;
        }
        return QDialog::Rejected;
    }

    QString m_caption;
    QColor m_colour;
    DialogRunner m_previous;
};

// Builds the event for files dropped on a zone. It names the gadget by its number, so the dispatch
// table sees the same kind of event for every zone.
Event FilesDropped(int zone, const QStringList& paths)
{
    return Event{EventKind::Drop, ZoneGadget(zone)->gadgetNumber(), GadgetEventType::Other, DropKind::Files, paths};
}

// The event belongs to the gadget dropped on, and the zone dragged from travels in the last field.
// The list of paths stays empty for this kind of drop.
Event ZoneMoved(int source, int target)
{
    return Event{EventKind::Drop, ZoneGadget(target)->gadgetNumber(), GadgetEventType::Other, DropKind::ZoneDrag,
                 {}, source};
}

// Every zone gadget shows what the document says: its thumbnail, or the placeholder when free.
void VerifyZonesShowDocument()
{
    // Zones are numbered from 1. A filled zone whose record has no thumbnail yet is passed over,
    // so calls made after the loads have finished check the most.
    for (int zone = 1; zone <= ZoneCount; ++zone) {
        const DocumentZone& record = ZoneRecord(zone);
        if (record.isFree())
            QVERIFY2(ShowsPlaceholder(zone), qPrintable(QStringLiteral("zone %1 should be free").arg(zone)));
        else if (!record.thumbnail.isNull())
            QVERIFY2(ZoneGadget(zone)->image() == record.thumbnail,
                     qPrintable(QStringLiteral("zone %1 shows another picture").arg(zone)));
    }
}

void PutImageOnClipboard(const QImage& image)
{
    QGuiApplication::clipboard()->setImage(image);
}

void PutFilesOnClipboard(const QStringList& files)
{
    // Not deleted here, because setMimeData hands the object over to the clipboard.
    auto* mime = new QMimeData;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    mime->setUrls(urls);
    QGuiApplication::clipboard()->setMimeData(mime);
}

}  // namespace

class TestUndoSteps : public ProgramTest {
    Q_OBJECT

    QStringList m_pictures;

    // The index wraps round, so with five pictures 5 gives the first again. The list must have
    // been filled by initTestCase, or the remainder would be taken by zero.
    QString Picture(int i) const { return m_pictures[i % m_pictures.size()]; }

    // Zones 1 to 3 filled, with a caption on zone 2, and nothing to undo.
    void Prepare()
    {
        // The zones are filled on a copy of the state and handed over by Reset. Zone n gets
        // picture n, so pictures 0 and 4 are left for tests that need a file no zone holds yet.
        StripDocument& document = MainDocument();
        DocumentState state = document.state();
        for (int zone = 1; zone <= 3; ++zone)
            QVERIFY(LoadIntoZone(state, zone, Picture(zone)).ok());
        state.zone(2).caption = QStringLiteral("Two");
        document.Reset(state);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
        for (int i = 0; i < 5; ++i) {
            // Each picture gets its own colour and size, from 40 x 30 up to 80 x 58, so a
            // thumbnail shown in the wrong zone doesn't match.
            m_pictures << WriteSolidPicture(m_dir.path(), QStringLiteral("p%1.png").arg(i), QSize(40 + 10 * i, 30 + 7 * i),
                                            colours[i]);
        }
    }

    void everyCommandIsOneStep_data()
    {
        // A row holds an action to run later, not its result. Each row has to change the document
        // that Prepare leaves, since the test fails when the state stays the same.
        QTest::addColumn<std::function<void()>>("command");
        QTest::addColumn<QString>("step");  // the step's name, as Undo shows it

        // The inner lambda captures by copy, because it runs after this function has returned. Its
        // call in a row is wrapped in std::function, since each lambda has a type of its own and
        // the column needs one type.
        auto menu = [](int command, int zone = 0) { return [=] { Dispatch(MenuEvent(command, zone)); }; };
        auto click = [](int gadget) {
            return [=] {
                auto* button = FindGadgetAs<QAbstractButton>(gadget);
                // Check boxes and radio buttons take clicks only on their indicator and text, so
                // the click goes near the left edge; the middle of a wide button could miss. The
                // gadget is looked up when the command runs.
                QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
            };
        };
        QTest::newRow("drop one file") << std::function<void()>([this] { Dispatch(FilesDropped(5, {Picture(4)})); })
                                       << QStringLiteral("Load Picture");
        QTest::newRow("drop several files, over a filled zone")
            << std::function<void()>([this] { Dispatch(FilesDropped(3, {Picture(0), Picture(4), Picture(1)})); })
            << QStringLiteral("Load Pictures");
        // Both zones are filled, and the caption on zone 2 makes the two records differ in more
        // than their pictures.
        QTest::newRow("move onto a filled zone") << std::function<void()>([] { Dispatch(ZoneMoved(2, 1)); })
                                                 << QStringLiteral("Move");
        QTest::newRow("delete") << std::function<void()>(menu(kZoneMenuDelete, 2)) << QStringLiteral("Delete");
        QTest::newRow("caption") << std::function<void()>(menu(kZoneMenuCaption, 3)) << QStringLiteral("Caption");
        QTest::newRow("new image") << std::function<void()>(menu(kMenuNewImage)) << QStringLiteral("New Image");
        QTest::newRow("orientation") << std::function<void()>(menu(kMenuOrientation)) << QStringLiteral("Orientation");
        QTest::newRow("portrait option") << std::function<void()>(click(kGadgetPortrait)) << QStringLiteral("Orientation");
        QTest::newRow("frames box") << std::function<void()>(click(kGadgetFrames)) << QStringLiteral("Frames");
        QTest::newRow("print captions") << std::function<void()>(menu(kMenuPrintCaptions)) << QStringLiteral("Captions");
        QTest::newRow("same size") << std::function<void()>(menu(kMenuSameSize)) << QStringLiteral("Same Size");
        QTest::newRow("stitch overlaps") << std::function<void()>(menu(kMenuStitchOverlaps))
                                         << QStringLiteral("Stitch Overlaps");
        QTest::newRow("align") << std::function<void()>(menu(kMenuAlignCenter)) << QStringLiteral("Align");
        QTest::newRow("caption size") << std::function<void()>(menu(kMenuCaption4Times)) << QStringLiteral("Caption Size");
        QTest::newRow("background") << std::function<void()>(menu(kMenuColorBackground))
                                    << QStringLiteral("Background Color");
        // The keys give two values, first 3 and then 35, yet the count of 1 in the test requires
        // them to end up as one step.
        QTest::newRow("margin, typed in two keys")
            << std::function<void()>([] {
                   auto* edit = FindGadget(kGadgetMarginBox)->findChild<QLineEdit*>();
                   // The old text is selected so that the first key replaces it; otherwise the
                   // digits would be added to the margin already there.
                   edit->selectAll();
                   QTest::keyClicks(edit, QStringLiteral("35"));
               })
            << QStringLiteral("Margin");
        QTest::newRow("paste a picture") << std::function<void()>([] {
            QImage shot(64, 48, QImage::Format_RGB32);
            shot.fill(QColor(90, 80, 70));
            PutImageOnClipboard(shot);
            Dispatch(MenuEvent(kMenuPaste));
        }) << QStringLiteral("Paste");
        QTest::newRow("paste files") << std::function<void()>([this] {
            PutFilesOnClipboard({Picture(3), Picture(4)});
            Dispatch(MenuEvent(kMenuPaste));
        }) << QStringLiteral("Paste");
    }
    void everyCommandIsOneStep()
    {
        QFETCH(std::function<void()>, command);
        QFETCH(QString, step);
        Prepare();
        // In place before the command runs, so that a question, caption box or colour chooser is
        // answered and cannot hold up the test.
        InstantAnswers answers;
        StripDocument& document = MainDocument();
        // Taken after Prepare, so this is the state that undo has to give back in full.
        const DocumentState before = document.state();
        QVERIFY(!document.undoStack().canUndo());

        command();
        QCoreApplication::processEvents();
        // The state after the command is read only once the loads are done. Taken earlier, it
        // would lack their pictures and the redo at the end could not match it.
        QVERIFY(WaitForZoneLoads());  // the pictures a load reads arrive as one step
        const DocumentState after = document.state();
        QVERIFY(!(after == before));
        QCOMPARE(document.undoStack().count(), 1);
        QCOMPARE(document.undoStack().undoText(), step);
        // The step's name goes into the menu text, and the part after the tab is what Qt shows as
        // the key.
        QCOMPARE(CommandAction(kMenuUndo)->text(), QStringLiteral("Undo ") + step + QStringLiteral("\tControl + Z"));
        QVERIFY(document.unsaved());
        VerifyZonesShowDocument();

        Dispatch(MenuEvent(kMenuUndo));
        QVERIFY(document.state() == before);
        // Undoing the only step returns to the point where nothing was unsaved, so the document
        // counts as saved again.
        QVERIFY(!document.unsaved());
        QCOMPARE(CommandAction(kMenuRedo)->text(), QStringLiteral("Redo ") + step + QStringLiteral("\tControl + Shift + Z"));
        VerifyZonesShowDocument();

        Dispatch(MenuEvent(kMenuRedo));
        QVERIFY(document.state() == after);
        VerifyZonesShowDocument();
    }

    void aPastedPictureIsKeptAsPngBytes()
    {
        InstantAnswers answers;
        QImage shot(30, 20, QImage::Format_RGB32);
        shot.fill(QColor(1, 2, 3));
        // Fills zone 1, which makes zone 2 the first free one for the paste below.
        Dispatch(FilesDropped(1, {Picture(0)}));
        QVERIFY(WaitForZoneLoads());
        PutImageOnClipboard(shot);
        QTest::keyClick(TheMainWindow(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(WaitForZoneLoads());
        const DocumentZone& pasted = ZoneRecord(2);  // the first free zone
        QVERIFY(pasted.isPasted());
        // PNG loses nothing, so the pixels can be compared exactly. The conversion is needed
        // because QImage's comparison also looks at the format, which the reader may choose
        // differently.
        QCOMPARE(QImage::fromData(pasted.pastedPng, "PNG").convertToFormat(QImage::Format_RGB32), shot);
        QCOMPARE(pasted.size, QSize(30, 20));
        QCOMPARE(StatusText(0), QStringLiteral("Image: Pasted picture Loaded"));

        // Its Informations name it as pasted.
        ReplaceDialogRunner({});  // the Informations box is answered as a user would
        ModalAnswers shown({ClickInMessageBox(QMessageBox::Ok)});
        Dispatch(MenuEvent(kZoneMenuInformations, 2));
        QCOMPARE(shown.seen().size(), size_t(1));
        QVERIFY(shown.seen()[0].text.contains(QStringLiteral("File: Pasted picture")));
    }

    void copiedFilesGoToFreeZonesAndTheRestIsNamed()
    {
        InstantAnswers answers;
        StripDocument& document = MainDocument();
        DocumentState full = document.state();
        for (int zone = 1; zone <= ZoneCount; ++zone) {
            // Leaves two free zones for the three files pasted below: the first goes to zone 4,
            // the second to zone 9, and the third finds no place.
            if (zone != 4 && zone != 9)
                QVERIFY(LoadIntoZone(full, zone, Picture(0)).ok());
        }
        document.Reset(full);
        // A browser offers the file and its picture: the file wins.
        auto* mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(Picture(1)), QUrl::fromLocalFile(Picture(2)), QUrl::fromLocalFile(Picture(3))});
        // A 5 x 5 picture lies on the clipboard beside the files. Had it been chosen, zone 4 would
        // hold a pasted picture without the file's path.
        mime->setImageData(QImage(5, 5, QImage::Format_RGB32));
        QGuiApplication::clipboard()->setMimeData(mime);
        // With the instant runner in place the message box would be answered without being shown,
        // and its text could not be read. The destructor of `answers` still restores the earlier
        // runner.
        ReplaceDialogRunner({});
        ModalAnswers shown({ClickInMessageBox(QMessageBox::Ok)});
        Dispatch(MenuEvent(kMenuPaste));
        QVERIFY(WaitForZoneLoads());
        QCOMPARE(ZoneRecord(4).file, Picture(1));
        QCOMPARE(ZoneRecord(9).file, Picture(2));
        QVERIFY(!ZoneRecord(4).isPasted());
        QCOMPARE(document.undoStack().count(), 1);  // one step for the whole paste
        QCOMPARE(shown.seen().size(), size_t(1));
        // Only the file left over may be named; the check after this one makes sure that a loaded
        // file isn't listed too.
        QVERIFY(shown.seen()[0].text.contains(Picture(3)));
        QVERIFY(!shown.seen()[0].text.contains(Picture(1)));
    }

    void zoneMenuPastesIntoItsZone()
    {
        InstantAnswers answers;
        Prepare();
        PutFilesOnClipboard({Picture(4)});
        Dispatch(MenuEvent(kZoneMenuPaste, 2));  // a filled zone: asked, and Yes replaces it
        QVERIFY(WaitForZoneLoads());
        QCOMPARE(answers.asked, 1);
        QCOMPARE(ZoneRecord(2).file, Picture(4));
        // Pasting over a filled zone replaces its picture but keeps its caption.
        QCOMPARE(ZoneRecord(2).caption, QStringLiteral("Two"));
    }

    // Several copied files pasted on filled zone 2 through its menu: the question of several files
    // there, and the files after the first into the free zones after it (4, 5).
    void zoneMenuPasteOfSeveralFilesAsksAtItsZone_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("zones");  // zones 2, 4 and 5 afterwards; "old" for zone 2's own
        // The digits are positions in the test's `pasted` list, not picture numbers: "0" stands
        // for its first file, which is picture 4. An empty string means that the zone stays free.
        QTest::newRow("Yes") << int(QMessageBox::Yes) << QStringList{"0", "1", "2"};
        // The first file belongs to zone 2, so No leaves it out; it doesn't move on to zone 4,
        // which still gets the second file.
        QTest::newRow("No keeps zone 2, the rest still go") << int(QMessageBox::No) << QStringList{"old", "1", "2"};
        QTest::newRow("Cancel pastes nothing") << int(QMessageBox::Cancel) << QStringList{"old", "", ""};
    }
    void zoneMenuPasteOfSeveralFilesAsksAtItsZone()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, zones);
        Prepare();
        const QString old = ZoneRecord(2).file;
        const QStringList pasted{Picture(4), Picture(0), Picture(1)};
        PutFilesOnClipboard(pasted);
        // The real message box is shown and its button clicked here, since the test also looks at
        // the buttons it offers.
        ModalAnswers answers({ClickInMessageBox(QMessageBox::StandardButton(answer))});
        Dispatch(MenuEvent(kZoneMenuPaste, 2));
        QVERIFY(WaitForZoneLoads());
        QCOMPARE(answers.seen().size(), size_t(1));
        QCOMPARE(answers.seen()[0].buttons,
                 QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::Cancel);
        // Zone 3 was filled by Prepare, so the files after the first pass over it and go to 4 and
        // 5.
        const int checked[] = {2, 4, 5};
        for (int i = 0; i < 3; ++i) {
            const QString expected = zones[i] == QLatin1String("old") ? old
                                     : zones[i].isEmpty()             ? QString()
                                                                      : pasted[zones[i].toInt()];
            QCOMPARE(ZoneRecord(checked[i]).file, expected);
        }
        QCOMPARE(ZoneRecord(2).caption, QStringLiteral("Two"));
        // The files that were loaded make one step together, and a cancelled paste must not leave
        // an empty step behind.
        QCOMPARE(MainDocument().undoStack().count(), answer == QMessageBox::Cancel ? 0 : 1);
    }

    void undoKeysActOnTheDocumentWhileTheMarginBoxHasTheFocus()
    {
        InstantAnswers answers;
        Dispatch(FilesDropped(1, {Picture(0)}));
        QVERIFY(WaitForZoneLoads());
        // A line edit has its own undo for Ctrl+Z. The keys below are sent straight to it, so they
        // reach the document only if the program takes them before the edit does.
        auto* edit = FindGadget(kGadgetMarginBox)->findChild<QLineEdit*>();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("42"));
        QCOMPARE(MainDocument().settings().margin, 42);
        // The exact count relies on the test starting with an empty undo stack.
        QCOMPARE(MainDocument().undoStack().count(), 2);  // the load, and one margin step for "42"

        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(MainDocument().settings().margin, 10);
        QCOMPARE(edit->text(), QStringLiteral("10"));  // the box shows the document
        // The margin step has already been undone, so this second key goes on to the load,
        // although the focus is still in the box.
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(ZoneRecord(1).isFree());
        // Both redo keys are tried in turn: Ctrl+Y brings back the load and Ctrl+Shift+Z the
        // margin.
        QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(ZoneRecord(1).file, Picture(0));
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(MainDocument().settings().margin, 42);
    }

    void savingMarksTheStackClean()
    {
        InstantAnswers answers;
        StripDocument& document = MainDocument();
        Dispatch(FilesDropped(1, {Picture(0)}));
        QVERIFY(WaitForZoneLoads());
        QVERIFY(document.unsaved());
        // Saving marks the present place in the stack and doesn't clear it. The steps before it
        // can still be undone, and coming back to that place makes the document saved again.
        document.MarkSaved();
        QVERIFY(!document.unsaved());
        Dispatch(MenuEvent(kMenuUndo));
        QVERIFY(document.unsaved());  // back before the save: unsaved again
        Dispatch(MenuEvent(kMenuRedo));
        QVERIFY(!document.unsaved());
    }

    // A seeded run of commands of every kind through the dispatch table; undoing everything gives
    // back the first document and redoing everything the last.
    void randomCommandsUndoAndRedoToTheEnds()
    {
        InstantAnswers answers;
        StripDocument& document = MainDocument();
        SetConfirmWhenDrop(false);
        // The fixed seed gives the same random numbers in each run, so a failure can be brought
        // about again.
        QRandomGenerator random(20261216);
        const DocumentState first = document.state();
        QImage shot(16, 12, QImage::Format_RGB32);
        // bounded(n) gives 0 to n - 1, so 1 is added to reach the zone numbers 1 to ZoneCount.
        auto zone = [&random] { return 1 + int(random.bounded(ZoneCount)); };
        const int settingCommands[] = {kMenuOrientation,  kMenuPrintFrames,  kMenuPrintCaptions, kMenuSameSize,
                                       kMenuAlignStart,   kMenuAlignEnd,     kMenuCaptionNormal, kMenuCaption8Times,
                                       kMenuColorBackground};
        for (int i = 0; i < 10000; ++i) {
            // Cases 8 and 9 both undo, so undo comes up twice as often as redo. Seven of the
            // eleven cases are left for commands that may change the document.
            switch (random.bounded(11)) {
            case 0: {
                QStringList files;
                for (int n = 1 + int(random.bounded(3)); n > 0; --n)
                    files << Picture(int(random.bounded(5)));
                Dispatch(FilesDropped(zone(), files));
                break;
            }
            case 1:
                Dispatch(ZoneMoved(zone(), zone()));
                break;
            case 2:
                Dispatch(MenuEvent(kZoneMenuDelete, zone()));
                break;
            case 3:
                // The loop counter makes every caption different, so setting one is a change even
                // on a zone that already has a caption.
                answers.setCaption(QStringLiteral("c%1").arg(i));
                Dispatch(MenuEvent(kZoneMenuCaption, zone()));
                break;
            case 4:
                // The colour is set even when another command is picked; only the background
                // command asks for it. The mask keeps the 24 bits of red, green and blue.
                answers.setColour(QColor::fromRgb(random.generate() & 0xffffff));
                Dispatch(MenuEvent(settingCommands[random.bounded(int(std::size(settingCommands)))]));
                break;
            case 5:
                FindGadgetAs<MarginBox>(kGadgetMarginBox)->setText(QString::number(random.bounded(60)));
                break;
            case 6:
                // New Image comes up about once in 11 * 20 = 220 rounds, some 45 times in the
                // whole run, so long histories can build up between them.
                if (random.bounded(20) == 0)
                    Dispatch(MenuEvent(kMenuNewImage));
                break;
            case 7:
                if (random.bounded(2) == 0) {
                    shot.fill(QColor::fromRgb(random.generate() & 0xffffff));
                    PutImageOnClipboard(shot);
                } else {
                    PutFilesOnClipboard({Picture(int(random.bounded(5)))});
                }
                // What lies on the clipboard and how it is pasted are drawn separately, so
                // pictures and files both go through the general paste and the zone's own.
                Dispatch(random.bounded(2) == 0 ? MenuEvent(kMenuPaste) : MenuEvent(kZoneMenuPaste, zone()));
                break;
            case 8:
            case 9:
                Dispatch(MenuEvent(kMenuUndo));
                break;
            case 10:
                Dispatch(MenuEvent(kMenuRedo));
                break;
            }
            // Now and then the loads' pictures arrive between the commands, as steps of their own
            // or cancelled by an undo of their zone.
            if (random.bounded(4) == 0)
                QCoreApplication::processEvents();
        }
        // No load may still be under way below, because a picture arriving during the undoing or
        // redoing would change the history being walked.
        QVERIFY(WaitForZoneLoads());
        // Guards against a run that did next to nothing, for which going to both ends would prove
        // little.
        QVERIFY(document.undoStack().count() > 1000);
        // The run may stop with steps undone, so the stack is first taken to its end. That state
        // is the one the full redo below has to reach again.
        while (document.undoStack().canRedo())
            Dispatch(MenuEvent(kMenuRedo));
        const DocumentState top = document.state();
        while (document.undoStack().canUndo())
            Dispatch(MenuEvent(kMenuUndo));
        QVERIFY(document.state() == first);
        VerifyZonesShowDocument();
        while (document.undoStack().canRedo())
            Dispatch(MenuEvent(kMenuRedo));
        QVERIFY(document.state() == top);
        VerifyZonesShowDocument();
    }
};

QTEST_MAIN(TestUndoSteps)
#include "test_undo_steps.moc"
