// The Save command answered through the real dialogs: the proposed name and folder, the types and
// their extensions, the overwrite question, Cancel, failed saves, saving without pictures,
// "View File after Save", and saving when quitting. The job the save runs in, its progress and
// Cancel, are tested in test_strip_jobs.
#include "support/off_window_thread.h"
#include "support/failure_text.h"
#include "preview_support.h"
#include "support/file_bytes.h"
#include "support/unwritable_folder.h"

#include "imageio/decode.h"

#include <QDir>
#include <QToolButton>

#include <unistd.h>

namespace {

// The fill of the standard picture. Pure red lets typeDecidesTheExtension recognise the picture by
// its red channel even after a lossy type has shifted the colour a little.
const QColor kRed(255, 0, 0);

// Lists hidden and system entries too, so a temporary file left behind by a save makes a
// comparison fail. QDir sorts by name unless told otherwise, which the lists of two and three
// expected names count on. A folder that does not exist gives the same empty list as an empty one.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// The dialogs open and are answered while the key click is being handled, so the ModalAnswers must
// exist before this is called. Waiting for the job afterwards lets the caller check files, status
// text and document straight away.
void PressCtrlS()
{
    QTest::keyClick(ActiveMainWindow(), Qt::Key_S, Qt::ControlModifier);
    WaitForJob();
}

}  // namespace

// Two kinds of state live side by side here: the home folder and the source pictures last for the
// whole run, while the program, the output folder and the opener are renewed around each test. A
// test can therefore expect an empty output folder, an empty Pictures folder and unsaved work
// holding one picture.
class TestSaveCommand : public QObject {
    Q_OBJECT

private slots:
    // The home folder is set before init starts the program for the first time. The Pictures path
    // it gives back is the folder the tests expect the dialog to open in when nothing has been
    // saved yet.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        m_pictures = UseHome(m_home);
    }
    // Builds the starting point of each test. The strip's size follows from a margin of 10 around
    // the picture: 10 + 40 + 10 = 60 wide and 10 + 20 + 10 = 40 high. Filling the zones also
    // leaves the document unsaved, which cancelDoesNothing and the tests of failed saves rely on.
    void init()
    {
        StartProgram();
        // A new folder for each test, and for each data row, so Entries() of it lists just what
        // that row wrote. Assigning it destroys the previous QTemporaryDir, which removes its
        // folder from the disk.
        m_out = std::make_unique<QTemporaryDir>();
        QVERIFY(m_out->isValid());
        QVERIFY(m_in.isValid());
        // Stands in for the opening of saved files: the tests read the URLs it was asked for from
        // opened, and set starts to false to play a system where no viewer starts.
        m_opener = std::make_unique<RecordedOpener>();
        // The zones hold one red 40 x 20 picture: a 60 x 40 strip.
        FillZones({WriteSolidPicture(m_in.path(), QStringLiteral("red.png"), QSize(40, 20), kRed)});
    }
    void cleanup()
    {
        // The program stops before the opener it may still use is let go. After the "a name" row
        // of quitWithUnsavedWorkThenSave the program has already quit by itself, so stopping has
        // to work then as well.
        StopProgram();
        m_opener.reset();
        // The Pictures folder is shared by the whole run, so it is emptied by removing and
        // remaking it. Without this, a file saved by one test would show up in the
        // Entries(m_pictures) checks of a later one.
        QDir(m_pictures).removeRecursively();
        QDir().mkpath(m_pictures);
    }

    void proposesADatedNameInThePicturesFolder();
    void typeDecidesTheExtension_data();
    void typeDecidesTheExtension();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void typeFollowsTheTypedName_data();
    void typeFollowsTheTypedName();
    void opensInTheFolderOfTheLastSave();
    void cancelDoesNothing();
    void failedSaveSaysSoAndKeepsTheWork_data();
    void failedSaveSaysSoAndKeepsTheWork();
    void noPicture_data();
    void noPicture();
    void viewFileAfterSave_data();
    void viewFileAfterSave();
    void noViewerStartsAfterSave();
    void unreadablePictureIsNamedAfterSave();
    void failedRenameKeepsTheOldFile();
    void pictureFailingWhileSavedIsNamed();
    void quitWithUnsavedWorkThenSave_data();
    void quitWithUnsavedWorkThenSave();

private:
    // A path in the current test's output folder; the file need not exist. The name may lack its
    // extension, which leaves the program to add it.
    QString out(const QString& name) const { return m_out->filePath(name); }

    QTemporaryDir m_home;
    QString m_pictures;
    // Source pictures are kept apart from the output folder, so that they don't appear among the
    // saved files when a test lists it.
    QTemporaryDir m_in;
    std::unique_ptr<QTemporaryDir> m_out;
    std::unique_ptr<RecordedOpener> m_opener;
};

