// A zone's picture edited in the window: the turns and flips carry the crop onto the same pixels,
// each command (menu or key) is one undo step named after it, the zone shows its picture as edited,
// Informations and assistive technology say what the edits are, and a new picture starts unedited.
#include "zone_test_support.h"

#include "document/edited_thumbnail.h"
#include "document/picture_edit_steps.h"
#include "document/zone_texts.h"
#include "preview/compose_strip.h"
#include "support/job_results.h"
#include "projects/project_opening.h"
#include "zones/zone_actions.h"

#include <QPainter>

Q_DECLARE_METATYPE(PictureEdits)
Q_DECLARE_METATYPE(PictureOrientation)

namespace {

PictureEdits Edits(int rotation, PictureFlip flip = PictureFlip::None, QRect crop = QRect())
{
    return PictureEdits{rotation, flip, crop};
}

// Left half red, right half blue: which way a picture was turned shows.
QImage HalvesPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(QRect(0, 0, size.width() / 2, size.height()), Qt::red);
    return image;
}

constexpr QSize kUpright(40, 30);

}  // namespace

class TestZoneEdits : public ProgramTest {
    Q_OBJECT

    QString m_halves;

    // Zone 2 holds the halves picture with `edits`, with nothing to undo.
    void Prepare(const PictureEdits& edits)
    {
        StripDocument& document = MainDocument();
        DocumentState state = document.state();
        QVERIFY(LoadIntoZone(state, 2, m_halves).ok());
        QCOMPARE(state.zone(2).size, kUpright);
        state.zone(2).edits = edits;
        document.Reset(state);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_halves = WritePicture(m_dir.path(), QStringLiteral("halves.png"), HalvesPicture(kUpright));
    }

    // The turns and mirrors compose with the edits there are, said with the fewest edits, and the
    // crop follows: it keeps the same part of the upright picture.
    void changedEditsKeepTheCropOnItsPixels_data()
    {
        QTest::addColumn<PictureEdits>("before");
        QTest::addColumn<PictureOrientation>("change");
        QTest::addColumn<PictureEdits>("after");
        using O = PictureOrientation;
        using F = PictureFlip;
        const QRect topLeft(0, 0, 10, 5);  // of the 40 x 30 picture
        QTest::newRow("right") << Edits(0) << O::Rotate90 << Edits(90);
        QTest::newRow("left") << Edits(0) << O::Rotate270 << Edits(270);
        QTest::newRow("right after left") << Edits(270) << O::Rotate90 << Edits(0);
        QTest::newRow("two rights") << Edits(90) << O::Rotate90 << Edits(180);
        QTest::newRow("vertical is no half turn") << Edits(0) << O::MirrorVertical << Edits(0, F::Vertical);
        QTest::newRow("mirror twice") << Edits(0, F::Horizontal) << O::MirrorHorizontal << Edits(0);
        QTest::newRow("mirror after a turn") << Edits(90) << O::MirrorHorizontal << Edits(90, F::Horizontal);
        QTest::newRow("turn after a mirror") << Edits(0, F::Horizontal) << O::Rotate90 << Edits(90, F::Vertical);
        QTest::newRow("turn after a mirrored turn") << Edits(90, F::Horizontal) << O::Rotate90 << Edits(0, F::Horizontal);
        QTest::newRow("crop turned right") << Edits(0, F::None, topLeft) << O::Rotate90 << Edits(90, F::None, {25, 0, 5, 10});
        QTest::newRow("crop turned left") << Edits(0, F::None, topLeft) << O::Rotate270 << Edits(270, F::None, {0, 30, 5, 10});
        QTest::newRow("crop mirrored") << Edits(0, F::None, topLeft) << O::MirrorHorizontal
                                       << Edits(0, F::Horizontal, {30, 0, 10, 5});
        QTest::newRow("crop upside down") << Edits(0, F::None, topLeft) << O::MirrorVertical
                                          << Edits(0, F::Vertical, {0, 25, 10, 5});
        QTest::newRow("crop turned back") << Edits(90, F::None, {25, 0, 5, 10}) << O::Rotate270 << Edits(0, F::None, topLeft);
        QTest::newRow("crop of a mirrored turn") << Edits(90, F::Horizontal, {0, 0, 5, 10}) << O::MirrorVertical
                                                 << Edits(270, F::None, {0, 30, 5, 10});
    }

