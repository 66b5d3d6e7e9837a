// The preview window: the Preview command opening and closing it, its gadgets, its size and place,
// the exact fit, the zoom keys and the wheel around the mouse, panning, "Adjust to window", the strip
// drawn at the size it is shown and in tiles at the scale shown when zoomed past that, Close, Escape and the close
// box, Save from it, and the margin question.
#include "preview_support.h"

#include "base/events.h"
#include "imageio/reduced_picture_cache.h"
#include "pipeline/margin_text.h"
#include "pipeline/render_strip.h"
#include "preview/compose_strip.h"
#include "document/strip_document.h"
#include "pipeline/strip_scale.h"
#include "preview/preview_fit.h"
#include "preview/preview_view.h"
#include "preview/preview_window.h"
#include "support/zone_loads.h"
#include "ui/font_set.h"
#include "ui/margin_box.h"

#include <QClipboard>
#include <QLabel>
#include <QSet>
#include <QCursor>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>

namespace {

// Drives the preview window from the main window's command to its closing and checks what it
// leaves in State. Two tables check the scaling and layout arithmetic alone; the other tests fill
// zones, open the window and read its gadgets. The strip in State and the scaled picture in the
// view are separate: closing by the command keeps the strip, the window's own Close releases it,
// and a save releases it while the view goes on showing its picture. Windows are deleted through
// posted events, so the tests deliver those before looking for a closed window.
const QColor kRed(255, 0, 0);

QWidget* Preview()
{
    return ThePreviewWindow();
}

PreviewView* View()
{
    return FindGadgetAs<PreviewView>(kGadgetPreviewImage);
}

QScrollArea* Area()
{
    return FindGadgetAs<QScrollArea>(kGadgetPreviewArea);
}

void PressCtrlW()
{
    QTest::keyClick(ActiveMainWindow(), Qt::Key_W, Qt::ControlModifier);
    WaitForJob();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The point of the full strip under `viewportPoint`, from where the view lies and its zoom.
QPointF StripPointAt(QPointF viewportPoint)
{
    return (viewportPoint - QPointF(View()->pos())) / View()->zoom();
}

// Six pictures side by side: a strip far wider than any screen.
QStringList LongStrip(const QString& dir)
{
    QStringList files;
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
    for (int i = 0; i < 6; ++i)
        files << WriteSolidPicture(dir, QStringLiteral("long%1.png").arg(i), QSize(2000, 300), colours[i]);
    return files;
}

}  // namespace

class TestPreviewWindow : public ProgramTest {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Qt Test calls initTestCase before the first init, so HOME already points to the
        // temporary folder when the program first starts.
        UseHome(m_home);
    }
    // ProgramTest's init starts the program; this cleanup also checks the preview closed with it.
    void cleanup()
    {
        // Stopping comes first, because the count below is about what is still visible after the
        // program has ended.
        StopProgram();
        QCOMPARE(VisibleWindows(QStringLiteral("PreviewWindow")), 0);
    }

    void fitZoomRule_data();
    void fitZoomRule();
    void windowSizeRule_data();
    void windowSizeRule();
    void framePositionRule();
    void zoomStepRule_data();
    void zoomStepRule();
    void scrollAfterZoomRule();
    void drawScaleRule_data();
    void drawScaleRule();
    void layoutRule_data();
    void layoutRule();
    void previewCommandOpensAndCloses_data();
    void previewCommandOpensAndCloses();
    void windowGadgets();
    void opensCentredInTheStripsShape_data();
    void opensCentredInTheStripsShape();
    void drawnAtTheSizeShownThenInTiles();
    void transparentStripOverACheckerboard();
    void loadedZonesPreviewFromWhatTheLoadsKept();
    void zoomKeysAroundTheMouse();
    void ctrlWheelZoomsAroundTheMouse();
    void draggingPans();
    void adjustToWindowFollowsTheWindow();
    void escapeCloseAndTheCloseBoxClose_data();
    void escapeCloseAndTheCloseBoxClose();
    void saveFromThePreviewKeepsTheWindow();
    void failedCompositionSaysWhyAndOpensNoWindow_data();
    void failedCompositionSaysWhyAndOpensNoWindow();
    void marginQuestionForCaptions_data();
    void marginQuestionForCaptions();

private:
    QTemporaryDir m_home;
};

void TestPreviewWindow::fitZoomRule_data()
{
    QTest::addColumn<QSize>("strip");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<double>("zoom");
    QTest::newRow("small strip: 100 %") << QSize(60, 40) << QSize(700, 500) << 1.0;
    QTest::newRow("exactly the room") << QSize(820, 290) << QSize(820, 290) << 1.0;
    QTest::newRow("one pixel too wide") << QSize(821, 100) << QSize(820, 290) << 820.0 / 821;
    QTest::newRow("long strip: its width") << QSize(25810, 1940) << QSize(1714, 928) << 1714.0 / 25810;
    QTest::newRow("tall strip: its height") << QSize(1940, 25810) << QSize(1714, 928) << 928.0 / 25810;
    QTest::newRow("wide photo in a low room") << QSize(4000, 3000) << QSize(820, 290) << 290.0 / 3000;
    QTest::newRow("thin line") << QSize(65500, 10) << QSize(820, 290) << 820.0 / 65500;
    QTest::newRow("no strip") << QSize() << QSize(820, 290) << 1.0;
}

