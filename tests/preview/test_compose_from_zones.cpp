// Composing the strip from the zones with the main window's settings, the progress shown while
// it runs, and Copy Image.
#include "preview_support.h"

#include "base/events.h"
#include "preview/compose_strip.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>

namespace {

// Composes strips from prepared zones and compares their size, chosen pixels and status text with
// values worked out by hand. Most tests fill the zones, set the gadgets as a user would, call
// ComposeStrip and read State().stripImage, which is empty when nothing could be composed. One
// test watches the status field being painted during that call, and the last runs the Copy Image
// command and reads the clipboard instead. The pictures are plain colours, so a single pixel tells
// whether a picture, a frame or the background lies there.
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

QColor PixelOf(const QImage& image, QPoint at)
{
    // QImage::pixel gives a QRgb, and a QColor made from one is opaque whatever its alpha, so the
    // result can equal the constants above.
    return QColor(image.pixel(at));
}

// How many pixels of `area` are darker than the background green (caption glyphs are black).
int DarkPixels(const QImage& image, QRect area)
{
    int dark = 0;
    // bottom() and right() of a QRect are the last row and column inside it, hence <= in both
    // loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // The background has 128 in its green channel and stays out; black has 0 and counts.
            // Red and blue have 0 too, so `area` must not reach into a picture.
            if (qGreen(image.pixel(x, y)) < 100)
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
    void aNewCompositionReleasesTheOldStrip();
    void progressIsPaintedWithoutHandlingEvents();
    void copyImagePutsTheStripOnTheClipboard_data();
    void copyImagePutsTheStripOnTheClipboard();

private:
    // Zone 1: red 40 x 20, zone 2 empty, zone 3: blue 30 x 50, zone 4: a file that is gone.
    void fillTwoPicturesAndAGap()
    {
        FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(40, 20), kRed)});
        // The index is the zone's number here: zones[2] is left alone and becomes the gap.
        Zone& blue = State().zones[3];
        blue.file = WriteSolidPicture(m_dir.path(), QStringLiteral("blue.png"), QSize(30, 50), kBlue);
        blue.width = 30;
        blue.height = 50;
        Zone& gone = State().zones[4];
        gone.file = m_dir.filePath(QStringLiteral("deleted.png"));
        // The missing file still has a size. If it took room, the landscape strip at margin 10
        // would be 190 x 100 instead of 100 x 70.
        gone.width = 80;
        gone.height = 80;
        State().backgroundColor = kGreen;
    }
};

void TestComposeFromZones::readsTheWindowsSettings_data()
{
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<bool>("frames");
    QTest::addColumn<int>("margin");
    // Landscape at margin 10 is 10 + 40 + 10 + 30 + 10 = 100 wide, and 10 + 50 + 10 = 70 high
    // after the taller picture.
    QTest::addColumn<QSize>("size");
    // points[i] is checked against colours[i], so both lists of a row need the same length.
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QList<QColor>>("colours");

    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    // The gap of zone 2 and the missing file of zone 4 take no room.
    QTest::newRow("landscape") << false << false << 10 << QSize(100, 70)
                               << QList<QPoint>{{0, 0}, {10, 10}, {49, 29}, {10, 30}, {60, 10}, {89, 59}, {8, 8}}
                               << QList<QColor>{kGreen, kRed, kRed, kGreen, kBlue, kBlue, kGreen};
    // Stacked, the blue picture starts at y = 10 + 20 + 10 = 40 and keeps the left edge x = 10,
    // which leaves (45, 40) to the background.
    QTest::newRow("portrait") << true << false << 10 << QSize(60, 100)
                              << QList<QPoint>{{10, 10}, {10, 40}, {39, 89}, {45, 40}, {59, 99}}
                              << QList<QColor>{kRed, kBlue, kBlue, kGreen, kGreen};
    // A frame starts 2 pixels outside its picture, black and then white: (8, 8) and (9, 9) for the
    // red one at (10, 10). It also covers (49, 29), the picture's last pixel, which is red in the
    // row without frames.
    QTest::newRow("frames") << false << true << 10 << QSize(100, 70)
                            << QList<QPoint>{{8, 8}, {9, 9}, {49, 29}, {58, 8}, {11, 11}}
                            << QList<QColor>{black, white, black, black, kRed};
    // At margin 1 a frame 2 pixels wide has no room, so the corner stays green although frames are
    // checked. Blue starts at x = 1 + 40 + 1 = 42.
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
    SetChecked(portrait ? kGadgetPortrait : kGadgetLandscape, true);
    SetChecked(kGadgetFrames, frames);
    TypeMargin(margin);

    ComposeStrip();
    QVERIFY(State().stripImage);
    // This refers to the strip held in State, so nothing may compose again while it is in use.
    const QImage& strip = *State().stripImage;
    QCOMPARE(strip.size(), size);
    QCOMPARE(StatusText(0),
             QStringLiteral("Full image size: %1 x %2").arg(size.width()).arg(size.height()));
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
    // The rows differ in one condition at a time: captions need both the check mark and a margin
    // of at least 20.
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
    State().backgroundColor = kGreen;
    SetChecked(kGadgetCaptions, captions);
    TypeMargin(margin);

    ComposeStrip();
    QVERIFY(State().stripImage);
    // The caption's text cell starts 2 pixels left of the picture and 16 above it.
    const int dark = DarkPixels(*State().stripImage, QRect(margin - 2, margin - 16, 40, 14));
    QCOMPARE(dark > 0, drawn);
}

