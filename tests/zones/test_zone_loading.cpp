// The zone table as the program builds it and the ways a picture enters a zone: the placeholder,
// the 25 gadgets, thumbnails of dropped pictures, a failed load, and the command-line picture.
#include "zone_test_support.h"

#include <QTemporaryDir>

namespace {

// qRgb gives full opacity, and so does pixel() on an RGB32 image. That is why the tests convert to
// that format before comparing whole values.
constexpr QRgb kOutline = qRgb(70, 130, 180);
constexpr QRgb kWhite = qRgb(255, 255, 255);

QString Photo()
{
    return QStringLiteral(PICTANZA_TEST_DATA "/zones/photo.jpg");
}

}  // namespace

// Each test starts the program itself, because some must write files first or pass arguments. The
// temporary folder is shared by all tests, so the files in it need distinct names.
class TestZoneLoading : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    // Runs after every test and data row, failed ones included, so the next one begins with a
    // fresh program.
    void cleanup() { StopProgram(); }

    void placeholderOutlineLeavesTheLastColumnAndRowWhite()
    {
        StartProgram();
        const QImage image = PlaceholderImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), QSize(150, 150));
        // The picture spans 0 to 149 but the outline only 0 to 148, one pixel short of the right
        // and lower edges, which the next loop expects to be white.
        for (int i = 0; i <= 148; ++i) {
            QCOMPARE(image.pixel(i, 0), kOutline);    // top
            QCOMPARE(image.pixel(i, 148), kOutline);  // bottom
            QCOMPARE(image.pixel(0, i), kOutline);    // left
            QCOMPARE(image.pixel(148, i), kOutline);  // right
        }
        for (int i = 0; i <= 149; ++i) {
            QCOMPARE(image.pixel(149, i), kWhite);
            QCOMPARE(image.pixel(i, 149), kWhite);
        }
        QCOMPARE(image.pixel(1, 1), kWhite);
    }

    void placeholderTextsAreGreyAndStartAtTheirCorners()
    {
        StartProgram();
        const QImage image = PlaceholderImage().convertToFormat(QImage::Format_RGB32);
        // Only the three lines are painted inside the outline: grey glyphs, no background.
        QRect painted;
        // Starts and ends one pixel inside the outline, whose blue would otherwise fail the grey
        // check.
        for (int y = 1; y < 148; ++y) {
            for (int x = 1; x < 148; ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (pixel == kWhite)
                    continue;
                // Smoothed glyph edges blend the grey with white, so values from 192 upwards are
                // accepted. Unequal channels would mean coloured edges or something other than
                // text.
                QVERIFY2(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) && qRed(pixel) >= 192,
                         qPrintable(QStringLiteral("pixel %1,%2 is not a grey of the text").arg(x).arg(y)));
                // Uniting with an empty rectangle gives the other one, so this grows from nothing
                // to the bounds of all painted pixels. It stays invalid if no text was drawn.
                painted |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY(painted.isValid());
        // The ranges leave room for the blank around a glyph, which varies with the font.
        QVERIFY(painted.left() >= 10 && painted.left() <= 12);  // "Drop Image Here" starts at x 10
        QVERIFY(painted.top() >= 10 && painted.top() <= 14);    // its cap height below y 10
        QVERIFY(painted.bottom() > 40 && painted.bottom() < 60);  // "Right Click" is the last line
    }

    void zonesSitInARowShowingThePlaceholder()
    {
        StartProgram();
        QSet<int> ids;
        for (int zone = 1; zone <= 25; ++zone) {
            ImageGadget* gadget = ZoneGadget(zone);
            QVERIFY(gadget);
            // A zone is 150 wide with a gap of 10, hence the step of 160: zone 3 starts at 10 + 2
            // * 160 = 330.
            QCOMPARE(gadget->geometry(), QRect(10 + (zone - 1) * 160, 10, 150, 150));
            QVERIFY(ShowsPlaceholder(zone));
            QCOMPARE(gadget->toolTip(), QStringLiteral("Drop an image file here, or Right Click"));
            QVERIFY(gadget->acceptDrops());
            const int id = ZoneGadget(zone)->gadgetNumber();
            QVERIFY(id >= kFirstZoneGadget);
            QCOMPARE(gadget->gadgetNumber(), id);
            QCOMPARE(ZoneOfGadget(id), zone);
            ids.insert(id);
            QVERIFY(ZoneRecord(zone).file.isEmpty());
        }
        // The set drops duplicates, so 25 entries prove that no two zones share a gadget number.
        QCOMPARE(ids.size(), 25);
        // QRect::right() is the last column inside: 10 + 24 * 160 = 3850, plus 150, less 1.
        QCOMPARE(ZoneGadget(25)->geometry().right(), 3999);  // zone 25 ends at x 4000
    }

    void droppedPictureShowsItsThumbnail_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("thumbnail");
        // This row and the next both come to exactly 112.5 (150 * 480 / 640 and 150 * 750 / 1000),
        // yet one expects 112 and the other 113. Reordering the scaling arithmetic can flip
        // either, so keep both rows.
        QTest::newRow("640x480 rounds down") << QSize(640, 480) << QSize(150, 112);
        QTest::newRow("1000x750 rounds up") << QSize(1000, 750) << QSize(150, 113);
        QTest::newRow("portrait") << QSize(600, 800) << QSize(112, 150);
        QTest::newRow("small, enlarged") << QSize(100, 50) << QSize(150, 75);
        QTest::newRow("square") << QSize(300, 300) << QSize(150, 150);
        QTest::newRow("150 wide, unscaled") << QSize(150, 100) << QSize(150, 100);
    }
    void droppedPictureShowsItsThumbnail()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, thumbnail);
        // The size is part of the name so that the rows do not overwrite each other's file. PNG is
        // lossless, which lets the colour be compared exactly below.
        const QString path = WriteSolidPicture(m_dir.path(), QStringLiteral("drop-%1x%2.png").arg(picture.width()).arg(picture.height()),
                                          picture, QColor(200, 40, 10));
        StartProgram();
        // Set while the zone is still free, to show that a drop fills the zone without clearing
        // its caption.
        SetCaption(3, QStringLiteral("kept"));
        QVERIFY(DropFiles(3, {path}));

        const DocumentZone& zone = ZoneRecord(3);
        QCOMPARE(zone.file, path);
        QCOMPARE(zone.size, picture);
        QCOMPARE(zone.caption, QStringLiteral("kept"));
        ImageGadget* gadget = ZoneGadget(3);
        QCOMPARE(gadget->image().size(), thumbnail);
        QCOMPARE(gadget->geometry(), QRect(QPoint(330, 10), thumbnail));  // the top-left corner stays
        QCOMPARE(gadget->image().pixel(thumbnail.width() / 2, thumbnail.height() / 2), qRgb(200, 40, 10));
        QCOMPARE(gadget->toolTip(), QStringLiteral("kept"));  // a captioned zone's tooltip is its caption
        QCOMPARE(StatusText(0), QStringLiteral("Image: ") + path + QStringLiteral(" Loaded"));
        QVERIFY(MainDocument().unsaved());
    }

    void jpegPhotoRecordsItsFullSizeNotTheDecodedOne()
    {
        // JPEGs decode at a reduced scale for the thumbnail; the zone must still hold 800 x 600.
        StartProgram();
        QVERIFY(DropFiles(1, {Photo()}));
        QCOMPARE(ZoneRecord(1).size, QSize(800, 600));
        QCOMPARE(ZoneGadget(1)->size(), QSize(150, 112));
    }

    void failedLoadChangesNothingInAFilledZone()
    {
        // The name has a picture's extension, so the file gets as far as being decoded and fails
        // there.
        const QString fake = WriteText(m_dir.path(), QStringLiteral("notes.jpg"), "just some text\n");
        StartProgram();
        // The second drop lands on a filled zone; with the option on, a question could come before
        // the failure box and use up the one answer.
        SetConfirmWhenDrop(false);
        QVERIFY(DropFiles(2, {Photo()}));
        SetCaption(2, QStringLiteral("Sea"));
        // Clears the unsaved state left by the drop and the caption, so the check at the end sees
        // only what the failed load does.
        MainDocument().MarkSaved();
        // The key identifies the image data itself, so an equal key later means the picture was
        // never replaced, not even by an identical one.
        const qint64 shown = ZoneGadget(2)->image().cacheKey();

        ModalAnswers answers({ClickInMessageBox(QMessageBox::Ok)});
        // True here means the drop was accepted, not that the picture loaded.
        QVERIFY(DropFiles(2, {fake}));
        QCOMPARE(answers.seen().size(), size_t(1));
        QVERIFY(answers.seen()[0].text.startsWith(QStringLiteral("This picture could not be loaded; its zone is unchanged:\r\n") +
                                                  fake + QStringLiteral(": ")));
        QCOMPARE(StatusText(0), QStringLiteral("Error - Can't load image ") + fake);
        const DocumentZone& zone = ZoneRecord(2);
        QCOMPARE(zone.file, Photo());  // still the picture the user sees
        QCOMPARE(zone.size, QSize(800, 600));
        QCOMPARE(zone.caption, QStringLiteral("Sea"));
        QCOMPARE(ZoneGadget(2)->image().cacheKey(), shown);
        QCOMPARE(ZoneGadget(2)->toolTip(), QStringLiteral("Sea"));
        // A failed load changes nothing, so there is nothing to undo or to save.
        QVERIFY(!MainDocument().unsaved());
        // A change that was made and then rolled back would leave a step to redo.
        QVERIFY(!MainDocument().undoStack().canRedo());
    }

    void failedLoadLeavesAFreeZoneFree()
    {
        StartProgram();
        const QString missing = m_dir.filePath(QStringLiteral("gone.png"));
        ModalAnswers answers({ClickInMessageBox(QMessageBox::Ok)});
        QVERIFY(DropFiles(4, {missing}));
        QCOMPARE(answers.seen().size(), size_t(1));
        // The text is built by the program's own function, so this pins the file and the reason,
        // not the wording around them.
        QCOMPARE(answers.seen()[0].text, LoadFailuresBoxText({{missing, QStringLiteral("The file does not exist")}}));
        QCOMPARE(StatusText(0), QStringLiteral("Error - Can't load image ") + missing);
        QVERIFY(ZoneRecord(4).file.isEmpty());
        QVERIFY(ShowsPlaceholder(4));
        QCOMPARE(ZoneGadget(4)->toolTip(), QStringLiteral("Drop an image file here, or Right Click"));
        QVERIFY(!MainDocument().unsaved());
    }

    void commandLineFile_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("file");  // what zone 1 holds afterwards
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("status");

        // The status line of a plain start. Rows expecting it say that the argument is passed over
        // without any error.
        const QString types = QStringLiteral("Images Types: Jpg, Jpg2000, Png, Bmp, Tga, Tiff");
        QDir().mkpath(m_dir.filePath(QStringLiteral("folder")));
        const QString empty = WriteText(m_dir.path(), QStringLiteral("empty.png"), QByteArray());
        const QString text = WriteText(m_dir.path(), QStringLiteral("text.png"), "not a picture");
        const QString square = WriteSolidPicture(m_dir.path(), QStringLiteral("square.png"), QSize(300, 300), Qt::darkCyan);

        QTest::newRow("missing") << m_dir.filePath(QStringLiteral("nothing.jpg")) << QString() << QSize() << types;
        QTest::newRow("folder") << m_dir.filePath(QStringLiteral("folder")) << QString() << QSize() << types;
        // An empty file is passed over like a missing one, whereas the next row's file has content
        // and so is reported as a failed load.
        QTest::newRow("empty file") << empty << QString() << QSize() << types;
        QTest::newRow("not a picture") << text << QString() << QSize()
                                       << QStringLiteral("Error - Can't load image ") + text;
        QTest::newRow("picture") << square << square << QSize(150, 150)
                                 << QStringLiteral("Image: ") + square + QStringLiteral(" Loaded");
        // Zone 1 must hold the absolute path, although only the bare file name was given.
        QTest::newRow("relative path") << QStringLiteral("square.png") << square << QSize(150, 150)
                                       << QStringLiteral("Image: ") + square + QStringLiteral(" Loaded");
    }
    void commandLineFile()
    {
        QFETCH(QString, argument);
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(QString, status);
        const QString before = QDir::currentPath();
        // The folder is changed only around the start, and loading may still be going on when it
        // is put back. A relative argument therefore has to be made absolute during the start
        // itself.
        QDir::setCurrent(m_dir.path());
        StartProgram({argument, Photo()});  // a second argument is ignored
        QDir::setCurrent(before);
        // A failure shows no box over the starting window: an unanswered one fails the wait.
        QVERIFY(WaitForZoneLoads());

        QCOMPARE(ZoneRecord(1).file, file);
        QCOMPARE(StatusText(0), status);
        if (file.isEmpty())
            QVERIFY(ShowsPlaceholder(1));
        else
            QCOMPARE(ZoneGadget(1)->size(), size);
        // The second argument is a good picture, so an empty zone 2 shows that it was ignored and
        // not that it failed to load.
        QVERIFY(ZoneRecord(2).file.isEmpty());
        // The start-up picture is no undo step: the document starts clean.
        QVERIFY(!MainDocument().unsaved());
        QVERIFY(!MainDocument().undoStack().canUndo());
    }
};

QTEST_MAIN(TestZoneLoading)
#include "test_zone_loading.moc"