void TestPreviewWindow::fitZoomRule()
{
    QFETCH(QSize, strip);
    QFETCH(QSize, room);
    QFETCH(double, zoom);
    const double fit = PreviewFitZoom(strip, room);
    QVERIFY2(std::abs(fit - zoom) < 1e-12, qPrintable(QString::number(fit, 'g', 17)));
    // Shown at that zoom, the strip stays within the room and fills it one way (or is at 100 %).
    if (!strip.isEmpty()) {
        const QSize shown(int(std::lround(strip.width() * fit)), int(std::lround(strip.height() * fit)));
        QVERIFY(shown.width() <= room.width() && shown.height() <= room.height());
        QVERIFY(zoom == 1.0 || shown.width() == room.width() || shown.height() == room.height());
    }
}

void TestPreviewWindow::windowSizeRule_data()
{
    QTest::addColumn<QSize>("strip");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("window");
    // A 1920 x 1080 screen leaves 1728 x 972; the chrome is 14 x 44 with a 2-pixel area frame.
    const QSize screen(1920, 1080);
    QTest::newRow("long strip: the share's width, low") << QSize(25810, 1940) << screen << QSize(1728, 173);
    QTest::newRow("tall strip: the share's height, narrow") << QSize(1940, 25810) << screen << QSize(320, 972);
    QTest::newRow("wide photos: held by the height") << QSize(4000, 3000) << screen << QSize(1252, 972);
    QTest::newRow("medium strip at 100 %") << QSize(1000, 200) << screen << QSize(1014, 244);
    QTest::newRow("small strip: the smallest window") << QSize(60, 40) << screen << QSize(320, 160);
    QTest::newRow("tiny screen: the smallest window") << QSize(4000, 3000) << QSize(300, 150) << QSize(320, 160);
    QTest::newRow("offscreen 800 x 600, long strip") << QSize(12070, 320) << QSize(800, 600) << QSize(720, 160);
}

void TestPreviewWindow::windowSizeRule()
{
    QFETCH(QSize, strip);
    QFETCH(QSize, screen);
    QFETCH(QSize, window);
    const QSize chrome = PreviewChrome(2);
    QCOMPARE(chrome, QSize(14, 44));
    QCOMPARE(PreviewWindowSize(strip, screen, chrome), window);
}

void TestPreviewWindow::framePositionRule()
{
    const QRect screen(0, 0, 1920, 1080);
    // Centred over the main window.
    QCOMPARE(PreviewFramePosition(QSize(400, 300), QRect(100, 100, 800, 600), screen), QPoint(300, 250));
    // A main window near the corner: the frame stays on the screen.
    QCOMPARE(PreviewFramePosition(QSize(800, 400), QRect(1500, 800, 400, 200), screen), QPoint(1120, 680));
    QCOMPARE(PreviewFramePosition(QSize(800, 400), QRect(-300, -200, 400, 200), screen), QPoint(0, 0));
    // Larger than the screen: from its top-left corner, so the title bar can be reached.
    QCOMPARE(PreviewFramePosition(QSize(2500, 1200), QRect(100, 100, 800, 600), screen), QPoint(0, 0));
    // A second screen to the right.
    QCOMPARE(PreviewFramePosition(QSize(400, 300), QRect(2000, 100, 800, 600), QRect(1920, 0, 1920, 1080)),
             QPoint(2200, 250));
}

void TestPreviewWindow::zoomStepRule_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("fit");
    QTest::addColumn<double>("expected");
    QTest::newRow("in from the fit") << 0.1 << 1 << 0.1 << 0.125;
    QTest::newRow("in, stops at 100 %") << 0.9 << 1 << 0.1 << 1.0;
    QTest::newRow("in from 100 %") << 1.0 << 1 << 0.1 << 1.25;
    QTest::newRow("out, stops at 100 %") << 1.25 << -1 << 0.1 << 1.0;
    QTest::newRow("out, stops at the fit") << 0.125 << -1 << 0.1 << 0.1;
    QTest::newRow("two out from the fit") << 0.1 << -2 << 0.1 << 0.064;
    QTest::newRow("not below a quarter of the fit") << 0.026 << -1 << 0.1 << 0.025;
    QTest::newRow("small strip: a quarter of 100 %") << 0.3 << -2 << 1.0 << 0.25;
    QTest::newRow("not above 16 times") << 16.0 << 1 << 0.1 << 16.0;
    QTest::newRow("three steps at once") << 1.0 << 3 << 0.5 << 1.953125;
}

void TestPreviewWindow::zoomStepRule()
{
    QFETCH(double, zoom);
    QFETCH(int, steps);
    QFETCH(double, fit);
    QFETCH(double, expected);
    const double got = SteppedPreviewZoom(zoom, steps, fit, QSize(25810, 1940));
    QVERIFY2(std::abs(got - expected) < 1e-9, qPrintable(QString::number(got, 'g', 17)));
}