void TestComposeFromZones::noPictureGivesAnEmptyCanvasOrNone_data()
{
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<int>("margin");
    QTest::addColumn<QSize>("size");  // empty: no strip
    // Without pictures the margins still make a canvas: one margin along the strip and two across
    // it. At margin 0 that leaves nothing to create.
    QTest::newRow("landscape, margin 10") << false << 10 << QSize(10, 20);
    QTest::newRow("portrait, margin 10") << true << 10 << QSize(20, 10);
    QTest::newRow("margin 0") << false << 0 << QSize();
}

void TestComposeFromZones::noPictureGivesAnEmptyCanvasOrNone()
{
    QFETCH(bool, portrait);
    QFETCH(int, margin);
    QFETCH(QSize, size);
    State().backgroundColor = kGreen;
    SetChecked(kGadgetPortrait, portrait);
    TypeMargin(margin);

    ComposeStrip();
    // A default QSize is -1 x -1, which isEmpty() reports as empty.
    if (size.isEmpty()) {
        QVERIFY(!State().stripImage);
        QCOMPARE(StatusText(0), QStringLiteral("Can't create Preview Image"));
        return;
    }
    QVERIFY(State().stripImage);
    QCOMPARE(State().stripImage->size(), size);
    QCOMPARE(PixelOf(*State().stripImage, QPoint(size.width() - 1, size.height() - 1)), kGreen);
    QCOMPARE(StatusText(0), QStringLiteral("Full image size: %1 x %2").arg(size.width()).arg(size.height()));
}

void TestComposeFromZones::aNewCompositionReleasesTheOldStrip()
{
    fillTwoPicturesAndAGap();
    ComposeStrip();
    QVERIFY(State().stripImage);
    // A QImage copy keeps its pixels when the strip in State is replaced, so it can be compared
    // after the next composition.
    const QImage first = *State().stripImage;

    // The same zones again: a strip of the same size and pixels.
    ComposeStrip();
    QVERIFY(State().stripImage);
    QCOMPARE(*State().stripImage, first);

    // A composition that fails leaves no strip behind, not the previous one.
    for (Zone& zone : State().zones)
        zone.file.clear();
    // Clearing the files is not enough to make it fail: a margin above 0 would still give an empty
    // canvas.
    TypeMargin(0);
    ComposeStrip();
    QVERIFY(!State().stripImage);
    QCOMPARE(StatusText(0), QStringLiteral("Can't create Preview Image"));
}

// An event filter notes the state at each paint of field 0, and the notes are checked after
// ComposeStrip returns, because a failed QVERIFY inside the callback would leave just the
// callback.
void TestComposeFromZones::progressIsPaintedWithoutHandlingEvents()
{
    QStringList files;
    for (int i = 0; i < 3; ++i)
        files << WriteSolidPicture(m_dir.path(), QStringLiteral("p%1.png").arg(i), QSize(30, 20), kRed);
    FillZones(files);
    QLabel* field = StatusField0();
    QVERIFY(field);

    // What field 0 shows each time it is painted, and what else was true at that moment.
    struct Paint {
        QString text;
        bool busyCursor;
        bool queuedEventRan;
    };
    std::vector<Paint> paints;
    bool queuedEventRan = false;
    class PaintWatcher : public QObject {
    public:
        std::function<void()> onPaint;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                onPaint();
            return false;
        }
    } watcher;
    // The callback and the timer below use locals by reference. The watcher is declared after them
    // and so destroyed first, which ends the filter and cancels a timer that is still waiting.
    watcher.onPaint = [&] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        paints.push_back({field->text(), cursor && cursor->shape() == Qt::WaitCursor, queuedEventRan});
    };
    field->installEventFilter(&watcher);
    // A queued event (a drop, say) must wait until the composition is over.
    QTimer::singleShot(0, &watcher, [&] { queuedEventRan = true; });

    ComposeStrip();
    field->removeEventFilter(&watcher);

    QStringList texts;
    for (const Paint& paint : paints) {
        texts << paint.text;
        QVERIFY2(paint.busyCursor, qPrintable(paint.text));
        QVERIFY2(!paint.queuedEventRan, qPrintable(paint.text));
    }
    // Other texts may be painted as well; these three have to be among them.
    for (int done = 1; done <= 3; ++done) {
        const QString text = QStringLiteral("Composing image: %1 of 3 pictures").arg(done);
        QVERIFY2(texts.contains(text), qPrintable(texts.join(QLatin1String(" | "))));
    }
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(StatusText(0), QStringLiteral("Full image size: 130 x 40"));
    QVERIFY(!queuedEventRan);
    // QTRY_VERIFY runs the event loop, which shows that the timer was really waiting and not lost.
    QTRY_VERIFY(queuedEventRan);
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
    // Emptied first, so that an image left by an earlier row cannot pass for this one.
    QGuiApplication::clipboard()->clear();
    if (byKey)
        QTest::keyClick(ActiveMainWindow(), Qt::Key_C, Qt::ControlModifier);
    else
        MenuItem(kMenuCopyImage)->trigger();

    const QImage copied = QGuiApplication::clipboard()->image();
    // The command composes by itself: no test code calls ComposeStrip before it.
    QCOMPARE(copied.size(), QSize(100, 70));
    QCOMPARE(PixelOf(copied, QPoint(10, 10)), kRed);
    QCOMPARE(PixelOf(copied, QPoint(60, 10)), kBlue);
    QCOMPARE(PixelOf(copied, QPoint(0, 0)), kGreen);
    QCOMPARE(StatusText(0), QStringLiteral("Full image size: 100 x 70"));
    QCOMPARE(State().unsaved, 1);  // copying is not saving
}

QTEST_MAIN(TestComposeFromZones)
#include "test_compose_from_zones.moc"
