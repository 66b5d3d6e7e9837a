// "Stitch Overlaps" in the window: the Image menu's check item as an undo step, the preview and
// Copy Image showing the stitched page, the zones naming the rows they keep, ties in the status
// bar, and the window's saved strip byte for byte the one pictanza-strip --stitch makes, from the
// files and from the window's project.
#include "preview_support.h"

#include "../pipeline/screenshot_pictures.h"
#include "../zones/zone_test_support.h"

#include "base/events.h"
#include "preview/compose_strip.h"
#include "preview/preview_view.h"
#include "preview/preview_window.h"
#include "support/job_results.h"
#include "support/strip_tool_run.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QRegularExpression>

namespace {

constexpr int kShotWidth = 360;
constexpr int kShotHeight = 640;
constexpr int kContent = kShotHeight - kTopBars - kBottomBar;
// Shot 2 repeats the last 270 content rows of shot 1, shot 3 the last 230 of shot 2.
const std::vector<int> kScrolls = {0, 300, 640};

QImage Rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// One step that puts the pictures one above the other at a margin of 0, so the strip is the page.
void PortraitWithoutMargin()
{
    StripDocument& document = MainDocument();
    DocumentState after = document.state();
    after.settings.orientation = Orientation::Portrait;
    after.settings.margin = 0;
    document.Apply(QStringLiteral("Build"), after);
}

}  // namespace

class TestStitchWindow : public ProgramTest {
    Q_OBJECT

    // Lossless phone shots of one page at kScrolls in zones 1 to 3; `page` gets the page they make.
    QStringList FillShots(QImage* page)
    {
        const QImage content = MakePage(kShotWidth, kScrolls.back() + kContent, 47);
        QStringList files;
        QImage last;
        for (size_t i = 0; i < kScrolls.size(); ++i) {
            last = MakePhoneShot(content, kScrolls[i], kShotHeight, int(i) * 5 + 2);
            files << WritePicture(m_dir.path(), QStringLiteral("shot-%1.png").arg(i + 1), last);
        }
        const int height = kTopBars + kBottomBar + kScrolls.back() + kContent;
        *page = MakePhoneShot(content, 0, height, 2);
        QPainter(page).drawImage(0, height - kBottomBar, last, 0, kShotHeight - kBottomBar, kShotWidth, kBottomBar);
        FillZones(files);
        PortraitWithoutMargin();
        return files;
    }

    QImage Preview()
    {
        CommandAction(kMenuPreview)->trigger();
        WaitForJob();
        // Shown at 100 %: every row as the files give it, gathered a viewport at a time as the
        // preview draws what it shows.
        QTest::keyClick(ThePreviewWindow(), Qt::Key_1);
        auto* area = ThePreviewWindow()->findChild<QScrollArea*>();
        auto* view = ThePreviewWindow()->findChild<PreviewView*>();
        QImage shown(view->size(), QImage::Format_RGB32);
        QPainter gathered(&shown);
        const QSize room = area->viewport()->size();
        for (int y = 0; y < view->height(); y += room.height()) {
            for (int x = 0; x < view->width(); x += room.width()) {
                area->horizontalScrollBar()->setValue(x);
                area->verticalScrollBar()->setValue(y);
                if (!QTest::qWaitFor([] { return !PreviewTilesPending(); }))
                    return {};
                const QRect visible = QRect(-view->pos(), room).intersected(view->rect());
                gathered.drawImage(visible.topLeft(), view->grab(visible).toImage());
            }
        }
        gathered.end();
        CommandAction(kMenuPreview)->trigger();  // closed again
        return shown;
    }

private slots:
    // A click on the item is one undo step; the check mark follows the document through undo and
    // redo.
    void itemIsOneUndoStep()
    {
        StripDocument& document = MainDocument();
        QAction* item = CommandAction(kMenuStitchOverlaps);
        QVERIFY(item && item->isCheckable() && !item->isChecked());
        QVERIFY(!document.settings().stitch);

        item->trigger();
        QVERIFY(document.settings().stitch);
        QVERIFY(item->isChecked());
        QCOMPARE(document.undoStack().undoText(), QStringLiteral("Stitch Overlaps"));
        QVERIFY(document.unsaved());

        Dispatch(MenuEvent(kMenuUndo));
        QVERIFY(!document.settings().stitch);
        QVERIFY(!item->isChecked());
        QVERIFY(!document.undoStack().canUndo());
        Dispatch(MenuEvent(kMenuRedo));
        QVERIFY(document.settings().stitch);
        QVERIFY(item->isChecked());
        Dispatch(MenuEvent(kMenuStitchOverlaps));
        QVERIFY(!document.settings().stitch && !item->isChecked());
    }

