// The crop editor: its geometry (dragging the crop's inside, edges and corners with and without a
// kept aspect, typed numbers, a chosen aspect, the view's mapping), and the dialog driven as the
// user drives it: it opens on the zone's thumbnail and sharpens with a picture decoded at the size
// it is shown, an edge dragged with the mouse, an aspect chosen and a number typed move the crop,
// OK is one undo step "Crop" and Cancel or Escape change nothing.
#include "zone_test_support.h"

#include "crop_editor/crop_editor.h"
#include "crop_editor/crop_geometry.h"
#include "crop_editor/crop_view.h"
#include "imageio/decode.h"
#include "loading/turned_picture.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>

// Qt Test carries row values in QVariant, so an enum or struct used with addColumn and QFETCH has
// to be a known meta-type. The macro must stay outside the anonymous namespace below.
Q_DECLARE_METATYPE(CropHandle)
Q_DECLARE_METATYPE(CropAspect)
Q_DECLARE_METATYPE(CropField)

namespace {

// The picture the geometry rows are worked out for. Many expected values come from its limits, so
// another size means working the rows out again: x typed as 350 for a crop 100 wide gives 400 -
// 100 = 300.
constexpr QSize kPicture(400, 300);

// Finds a choice by its exact text, so the tests don't depend on the order of the list. No match
// gives -1, and the callers use the result directly as an index, so the text must be one of the
// choices.
int ChoiceIndex(const char* text)
{
    const auto& choices = CropAspectChoices();
    for (size_t i = 0; i < choices.size(); ++i) {
        if (qstrcmp(choices[i].text, text) == 0)
            return int(i);
    }
    return -1;
}

}  // namespace

// The geometry slots call the free functions directly, with a row for each case. The dialog slots
// go through Prepare and then DriveEditor, and check the document only after the editor has
// closed.
class TestCropEditor : public ProgramTest {
    Q_OBJECT

    QString m_picture;  // 800 x 600

    // Zone 1 holds the picture, with `edits` and nothing to undo.
    void Prepare(const PictureEdits& edits = {})
    {
        // The loading and the edits are made on a copy of the state and handed over by Reset, so
        // they aren't steps themselves. The undo counts checked later are then the editor's alone.
        DocumentState state = MainDocument().state();
        QVERIFY(LoadIntoZone(state, 1, m_picture).ok());
        state.zone(1).edits = edits;
        MainDocument().Reset(state);
    }

    // Opens the crop editor on zone 1 with the key, and hands it to `drive` once it is shown.
    void DriveEditor(const std::function<void(CropEditor*)>& drive)
    {
        // The answer has to be in place before the key press, because the editor opens while the
        // events below are handled. Both callers end their drive with a button or key that closes
        // it.
        ModalAnswers answers({AnswerAs<CropEditor>(drive)});
        ZoneGadget(1)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ZoneGadget(1), Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
        QCoreApplication::processEvents();
        QCOMPARE(answers.unexpected(), 0);
        // Without this check an editor that never opened would pass, since the checks inside
        // `drive` would not have run.
        QVERIFY(answers.done());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The size is relied on throughout the dialog tests: 800 x 600 as it lies, 600 x 800 after
        // a quarter turn.
        m_picture = WritePicture(m_dir.path(), QStringLiteral("photo.png"), PhotoLikePicture(QSize(800, 600), 3));
    }