// Accepts the dialog without typing a name or choosing a type, so the file on disk shows what the
// proposals alone lead to.
void TestSaveCommand::proposesADatedNameInThePicturesFolder()
{
    // The proposed name carries the time to the second, so the clock is held still: 5 March 2024,
    // 14:07:09 becomes Image_2024-03-05_140709. It has to be fixed before Ctrl+S, when the name is
    // made.
    FixedSaveClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    SeenSaveDialog seen;
    ModalAnswers script({SaveAs({}, {}, &seen)});
    PressCtrlS();
    QVERIFY(script.done());
    QCOMPARE(script.unexpected(), 0);

    QCOMPARE(seen.title, QStringLiteral("Save Strip"));
    QCOMPARE(seen.directory, QDir(m_pictures).absolutePath());
    QCOMPARE(seen.fileName, QStringLiteral("Image_2024-03-05_140709"));
    QCOMPARE(seen.types, (QStringList{QStringLiteral("Fichier JPG"), QStringLiteral("Fichier PNG"),
                                      QStringLiteral("Fichier BMP"), QStringLiteral("Fichier WEBP"),
                                      QStringLiteral("Fichier WEBP lossless"), QStringLiteral("Fichier PDF")}));
    QCOMPARE(seen.selectedType, QStringLiteral("Fichier PNG"));
    QCOMPARE(seen.mode, QFileDialog::AcceptSave);
    // The answers find the name field and the type list as child widgets of the dialog, which
    // works with Qt's own dialog but not with the system's.
    QVERIFY(!seen.native);
    QVERIFY(!seen.confirmsOverwrite);  // our own question does that
    // Qt adds a default suffix just to names that have none, so "scan.tif" would stay as it is.
    // The program adds the extension itself and gets "scan.tif.png".
    QVERIFY(seen.defaultSuffix.isEmpty());

    // The proposed name has no extension; .png comes from the type selected at the start.
    const QString target = m_pictures + QStringLiteral("/Image_2024-03-05_140709.png");
    QCOMPARE(Entries(m_pictures), QStringList{QStringLiteral("Image_2024-03-05_140709.png")});
    QVERIFY(FileBytes(target).startsWith("\x89PNG\r\n"));
    QCOMPARE(QImage(target).size(), QSize(60, 40));
}

void TestSaveCommand::typeDecidesTheExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("written");
    // The bytes that tell the file's real format, so that a file with the right name but the wrong
    // contents fails. They are looked for at the start of the file, or at offset 8 for WebP, whose
    // first 8 bytes are "RIFF" and the size.
    QTest::addColumn<QByteArray>("magic");
    const QByteArray jpeg("\xFF\xD8\xFF");
    const QByteArray png("\x89PNG\r\n");
    QTest::newRow("JPG") << "holiday" << "Fichier JPG" << "holiday.jpg" << jpeg;
    QTest::newRow("PNG") << "holiday" << "Fichier PNG" << "holiday.png" << png;
    QTest::newRow("BMP") << "holiday" << "Fichier BMP" << "holiday.bmp" << QByteArray("BM");
    // A typed extension of an offered type wins over the chosen type, with no second extension.
    QTest::newRow("PNG after .png") << "holiday.png" << "Fichier PNG" << "holiday.png" << png;
    QTest::newRow("jpg typed, PNG chosen") << "holiday.jpg" << "Fichier PNG" << "holiday.jpg" << jpeg;
    // Extensions are matched without regard to case, and the name keeps the case it was typed in:
    // no "x.jpeg" and no "x.JPEG.bmp".
    QTest::newRow("JPEG typed, BMP chosen") << "x.JPEG" << "Fichier BMP" << "x.JPEG" << jpeg;
    QTest::newRow("BMP after .BMP") << "holiday.BMP" << "Fichier BMP" << "holiday.BMP" << QByteArray("BM");
    // The last extension counts. The ".b" in the middle is part of the name.
    QTest::newRow("png typed, JPG chosen") << "a.b.png" << "Fichier JPG" << "a.b.png" << png;
    // .webp names both WebP types: the chosen one when it is one of them, else the lossy one.
    QTest::newRow("webp typed, lossless chosen") << "x.webp" << "Fichier WEBP lossless" << "x.webp"
                                                 << QByteArray("WEBPVP8L");
    // The space after VP8 is part of the four-letter code and sets the lossy format apart from
    // VP8L.
    QTest::newRow("webp typed, PNG chosen") << "x.WEBP" << "Fichier PNG" << "x.WEBP" << QByteArray("WEBPVP8 ");
    // Any other extension gets the chosen type's.
    QTest::newRow("tif typed") << "scan.tif" << "Fichier PNG" << "scan.tif.png" << png;
}