    void changedEditsKeepTheCropOnItsPixels()
    {
        QFETCH(PictureEdits, before);
        QFETCH(PictureOrientation, change);
        QFETCH(PictureEdits, after);
        const PictureEdits changed = ChangedEdits(before, kUpright, change);
        QCOMPARE(changed, after);
        // Whatever the table says, the picture shown is the one before, changed.
        QCOMPARE(EditOrientation(changed) == EditOrientation(after), true);
        if (!before.crop.isNull())
            QCOMPARE(UprightRegion(kUpright, changed), UprightRegion(kUpright, before));
        QVERIFY(!CropProblem(kUpright, changed));
    }

    void editsTextSaysOnlyWhatApplies_data()
    {
        QTest::addColumn<PictureEdits>("edits");
        QTest::addColumn<QSize>("upright");
        QTest::addColumn<QString>("text");
        using F = PictureFlip;
        QTest::newRow("none") << Edits(0) << QSize(1280, 1920) << QString();
        QTest::newRow("all") << Edits(90, F::Horizontal, {120, 40, 800, 600}) << QSize(1280, 1920)
                             << QStringLiteral("Crop: 120, 40, 800 \u00d7 600 of 1920 \u00d7 1280; rotated 90\u00b0; "
                                               "flipped horizontally");
        QTest::newRow("crop of the upright picture") << Edits(0, F::None, {0, 0, 10, 5}) << kUpright
                                                     << QStringLiteral("Crop: 0, 0, 10 \u00d7 5 of 40 \u00d7 30");
        QTest::newRow("a turn alone") << Edits(270) << kUpright << QStringLiteral("Rotated 270\u00b0");
        QTest::newRow("a flip alone") << Edits(0, F::Vertical) << kUpright << QStringLiteral("Flipped vertically");
        QTest::newRow("half turn, mirrored") << Edits(180, F::Horizontal) << kUpright
                                             << QStringLiteral("Rotated 180\u00b0; flipped horizontally");
    }

    void editsTextSaysOnlyWhatApplies()
    {
        QFETCH(PictureEdits, edits);
        QFETCH(QSize, upright);
        QFETCH(QString, text);
        QCOMPARE(PictureEditsText(edits, upright), text);
    }