    void draggedCrop_data()
    {
        QTest::addColumn<QRect>("start");
        QTest::addColumn<CropHandle>("handle");
        QTest::addColumn<QPointF>("delta");
        QTest::addColumn<CropAspect>("aspect");
        QTest::addColumn<QRect>("expected");
        using H = CropHandle;
        const CropAspect free{};
        const QRect box(100, 100, 100, 50);
        // Offsets are in picture pixels and the rectangles are x, y, width, height. The inside
        // follows both parts of the offset: 100 + 30 = 130 and 100 - 20 = 80.
        QTest::newRow("move") << box << H::Inside << QPointF(30, -20) << free << QRect(130, 80, 100, 50);
        // The position is limited and the size kept: x stops at 400 - 100 = 300 and y at 300 - 50
        // = 250.
        QTest::newRow("move stops at the edges") << box << H::Inside << QPointF(500, 500) << free << QRect(300, 250, 100, 50);
        // An edge follows only the movement across it, so the 7 downwards has no effect and the
        // width becomes 100 - 30 = 70.
        QTest::newRow("right edge in") << box << H::Right << QPointF(-30, 7) << free << QRect(100, 100, 70, 50);
        // The width asked for is 100 - 200 = -100. It stops at 1 with the left edge in place, so
        // the crop neither turns over nor becomes empty.
        QTest::newRow("right edge past the left") << box << H::Right << QPointF(-200, 0) << free << QRect(100, 100, 1, 50);
        // The left edge stops at 0 while the right edge stays at 200, so the width grows from 100
        // to 200.
        QTest::newRow("left edge out of the picture") << box << H::Left << QPointF(-500, 0) << free << QRect(0, 100, 200, 50);
        QTest::newRow("bottom edge out") << box << H::Bottom << QPointF(0, 400) << free << QRect(100, 100, 100, 200);
        // The opposite corner, at (200, 150), stays where it is, which leaves 90 x 30.
        QTest::newRow("top-left corner") << box << H::TopLeft << QPointF(10, 20) << free << QRect(110, 120, 90, 30);
        // The dragged width of 150 sets the height to 150, spread about the old middle at y = 150,
        // so the top goes to 75.
        QTest::newRow("square edge grows about its middle") << QRect(100, 100, 100, 100) << H::Right << QPointF(50, 0)
                                                            << CropAspect{1, 1} << QRect(100, 75, 150, 150);
        // About the old middle at y = 50 the top would be at -25. The crop is shifted down to 0
        // instead of being made smaller.
        QTest::newRow("square edge pushed off the top") << QRect(100, 0, 100, 100) << H::Right << QPointF(50, 0)
                                                        << CropAspect{1, 1} << QRect(100, 0, 150, 150);
        // The drag asks for 400 x 400, but only 300 fits in height, so both sides stop at 300 to
        // keep the aspect.
        QTest::newRow("square edge as high as the picture") << QRect(0, 0, 100, 100) << H::Right << QPointF(300, 0)
                                                            << CropAspect{1, 1} << QRect(0, 0, 300, 300);
        // The height becomes 120 and the width 120 * 3 / 2 = 180. About the middle at x = 175 that
        // puts the left edge at 85.
        QTest::newRow("3:2 bottom edge") << QRect(100, 100, 150, 100) << H::Bottom << QPointF(0, 20) << CropAspect{3, 2}
                                         << QRect(85, 100, 180, 120);
        // The side that gives the larger crop leads. The drag asks for 100 x 30; a width of 100
        // needs a height of 75, while a height of 30 would give only 40 x 30.
        QTest::newRow("4:3 corner led by its width") << QRect(0, 0, 40, 30) << H::BottomRight << QPointF(60, 0)
                                                     << CropAspect{4, 3} << QRect(0, 0, 100, 75);
        QTest::newRow("4:3 corner led by its height") << QRect(0, 0, 40, 30) << H::BottomRight << QPointF(0, 60)
                                                      << CropAspect{4, 3} << QRect(0, 0, 120, 90);
        // The corner at (400, 300) is fixed. There are 400 pixels to its left but only 300 above
        // it, so the square stops at 300 and starts at (100, 0).
        QTest::newRow("square corner held by the picture") << QRect(300, 200, 100, 100) << H::TopLeft
                                                           << QPointF(-400, -400) << CropAspect{1, 1} << QRect(100, 0, 300, 300);
    }

    void draggedCrop()
    {
        QFETCH(QRect, start);
        QFETCH(CropHandle, handle);
        QFETCH(QPointF, delta);
        QFETCH(CropAspect, aspect);
        QFETCH(QRect, expected);
        const QRect dragged = DraggedCrop(start, handle, delta, kPicture, aspect);
        QCOMPARE(dragged, expected);
        QVERIFY(QRect(QPoint(0, 0), kPicture).contains(dragged));
    }