    // The preview and Copy Image show the page the shots were cut from; undoing the toggle shows
    // the shots one above the other again.
    void previewAndCopyShowTheStitchedPage()
    {
        QImage page;
        FillShots(&page);
        QCOMPARE(Preview().size(), QSize(kShotWidth, 3 * kShotHeight));

        CommandAction(kMenuStitchOverlaps)->trigger();
        const QImage stitched = Preview();
        QCOMPARE(stitched.size(), page.size());
        QVERIFY(Rgb(stitched) == Rgb(page));
        QCOMPARE(StatusText(0), QStringLiteral("Full image size: %1 x %2").arg(page.width()).arg(page.height()));

        QGuiApplication::clipboard()->clear();
        DispatchAndWait(MenuEvent(kMenuCopyImage));
        QVERIFY(Rgb(QGuiApplication::clipboard()->image()) == Rgb(page));

        Dispatch(MenuEvent(kMenuUndo));
        QCOMPARE(Preview().size(), QSize(kShotWidth, 3 * kShotHeight));
    }

    // Informations and the status line of a right click name the rows each shot keeps, counted
    // from 1: the shots' rows so named, one run after the other, are the page, from the first
    // shot's first row to the last one's last. Without stitching they say nothing of it.
    void zonesNameTheRowsTheyKeep()
    {
        QImage page;
        const QStringList files = FillShots(&page);
        auto informations = [](int zone) {
            ModalAnswers answers({ClickInMessageBox(QMessageBox::Ok)});
            RightClickZone(zone, kZoneMenuInformations);
            // The box opens once the stitched rows are found, off the window's thread.
            QTest::qWaitFor([&answers] { return !answers.seen().empty(); }, 10000);
            return answers.seen().empty() ? QString() : answers.seen().front().text;
        };
        QVERIFY(!informations(2).contains(QStringLiteral("Stitched")));
        RightClickZone(2);
        QCOMPARE(StatusText(0), files[1]);

        CommandAction(kMenuStitchOverlaps)->trigger();
        const QRegularExpression keptRows(QStringLiteral("\r\nCaption: \r\nStitched: (rows (\\d+)\u2013(\\d+) kept)$"));
        QImage joined(kShotWidth, page.height(), QImage::Format_RGB32);
        int y = 0;
        std::vector<int> firsts, lasts;
        for (int zone = 1; zone <= 3; ++zone) {
            const QString text = informations(zone);
            const QRegularExpressionMatch match = keptRows.match(text);
            QVERIFY2(match.hasMatch(), qPrintable(text));
            const int first = match.captured(2).toInt();
            const int last = match.captured(3).toInt();
            QVERIFY(first >= 1 && last <= kShotHeight && first <= last);
            firsts.push_back(first);
            lasts.push_back(last);
            QPainter(&joined).drawImage(0, y, QImage(files[zone - 1]), 0, first - 1, kShotWidth, last - first + 1);
            y += last - first + 1;
            RightClickZone(zone);
            // The menu opens at once; the status line names the kept rows once they are found.
            QTRY_COMPARE(StatusText(0), files[zone - 1] + QStringLiteral(" - ") + match.captured(1));
        }
        QCOMPARE(firsts.front(), 1);
        QCOMPARE(lasts.back(), kShotHeight);
        QCOMPARE(y, page.height());
        QVERIFY(Rgb(joined) == Rgb(page));
    }