// Saves once under the typed name and type, then checks three things independently: the name on
// disk, the format's first bytes, and that the picture decodes to the strip's size and colour.
void TestSaveCommand::typeDecidesTheExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, type);
    QFETCH(QString, written);
    QFETCH(QByteArray, magic);
    ModalAnswers script({SaveAs(out(typed), type)});
    PressCtrlS();
    QVERIFY(script.done());
    QCOMPARE(script.unexpected(), 0);  // nothing was there: no question

    QCOMPARE(Entries(m_out->path()), QStringList{written});
    const QByteArray bytes = FileBytes(out(written));
    // A RIFF file's type sits after its size: "RIFF" <size> "WEBP" "VP8L" (lossless) or "VP8 ".
    QVERIFY2(magic.startsWith("WEBP") ? bytes.mid(8).startsWith(magic) : bytes.startsWith(magic),
             qPrintable(QString::fromLatin1(bytes.left(16).toHex())));
    // The program's own decoders read WebP too.
    const DecodedImage saved = OffWindowThread([&] { return DecodeImageFile(out(written)); });
    QVERIFY2(saved.ok(), qPrintable(ErrorOf(saved)));
    QCOMPARE(saved->image.size(), QSize(60, 40));
    // With the margin of 10 the picture covers x 10 to 49 and y 10 to 29, so (30, 20) is in its
    // middle, away from edges that lossy compression blurs. The limit of 240 leaves room for the
    // small colour shift of JPEG and lossy WebP.
    QCOMPARE(QColor(saved->image.pixel(30, 20)).red() > 240, true);
    QVERIFY(!MainDocument().unsaved());
    QVERIFY(!ThePreviewWindow());  // saving opens no preview
}

void TestSaveCommand::overwriteQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("then");  // after No, back in the dialog: empty to cancel, or another name
    QTest::newRow("No, then Cancel") << false << QString();
    QTest::newRow("No, then another name") << false << QStringLiteral("other");
    QTest::newRow("Yes") << true << QString();
}

// Saves a file, changes the background, then saves under the same name again. The colour tells the
// two strips apart: blue at a corner means the new one was written, unchanged bytes mean the old
// one was kept.
void TestSaveCommand::overwriteQuestion()
{
    QFETCH(bool, yes);
    QFETCH(QString, then);
    {
        // This script ends with its block, before the one for the second save is made.
        ModalAnswers first({SaveAs(out(QStringLiteral("same")), QStringLiteral("Fichier BMP"))});
        PressCtrlS();
        QVERIFY(first.done());
    }
    const QString target = out(QStringLiteral("same.bmp"));
    const QByteArray firstBytes = FileBytes(target);
    QVERIFY(!firstBytes.isEmpty());

    // New work: another background colour, not saved yet.
    QVERIFY(!MainDocument().unsaved());
    SetBackground(QColor(0, 0, 255));
    QVERIFY(MainDocument().unsaved());
    // A known text in the status bar: if it is still there after No and Cancel, no save has
    // reported anything.
    SetStatusText(0, QStringLiteral("before"));
    std::vector<ModalAnswers::Answer> answers{SaveAs(out(QStringLiteral("same")), QStringLiteral("Fichier BMP")),
                                              ClickInMessageBox(yes ? QMessageBox::Yes : QMessageBox::No)};
    // Declared outside the answer that fills it, because that answer runs later, during
    // PressCtrlS, and writes through a reference.
    SeenSaveDialog back;
    if (!yes) {
        // The same dialog again, as it was left: its folder, the typed name and the chosen type.
        answers.push_back([&back, then](QWidget* dialog) {
            if (then.isEmpty()) {
                back.fileName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                back.selectedType = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
                back.directory = qobject_cast<QFileDialog*>(dialog)->directory().absolutePath();
                CancelDialog()(dialog);
            } else {
                // An answer is a function of the dialog, so one can be called from inside another.
                // The bare name "other" is taken in the folder the dialog shows, and with no type
                // given the BMP chosen earlier stays, which gives other.bmp. SaveAs notes the
                // dialog's contents before typing, so back holds what the dialog came back with.
                SaveAs(then, {}, &back)(dialog);
            }
        });
    }
    ModalAnswers second(answers);
    PressCtrlS();
    QVERIFY(second.done());
    QCOMPARE(second.unexpected(), 0);
    // The dialogs are counted in the order they appeared: 0 is the save dialog, 1 the overwrite
    // question and, after No, 2 the save dialog again.
    const ModalAnswers::Seen seen = second.seen().at(1);
    QCOMPARE(seen.title, QStringLiteral("Attention"));
    QCOMPARE(seen.text, QStringLiteral("A file with this name exist in this folder. Overwrite?"));
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);

    if (yes) {
        QCOMPARE(Entries(m_out->path()), QStringList{QStringLiteral("same.bmp")});
        QVERIFY(FileBytes(target) != firstBytes);
        // Pixel (0, 0) lies in the margin, so it shows the background. BMP stores colours without
        // loss, so the comparison can be exact.
        QCOMPARE(QColor(QImage(target).pixel(0, 0)), QColor(0, 0, 255));
        QVERIFY(!MainDocument().unsaved());
        return;
    }
    QCOMPARE(second.seen().size(), size_t(3));
    QCOMPARE(second.seen().at(2).type, QStringLiteral("QFileDialog"));
    QCOMPARE(back.fileName, out(QStringLiteral("same")));  // as it was typed
    QCOMPARE(back.selectedType, QStringLiteral("Fichier BMP"));
    QCOMPARE(back.directory, QDir(m_out->path()).absolutePath());
    QCOMPARE(FileBytes(target), firstBytes);  // the first file untouched either way
    if (then.isEmpty()) {
        // Nothing composed or written.
        QCOMPARE(Entries(m_out->path()), QStringList{QStringLiteral("same.bmp")});
        QCOMPARE(StatusText(0), QStringLiteral("before"));
        QVERIFY(MainDocument().unsaved());
        return;
    }
    // The name typed after No is a new one, so it is written without a second question; another
    // question would have counted as unexpected above.
    QCOMPARE(Entries(m_out->path()), (QStringList{QStringLiteral("other.bmp"), QStringLiteral("same.bmp")}));
    QCOMPARE(QColor(QImage(out(QStringLiteral("other.bmp"))).pixel(0, 0)), QColor(0, 0, 255));
    QVERIFY(!MainDocument().unsaved());
}

