// Composing the strip from the zones with the main window's settings, what a failed composing
// says, and Copy Image. The job the composing runs in is tested in test_strip_jobs.
#include "support/job_results.h"
#include "preview_support.h"

#include "base/events.h"
#include "preview/compose_strip.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>

namespace {

const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// QColor built from a QRgb ignores the alpha and is opaque, so the result can be compared directly
// with the colour constants above.
QColor PixelOf(const QImage& image, QPoint at)
{
    return QColor(image.pixel(at));
}

// How many pixels of `area` are not the background green (caption glyphs, white on that dark green).
int DarkPixels(const QImage& image, QRect area)
{
    int dark = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <=. The area must
    // lie within the image, since pixel() gives no meaningful value outside it.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != kGreen.rgb())
                ++dark;
        }
    }
    return dark;
}

}  // namespace

class TestComposeFromZones : public ProgramTest {
    Q_OBJECT

private slots:
    void readsTheWindowsSettings_data();
    void readsTheWindowsSettings();
    void captionsFromAMarginOf20_data();
    void captionsFromAMarginOf20();
    void noPictureGivesAnEmptyCanvasOrNone_data();
    void noPictureGivesAnEmptyCanvasOrNone();
    void canvasThatCannotBeFilledSaysWhy();
    void composingAgainGivesTheSameStripAndAFailureNone();
    void copyImagePutsTheStripOnTheClipboard_data();
    void copyImagePutsTheStripOnTheClipboard();

private:
    // Zone 1: red 40 x 20, zone 2 empty, zone 3: blue 30 x 50, zone 4: a file that is gone.
    void fillTwoPicturesAndAGap()
    {
        // Only zone 1 goes through FillZones. The state is copied after that step, so the second
        // Apply below keeps the red picture while it adds zones 3 and 4 and the background. That
        // makes two undo steps in all.
        FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(40, 20), kRed)});
        DocumentState after = MainDocument().state();
        DocumentZone& blue = after.zone(3);
        blue.file = WriteSolidPicture(m_dir.path(), QStringLiteral("blue.png"), QSize(30, 50), kBlue);
        blue.size = QSize(30, 50);
        DocumentZone& gone = after.zone(4);
        gone.file = m_dir.filePath(QStringLiteral("deleted.png"));
        // The zone still records a size although its file does not exist. If that size counted,
        // the landscape strip at margin 10 would be 190 x 100 instead of 100 x 70.
        gone.size = QSize(80, 80);
        after.settings.background = kGreen.rgb();
        MainDocument().Apply(QStringLiteral("Load Pictures"), after);
    }
};

void TestComposeFromZones::readsTheWindowsSettings_data()
{
    // With margin m the landscape strip is m + 40 + m + 30 + m wide and m + 50 + m high: 100 x 70
    // for 10. Red then covers x 10 to 49 and y 10 to 29, blue x 60 to 89 and y 10 to 59. The
    // points sit on those corners and just outside them.
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<bool>("frames");
    QTest::addColumn<int>("margin");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QList<QColor>>("colours");

    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    // The gap of zone 2 and the missing file of zone 4 take no room.
    QTest::newRow("landscape") << false << false << 10 << QSize(100, 70)
                               << QList<QPoint>{{0, 0}, {10, 10}, {49, 29}, {10, 30}, {60, 10}, {89, 59}, {8, 8}}
                               << QList<QColor>{kGreen, kRed, kRed, kGreen, kBlue, kBlue, kGreen};
    // Stacked, the width is 10 + 40 + 10 and the height 10 + 20 + 10 + 50 + 10. Blue starts at y
    // 40 and is 30 wide, so (45, 40) is already background to its right.
    QTest::newRow("portrait") << true << false << 10 << QSize(60, 100)
                              << QList<QPoint>{{10, 10}, {10, 40}, {39, 89}, {45, 40}, {59, 99}}
                              << QList<QColor>{kRed, kBlue, kBlue, kGreen, kGreen};
    // The frame starts 2 pixels outside the picture, black at 8 and white at 9. At the far corner
    // it lies on the picture: (49, 29), red without frames, is black here. (58, 8) is the corner
    // of the blue picture's frame.
    QTest::newRow("frames") << false << true << 10 << QSize(100, 70)
                            << QList<QPoint>{{8, 8}, {9, 9}, {49, 29}, {58, 8}, {11, 11}}
                            << QList<QColor>{black, white, black, black, kRed};
    // One pixel of margin has no room for the two frame lines, so the checked box draws nothing:
    // (0, 0) stays green and red starts at (1, 1). Blue starts at 1 + 40 + 1 = 42.
    QTest::newRow("frames need a margin of 2") << false << true << 1 << QSize(73, 52)
                                               << QList<QPoint>{{0, 0}, {1, 1}, {42, 1}}
                                               << QList<QColor>{kGreen, kRed, kBlue};
    QTest::newRow("margin 2 frames the edge") << false << true << 2 << QSize(76, 54)
                                              << QList<QPoint>{{0, 0}, {1, 1}, {2, 2}}
                                              << QList<QColor>{black, white, kRed};
}

