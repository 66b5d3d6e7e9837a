// What the program keeps from one run to the next: the options, the window's size, the folder of
// the last pictures; a first run and a damaged settings file start with the defaults; and pictures
// added far along the row come into view. Each start here reads the test's own settings file
// (support/test_settings.h), never the user's.
#include "document/strip_document.h"
#include "support/modal_answers.h"
#include "support/picture_files.h"
#include "support/running_program.h"
#include "support/test_settings.h"
#include "support/zone_loads.h"
#include "ui/main_window_commands.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

namespace {

StripDocument& Document()
{
    return *DocumentOf(TheMainWindow());
}

bool OnTop()
{
    return TheMainWindow()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void WriteSettingsFile(const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(TestSettingsFile()).absolutePath());
    QFile file(TestSettingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Where the open dialog of Add Pictures starts; it is cancelled.
QString AddPicturesFolder()
{
    QString folder;
    ModalAnswers answer({AnswerAs<QFileDialog>([&folder](QFileDialog* dialog) {
        folder = dialog->directory().absolutePath();
        dialog->reject();
    })});
    Dispatch(MenuEvent(kMenuAddPictures));
    [&] { QVERIFY(answer.done()); }();
    return folder;
}

}  // namespace

class TestRememberedOptions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The Pictures folder of these tests, and no desktop's user directories.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qunsetenv("XDG_CONFIG_HOME");
        QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("Pictures"))));
    }

    void cleanup() { StopProgram(); }

    void optionsAndWindowSurviveARestart()
    {
        StartProgram();
        QVERIFY(OnTop());
        // Every option the other way round from a first run's, and a wider, taller window.
        for (const int command : {kMenuStayOnTop, kGadgetViewAfterSave, kGadgetConfirmDrop}) {
            if (command == kMenuStayOnTop)
                TheMainWindow()->action(kMenuStayOnTop)->trigger();
            else
                qobject_cast<QAbstractButton*>(FindGadget(command))->click();
        }
        TheMainWindow()->resize(1000, TheMainWindow()->height());
        QTRY_COMPARE(TheMainWindow()->width(), 1000);
        const WindowOptions before = Document().options();
        QVERIFY(!before.stayOnTop && !before.viewAfterSave && !before.confirmWhenDrop);

        StopProgram();
        StartProgram({}, true);
        QCOMPARE(Document().options(), before);
        QVERIFY(!OnTop());
        QVERIFY(!TheMainWindow()->action(kMenuStayOnTop)->isChecked());
        QVERIFY(!qobject_cast<QAbstractButton*>(FindGadget(kGadgetViewAfterSave))->isChecked());
        QVERIFY(!qobject_cast<QAbstractButton*>(FindGadget(kGadgetConfirmDrop))->isChecked());
        QCOMPARE(TheMainWindow()->width(), 1000);

        // A first run (no settings file) keeps the defaults.
        StopProgram();
        StartProgram();
        QCOMPARE(Document().options(), WindowOptions{});
        QVERIFY(OnTop());
        QCOMPARE(TheMainWindow()->width(), 830);
    }

    void damagedSettingsGiveTheDefaults_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("binary garbage") << QByteArray("\x01\xff\xfe\x00[[[ ==\x7f\x80 garbage", 24);
        // Qt reads the sound lines before the broken one: the file is still refused as a whole.
        QTest::newRow("unclosed section") << QByteArray("[window]\nstayOnTop=false\nviewAfterSave=false\n[folders\n");
        QTest::newRow("values of another kind")
            << QByteArray("[window]\nstayOnTop=banana\nviewAfterSave=0\nconfirmWhenDrop=\ngeometry=not a geometry\n"
                          "[folders]\npictures=/no/such/folder\nsave=@ByteArray(x)\n[save]\ntype=TIFF\n");
        QTest::newRow("empty") << QByteArray();
    }

    void damagedSettingsGiveTheDefaults()
    {
        QFETCH(QByteArray, contents);
        WriteSettingsFile(contents);
        StartProgram({}, true);
        QCOMPARE(Document().options(), WindowOptions{});
        QVERIFY(OnTop());
        QCOMPARE(TheMainWindow()->width(), 830);
        QCOMPARE(AddPicturesFolder(), QDir(m_home.filePath(QStringLiteral("Pictures"))).absolutePath());
        // The program goes on and writes sound settings over it.
        TheMainWindow()->action(kMenuStayOnTop)->trigger();
        StopProgram();
        StartProgram({}, true);
        QVERIFY(!Document().options().stayOnTop);
    }

    void openDialogsStartWhereThePicturesWereLastChosen()
    {
        StartProgram();
        const QString pictures = QDir(m_home.filePath(QStringLiteral("Pictures"))).absolutePath();
        QCOMPARE(AddPicturesFolder(), pictures);  // the first time
        QTemporaryDir trip;
        const QString picture = WriteSolidPicture(trip.path(), QStringLiteral("red.png"), QSize(8, 8), Qt::red);
        {
            ModalAnswers choose({ChooseFile(picture)});
            Dispatch(MenuEvent(kMenuAddPictures));
            QVERIFY(choose.done());
        }
        QVERIFY(WaitForZoneLoads());
        QCOMPARE(Document().zone(1).file, picture);
        QCOMPARE(AddPicturesFolder(), QDir(trip.path()).absolutePath());
        // The zone menu's Add File shares it, in this run and the next.
        StopProgram();
        StartProgram({}, true);
        QString zoneFolder;
        ModalAnswers answer({AnswerAs<QFileDialog>([&zoneFolder](QFileDialog* dialog) {
            zoneFolder = dialog->directory().absolutePath();
            dialog->reject();
        })});
        Dispatch(MenuEvent(kZoneMenuAddFile, 3));
        QVERIFY(answer.done());
        QCOMPARE(zoneFolder, QDir(trip.path()).absolutePath());
    }

    // Pictures added past the zones in view are scrolled into view: Add Pictures, and a paste of
    // files, into the first free zones far along the row.
    void addedPicturesComeIntoView()
    {
        StartProgram();
        QTemporaryDir folder;
        const QString picture = WriteSolidPicture(folder.path(), QStringLiteral("blue.png"), QSize(8, 8), Qt::blue);
        // Zones 1 to 19 hold pictures (whose files are gone: they show their names).
        DocumentState state = Document().state();
        for (int zone = 1; zone <= 19; ++zone)
            state.zone(zone).file = folder.filePath(QStringLiteral("gone-%1.png").arg(zone));
        Document().Apply(QStringLiteral("Fill"), state);
        auto* area = TheMainWindow()->gadgets().zoneArea;
        const auto inView = [area](int zone) {
            QWidget* gadget = TheMainWindow()->zoneGadget(zone);
            return area->viewport()->rect().contains(QRect(gadget->mapTo(area->viewport(), QPoint()), gadget->size()));
        };
        QVERIFY(inView(1) && !inView(20));
        {
            ModalAnswers choose({ChooseFile(picture)});
            Dispatch(MenuEvent(kMenuAddPictures));
            QVERIFY(choose.done());
        }
        QVERIFY(WaitForZoneLoads());
        QCOMPARE(Document().zone(20).file, picture);
        QVERIFY(inView(20));

        // Back to the start; two files pasted go to zones 21 and 22, both shown.
        area->horizontalScrollBar()->setValue(0);
        QVERIFY(!inView(21));
        auto* mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(picture), QUrl::fromLocalFile(picture)});
        QGuiApplication::clipboard()->setMimeData(mime);
        Dispatch(MenuEvent(kMenuPaste));
        QVERIFY(WaitForZoneLoads());
        QCOMPARE(Document().zone(22).file, picture);
        QVERIFY(inView(21) && inView(22));
    }

    void stayOnTopToolTipNamesTheCompositorUnderWayland()
    {
        const QString tip = QStringLiteral("This window stay over other windows");
        const struct {
            const char* platform;
            bool explained;
        } rows[] = {{"wayland", true}, {"wayland-egl", true}, {"xcb", false}, {"offscreen", false}, {"", false}};
        for (const auto& row : rows) {
            const QString shown = StayOnTopToolTip(QString::fromLatin1(row.platform), tip);
            QVERIFY2(shown.startsWith(tip), row.platform);
            QVERIFY2(shown.contains(QLatin1String("compositor")) == row.explained, row.platform);
        }
    }

private:
    QTemporaryDir m_home;
};

QTEST_MAIN(TestRememberedOptions)
#include "test_remembered_options.moc"