// Covers the type list while the name is being typed. What ends up in the file is tested by
// typeDecidesTheExtension.
void TestSaveCommand::typeFollowsTheTypedName_data()
{
    QTest::addColumn<QString>("chosen");  // the type chosen before typing
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");  // the type the list shows afterwards
    QTest::newRow("jpg") << "Fichier PNG" << "x.jpg" << "Fichier JPG";
    QTest::newRow("JPEG, kept as typed") << "Fichier PNG" << "x.JPEG" << "Fichier JPG";
    QTest::newRow("bmp") << "Fichier JPG" << "holiday.bmp" << "Fichier BMP";
    QTest::newRow("png") << "Fichier BMP" << "a.b.png" << "Fichier PNG";
    QTest::newRow("webp from PNG") << "Fichier PNG" << "x.webp" << "Fichier WEBP";
    // Both WebP types use .webp, so typing it doesn't move the list away from a type that already
    // fits. From PNG, in the row above, it goes to the lossy one.
    QTest::newRow("webp keeps lossless") << "Fichier WEBP lossless" << "x.webp" << "Fichier WEBP lossless";
    QTest::newRow("no offered extension") << "Fichier BMP" << "scan.tif" << "Fichier BMP";
    QTest::newRow("no extension") << "Fichier JPG" << "holiday" << "Fichier JPG";
}

// Does its checks' reading inside the answer, while the dialog is open, and then cancels, so no
// file is written.
void TestSaveCommand::typeFollowsTheTypedName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QString typeAfter, textAfter;
    ModalAnswers script({AnswerAs<QFileDialog>([&](QFileDialog* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(edit && types);
        const int index = types->findText(chosen);
        types->setCurrentIndex(index);
        // Setting the index from code doesn't send activated, which Qt keeps for a choice made by
        // the user. It is sent by hand so that the dialog reacts as it would to a real choice.
        emit types->activated(index);
        // Typed key by key, as the user does.
        edit->clear();
        // Key events make the field send textEdited, which setText would not do. The list passes
        // through the half-typed names as well, and what counts is where it stands after the last
        // key.
        QTest::keyClicks(edit, typed);
        typeAfter = types->currentText();
        textAfter = edit->text();
        CancelDialog()(dialog);
    })});
    PressCtrlS();
    QVERIFY(script.done());
    QCOMPARE(script.unexpected(), 0);
    QCOMPARE(typeAfter, shown);
    QCOMPARE(textAfter, typed);  // the name stays as typed
    QCOMPARE(Entries(m_pictures), QStringList());
}