    // Content that repeats every 100 rows matches at two overlaps: the larger is used, and the
    // status bar names the zones and both.
    void tiesAreNamedInTheStatusBar()
    {
        const QImage tile = MakePage(kShotWidth, 100, 5);
        QImage page(kShotWidth, 700, QImage::Format_RGB32);
        for (int y = 0; y < page.height(); y += 100)
            QPainter(&page).drawImage(0, y, tile);
        FillZones({WritePicture(m_dir.path(), QStringLiteral("a.png"), page.copy(0, 0, kShotWidth, 400)),
                   WritePicture(m_dir.path(), QStringLiteral("b.png"), page.copy(0, 200, kShotWidth, 400))});
        PortraitWithoutMargin();
        CommandAction(kMenuStitchOverlaps)->trigger();
        const ComposedStrip composed = ComposeAndWait(MainDocument().state());
        QVERIFY(composed.ok());
        QCOMPARE(StatusText(0), QStringLiteral("Full image size: %1 x %2 - Zones 1 and 2 match by 200 rows and by 100: "
                                               "the larger overlap is used")
                                    .arg(kShotWidth).arg(composed.image->height()));
    }

    // Save Image with stitching on writes the bytes pictanza-strip --stitch writes from the same
    // files, and the project saved beside it makes them too.
    void savedStripIsTheToolsStrip_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::newRow("PNG") << QStringLiteral("png");
        QTest::newRow("BMP") << QStringLiteral("bmp");
    }
    void savedStripIsTheToolsStrip()
    {
        QFETCH(QString, extension);
        QTemporaryDir home;
        const QString pictures = UseHome(home);
        RecordedOpener opener;
        QImage page;
        const QStringList files = FillShots(&page);
        CommandAction(kMenuStitchOverlaps)->trigger();

        const QString saved = pictures + QStringLiteral("/page.") + extension;
        {
            ModalAnswers script({SaveAs(saved)});
            DispatchAndWait(MenuEvent(kMenuSaveImage));
            QVERIFY(script.done());
        }
        const QByteArray window = FileBytes(saved);
        QVERIFY(!window.isEmpty());
        QVERIFY(Rgb(QImage(saved)) == Rgb(page));

        const QString tool = m_dir.filePath(QStringLiteral("tool.") + extension);
        StripToolRun run = RunStripTool(QStringList{QStringLiteral("--portrait"), QStringLiteral("--stitch"),
                                                    QStringLiteral("--margin"), QStringLiteral("0"),
                                                    QStringLiteral("--quiet"), QStringLiteral("-o"), tool}
                                        + files);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(FileBytes(tool) == window);

        const QString project = m_dir.filePath(QStringLiteral("page.pictanza"));
        {
            ModalAnswers script({ChooseFile(project)});
            Dispatch(MenuEvent(kMenuSaveProject));
            QVERIFY(script.done());
        }
        const QString fromProject = m_dir.filePath(QStringLiteral("project.") + extension);
        run = RunStripTool({QStringLiteral("--project"), project, QStringLiteral("--quiet"), QStringLiteral("-o"),
                            fromProject});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(FileBytes(fromProject) == window);
        // And overridden, the project's shots are drawn one above the other again.
        run = RunStripTool({QStringLiteral("--project"), project, QStringLiteral("--no-stitch"), QStringLiteral("--quiet"),
                            QStringLiteral("-o"), fromProject});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(QImage(fromProject).size(), QSize(kShotWidth, 3 * kShotHeight));
    }
};

QTEST_MAIN(TestStitchWindow)
#include "test_stitch_window.moc"