void TestPreviewWindow::scrollAfterZoomRule()
{
    // Scrolled in: the strip's point (600, 300) under (200, 100) stays there at twice the zoom.
    QCOMPARE(PreviewScrollAfterZoom(QPoint(-100, -50), QPointF(200, 100), 0.5, 1.0), QPoint(400, 200));
    // A view smaller than the viewport, centred in it at (50, 20).
    QCOMPARE(PreviewScrollAfterZoom(QPoint(50, 20), QPointF(150, 70), 0.1, 0.2), QPoint(50, 30));
    // Zooming out around the top-left corner keeps it.
    QCOMPARE(PreviewScrollAfterZoom(QPoint(0, 0), QPointF(0, 0), 1.0, 0.5), QPoint(0, 0));
}

void TestPreviewWindow::drawScaleRule_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("drawn");
    QTest::addColumn<bool>("zooming");
    QTest::addColumn<double>("scale");
    QTest::newRow("first: the fit") << 0.066 << 1.0 << 0.0 << false << 0.066;
    QTest::newRow("first, on a screen of ratio 2") << 0.066 << 2.0 << 0.0 << false << 0.132;
    QTest::newRow("half the size") << 0.5 << 1.0 << 0.0 << false << 0.5;
    QTest::newRow("over half the size: in full") << 0.51 << 1.0 << 0.0 << false << 1.0;
    QTest::newRow("never above the full strip") << 0.7 << 2.0 << 0.0 << false << 1.0;
    QTest::newRow("zoomed past: the full strip") << 0.08 << 1.0 << 0.066 << true << 1.0;
    QTest::newRow("window grew: the new fit") << 0.08 << 1.0 << 0.066 << false << 0.08;
    QTest::newRow("window grew past half: in full") << 0.6 << 1.0 << 0.3 << false << 1.0;
    QTest::newRow("zoomed out: what is drawn") << 0.05 << 1.0 << 0.066 << true << 0.066;
    QTest::newRow("beyond 100 %: the full strip") << 2.0 << 1.0 << 1.0 << true << 1.0;
}

void TestPreviewWindow::drawScaleRule()
{
    QFETCH(double, zoom);
    QFETCH(double, ratio);
    QFETCH(double, drawn);
    QFETCH(bool, zooming);
    QFETCH(double, scale);
    QCOMPARE(PreviewDrawScale(zoom, ratio, drawn, zooming), scale);
}

void TestPreviewWindow::layoutRule_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("area");
    QTest::newRow("wide") << QSize(850, 350) << QSize(840, 310);
    QTest::newRow("tall") << QSize(350, 850) << QSize(340, 810);
    QTest::newRow("600 x 400") << QSize(600, 400) << QSize(590, 360);
}

void TestPreviewWindow::layoutRule()
{
    QFETCH(QSize, window);
    QFETCH(QSize, area);
    QCOMPARE(PreviewAreaSize(window), area);
    QCOMPARE(PreviewChrome(1), QSize(12, 42));
}

void TestPreviewWindow::previewCommandOpensAndCloses_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("Ctrl+W") << "key";
    QTest::newRow("menu") << "menu";
    QTest::newRow("toolbar") << "toolbar";
}

void TestPreviewWindow::previewCommandOpensAndCloses()
{
    QFETCH(QString, source);
    FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(40, 20), kRed)});
    auto command = [&] {
        if (source == QLatin1String("key"))
            PressCtrlW();
        else if (source == QLatin1String("menu"))
            CommandAction(kMenuPreview)->trigger();
        else
            QTest::mouseClick(CommandButton(kToolPreview), Qt::LeftButton);
        WaitForJob();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    command();
    QWidget* first = Preview();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QCOMPARE(PreviewStripSize(), QSize(60, 40));
    QCOMPARE(StatusText(0), QStringLiteral("Full image size: 60 x 40"));

    // Again: closes the window, which lets its strip go, without composing anything.
    SetStatusText(0, QStringLiteral("before"));
    command();
    QVERIFY(!Preview());
    QCOMPARE(VisibleWindows(QStringLiteral("PreviewWindow")), 0);
    QVERIFY(PreviewStrip().isNull());
    QCOMPARE(StatusText(0), QStringLiteral("before"));

    // And again: a new window.
    command();
    QVERIFY(Preview());
    QCOMPARE(VisibleWindows(QStringLiteral("PreviewWindow")), 1);
    QCOMPARE(PreviewStripSize(), QSize(60, 40));
}