    void drawnCrop_data()
    {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<CropAspect>("aspect");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("down and right") << QPointF(10, 10) << QPointF(50, 30) << CropAspect{} << QRect(10, 10, 40, 20);
        QTest::newRow("up and left") << QPointF(50, 30) << QPointF(10, 10) << CropAspect{} << QRect(10, 10, 40, 20);
        // The end point is first brought into the picture, from (500, -20) to (400, 0), which
        // leaves 50 x 250.
        QTest::newRow("past the picture's edge") << QPointF(350, 250) << QPointF(500, -20) << CropAspect{}
                                                 << QRect(350, 0, 50, 250);
        QTest::newRow("square led by its width") << QPointF(10, 10) << QPointF(50, 30) << CropAspect{1, 1}
                                                 << QRect(10, 10, 40, 40);
        // A height of 100 would need a width of about 178, but only 100 pixels are left to the
        // right. The width of 100 then gives a height of 56.25, rounded to 56.
        QTest::newRow("16:9 held by the picture") << QPointF(300, 200) << QPointF(400, 300) << CropAspect{16, 9}
                                                  << QRect(300, 200, 100, 56);
    }

    void drawnCrop()
    {
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(CropAspect, aspect);
        QFETCH(QRect, expected);
        QCOMPARE(DrawnCrop(from, to, kPicture, aspect), expected);
    }

    void handleAt_data()
    {
        QTest::addColumn<QRectF>("crop");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<CropHandle>("handle");
        using H = CropHandle;
        const QRectF c(100, 100, 200, 100);
        // The point is also within reach of the top and left edges, so this row shows that a
        // corner goes before the edges that meet there.
        QTest::newRow("top-left") << c << QPointF(103, 98) << H::TopLeft;
        QTest::newRow("top-right") << c << QPointF(300, 100) << H::TopRight;
        QTest::newRow("bottom-left") << c << QPointF(100, 200) << H::BottomLeft;
        QTest::newRow("bottom-right") << c << QPointF(305, 205) << H::BottomRight;
        QTest::newRow("top") << c << QPointF(200, 100) << H::Top;
        QTest::newRow("bottom") << c << QPointF(200, 203) << H::Bottom;
        QTest::newRow("left") << c << QPointF(97, 150) << H::Left;
        QTest::newRow("right") << c << QPointF(305, 150) << H::Right;
        QTest::newRow("inside") << c << QPointF(200, 150) << H::Inside;
        QTest::newRow("outside") << c << QPointF(50, 50) << H::None;
        QTest::newRow("below") << c << QPointF(200, 220) << H::None;
        // A crop narrower than the grab: the nearer edge.
        QTest::newRow("narrow, near its left") << QRectF(100, 100, 4, 100) << QPointF(101, 150) << H::Left;
        // Both edges are within the grab distance here: the right one at 104 is 0.5 away and the
        // left one 3.5.
        QTest::newRow("narrow, near its right") << QRectF(100, 100, 4, 100) << QPointF(103.5, 150) << H::Right;
    }

    void handleAt()
    {
        QFETCH(QRectF, crop);
        QFETCH(QPointF, point);
        QFETCH(CropHandle, handle);
        // The 6 is the grab distance, and it reaches outside the crop too: 305 still takes the
        // right edge at 300, but 220 is too far below the bottom at 200.
        QCOMPARE(HandleAt(crop, point, 6), handle);
    }