// Four rounds in one run of the program, then three restarts that build on each other: the
// settings left by the third save are what the first two restarts read.
void TestSaveCommand::opensInTheFolderOfTheLastSave()
{
    const QString folder = out(QStringLiteral("trip"));
    QVERIFY(QDir().mkpath(folder));
    SeenSaveDialog first, second, third;
    {
        // One answer for each of the four rounds below. The second and fourth give a bare name, so
        // where their files land depends on the folder the dialog opened in.
        ModalAnswers script({SaveAs(folder + QStringLiteral("/day1"), {}, &first), SaveAs(QStringLiteral("day2"), {}, &second),
                             [&](QWidget* dialog) {
                                 // Wandering elsewhere and cancelling is no save.
                                 qobject_cast<QFileDialog*>(dialog)->setDirectory(m_out->path());
                                 CancelDialog()(dialog);
                             },
                             SaveAs(QStringLiteral("day3"), QStringLiteral("Fichier JPG"), &third)});
        for (int save = 0; save < 4; ++save) {
            SetBackground(QColor(save * 20, 0, 0));
            PressCtrlS();
        }
        QVERIFY(script.done());
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(first.directory, QDir(m_pictures).absolutePath());  // the Pictures folder the first time
        QCOMPARE(second.directory, QDir(folder).absolutePath());
        // The cancelled round before this one had moved the dialog to the output folder. The
        // dialog is back in the folder of day2, so a cancelled dialog leaves the remembered folder
        // alone.
        QCOMPARE(third.directory, QDir(folder).absolutePath());
        QCOMPARE(Entries(folder), (QStringList{QStringLiteral("day1.png"), QStringLiteral("day2.png"),
                                               QStringLiteral("day3.jpg")}));
    }

    // The next run starts where the last save wrote, with its type (in the Pictures folder once that
    // folder is gone); a first run in the Pictures folder with "Fichier PNG".
    const struct {
        // The order of the entries matters: the second deletes the folder that the first still
        // needs, and the third drops the settings that the first two read. The dialogs are
        // cancelled, so none of these runs changes what is remembered.
        const char* run;
        bool keepSettings;
        bool folderGone;
        QString directory;
        QString type;
    } runs[] = {
        {"restarted", true, false, QDir(folder).absolutePath(), QStringLiteral("Fichier JPG")},
        {"folder gone", true, true, QDir(m_pictures).absolutePath(), QStringLiteral("Fichier JPG")},
        {"first run", false, false, QDir(m_pictures).absolutePath(), QStringLiteral("Fichier PNG")},
    };
    for (const auto& run : runs) {
        StopProgram();
        // Removed while the program is stopped, so the next start finds a remembered folder that
        // no longer exists.
        if (run.folderGone)
            QVERIFY(QDir(folder).removeRecursively());
        StartProgram({}, run.keepSettings);
        // A restarted program gets its picture again, as in init, so that there is a strip to
        // save.
        FillZones({WriteSolidPicture(m_in.path(), QStringLiteral("red.png"), QSize(40, 20), kRed)});
        SeenSaveDialog fresh;
        ModalAnswers again({[&fresh](QWidget* dialog) {
            fresh.directory = qobject_cast<QFileDialog*>(dialog)->directory().absolutePath();
            fresh.selectedType = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
            CancelDialog()(dialog);
        }});
        PressCtrlS();
        // These runs are a loop and not data rows, so a failure has to name its run itself.
        QVERIFY2(again.done(), run.run);
        QVERIFY2(fresh.directory == run.directory, run.run);
        QVERIFY2(fresh.selectedType == run.type, run.run);
    }
}

void TestSaveCommand::cancelDoesNothing()
{
    const DocumentState work = MainDocument().state();
    SetStatusText(0, QStringLiteral("before"));
    ModalAnswers script({CancelDialog()});
    // Goes through the menu action instead of the shortcut. There is no job to wait for, because a
    // cancelled dialog starts none.
    CommandAction(kMenuSaveImage)->trigger();
    QVERIFY(script.done());
    QCOMPARE(script.unexpected(), 0);
    QCOMPARE(Entries(m_pictures), QStringList());
    QCOMPARE(StatusText(0), QStringLiteral("before"));
    QVERIFY(MainDocument().state() == work);
    QVERIFY(MainDocument().unsaved());
    QVERIFY(m_opener->opened.empty());
}

void TestSaveCommand::failedSaveSaysSoAndKeepsTheWork_data()
{
    QTest::addColumn<bool>("directory");  // else: a folder that cannot be written, with an old file
    QTest::newRow("a folder named like the target") << true;
    QTest::newRow("an unwritable folder holding the target") << false;
}