void TestPreviewWindow::windowGadgets()
{
    FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(40, 20), kRed)});
    PressCtrlW();
    QWidget* window = Preview();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Pictanza - Preview"));
    QCOMPARE(window->windowType(), Qt::Tool);
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(window->minimumSize() != window->maximumSize());  // it has a sizing border

    auto* save = FindGadgetAs<QPushButton>(kGadgetPreviewSave);
    auto* close = FindGadgetAs<QPushButton>(kGadgetPreviewClose);
    auto* adjust = FindGadgetAs<QCheckBox>(kGadgetPreviewAdjust);
    QVERIFY(save && close && adjust);
    QCOMPARE(save->geometry(), QRect(5, 5, 80, 25));
    QCOMPARE(save->text(), QStringLiteral("Save"));
    QCOMPARE(save->toolTip(), QStringLiteral("Save Image as File"));
    QCOMPARE(close->geometry(), QRect(90, 5, 80, 25));
    QCOMPARE(close->text(), QStringLiteral("Close"));
    QCOMPARE(close->toolTip(), QStringLiteral("Close Preview Window"));
    QCOMPARE(adjust->geometry(), QRect(180, 5, 120, 25));
    QCOMPARE(adjust->text(), QStringLiteral("Adjust to window"));
    QCOMPARE(save->font(), Font(FontName::Ui));
    QCOMPARE(View()->toolTip(), QStringLiteral("Drop a file above each blue zone"));
    QCOMPARE(Area()->geometry(), QRect(QPoint(5, 35), PreviewAreaSize(window->size())));
    QCOMPARE(Area()->widget(), View());
    // "Adjust to window" is on, and the user can turn it off.
    QVERIFY(adjust->isChecked());
    QVERIFY(adjust->isEnabled());
    // The small strip is shown whole, at 100 %, its pixels those of the strip.
    QCOMPARE(PreviewZoom(), 1.0);
    QCOMPARE(View()->size(), QSize(60, 40));
    QCOMPARE(PreviewStrip().size(), QSize(60, 40));
    QCOMPARE(QColor(PreviewStrip().pixel(30, 20)), kRed);
    QCOMPARE(QColor(View()->grab().toImage().pixel(30, 20)), kRed);

    // Nothing in the window takes a drop, the image view whatever its tooltip says.
    for (QWidget* widget = View(); widget; widget = widget->parentWidget()) {
        QVERIFY2(!widget->acceptDrops(), widget->metaObject()->className());
        if (widget == window)
            break;
    }
}

void TestPreviewWindow::opensCentredInTheStripsShape_data()
{
    QTest::addColumn<QList<QSize>>("pictures");
    QTest::addColumn<bool>("portrait");
    QTest::newRow("long strip: fills the width") << QList<QSize>{QSize(2000, 300), QSize(2000, 300), QSize(2000, 300)} << false;
    QTest::newRow("tall strip: fills the height") << QList<QSize>{QSize(300, 1500), QSize(300, 1500)} << true;
    QTest::newRow("photo: held by the height") << QList<QSize>{QSize(1600, 1200)} << false;
    QTest::newRow("small strip: 100 %") << QList<QSize>{QSize(40, 20)} << false;
}

void TestPreviewWindow::opensCentredInTheStripsShape()
{
    QFETCH(QList<QSize>, pictures);
    QFETCH(bool, portrait);
    QStringList files;
    for (int i = 0; i < pictures.size(); ++i)
        files << WriteSolidPicture(m_dir.path(), QStringLiteral("p%1.png").arg(i), pictures[i], kRed);
    FillZones(files);
    SetChecked(kGadgetPortrait, portrait);
    QWidget* main = TheMainWindow();
    main->move(40, 30);
    PressCtrlW();
    QWidget* window = Preview();
    QVERIFY(window);
    const QSize full = PreviewStripSize();
    QVERIFY(!full.isEmpty());
    const QRect available = main->screen()->availableGeometry();
    QCOMPARE(window->size(), PreviewWindowSize(full, available.size(), PreviewChrome(Area()->frameWidth())));
    QCOMPARE(window->frameGeometry().topLeft(),
             PreviewFramePosition(window->frameGeometry().size(), main->frameGeometry(), available));

    // The exact fit: the whole strip in sight, as wide (or high) as the room, no scroll bar.
    const QSize room = Area()->maximumViewportSize();
    const double fit = PreviewFitZoom(full, room);
    QCOMPARE(PreviewZoom(), fit);
    QCOMPARE(View()->size(), QSize(int(std::lround(full.width() * fit)), int(std::lround(full.height() * fit))));
    QVERIFY(View()->width() <= room.width() && View()->height() <= room.height());
    if (fit < 1)
        QVERIFY(View()->width() == room.width() || View()->height() == room.height());
    QVERIFY(!Area()->horizontalScrollBar()->isVisible() && !Area()->verticalScrollBar()->isVisible());
    const QImage shown = View()->grab().toImage();
    QCOMPARE(QColor(shown.pixel(shown.width() / 2, shown.height() / 4)), kRed);  // within the first picture
}

// What the view shows of the strip now, as painted, against the whole strip drawn at `scale`
// (the zoom): the largest difference of a channel over the viewport's part of the strip.
int ShownAgainstStrip(double scale)
{
    const DocumentState& state = MainDocument().state();
    const StripPlan plan = ProbeAndPlanStrip(ZonePictures(state), state.settings, StripRenderingOf(state));
    const RenderResult whole = RenderPlannedStrip(plan, {}, scale);
    const QRect visible = QRect(-View()->pos(), Area()->viewport()->size()).intersected(View()->rect());
    const QImage shown = View()->grab(visible).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage want = whole.strip.copy(visible);
    if (shown.size() != want.size() || visible.isEmpty())
        return 256;
    int worst = 0;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = want.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    return worst;
}