    void typedCrop_data()
    {
        QTest::addColumn<CropField>("field");
        QTest::addColumn<int>("value");
        QTest::addColumn<CropAspect>("aspect");
        QTest::addColumn<QRect>("expected");  // from (100, 100, 100, 50) of 400 x 300
        using F = CropField;
        QTest::newRow("x kept inside") << F::X << 350 << CropAspect{} << QRect(300, 100, 100, 50);
        QTest::newRow("y") << F::Y << 10 << CropAspect{} << QRect(100, 10, 100, 50);
        // A typed size keeps the top-left corner in place, so the width is limited to the 400 -
        // 100 = 300 pixels to its right.
        QTest::newRow("width kept inside") << F::Width << 500 << CropAspect{} << QRect(100, 100, 300, 50);
        QTest::newRow("no width") << F::Width << 0 << CropAspect{} << QRect(100, 100, 1, 50);
        QTest::newRow("width of 2:1") << F::Width << 120 << CropAspect{2, 1} << QRect(100, 100, 120, 60);
        QTest::newRow("square height kept inside") << F::Height << 250 << CropAspect{1, 1} << QRect(100, 100, 200, 200);
        // A width of 300 would need a height of 600, but only 200 is left below y = 100. The
        // height is held at 200 and the width follows as 100.
        QTest::newRow("1:2 width held by the height") << F::Width << 300 << CropAspect{1, 2} << QRect(100, 100, 100, 200);
    }

    void typedCrop()
    {
        QFETCH(CropField, field);
        QFETCH(int, value);
        QFETCH(CropAspect, aspect);
        QFETCH(QRect, expected);
        QCOMPARE(TypedCrop(QRect(100, 100, 100, 50), field, value, kPicture, aspect), expected);
    }

    void aspectAndMapping()
    {
        const QRect whole(QPoint(0, 0), kPicture);
        QCOMPARE(CropWithAspect(whole, kPicture, CropAspect{1, 1}), QRect(50, 0, 300, 300));
        // The full width of 400 gives a height of 400 * 9 / 16 = 225. The free 75 is halved to
        // 37.5, which is rounded up to 38.
        QCOMPARE(CropWithAspect(whole, kPicture, CropAspect{16, 9}), QRect(0, 38, 400, 225));
        QCOMPARE(CropWithAspect(QRect(10, 10, 50, 60), kPicture, CropAspect{}), QRect(10, 10, 50, 60));
        // The turned choice swaps the picture's sides, so a 400 x 300 picture gives 300 to 400.
        QCOMPARE(AspectOfChoice(CropAspectChoices()[size_t(ChoiceIndex("Original, turned"))], kPicture),
                 (CropAspect{300, 400}));

        // Shown in a square room: as wide as it, centred up and down, at half size.
        const QRectF shown = FittedPictureRect(kPicture, QRectF(0, 0, 200, 200));
        QCOMPARE(shown, QRectF(0, 25, 200, 150));
        // A point loses the 25 pixel offset of the shown picture before it is scaled: (100 - 25) /
        // 0.5 = 150. A delta, as in the last check here, is only scaled.
        QCOMPARE(PicturePoint(QPointF(100, 100), shown, kPicture), QPointF(200, 150));
        QCOMPARE(ViewPoint(QPointF(200, 150), shown, kPicture), QPointF(100, 100));
        QCOMPARE(ViewRect(QRect(0, 0, 400, 300), shown, kPicture), shown);
        QCOMPARE(PictureDelta(QPointF(10, -5), shown, kPicture), QPointF(20, -10));
    }