// Both rows have something in the way at the target: a folder of that name, or an old file in a
// folder that can't be written. So the overwrite question comes first in both, and the failure
// follows the Yes.
void TestSaveCommand::failedSaveSaysSoAndKeepsTheWork()
{
    QFETCH(bool, directory);
    const QString folder = out(QStringLiteral("folder"));
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/holiday.png");
    const QByteArray oldBytes("the old picture");
    std::unique_ptr<UnwritableFolder> locked;
    if (directory) {
        QVERIFY(QDir().mkpath(target));
    } else {
        // Puts the old file in place and locks the folder. It is held outside the block so that
        // the folder stays locked during the save.
        locked = std::make_unique<UnwritableFolder>(folder, QStringLiteral("holiday.png"), oldBytes);
        if (!locked->ready())
            QSKIP("cannot make a folder unwritable here");
    }
    // Taken after the obstacle is in place, so that the same list afterwards means the save added
    // and removed nothing, temporary files included.
    const QStringList before = Entries(folder);
    const DocumentState work = MainDocument().state();

    // The typed name has no extension; the preselected PNG type turns it into holiday.png, the
    // target prepared above.
    ModalAnswers script({SaveAs(folder + QStringLiteral("/holiday")), ClickInMessageBox(QMessageBox::Yes),
                         ClickInMessageBox(QMessageBox::Ok)});
    PressCtrlS();
    QVERIFY(script.done());
    QCOMPARE(script.unexpected(), 0);
    const ModalAnswers::Seen error = script.seen().at(2);

    QCOMPARE(StatusText(0), QStringLiteral("Error - Can't save image ") + target);
    QCOMPARE(error.title, QStringLiteral("Attention"));
    QCOMPARE(error.icon, QMessageBox::Warning);
    QVERIFY2(error.text.contains(target), qPrintable(error.text));
    // Root is not stopped by permission bits, so as root the test expects the failure of a
    // read-only disk instead.
    const QString reason = directory ? QStringLiteral("is a folder, not a file")
                                     : (::geteuid() == 0 ? QStringLiteral("read-only disk")
                                                         : QStringLiteral("Permission denied"));
    QVERIFY2(error.text.contains(reason), qPrintable(error.text));

    // Nothing written, the old file intact, the work kept.
    QCOMPARE(Entries(folder), before);
    if (directory)
        QVERIFY(QFileInfo(target).isDir() && Entries(target).isEmpty());
    else
        QCOMPARE(FileBytes(target), oldBytes);
    QVERIFY(MainDocument().unsaved());
    QVERIFY(MainDocument().state() == work);
    QVERIFY(m_opener->opened.empty());
}

void TestSaveCommand::noPicture_data()
{
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<int>("margin");
    QTest::addColumn<QSize>("size");  // empty: no file
    // Without pictures, margins alone make the strip. Along it there is one margin more than there
    // are pictures: one picture gives 2 x 10 + 40 = 60, none gives 1 x 10 = 10. Across it there
    // are two, so 20. Portrait swaps the two, and a margin of 0 leaves 0 x 0.
    QTest::newRow("margin 10") << false << 10 << QSize(10, 20);
    QTest::newRow("margin 10, portrait") << true << 10 << QSize(20, 10);
    QTest::newRow("margin 0") << false << 0 << QSize();
}

// Clears the picture that init put in. With a margin the strip is plain background and is saved
// like any other; without one there are no pixels, and the save fails with a reason after the
// dialog has been accepted.
void TestSaveCommand::noPicture()
{
    QFETCH(bool, portrait);
    QFETCH(int, margin);
    QFETCH(QSize, size);
    ClearZones();
    SetBackground(QColor(200, 100, 50));
    SetChecked(kGadgetPortrait, portrait);
    TypeMargin(margin);
    SetChecked(kGadgetViewAfterSave, false);

    std::vector<ModalAnswers::Answer> answers{SaveAs(out(QStringLiteral("empty")))};
    if (size.isEmpty())
        answers.push_back(ClickInMessageBox(QMessageBox::Ok));  // why nothing is saved
    ModalAnswers script(answers);
    PressCtrlS();
    QVERIFY(script.done());
    QCOMPARE(script.unexpected(), 0);
    if (size.isEmpty()) {
        const QString target = out(QStringLiteral("empty.png"));
        QCOMPARE(Entries(m_out->path()), QStringList());
        QCOMPARE(StatusText(0), QStringLiteral("Error - Can't save image ") + target);
        QCOMPARE(script.seen().at(1).text, QStringLiteral("Can't save image\r\n") + target +
                                               QStringLiteral("\r\n\r\nThe strip would be 0 x 0 pixels, and a "
                                                              "picture needs at least one pixel each way."));
        QVERIFY(MainDocument().unsaved());
        return;
    }
    const QImage saved(out(QStringLiteral("empty.png")));
    QCOMPARE(saved.size(), size);
    // The corner opposite the origin, at (9, 19) for a strip of 10 x 20, shows that the background
    // reaches the far edge. PNG keeps the colour exactly.
    QCOMPARE(QColor(saved.pixel(size.width() - 1, size.height() - 1)), QColor(200, 100, 50));
    QVERIFY(!MainDocument().unsaved());
}

void TestSaveCommand::viewFileAfterSave_data()
{
    QTest::addColumn<bool>("view");
    QTest::newRow("checked") << true;
    QTest::newRow("unchecked") << false;
}