    // Each command, from the zone menu's row, is one step named after it; undo gives the edits back.
    void commandsAreOneUndoStepEach_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("step");
        QTest::addColumn<PictureEdits>("after");
        const PictureEdits before = Edits(0, PictureFlip::None, {0, 0, 10, 5});
        QTest::newRow("Rotate Right") << kZoneMenuRotateRight << QStringLiteral("Rotate Right")
                                      << Edits(90, PictureFlip::None, {25, 0, 5, 10});
        QTest::newRow("Rotate Left") << kZoneMenuRotateLeft << QStringLiteral("Rotate Left")
                                     << Edits(270, PictureFlip::None, {0, 30, 5, 10});
        QTest::newRow("Flip Horizontal") << kZoneMenuFlipHorizontal << QStringLiteral("Flip Horizontal")
                                         << Edits(0, PictureFlip::Horizontal, {30, 0, 10, 5});
        QTest::newRow("Flip Vertical") << kZoneMenuFlipVertical << QStringLiteral("Flip Vertical")
                                       << Edits(0, PictureFlip::Vertical, {0, 25, 10, 5});
        QTest::newRow("Reset Edits") << kZoneMenuResetEdits << QStringLiteral("Reset Edits") << Edits(0);
    }

    void commandsAreOneUndoStepEach()
    {
        QFETCH(int, command);
        QFETCH(QString, step);
        QFETCH(PictureEdits, after);
        const PictureEdits before = Edits(0, PictureFlip::None, {0, 0, 10, 5});
        Prepare(before);
        const DocumentState start = MainDocument().state();
        QUndoStack& stack = MainDocument().undoStack();

        RightClickZone(2, command);
        QCOMPARE(ZoneRecord(2).edits, after);
        QCOMPARE(stack.count(), 1);
        QCOMPARE(stack.undoText(), step);
        // Nothing but the edits changed.
        DocumentState expected = start;
        expected.zone(2).edits = after;
        QVERIFY(MainDocument().state() == expected);

        Dispatch(MenuEvent(kMenuUndo));
        QVERIFY(MainDocument().state() == start);
        Dispatch(MenuEvent(kMenuRedo));
        QCOMPARE(ZoneRecord(2).edits, after);
    }

    // The edit items need a picture; Reset Edits also needs an edit.
    void menuItemsFollowTheZone()
    {
        const int edits[] = {kZoneMenuRotateRight, kZoneMenuRotateLeft, kZoneMenuFlipHorizontal,
                             kZoneMenuFlipVertical, kZoneMenuCrop};
        Prepare(Edits(0));
        RightClickZone(7);
        for (int command : edits)
            QVERIFY2(!CommandAction(command)->isEnabled(), qPrintable(CommandAction(command)->text()));
        QVERIFY(!CommandAction(kZoneMenuResetEdits)->isEnabled());

        RightClickZone(2);
        for (int command : edits)
            QVERIFY2(CommandAction(command)->isEnabled(), qPrintable(CommandAction(command)->text()));
        QVERIFY(!CommandAction(kZoneMenuResetEdits)->isEnabled());

        RightClickZone(2, kZoneMenuFlipVertical);
        RightClickZone(2);
        QVERIFY(CommandAction(kZoneMenuResetEdits)->isEnabled());

        // On a free zone the commands do nothing, from the keys too.
        Dispatch(MenuEvent(kZoneMenuRotateRight, 7));
        Dispatch(MenuEvent(kZoneMenuResetEdits, 7));
        QCOMPARE(MainDocument().undoStack().count(), 1);
        QVERIFY(ZoneRecord(7).edits.isEmpty());
    }

    // The zone shows its picture turned, mirrored and cropped, from the thumbnail it had.
    void thumbnailShowsTheEdits()
    {
        Prepare(Edits(0));
        const QImage plain = ZoneGadget(2)->image();
        QCOMPARE(plain.deviceIndependentSize().toSize(), QSize(150, 112));

        Dispatch(MenuEvent(kZoneMenuRotateRight, 2));
        QImage shown = ZoneGadget(2)->image();
        QCOMPARE(shown.deviceIndependentSize().toSize(), QSize(112, 150));
        // Turned clockwise: the left (red) half is now on top.
        QCOMPARE(QColor(shown.pixel(shown.width() / 2, 5)), QColor(Qt::red));
        QCOMPARE(QColor(shown.pixel(shown.width() / 2, shown.height() - 5)), QColor(Qt::blue));

        Dispatch(MenuEvent(kZoneMenuFlipVertical, 2));
        shown = ZoneGadget(2)->image();
        QCOMPARE(QColor(shown.pixel(shown.width() / 2, 5)), QColor(Qt::blue));

        // Cropped to the red part: the crop's shape, drawn as large as a thumbnail.
        CropZone(MainDocument(), 2, QRect(0, 25, 30, 15));  // in the 30 x 40 turned picture: its bottom, now red
        shown = ZoneGadget(2)->image();
        QCOMPARE(MainDocument().undoStack().undoText(), QStringLiteral("Crop"));
        QCOMPARE(shown.deviceIndependentSize().toSize(), QSize(150, 75));
        for (const QPoint p : {QPoint(2, 2), QPoint(shown.width() - 3, shown.height() - 3)})
            QCOMPARE(QColor(shown.pixel(p)), QColor(Qt::red));

        // Showing the zones again (any change) keeps the very image; undoing all shows the plain one.
        SetCaption(2, QStringLiteral("x"));
        QCOMPARE(ZoneGadget(2)->image().cacheKey(), shown.cacheKey());
        while (MainDocument().undoStack().canUndo())
            Dispatch(MenuEvent(kMenuUndo));
        QCOMPARE(ZoneGadget(2)->image().cacheKey(), plain.cacheKey());
    }

    // The edited thumbnail keeps the screen's pixel ratio: sharp on a scaled screen.
    void thumbnailKeepsItsPixelRatio()
    {
        QImage thumbnail = HalvesPicture(QSize(300, 226));
        thumbnail.setDevicePixelRatio(2);
        const QImage edited = EditedThumbnail(thumbnail, QSize(4000, 3000), Edits(90));
        QCOMPARE(edited.devicePixelRatio(), 2.0);
        QCOMPARE(edited.size(), QSize(226, 300));
        // A crop outside the picture (a project's, made for another picture) leaves it unedited.
        QCOMPARE(EditedThumbnail(thumbnail, QSize(4000, 3000), Edits(0, PictureFlip::None, {3990, 0, 20, 20})).cacheKey(),
                 thumbnail.cacheKey());
    }

    void informationsAndAccessibilitySayTheEdits()
    {
        Prepare(Edits(90, PictureFlip::Horizontal, {1, 2, 3, 4}));
        ModalAnswers answers({ClickInMessageBox(QMessageBox::Ok)});
        RightClickZone(2, kZoneMenuInformations);
        QTRY_COMPARE(answers.seen().size(), size_t(1));
        const QStringList lines = answers.seen().front().text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(4), QStringLiteral("Crop: 1, 2, 3 \u00d7 4 of 30 \u00d7 40; rotated 90\u00b0; flipped horizontally"));
        QVERIFY2(ZoneGadget(2)->accessibleDescription().contains(QStringLiteral("Crop: 1, 2, 3 \u00d7 4 of 30 \u00d7 40; rotated 90\u00b0; flipped horizontally.")),
                 qPrintable(ZoneGadget(2)->accessibleDescription()));
    }

    // The strip composed from the window (as Preview and Copy Image compose it) is of the edited
    // picture: turned a quarter, the left (red) half on top, and cropped to the blue bottom.
    void theStripIsOfTheEditedPicture()
    {
        Prepare(Edits(90, PictureFlip::None, {0, 20, 30, 20}));
        const ComposedStrip composed = ComposeAndWait(MainDocument().state());
        QVERIFY(composed.ok());
        const QImage& strip = *composed.image;
        QCOMPARE(strip.size(), QSize(30 + 20, 20 + 20));  // margin 10 around
        for (const QPoint p : {QPoint(11, 11), QPoint(38, 28)})
            QCOMPARE(QColor(strip.pixel(p)), QColor(Qt::blue));
    }

    // The edits go with the zone into the strip and the project; a new picture in the zone has none.
    void editsGoWithTheZoneAndNotToANewPicture()
    {
        const PictureEdits edits = Edits(180, PictureFlip::None, {1, 1, 5, 5});
        Prepare(edits);
        QCOMPARE(ZonePictures(MainDocument().state()).front().edits, edits);
        QCOMPARE(ProjectOf(MainDocument().state()).zones.front().edits, edits);

        SetConfirmWhenDrop(false);
        QVERIFY(DropFiles(2, {m_halves}));
        QVERIFY(ZoneRecord(2).edits.isEmpty());
        Dispatch(MenuEvent(kMenuUndo));
        QCOMPARE(ZoneRecord(2).edits, edits);
    }
};

QTEST_MAIN(TestZoneEdits)
#include "test_zone_edits.moc"