void TestComposeFromZones::readsTheWindowsSettings()
{
    QFETCH(bool, portrait);
    QFETCH(bool, frames);
    QFETCH(int, margin);
    QFETCH(QSize, size);
    QFETCH(QList<QPoint>, points);
    QFETCH(QList<QColor>, colours);

    fillTwoPicturesAndAGap();
    // The button of the wanted direction is clicked, rather than portrait being unchecked: a radio
    // button stays checked when it is clicked again, and SetChecked would then fail its
    // comparison.
    SetChecked(portrait ? kGadgetPortrait : kGadgetLandscape, true);
    SetChecked(kGadgetFrames, frames);
    TypeMargin(margin);

    const ComposedStrip composed = ComposeAndWait(MainDocument().state());
    QVERIFY(composed.ok());
    const QImage& strip = *composed.image;
    QCOMPARE(strip.size(), size);
    QCOMPARE(StatusText(0),
             QStringLiteral("Full image size: %1 x %2").arg(size.width()).arg(size.height()));
    // Both lists are walked by the points' index, so a data row needs as many colours as points.
    for (int i = 0; i < points.size(); ++i)
        QVERIFY2(PixelOf(strip, points[i]) == colours[i],
                 qPrintable(QStringLiteral("pixel (%1, %2) is %3, not %4")
                                .arg(points[i].x()).arg(points[i].y())
                                .arg(PixelOf(strip, points[i]).name(), colours[i].name())));
}

void TestComposeFromZones::captionsFromAMarginOf20_data()
{
    QTest::addColumn<bool>("captions");
    QTest::addColumn<int>("margin");
    QTest::addColumn<bool>("drawn");
    // At margin 20 the searched area is x 18 to 57 and y 4 to 17, which ends above the picture's
    // first row, 20. Red pixels therefore cannot be mistaken for a caption.
    QTest::newRow("checked, margin 20") << true << 20 << true;
    QTest::newRow("checked, margin 19") << true << 19 << false;
    QTest::newRow("unchecked, margin 20") << false << 20 << false;
}

void TestComposeFromZones::captionsFromAMarginOf20()
{
    QFETCH(bool, captions);
    QFETCH(int, margin);
    QFETCH(bool, drawn);
    FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(40, 20), kRed)},
              {QStringLiteral("Holiday")});
    SetBackground(kGreen);
    SetChecked(kGadgetCaptions, captions);
    TypeMargin(margin);

    const ComposedStrip composed = ComposeAndWait(MainDocument().state());
    QVERIFY(composed.ok());
    // The caption's text cell starts 2 pixels left of the picture and 16 above it.
    const int dark = DarkPixels(*composed.image, QRect(margin - 2, margin - 16, 40, 14));
    QCOMPARE(dark > 0, drawn);
}

void TestComposeFromZones::noPictureGivesAnEmptyCanvasOrNone_data()
{
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<int>("margin");
    QTest::addColumn<QSize>("size");  // empty: no strip
    // Without pictures the length holds a single margin and the other direction two: 10 x 20 in
    // landscape and 20 x 10 in portrait. Margin 0 leaves 0 x 0, which is a failure and not an
    // empty strip.
    QTest::newRow("landscape, margin 10") << false << 10 << QSize(10, 20);
    QTest::newRow("portrait, margin 10") << true << 10 << QSize(20, 10);
    QTest::newRow("margin 0") << false << 0 << QSize();
}

void TestComposeFromZones::noPictureGivesAnEmptyCanvasOrNone()
{
    QFETCH(bool, portrait);
    QFETCH(int, margin);
    QFETCH(QSize, size);
    SetBackground(kGreen);
    SetChecked(kGadgetPortrait, portrait);
    TypeMargin(margin);

    // The answers must be in place before composing, because the failure's message box comes up
    // while ComposeAndWait runs. For rows that succeed the script is empty, and unexpected() being
    // 0 then shows that no box appeared.
    ModalAnswers script(size.isEmpty() ? std::vector<ModalAnswers::Answer>{ClickInMessageBox(QMessageBox::Ok)}
                                       : std::vector<ModalAnswers::Answer>{});
    const ComposedStrip composed = ComposeAndWait(MainDocument().state());
    QVERIFY(script.done());
    QCOMPARE(script.unexpected(), 0);
    if (size.isEmpty()) {
        QVERIFY(!composed.ok());
        // Why, with the size: in the box, and in the result.
        QVERIFY2(script.seen().at(0).text.endsWith(QLatin1String("a picture needs at least one pixel each way.")),
                 qPrintable(script.seen().at(0).text));
        QVERIFY(composed.failure.startsWith(QLatin1String("the strip would be 0 x 0 pixels")));
        QCOMPARE(composed.statusText, QStringLiteral("Can't create Preview Image"));
        QCOMPARE(StatusText(0), QStringLiteral("Can't create Preview Image"));
        return;
    }
    QVERIFY(composed.ok());
    QCOMPARE(composed.image->size(), size);
    QCOMPARE(composed.statusText, StatusText(0));
    // The far corner shows that the whole canvas was painted with the background, not only given
    // the right size.
    QCOMPARE(PixelOf(*composed.image, QPoint(size.width() - 1, size.height() - 1)), kGreen);
    QCOMPARE(StatusText(0), QStringLiteral("Full image size: %1 x %2").arg(size.width()).arg(size.height()));
}