// Zoomed in past the picture first shown, the preview draws what it shows in tiles at the scale
// shown, never the whole strip: the largest picture it holds stays a tile or the picture first
// shown; the zoom is shown as a percentage; a pan draws what it brings into sight; the pixels shown
// are the strip's at that scale.
void TestPreviewWindow::drawnAtTheSizeShownThenInTiles()
{
    QStringList files;
    for (int i = 0; i < 6; ++i)
        files << WritePicture(m_dir.path(), QStringLiteral("tall%1.png").arg(i), PhotoLikePicture(QSize(800, 600), i));
    FillZones(files);
    SetChecked(kGadgetPortrait, true);
    PressCtrlW();
    QVERIFY(Preview());
    const QSize full = PreviewStripSize();
    QVERIFY(full.height() > 3 * full.width());
    const double first = PreviewStripScale();
    QCOMPARE(first, PreviewZoom());
    QCOMPARE(PreviewTileScale(), 0.0);  // the picture drawn at the fit is all it needs
    QCOMPARE(Preview()->findChild<QLabel*>(QStringLiteral("PreviewZoomText"))->text(), PreviewZoomText(PreviewZoom()));
    const QSize firstSize = ScaledStripSize(full.width(), full.height(), first);
    const qint64 held = std::max(qint64(firstSize.width()) * firstSize.height(), qint64(kPreviewTileSide) * kPreviewTileSide);
    const auto holdsLittle = [&] {
        const QSize largest = PreviewLargestPicture();
        return qint64(largest.width()) * largest.height() <= held;
    };

    for (int step = 1; step <= 2; ++step) {
        QTest::keyClick(Preview(), Qt::Key_Plus);
        QCOMPARE(PreviewTileScale(), PreviewZoom());
        QTRY_VERIFY(!PreviewTilesPending());
        QVERIFY(holdsLittle());
        QCOMPARE(PreviewStripScale(), first);  // nothing composed again
        QCOMPARE(Preview()->findChild<QLabel*>(QStringLiteral("PreviewZoomText"))->text(), PreviewZoomText(PreviewZoom()));
        const int off = ShownAgainstStrip(PreviewZoom());
        QVERIFY2(off <= 2, qPrintable(QStringLiteral("step %1: %2 levels off").arg(step).arg(off)));
    }

    // 100 %: the tiles in sight, not the strip.
    QTest::keyClick(Preview(), Qt::Key_1);
    QCOMPARE(PreviewZoom(), 1.0);
    QCOMPARE(PreviewTileScale(), 1.0);
    QTRY_VERIFY(!PreviewTilesPending());
    QVERIFY(holdsLittle());
    QCOMPARE(Preview()->findChild<QLabel*>(QStringLiteral("PreviewZoomText"))->text(), QStringLiteral("100 %"));
    QVERIFY(ShownAgainstStrip(1) <= 2);
    // A pan far down draws what it brings into sight.
    QScrollBar* down = Area()->verticalScrollBar();
    down->setValue(down->maximum() * 2 / 3);
    QVERIFY(PreviewTilesPending());
    QTRY_VERIFY(!PreviewTilesPending());
    QVERIFY(holdsLittle());
    QVERIFY(ShownAgainstStrip(1) <= 2);

    // Copy Image and Save take the full strip, whatever the preview shows.
    QGuiApplication::clipboard()->clear();
    DispatchAndWait(MenuEvent(kMenuCopyImage));
    QCOMPARE(QGuiApplication::clipboard()->image().size(), full);
    const QString typed = m_dir.filePath(QStringLiteral("tall"));
    ModalAnswers script({SaveAs(typed)});
    QTest::mouseClick(FindGadget(kGadgetPreviewSave), Qt::LeftButton);
    WaitForJob();
    QVERIFY(script.done());
    QCOMPARE(QImage(typed + QStringLiteral(".png")).size(), full);
}

// A transparent strip zoomed in shows its tiles over a checkerboard: the margins are white and grey
// squares, not black.
void TestPreviewWindow::transparentStripOverACheckerboard()
{
    FillZones(LongStrip(m_dir.path()));
    DocumentState clear = MainDocument().state();
    clear.settings.background = kNoBackground;
    MainDocument().Apply(QStringLiteral("Background"), clear);
    PressCtrlW();
    QVERIFY(Preview());
    QTest::keyClick(Preview(), Qt::Key_1);
    Area()->horizontalScrollBar()->setValue(0);
    Area()->verticalScrollBar()->setValue(0);
    QTRY_VERIFY(!PreviewTilesPending());
    const QImage shown = View()->grab(QRect(0, 0, 10, 10)).toImage();  // the strip's margin
    QSet<QRgb> margin;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            margin.insert(shown.pixel(x, y) | 0xff000000u);
    QCOMPARE(margin, (QSet<QRgb>{qRgb(255, 255, 255), qRgb(204, 204, 204)}));
}