// Saves with the toolbar's button. The status bar tells the two cases apart: the created file's
// path when it is to be viewed, the strip's size when it is not.
void TestSaveCommand::viewFileAfterSave()
{
    QFETCH(bool, view);
    SetChecked(kGadgetViewAfterSave, view);
    {
        ModalAnswers script({SaveAs(out(QStringLiteral("viewed")), QStringLiteral("Fichier JPG"))});
        QTest::mouseClick(CommandButton(kToolSaveImage), Qt::LeftButton);
        WaitForJob();
        QVERIFY(script.done());
    }
    const QString target = out(QStringLiteral("viewed.jpg"));
    QVERIFY(QFileInfo(target).size() > 0);
    if (view) {
        QCOMPARE(StatusText(0), QStringLiteral("File created: ") + target);
        QCOMPARE(m_opener->opened.size(), size_t(1));
        QCOMPARE(m_opener->opened.front(), QUrl::fromLocalFile(target));
        // A save cancelled afterwards created nothing: the status bar does not say it did.
        ModalAnswers cancelled({CancelDialog()});
        PressCtrlS();
        QVERIFY(cancelled.done());
        QVERIFY2(!StatusText(0).startsWith(QLatin1String("File created")), qPrintable(StatusText(0)));
    } else {
        QCOMPARE(StatusText(0), QStringLiteral("Full image size: 60 x 40"));
        QVERIFY(m_opener->opened.empty());
    }
}

void TestSaveCommand::noViewerStartsAfterSave()
{
    // The request to open the file is still recorded, but reported as failed. The save itself has
    // succeeded by then, so the message speaks of a saved image and the document counts as saved.
    m_opener->starts = false;
    ModalAnswers script({SaveAs(out(QStringLiteral("viewed"))), ClickInMessageBox(QMessageBox::Ok)});
    PressCtrlS();
    QVERIFY(script.done());
    QCOMPARE(script.unexpected(), 0);
    const QString target = out(QStringLiteral("viewed.png"));
    QCOMPARE(m_opener->opened.size(), size_t(1));
    QCOMPARE(script.seen().at(1).text, QStringLiteral("The image is saved as\r\n") + target +
                                           QStringLiteral("\r\n\r\nbut no program to show it could be started."));
    QCOMPARE(QImage(target).size(), QSize(60, 40));
    QVERIFY(!MainDocument().unsaved());  // saved all the same
}

// A picture loaded earlier that can no longer be read is left out of the strip, and named after it.
void TestSaveCommand::unreadablePictureIsNamedAfterSave()
{
    // Without the viewer the status bar ends on the strip's size, which is checked below.
    SetChecked(kGadgetViewAfterSave, false);
    const QString gone = WriteSolidPicture(m_in.path(), QStringLiteral("gone.png"), QSize(40, 20), kRed);
    FillZones({MainDocument().state().zone(1).file, gone});
    // Deleted after it was put into the zone, so it could be read when it was added and is missing
    // when the strip is drawn.
    QVERIFY(QFile::remove(gone));
    ModalAnswers script({SaveAs(out(QStringLiteral("two"))), ClickInMessageBox(QMessageBox::Ok)});
    PressCtrlS();
    QVERIFY(script.done());
    QCOMPARE(script.unexpected(), 0);
    const QString text = script.seen().at(1).text;
    QVERIFY2(text.startsWith(QLatin1String("The image was saved without these pictures, which can no longer be read:\r\n") + gone + QLatin1String(": ")),
             qPrintable(text));
    // With both pictures the strip would be 10 + 40 + 10 + 40 + 10 = 110 wide. A width of 60 shows
    // that the missing one leaves no gap and no second margin.
    QCOMPARE(QImage(out(QStringLiteral("two.png"))).size(), QSize(60, 40));  // the first picture alone
    QCOMPARE(StatusText(0), QStringLiteral("Full image size: 60 x 40"));
    QVERIFY(!MainDocument().unsaved());
}

// The save's last step, the rename over the old file, refused: the old file keeps its bytes, no
// temporary file stays, and the window says which file and why.
void TestSaveCommand::failedRenameKeepsTheOldFile()
{
    SetChecked(kGadgetViewAfterSave, false);
    const QString target = out(QStringLiteral("old.png"));
    const QByteArray oldBytes("the old picture");
    QVERIFY(WriteFileBytes(target, oldBytes));
    FileWriteHooks hooks;
    int renames = 0;
    // Fails as the system's rename does, with -1 and the reason in errno. The new file's bytes
    // have been written by this point, so there is a temporary file to clear away.
    hooks.rename = [&renames](const char*, const char*) {
        ++renames;
        errno = EBUSY;
        return -1;
    };
    const FileWriteHooks previous = ReplaceSaveWriteHooks(hooks);
    ModalAnswers script({SaveAs(out(QStringLiteral("old"))), ClickInMessageBox(QMessageBox::Yes),
                         ClickInMessageBox(QMessageBox::Ok)});
    PressCtrlS();
    // Put back before the first check, because a failing check leaves the function at once. The
    // hook would then stay for the tests that follow, holding a reference to a counter that no
    // longer exists.
    ReplaceSaveWriteHooks(previous);
    QVERIFY(script.done());
    QCOMPARE(script.unexpected(), 0);
    // The rename is tried once and not repeated after the failure.
    QCOMPARE(renames, 1);
    const QString text = script.seen().at(2).text;
    QVERIFY2(text.startsWith(QStringLiteral("Can't save image\r\n") + target + QStringLiteral("\r\n\r\n")), qPrintable(text));
    // The system's own text for EBUSY contains this word, so the reason given to the user comes
    // from errno.
    QVERIFY2(text.contains(QLatin1String("busy")), qPrintable(text));
    QCOMPARE(FileBytes(target), oldBytes);
    QCOMPARE(Entries(m_out->path()), QStringList{QStringLiteral("old.png")});
    QCOMPARE(StatusText(0), QStringLiteral("Error - Can't save image ") + target);
    QVERIFY(MainDocument().unsaved());
}

