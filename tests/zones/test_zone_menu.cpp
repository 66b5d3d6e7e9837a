// The zone menu as the user meets it (right click, the real pop-up menu, the dialogs its commands
// open) and New Image.
#include "zone_test_support.h"

#include "zones/zone_texts.h"

#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

namespace {


QString Photo()
{
    return QStringLiteral(PICTANZA_TEST_DATA "/zones/photo.jpg");
}

// Types `text` into a dialog's line edit and presses Enter, or presses Escape when `text` is null.
void TypeAndEnter(QWidget* dialog, QLineEdit* edit, const QString& text)
{
    if (text.isNull()) {
        QTest::keyClick(dialog, Qt::Key_Escape);
        return;
    }
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

}  // namespace

class TestZoneMenu : public ProgramTest {
    Q_OBJECT

    QString m_pictures;  // the user's Pictures folder for these tests

    void Fill(int zone, const QString& path, const QString& caption = {})
    {
        SetConfirmWhenDrop(false);
        QVERIFY(DropFiles(zone, {path}));
        QCOMPARE(ZoneRecord(zone).file, path);
        if (!caption.isEmpty())
            SetCaption(zone, caption);
        SetConfirmWhenDrop(true);
        MainDocument().MarkSaved();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The Pictures folder comes from the XDG user directories, read from this configuration.
        m_pictures = m_dir.filePath(QStringLiteral("My Pictures"));
        QVERIFY(QDir().mkpath(m_pictures));
        const QString config = m_dir.filePath(QStringLiteral("config"));
        QVERIFY(QDir().mkpath(config));
        WriteText(config, QStringLiteral("user-dirs.dirs"),
                  QByteArray("XDG_PICTURES_DIR=\"") + m_pictures.toUtf8() + "\"\n");
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), m_pictures);
    }

    void menuHasItsItemsInOrderWithIcons()
    {
        const QStringList texts = RightClickZone(1);
        QCOMPARE(texts, (QStringList{QStringLiteral("#1 - Free"), QStringLiteral("Add File..."),
                                     QStringLiteral("Paste"), QString(), QStringLiteral("Caption"), QString(),
                                     QStringLiteral("Delete")}));
        for (int command : {kZoneMenuInformations, kZoneMenuAddFile, kZoneMenuCaption, kZoneMenuDelete})
            QVERIFY(!MenuItem(command)->icon().isNull());
    }

    void rightClickNamesTheZoneInTheFirstItem()
    {
        Fill(3, Photo());
        SetStatusText(0, QStringLiteral("before"));
        QCOMPARE(RightClickZone(7).value(0), QStringLiteral("#7 - Free"));
        QCOMPARE(StatusText(0), QStringLiteral("before"));  // a free zone leaves the status bar alone

        QCOMPARE(RightClickZone(3).value(0), QStringLiteral("#3 - photo.jpg (800x600)"));
        QCOMPARE(StatusText(0), Photo());
        QCOMPARE(MenuItem(kZoneMenuInformations)->icon().isNull(), false);  // the icon stays
    }

    void informationsShowsTheZoneAsStored()
    {
        Fill(3, Photo(), QStringLiteral("Sea"));
        ModalAnswers answers({ClickInMessageBox(QMessageBox::Ok)});
        RightClickZone(3, kZoneMenuInformations);
        QCOMPARE(answers.seen().size(), size_t(1));
        QCOMPARE(answers.seen()[0].title, QStringLiteral("Informations"));
        QCOMPARE(answers.seen()[0].icon, QMessageBox::NoIcon);
        QCOMPARE(answers.seen()[0].text, QStringLiteral("Image #3(ID: %1)\r\nFile: %2\r\nSize: 800x600\r\nCaption: Sea")
                                            .arg(ZoneGadget(3)->gadgetNumber())
                                            .arg(Photo()));

        // New Image frees the zone but keeps its size and caption, and Informations says so.
        ToolbarButton(kToolNewImage)->click();
        RightClickZone(3, kZoneMenuInformations);
        QCOMPARE(answers.seen().size(), size_t(2));
        QCOMPARE(answers.seen()[1].text, QStringLiteral("Image #3(ID: %1)\r\nFile: \r\nSize: 800x600\r\nCaption: Sea")
                                            .arg(ZoneGadget(3)->gadgetNumber()));
    }

    void caption_data()
    {
        QTest::addColumn<QString>("typed");  // null: Escape
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("text") << QStringLiteral("At the sea") << QStringLiteral("At the sea")
                              << QStringLiteral("At the sea");
        QTest::newRow("empty field") << QStringLiteral("") << QStringLiteral("Old") << QStringLiteral("Old");
        QTest::newRow("Escape") << QString() << QStringLiteral("Old") << QStringLiteral("Old");
    }
    void caption()
    {
        QFETCH(QString, typed);
        QFETCH(QString, caption);
        QFETCH(QString, tooltip);
        Fill(2, Photo(), QStringLiteral("Old"));
        QString title, label, initial;
        ModalAnswers answer({AnswerAs<QInputDialog>([&](QInputDialog* dialog) {
            title = dialog->windowTitle();
            label = dialog->labelText();
            initial = dialog->textValue();
            TypeAndEnter(dialog, dialog->findChild<QLineEdit*>(), typed);
        })});
        RightClickZone(2, kZoneMenuCaption);
        QVERIFY(answer.done());
        QCOMPARE(title, QStringLiteral("Text to print"));
        QCOMPARE(label, QStringLiteral("Write Text to print below for this image"));
        QCOMPARE(initial, QStringLiteral("Old"));
        QCOMPARE(ZoneRecord(2).caption, caption);
        QCOMPARE(ZoneGadget(2)->toolTip(), tooltip);
    }

    void captionOnAFreeZone()
    {
        ModalAnswers answer({AnswerAs<QInputDialog>(
            [](QInputDialog* dialog) { TypeAndEnter(dialog, dialog->findChild<QLineEdit*>(), QStringLiteral("Later")); })});
        RightClickZone(6, kZoneMenuCaption);
        QCOMPARE(ZoneRecord(6).caption, QStringLiteral("Later"));
        QVERIFY(ZoneRecord(6).file.isEmpty());
    }

    void addFileOpensInPicturesWithThePngFilter()
    {
        QString title = QStringLiteral("unset");
        QString directory, filter;
        QStringList filters, labels;
        bool native = true;
        ModalAnswers answer({AnswerAs<QFileDialog>([&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            directory = dialog->directory().absolutePath();
            filter = dialog->selectedNameFilter();
            filters = dialog->nameFilters();
            if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
                for (int i = 0; i < types->count(); ++i)
                    labels << types->itemText(i);
            }
            native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
            dialog->reject();
        })});
        RightClickZone(4, kZoneMenuAddFile);
        QVERIFY(answer.done());
        QCOMPARE(title, QString());
        QCOMPARE(directory, m_pictures);
        QCOMPARE(filters, (QStringList{QStringLiteral("Fichier JPG (*.jpg)"), QStringLiteral("Fichier PNG (*.png)"),
                                       QStringLiteral("Fichier BMP (*.bmp)")}));
        // The list shows the labels alone, with the second one chosen.
        QCOMPARE(labels, (QStringList{QStringLiteral("Fichier JPG"), QStringLiteral("Fichier PNG"),
                                      QStringLiteral("Fichier BMP")}));
        QCOMPARE(filter, QStringLiteral("Fichier PNG"));
        QVERIFY(!native);
        // Cancelled: nothing changes.
        QVERIFY(ZoneRecord(4).file.isEmpty());
        QVERIFY(!MainDocument().unsaved());
    }

    void addFileReplacesAFilledZoneWithoutAQuestion()
    {
        const QString chosen = WriteSolidPicture(m_pictures, QStringLiteral("beach.png"), QSize(300, 600), Qt::darkCyan);
        Fill(4, Photo(), QStringLiteral("Kept"));
        ModalAnswers answer({AnswerAs<QFileDialog>([](QFileDialog* dialog) {
            TypeAndEnter(dialog, dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")),
                         QStringLiteral("beach.png"));
        })});
        RightClickZone(4, kZoneMenuAddFile);
        QVERIFY(answer.done());
        QCOMPARE(answer.seen().size(), size_t(1));  // the file dialog alone: no question
        QCOMPARE(ZoneRecord(4).file, chosen);
        QCOMPARE(ZoneRecord(4).size, QSize(300, 600));
        QCOMPARE(ZoneRecord(4).caption, QStringLiteral("Kept"));
        QCOMPARE(ZoneGadget(4)->size(), QSize(75, 150));
        QVERIFY(MainDocument().unsaved());
    }

    void addFileTakesATypedNameThatDoesNotExist()
    {
        Fill(4, Photo());
        ModalAnswers answer({AnswerAs<QFileDialog>([](QFileDialog* dialog) {
            TypeAndEnter(dialog, dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")),
                         QStringLiteral("nowhere.png"));
        }), ClickInMessageBox(QMessageBox::Ok)});
        RightClickZone(4, kZoneMenuAddFile);
        QVERIFY(answer.done());
        QCOMPARE(answer.seen().size(), size_t(2));  // the file dialog, no question, then the reason
        const QString typed = QDir(m_pictures).filePath(QStringLiteral("nowhere.png"));
        QCOMPARE(answer.seen()[1].text, LoadFailuresBoxText({{typed, QStringLiteral("The file does not exist")}}));
        QCOMPARE(StatusText(0), QStringLiteral("Error - Can't load image ") + typed);
        QCOMPARE(ZoneRecord(4).file, Photo());
        QVERIFY(!MainDocument().unsaved());  // a failed load changes nothing
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("filled");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("free zone, Yes") << false << int(QMessageBox::Yes) << true;
        QTest::newRow("filled, No") << true << int(QMessageBox::No) << false;
        QTest::newRow("filled, Yes") << true << int(QMessageBox::Yes) << true;
    }
    void deleteAsksFirst()
    {
        QFETCH(bool, filled);
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        if (filled)
            Fill(11, Photo(), QStringLiteral("Sea"));
        const QString file = ZoneRecord(11).file;
        ModalAnswers answers({ClickInMessageBox(QMessageBox::StandardButton(answer))});
        RightClickZone(11, kZoneMenuDelete);

        QCOMPARE(answers.seen().size(), size_t(1));  // asked for a free zone too
        QCOMPARE(answers.seen()[0].title, QStringLiteral("Please confirm"));
        QCOMPARE(answers.seen()[0].icon, QMessageBox::Warning);
        QCOMPARE(answers.seen()[0].text,
                 QStringLiteral("Do you want to delete (from strip) image #11\r\n") + file + QStringLiteral(" ?"));
        if (deleted) {
            QVERIFY(ZoneRecord(11).file.isEmpty());
            QVERIFY(ZoneRecord(11).caption.isEmpty());
            QCOMPARE(ZoneRecord(11).size, QSize());
            QVERIFY(ShowsPlaceholder(11));
            QCOMPARE(ZoneGadget(11)->toolTip(), QString::fromLatin1(kZoneTooltip));
        } else {
            QCOMPARE(ZoneRecord(11).file, Photo());
            QCOMPARE(ZoneRecord(11).caption, QStringLiteral("Sea"));
            QVERIFY(!ShowsPlaceholder(11));
            QCOMPARE(ZoneGadget(11)->toolTip(), QStringLiteral("Sea"));
        }
        // Deleting a picture is a change of the work; deleting from a free zone changes nothing.
        QCOMPARE(MainDocument().unsaved(), filled && deleted);
    }

    void newImageWithoutUnsavedWorkAsksNothing()
    {
        Fill(1, Photo(), QStringLiteral("One"));
        Fill(25, Photo());
        ModalAnswers answers({ClickInMessageBox(QMessageBox::Yes)});
        ToolbarButton(kToolNewImage)->click();
        QVERIFY(answers.seen().empty());
        for (int zone : {1, 25}) {
            QVERIFY(ZoneRecord(zone).file.isEmpty());
            QVERIFY(ShowsPlaceholder(zone));
            QCOMPARE(ZoneRecord(zone).size, QSize(800, 600));
            QCOMPARE(ZoneGadget(zone)->toolTip(), QString::fromLatin1(kZoneTooltip));
        }
        QCOMPARE(ZoneRecord(1).caption, QStringLiteral("One"));
    }

    void newImageWithUnsavedWorkAsksEveryTime()
    {
        Fill(2, Photo());
        SetCaption(2, QStringLiteral("unsaved"));
        ModalAnswers answers({ClickInMessageBox(QMessageBox::No), ClickInMessageBox(QMessageBox::Yes),
                              ClickInMessageBox(QMessageBox::Yes)});
        const QString question = QStringLiteral("Previous image was not saved\r\nContinue without save actual image ?");

        QTest::keyClick(Window(kMainWindow), Qt::Key_N, Qt::ControlModifier);  // No: nothing changes
        QCOMPARE(answers.seen().size(), size_t(1));
        QCOMPARE(answers.seen()[0].title, QStringLiteral("Attention"));
        QCOMPARE(answers.seen()[0].text, question);
        QCOMPARE(ZoneRecord(2).file, Photo());

        ToolbarButton(kToolNewImage)->click();  // Yes: emptied, and the work is still unsaved
        QCOMPARE(answers.seen().size(), size_t(2));
        QVERIFY(ZoneRecord(2).file.isEmpty());
        QVERIFY(ShowsPlaceholder(2));
        QVERIFY(MainDocument().unsaved());

        ToolbarButton(kToolNewImage)->click();  // so it asks again
        QCOMPARE(answers.seen().size(), size_t(3));
    }

    void commandsWithoutAZoneDoNothing()
    {
        Fill(1, Photo(), QStringLiteral("One"));
        // Commands naming no zone (0), as the dispatch table may get them.
        // Add File looks for its zone only once a file is chosen: its dialog comes up, and the
        // chosen file goes nowhere. The other commands open nothing.
        ModalAnswers answers({AnswerAs<QFileDialog>([](QFileDialog* dialog) {
            TypeAndEnter(dialog, dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")),
                         QStringLiteral("nowhere.png"));
        })});
        for (int command : {kZoneMenuInformations, kZoneMenuCaption, kZoneMenuAddFile, kZoneMenuDelete})
            Dispatch(MenuEvent(command));
        QTest::qWait(50);
        QVERIFY(answers.done());
        QCOMPARE(answers.unexpected(), 0);
        QCOMPARE(answers.seen().size(), size_t(1));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(ZoneRecord(1).file, Photo());
        QCOMPARE(ZoneRecord(1).caption, QStringLiteral("One"));
        for (int zone = 2; zone <= 25; ++zone)
            QVERIFY(ZoneRecord(zone).file.isEmpty());
        QVERIFY(!MainDocument().unsaved());
    }

    void zoneTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free") << ZoneMenuTitle(7, {}, 40, 30) << QStringLiteral("#7 - Free");
        QTest::newRow("slash") << ZoneMenuTitle(12, QStringLiteral("/home/a/photo.jpg"), 800, 600)
                               << QStringLiteral("#12 - photo.jpg (800x600)");
        QTest::newRow("backslash") << ZoneMenuTitle(1, QStringLiteral("C:\\pics/x\\b.png"), 1, 2)
                                   << QStringLiteral("#1 - b.png (1x2)");
        QTest::newRow("bare name") << FileNamePart(QStringLiteral("photo.jpg")) << QStringLiteral("photo.jpg");
        QTest::newRow("one left out") << LeftOutText(1, 25) << QStringLiteral("1 file left out: no zone after zone 25");
        QTest::newRow("several left out") << LeftOutText(12, 25)
                                          << QStringLiteral("12 files left out: no zone after zone 25");
    }
    void zoneTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }
};

QTEST_MAIN(TestZoneMenu)
#include "test_zone_menu.moc"