// Pictures loaded as a drop loads them keep what their thumbnails were decoded from, and the
// preview draws that (here replaced with red, the files' own version kept), while Copy Image draws
// the files.
void TestPreviewWindow::loadedZonesPreviewFromWhatTheLoadsKept()
{
    SharedReducedPictures().Clear();
    std::vector<ZoneFile> files;
    for (int zone = 1; zone <= 5; ++zone)
        files.push_back({zone, WriteSolidPicture(m_dir.path(), QStringLiteral("kept%1.jpg").arg(zone), QSize(1600, 1200),
                                                 QColor(Qt::blue))});
    LoadFilesIntoZones(MainDocument(), files, QStringLiteral("Drop"));
    QVERIFY(WaitForZoneLoads());
    for (const ZoneFile& file : files) {
        const std::optional<ReducedPictureCache::Found> kept = SharedReducedPictures().Find(file.path, QSize());
        QVERIFY2(kept.has_value(), qPrintable(file.path));
        QCOMPARE(kept->picture.size(), QSize(200, 150));  // decoded at 1/8 for the thumbnail
        QImage red(kept->picture.size(), QImage::Format_RGB32);
        red.fill(Qt::red);
        SharedReducedPictures().Keep(file.path, StampOfFile(file.path), red, ImageFormat::Jpeg);
    }

    PressCtrlW();
    QVERIFY(Preview());
    // Small enough that the kept pictures have the pixels each place needs.
    QVERIFY2(PreviewStripScale() * 1600 <= 200, qPrintable(QString::number(PreviewStripScale())));
    const QImage shown = PreviewStrip();
    QCOMPARE(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)), QColor(Qt::red));

    QGuiApplication::clipboard()->clear();
    DispatchAndWait(MenuEvent(kMenuCopyImage));
    const QImage copied = QGuiApplication::clipboard()->image();
    const QColor middle = copied.pixelColor(copied.width() / 2, copied.height() / 2);
    QVERIFY2(middle.blue() > 240 && middle.red() < 16, qPrintable(middle.name()));
    SharedReducedPictures().Clear();
}

void TestPreviewWindow::zoomKeysAroundTheMouse()
{
    FillZones(LongStrip(m_dir.path()));
    PressCtrlW();
    QWidget* window = Preview();
    QVERIFY(window);
    auto* adjust = FindGadgetAs<QCheckBox>(kGadgetPreviewAdjust);
    const double fit = PreviewZoom();
    QWidget* viewport = Area()->viewport();
    const QPoint mouse(viewport->width() / 3, viewport->height() / 2);
    QCursor::setPos(viewport->mapToGlobal(mouse));
    QCOMPARE(viewport->mapFromGlobal(QCursor::pos()), mouse);

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double zoom;  // 0: the fit
        bool adjusted;
    };
    const Step steps[] = {
        {Qt::Key_Plus, Qt::NoModifier, fit * 1.25, false},
        {Qt::Key_Equal, Qt::NoModifier, fit * 1.25 * 1.25, false},
        {Qt::Key_Plus, Qt::KeypadModifier, fit * 1.25 * 1.25 * 1.25, false},
        {Qt::Key_Minus, Qt::KeypadModifier, fit * 1.25 * 1.25, false},
        {Qt::Key_Minus, Qt::NoModifier, fit * 1.25, false},
        {Qt::Key_1, Qt::NoModifier, 1.0, false},
        {Qt::Key_Plus, Qt::ControlModifier, 1.25, false},
        {Qt::Key_0, Qt::NoModifier, 0, true},
        {Qt::Key_1, Qt::KeypadModifier, 1.0, false},
        {Qt::Key_0, Qt::KeypadModifier, 0, true},
    };
    for (const Step& step : steps) {
        const QPointF before = StripPointAt(mouse);
        QTest::keyClick(window, step.key, step.modifiers);
        const QString what = QKeySequence(step.key | step.modifiers).toString();
        QVERIFY2(std::abs(PreviewZoom() - (step.zoom == 0 ? fit : step.zoom)) < 1e-9, qPrintable(what));
        QCOMPARE(adjust->isChecked(), step.adjusted);
        QVERIFY(Preview());
        if (step.zoom == 0)
            continue;  // the fit shows the whole strip, wherever the mouse is
        // The strip's point under the mouse stays there, to a pixel of the window.
        const QPointF after = StripPointAt(mouse);
        QVERIFY2(std::abs(after.x() - before.x()) * PreviewZoom() <= 1.0 && std::abs(after.y() - before.y()) * PreviewZoom() <= 1.0,
                 qPrintable(QStringLiteral("%1: (%2, %3) moved to (%4, %5)").arg(what).arg(before.x()).arg(before.y())
                                .arg(after.x()).arg(after.y())));
    }
    // At 100 % the strip is larger than the window: the point under the mouse is the one it was at
    // the fit, not the strip's corner.
    QTest::keyClick(window, Qt::Key_1);
    QVERIFY(Area()->horizontalScrollBar()->value() > 0);
}