// A picture whose header reads but whose data is cut short fails only while the strip is drawn:
// the save says which file and why, and writes nothing.
void TestSaveCommand::pictureFailingWhileSavedIsNamed()
{
    const QByteArray whole = FileBytes(QStringLiteral(PICTANZA_TEST_DATA "/imageio/jpeg-1600x1200.jpg"));
    QVERIFY(!whole.isEmpty());
    const QString cut = m_in.filePath(QStringLiteral("cut.jpg"));
    // Half of the file keeps the header, so the picture can still be placed in a zone, while part
    // of its data is missing.
    QVERIFY(WriteFileBytes(cut, whole.left(whole.size() / 2)));
    FillZones({cut});
    ModalAnswers script({SaveAs(out(QStringLiteral("cut"))), ClickInMessageBox(QMessageBox::Ok)});
    PressCtrlS();
    QVERIFY(script.done());
    QCOMPARE(script.unexpected(), 0);
    const QString target = out(QStringLiteral("cut.png"));
    // Unlike a file that is gone, which is left out of the strip, a picture that breaks off while
    // being drawn stops the whole save.
    QCOMPARE(script.seen().at(1).text, QStringLiteral("Can't save image\r\n") + target + QStringLiteral("\r\n\r\n") + cut +
                                           QStringLiteral(": The JPEG file is truncated."));
    QCOMPARE(Entries(m_out->path()), QStringList());
    QVERIFY(MainDocument().unsaved());
}

void TestSaveCommand::quitWithUnsavedWorkThenSave_data()
{
    QTest::addColumn<QString>("then");
    QTest::addColumn<QStringList>("files");  // in the output folder afterwards
    QTest::newRow("Cancel") << "cancel" << QStringList();
    QTest::newRow("a name") << "save" << QStringList{QStringLiteral("last.png")};
    // Here last.png is the folder that blocks the save, not a saved strip, so the list matches the
    // row above by name alone.
    QTest::newRow("a failing name") << "fail" << QStringList{QStringLiteral("last.png")};
}

// Quits with unsaved work and answers Yes to the question about saving, which leads into the usual
// save dialog. The three rows differ in how that dialog ends.
void TestSaveCommand::quitWithUnsavedWorkThenSave()
{
    QFETCH(QString, then);
    QFETCH(QStringList, files);
    std::vector<ModalAnswers::Answer> answers{ClickInMessageBox(QMessageBox::Yes)};
    if (then == QLatin1String("cancel")) {
        answers.push_back(CancelDialog());
    } else {
        answers.push_back(SaveAs(out(QStringLiteral("last"))));
        if (then == QLatin1String("fail")) {
            QVERIFY(QDir().mkpath(out(QStringLiteral("last.png"))));  // a folder in the way
            // The folder in the way counts as an existing target, so the overwrite question comes
            // before the error message, as in failedSaveSaysSoAndKeepsTheWork.
            answers.push_back(ClickInMessageBox(QMessageBox::Yes));
            answers.push_back(ClickInMessageBox(QMessageBox::Ok));
        }
    }
    ModalAnswers script(answers);
    const int code = RunUntilQuit([] { CommandAction(kMenuQuit)->trigger(); }, 2000);
    QVERIFY(script.done());
    QCOMPARE(script.unexpected(), 0);
    // The program quits only once the strip is saved; otherwise the window stays with the work.
    const bool saved = then == QLatin1String("save");
    // 99 is the code expected from RunUntilQuit when the program has not quit by itself, which
    // keeps it apart from the program's own 0.
    QCOMPARE(code, saved ? 0 : 99);
    QCOMPARE(IsRunning(), !saved);
    QCOMPARE(Entries(m_out->path()), files);
    if (then == QLatin1String("save"))
        QCOMPARE(QImage(out(QStringLiteral("last.png"))).size(), QSize(60, 40));
}

// Supplies main with the QApplication that the dialogs need. The class is declared in a .cpp file,
// so the code moc makes for it has to be included here, after the class.
QTEST_MAIN(TestSaveCommand)
#include "test_save_command.moc"