    // The editor's picture: turned and mirrored as the edits say, crop left out, at the size asked
    // (a JPEG by its reduced decoding), never enlarged; nothing for a file that cannot be read.
    void turnedPictureIsReadAtTheSizeShown()
    {
        const QString photo = QStringLiteral(PICTANZA_TEST_DATA "/zones/photo.jpg");  // 800 x 600
        const DecodedImage full = DecodeImageFile(photo);
        QVERIFY(full.ok());
        // The small crop is there to show that it is ignored: a reader that applied it could not
        // match the expected picture.
        const PictureEdits edits{90, PictureFlip::Horizontal, QRect(1, 2, 3, 4)};
        const QImage expected = OrientImage(full->image, EditOrientation(edits))
                                    .scaled(150, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage read = ReadTurnedPicture(photo, edits, QSize(150, 200));
        QCOMPARE(read.size(), QSize(150, 200));
        // The two pictures take different ways to the small size, a reduced decoding against a
        // full one scaled down, so they are compared by likeness and not pixel by pixel.
        QVERIFY2(Psnr(read, expected) > 30, qPrintable(QString::number(Psnr(read, expected))));
        QCOMPARE(ReadTurnedPicture(photo, edits, QSize(1200, 1600)).size(), QSize(600, 800));
        QVERIFY(ReadTurnedPicture(m_dir.filePath(QStringLiteral("none.png")), edits, QSize(10, 10)).isNull());
    }

    // Opened on a picture turned a quarter: the turned picture, at once from the thumbnail, then
    // decoded at the size shown. The right edge dragged, a square chosen and x typed; OK is one step.
    void dragChooseTypeAndApply()
    {
        Prepare(PictureEdits{90, PictureFlip::None, QRect()});
        QRect chosen;
        bool thumbnailFirst = false;
        DriveEditor([&](CropEditor* editor) {
            auto* view = editor->findChild<CropView*>(QStringLiteral("CropView"));
            QVERIFY(view);
            // The turned picture: 600 x 800, all of it to begin with.
            QCOMPARE(editor->crop(), QRect(0, 0, 600, 800));
            // Read before the wait below runs the event loop, because the decoded picture may take
            // the thumbnail's place there. The result is kept outside the lambda and checked once
            // the editor has closed.
            thumbnailFirst = view->image().height() == 150;
            QTRY_VERIFY(editor->sharp());
            const qreal ratio = view->devicePixelRatioF();
            QRectF shown = view->shownRect();
            // The size is in device pixels and rounded up, so a shown width of 300.4 at a ratio of
            // 1.5 needs 451 pixels.
            QCOMPARE(view->image().size(), QSize(int(std::ceil(shown.width() * ratio)), int(std::ceil(shown.height() * ratio))));
            QVERIFY(view->image().height() < 800);  // decoded smaller than the file: as shown
            // Made larger, it decodes again at the larger size, never beyond the picture's own.
            const QSize before = view->image().size();
            editor->resize(editor->width() + 400, editor->height() + 400);
            QTRY_VERIFY(view->image().height() > before.height());
            QTRY_COMPARE(view->image().height(), std::min(800, int(std::ceil(view->shownRect().height() * ratio))));

            // The right edge dragged left by a quarter of the shown width.
            shown = view->shownRect();
            // The shown rectangle is read again after the resize, since the old one would put the
            // press away from the edge.
            const QPoint from(qRound(shown.right()), qRound(shown.center().y()));
            const QPoint to = from - QPoint(qRound(shown.width() / 4), 0);
            QTest::mousePress(view, Qt::LeftButton, {}, from);
            QTest::mouseMove(view, to);
            QTest::mouseRelease(view, Qt::LeftButton, {}, to);
            const int width = editor->crop().width();
            // A quarter of 600 taken off leaves 450. The mouse points are rounded to whole view
            // pixels, so 3 picture pixels either way are allowed.
            QVERIFY2(std::abs(width - 450) <= 3, qPrintable(QString::number(width)));
            auto* widthField = editor->findChild<QSpinBox*>(QStringLiteral("CropWidth"));
            QCOMPARE(widthField->value(), width);

            // A square: the largest one inside, about the middle.
            auto* aspects = editor->findChild<QComboBox*>(QStringLiteral("CropAspect"));
            aspects->setCurrentIndex(ChoiceIndex("1:1"));
            // The crop is about 450 wide and still 800 high, so the width is the side that limits
            // the square.
            QCOMPARE(editor->crop().size(), QSize(width, width));

            // x typed: the crop moves and keeps its size.
            auto* x = editor->findChild<QSpinBox*>(QStringLiteral("CropX"));
            x->setFocus();
            x->selectAll();
            // The selected text is replaced key by key, so the field passes through 2 before 20.
            // Both fit, as a crop about 450 wide can start anywhere up to about 150.
            QTest::keyClicks(x, QStringLiteral("20"));
            QCOMPARE(editor->crop().topLeft().x(), 20);
            QCOMPARE(editor->crop().size(), QSize(width, width));
            // Copied before OK is pressed, so that the document can be compared with it after the
            // dialog has gone.
            chosen = editor->crop();
            editor->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        QVERIFY(thumbnailFirst);
        QCOMPARE(ZoneRecord(1).edits, (PictureEdits{90, PictureFlip::None, chosen}));
        QCOMPARE(MainDocument().undoStack().count(), 1);
        QCOMPARE(MainDocument().undoStack().undoText(), QStringLiteral("Crop"));
        Dispatch(MenuEvent(kMenuUndo));
        QVERIFY(ZoneRecord(1).edits.crop.isNull());
    }

    // Cancel and Escape leave the document as it was, whatever was dragged or drawn; Reset and
    // Whole picture.
    void cancelChangesNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }

    void cancelChangesNothing()
    {
        QFETCH(bool, escape);
        // The crop ends at (400, 250) in the 800 x 600 picture, which leaves room to move it right
        // and down and to draw another one beyond it.
        const QRect opened(100, 50, 300, 200);
        Prepare(PictureEdits{0, PictureFlip::Horizontal, opened});
        const DocumentState before = MainDocument().state();
        DriveEditor([&](CropEditor* editor) {
            QCOMPARE(editor->crop(), opened);
            auto* view = editor->findChild<CropView*>(QStringLiteral("CropView"));
            // The mouse needs view coordinates, so the crop is mapped through the rectangle the
            // picture is shown in.
            const QRectF crop = ViewRect(opened, view->shownRect(), QSize(800, 600));
            QTest::mousePress(view, Qt::LeftButton, {}, crop.center().toPoint());
            QTest::mouseMove(view, crop.center().toPoint() + QPoint(40, 30));
            QTest::mouseRelease(view, Qt::LeftButton, {}, crop.center().toPoint() + QPoint(40, 30));
            QVERIFY(editor->crop() != opened);
            QCOMPARE(editor->crop().size(), opened.size());  // moved, not resized

            // Dragged across the picture outside the crop: a new crop between the two points.
            const QPoint outside = ViewPoint(QPointF(600, 400), view->shownRect(), QSize(800, 600)).toPoint();
            const QPoint across = ViewPoint(QPointF(700, 500), view->shownRect(), QSize(800, 600)).toPoint();
            QTest::mousePress(view, Qt::LeftButton, {}, outside);
            QTest::mouseMove(view, across);
            QTest::mouseRelease(view, Qt::LeftButton, {}, across);
            const QRect drawn = editor->crop();
            QVERIFY2(std::abs(drawn.x() - 600) <= 2 && std::abs(drawn.y() - 400) <= 2 && std::abs(drawn.width() - 100) <= 3 &&
                         std::abs(drawn.height() - 100) <= 3,
                     qPrintable(CropText(drawn)));

            editor->findChild<QPushButton*>(QStringLiteral("CropWhole"))->click();
            QCOMPARE(editor->crop(), QRect(0, 0, 800, 600));
            // Reset goes back to the crop the editor was opened with, not to the whole picture.
            editor->findChild<QPushButton*>(QStringLiteral("CropReset"))->click();
            QCOMPARE(editor->crop(), opened);
            // Leaves the crop different from the one opened before the dialog is dismissed. With
            // the opened crop in place, a Cancel that applied it could not be told from one that
            // did nothing.
            editor->findChild<QPushButton*>(QStringLiteral("CropWhole"))->click();
            if (escape)
                QTest::keyClick(editor, Qt::Key_Escape);
            else
                editor->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
        QVERIFY(MainDocument().state() == before);
        QCOMPARE(MainDocument().undoStack().count(), 0);
    }
};

// The test class is declared in this source file, so its moc file has to be included after it for
// the slots to be found and linked.
QTEST_MAIN(TestCropEditor)
#include "test_crop_editor.moc"