void TestPreviewWindow::ctrlWheelZoomsAroundTheMouse()
{
    FillZones(LongStrip(m_dir.path()));
    PressCtrlW();
    QVERIFY(Preview());
    QTest::keyClick(Preview(), Qt::Key_1);
    WaitForJob();
    QWidget* viewport = Area()->viewport();
    const QPoint at(viewport->width() / 4, viewport->height() / 3);
    const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(at), QPointF(viewport->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &event);
    };
    const QPointF before = StripPointAt(at);
    wheel(120, Qt::ControlModifier);
    QCOMPARE(PreviewZoom(), 1.25);
    QVERIFY(std::abs(StripPointAt(at).x() - before.x()) * 1.25 <= 1.0);
    wheel(-240, Qt::ControlModifier);
    QCOMPARE(PreviewZoom(), 1.0);  // two notches out stop at 100 % on the way
    wheel(-120, Qt::ControlModifier);
    QCOMPARE(PreviewZoom(), 0.8);
    QVERIFY(std::abs(StripPointAt(at).x() - before.x()) * 0.8 <= 1.0);
    // Half notches add up.
    wheel(60, Qt::ControlModifier);
    QCOMPARE(PreviewZoom(), 0.8);
    wheel(60, Qt::ControlModifier);
    QCOMPARE(PreviewZoom(), 1.0);
    // The plain wheel scrolls and keeps the zoom.
    const int scrolled = Area()->horizontalScrollBar()->value() + Area()->verticalScrollBar()->value();
    wheel(-120, Qt::NoModifier);
    QCOMPARE(PreviewZoom(), 1.0);
    QVERIFY(Area()->horizontalScrollBar()->value() + Area()->verticalScrollBar()->value() != scrolled);
}

void TestPreviewWindow::draggingPans()
{
    FillZones(LongStrip(m_dir.path()));
    PressCtrlW();
    QVERIFY(Preview());
    QTest::keyClick(Preview(), Qt::Key_1);
    WaitForJob();
    QScrollBar* across = Area()->horizontalScrollBar();
    across->setValue(3000);
    // The mouse at a point of the viewport, which stays where it is while the view under it moves.
    QWidget* viewport = Area()->viewport();
    const auto send = [viewport](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        const QPoint global = viewport->mapToGlobal(at);
        QMouseEvent event(type, QPointF(View()->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(View(), &event);
    };
    const QPoint start(200, 50);
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(-150, 0), Qt::LeftButton);
    QCOMPARE(across->value(), 3150);  // the strip follows the mouse to the left
    send(QEvent::MouseMove, start + QPoint(100, 0), Qt::LeftButton);
    QCOMPARE(across->value(), 2900);
    send(QEvent::MouseButtonRelease, start + QPoint(100, 0), Qt::NoButton);
    // Released, the mouse no longer pans.
    send(QEvent::MouseMove, start, Qt::NoButton);
    QCOMPARE(across->value(), 2900);
}

void TestPreviewWindow::adjustToWindowFollowsTheWindow()
{
    FillZones(LongStrip(m_dir.path()));
    PressCtrlW();
    QWidget* window = Preview();
    QVERIFY(window);
    auto* adjust = FindGadgetAs<QCheckBox>(kGadgetPreviewAdjust);
    const double fit = PreviewZoom();

    // Checked, a new window size gives a new fit.
    window->resize(window->width() - 200, window->height() + 50);
    QCOMPARE(Area()->geometry(), QRect(QPoint(5, 35), PreviewAreaSize(window->size())));
    QCOMPARE(PreviewZoom(), PreviewFitZoom(PreviewStripSize(), Area()->maximumViewportSize()));
    QVERIFY(PreviewZoom() < fit);

    // Unchecked by the user: the strip at 100 %, whatever the window's size.
    QTest::mouseClick(adjust, Qt::LeftButton, {}, QPoint(5, 12));
    WaitForJob();
    QVERIFY(!adjust->isChecked());
    QCOMPARE(PreviewZoom(), 1.0);
    QCOMPARE(PreviewTileScale(), 1.0);  // drawn in tiles, not composed in full
    QVERIFY(PreviewStripScale() < 1);
    window->resize(window->width() + 100, window->height());
    QCOMPARE(PreviewZoom(), 1.0);

    // Checked again: fitted to the window as it is.
    QTest::mouseClick(adjust, Qt::LeftButton, {}, QPoint(5, 12));
    QVERIFY(adjust->isChecked());
    QCOMPARE(PreviewZoom(), PreviewFitZoom(PreviewStripSize(), Area()->maximumViewportSize()));
}

void TestPreviewWindow::escapeCloseAndTheCloseBoxClose_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "escape";
    QTest::newRow("Close") << "close";
    QTest::newRow("close box") << "box";
}

void TestPreviewWindow::escapeCloseAndTheCloseBoxClose()
{
    QFETCH(QString, how);
    FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(40, 20), kRed)});
    PressCtrlW();
    QWidget* window = Preview();
    QVERIFY(window);
    QVERIFY(!PreviewStrip().isNull());
    if (how == QLatin1String("escape"))
        QTest::keyClick(window, Qt::Key_Escape);
    else if (how == QLatin1String("box"))
        window->close();
    else
        QTest::mouseClick(FindGadget(kGadgetPreviewClose), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Preview());
    QCOMPARE(VisibleWindows(QStringLiteral("PreviewWindow")), 0);
    QVERIFY(PreviewStrip().isNull());
    QVERIFY(MainDocument().unsaved());
    QVERIFY(TheMainWindow());  // only the preview closes
}