// A layout that fails has no size: the message gives its reason, not "0 x 0 pixels".
void TestComposeFromZones::canvasThatCannotBeFilledSaysWhy()
{
    fillTwoPicturesAndAGap();
    DocumentState after = MainDocument().state();
    after.settings.layout = StripLayoutKind::Fill;
    after.settings.canvas = CanvasSize{QSize(100, 100), 0};
    after.settings.margin = 10;
    // The spacing needs its own value here. In the other tests only the margin is typed, and the
    // gap between the pictures comes out equal to it.
    after.settings.spacingFollowsMargin = false;
    after.settings.spacing = 90;  // two pictures cannot stand 90 pixels apart inside 80
    MainDocument().Apply(QStringLiteral("Layout"), after);

    ModalAnswers script({ClickInMessageBox(QMessageBox::Ok)});
    const ComposedStrip composed = ComposeAndWait(MainDocument().state());
    QVERIFY(script.done());
    QCOMPARE(script.unexpected(), 0);
    QVERIFY(!composed.ok());
    // The result's failure must name the canvas, and the box the user saw must not mention a 0 x 0
    // size. The first box can be looked up because done() has confirmed that the answer was used.
    QVERIFY2(composed.failure.contains(QLatin1String("cannot fill a canvas of 100 x 100 pixels")), qPrintable(composed.failure));
    QVERIFY2(!script.seen().at(0).text.contains(QLatin1String("0 x 0")), qPrintable(script.seen().at(0).text));
}

void TestComposeFromZones::composingAgainGivesTheSameStripAndAFailureNone()
{
    fillTwoPicturesAndAGap();
    const ComposedStrip first = ComposeAndWait(MainDocument().state());
    QVERIFY(first.ok());

    // The same zones again: a strip of the same size and pixels.
    const ComposedStrip second = ComposeAndWait(MainDocument().state());
    QVERIFY(second.ok());
    // QImage compares by content, so two separately composed images pass only if their sizes and
    // pixels agree.
    QCOMPARE(*second.image, *first.image);

    // A composition that fails gives no strip, not the previous one.
    ClearZones();
    TypeMargin(0);
    ModalAnswers script({ClickInMessageBox(QMessageBox::Ok)});  // why it failed
    const ComposedStrip failed = ComposeAndWait(MainDocument().state());
    QVERIFY(script.done());
    QVERIFY(!failed.ok());
    QCOMPARE(StatusText(0), QStringLiteral("Can't create Preview Image"));
}

void TestComposeFromZones::copyImagePutsTheStripOnTheClipboard_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("menu item") << false;
    QTest::newRow("Ctrl+C") << true;
}

void TestComposeFromZones::copyImagePutsTheStripOnTheClipboard()
{
    QFETCH(bool, byKey);
    fillTwoPicturesAndAGap();
    // Both rows expect the same picture, so an image left by the first row would let the second
    // pass without copying anything.
    QGuiApplication::clipboard()->clear();
    if (byKey)
        QTest::keyClick(ActiveMainWindow(), Qt::Key_C, Qt::ControlModifier);
    else
        CommandAction(kMenuCopyImage)->trigger();
    // The strip is composed in a job, so the clipboard may be read only after that job has ended.
    WaitForJob();

    const QImage copied = QGuiApplication::clipboard()->image();
    // No margin is typed here: 100 x 70 is the size for the margin of 10 that the window starts
    // with.
    QCOMPARE(copied.size(), QSize(100, 70));
    QCOMPARE(PixelOf(copied, QPoint(10, 10)), kRed);
    QCOMPARE(PixelOf(copied, QPoint(60, 10)), kBlue);
    QCOMPARE(PixelOf(copied, QPoint(0, 0)), kGreen);
    QCOMPARE(StatusText(0), QStringLiteral("Full image size: 100 x 70"));
    QVERIFY(MainDocument().unsaved());  // copying is not saving
}

QTEST_MAIN(TestComposeFromZones)
#include "test_compose_from_zones.moc"