void TestPreviewWindow::saveFromThePreviewKeepsTheWindow()
{
    RecordedOpener opener;
    FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(1000, 200), kRed)});
    PressCtrlW();
    QWidget* window = Preview();
    QVERIFY(window);
    const QImage shown = PreviewStrip();
    const double zoom = PreviewZoom();

    const QString typed = m_dir.filePath(QStringLiteral("from-preview"));
    ModalAnswers script({SaveAs(typed)});
    QTest::mouseClick(FindGadget(kGadgetPreviewSave), Qt::LeftButton);
    WaitForJob();
    QVERIFY(script.done());
    QCOMPARE(script.unexpected(), 0);

    const QString target = typed + QStringLiteral(".png");
    QCOMPARE(QImage(target).size(), QSize(1020, 220));
    QVERIFY(!MainDocument().unsaved());
    QCOMPARE(Preview(), window);  // the window stays, showing what it showed
    QVERIFY(window->isVisible());
    QCOMPARE(PreviewStripSize(), QSize(1020, 220));
    QCOMPARE(PreviewStrip(), shown);
    QCOMPARE(PreviewZoom(), zoom);
}

void TestPreviewWindow::failedCompositionSaysWhyAndOpensNoWindow_data()
{
    QTest::addColumn<bool>("tooLarge");  // else: nothing to compose
    QTest::newRow("no picture, no margin") << false;
    QTest::newRow("too large, the offer declined") << true;
}

// A strip that cannot be made says why, with its size and the limit; declining the offer to scale
// it down closes quietly. Neither opens an empty preview.
void TestPreviewWindow::failedCompositionSaysWhyAndOpensNoWindow()
{
    QFETCH(bool, tooLarge);
    ModalAnswers script({ClickInMessageBox(tooLarge ? QMessageBox::No : QMessageBox::Ok)});
    if (tooLarge) {
        const QString wide = WriteSolidPicture(m_dir.path(), QStringLiteral("wide.png"), QSize(40000, 2), Qt::red);
        FillZones({wide, wide});
    } else {
        TypeMargin(0);
    }
    PressCtrlW();
    QVERIFY(script.done());
    QCOMPARE(script.unexpected(), 0);  // declined: no second box
    const ModalAnswers::Seen seen = script.seen().at(0);
    if (tooLarge) {
        QVERIFY2(seen.text.startsWith(QLatin1String("The strip would be 80030 x 22 pixels, and no side may be over 65500.")),
                 qPrintable(seen.text));
    } else {
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QCOMPARE(seen.text, QStringLiteral("Can't create Preview Image\r\n\r\n"
                                           "The strip would be 0 x 0 pixels, and a picture needs at least one pixel each way."));
    }
    QVERIFY(!Preview());
    QCOMPARE(StatusText(0), QStringLiteral("Can't create Preview Image"));
}

void TestPreviewWindow::marginQuestionForCaptions_data()
{
    QTest::addColumn<bool>("captions");
    QTest::addColumn<int>("margin");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("finalMargin");
    QTest::newRow("captions, margin 10, Yes") << true << 10 << true << true << 20;
    QTest::newRow("captions, margin 10, No") << true << 10 << true << false << 10;
    // 19 is the highest margin that still brings up the question; the next row shows that 20 does
    // not.
    QTest::newRow("captions, margin 19, Yes") << true << 19 << true << true << 20;
    QTest::newRow("captions, margin 20") << true << 20 << false << false << 20;
    QTest::newRow("no captions, margin 10") << false << 10 << false << false << 10;
}

void TestPreviewWindow::marginQuestionForCaptions()
{
    QFETCH(bool, captions);
    QFETCH(int, margin);
    QFETCH(bool, asked);
    QFETCH(bool, yes);
    QFETCH(int, finalMargin);
    FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(40, 20), kRed)}, {QStringLiteral("Caption")});
    SetChecked(kGadgetCaptions, captions);
    TypeMargin(margin);

    std::vector<ModalAnswers::Answer> answers;
    if (asked)
        answers.push_back(ClickInMessageBox(yes ? QMessageBox::Yes : QMessageBox::No));
    ModalAnswers script(answers);
    PressCtrlW();
    QVERIFY(script.done());
    QCOMPARE(script.unexpected(), 0);
    if (asked) {
        const ModalAnswers::Seen seen = script.seen().at(0);
        QCOMPARE(seen.title, QStringLiteral("Attention"));
        QCOMPARE(seen.text, QStringLiteral("To print caption text above image, Margins need to be set >= 20\r\n"
                                           "Set it now to 20 ?"));
        QCOMPARE(seen.icon, QMessageBox::Information);
        QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    }
    QCOMPARE(MainDocument().settings().margin, finalMargin);
    QCOMPARE(ParseMarginText(FindGadgetAs<MarginBox>(kGadgetMarginBox)->text()), finalMargin);
    QCOMPARE(PreviewStripSize().height(), 20 + 2 * finalMargin);
    QVERIFY(Preview());
}

QTEST_MAIN(TestPreviewWindow)
#include "test_preview_window.moc"
