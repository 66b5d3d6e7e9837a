// Strips of edited pictures (rotated, flipped, cropped): the sizes worked out by hand, and every
// strip -- frames, captions, rows, Same Size, alignment, stitching, drawn whole or saved in bands
// -- the same to the pixel as the strip of the same pictures edited beforehand into files of their
// own (decoded whole, turned, cropped, saved as PNG) and drawn without edits.
#include "screenshot_pictures.h"
#include "support/failure_text.h"
#include "support/file_bytes.h"
#include "support/picture_files.h"

#include "imageio/decode.h"
#include "jpeg_segments.h"
#include "pipeline/render_strip.h"
#include "pipeline/save_strip_bands.h"
#include "pipeline/strip_plan.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(PictureEdits)
Q_DECLARE_METATYPE(StripSettings)

namespace {

PictureEdits Edits(int rotation, PictureFlip flip = PictureFlip::None, QRect crop = QRect())
{
    return {rotation, flip, crop};
}

StripSettings Settings(int margin, void (*change)(StripSettings&) = nullptr)
{
    StripSettings settings;
    settings.margin = margin;
    settings.background = qRgb(30, 60, 90);
    if (change)
        change(settings);
    return settings;
}

// The picture as edited the slow way, written into a file of its own.
QString EditedBeforehand(const QString& dir, const StripPicture& picture, int index)
{
    const DecodedImage decoded = DecodeImageFile(picture.file);
    if (!decoded.ok())
        return {};
    QImage edited = OrientImage(decoded->image, EditOrientation(picture.edits));
    if (!picture.edits.crop.isNull())
        edited = edited.copy(picture.edits.crop);
    return WritePicture(dir, QStringLiteral("edited-%1.png").arg(index), edited);
}

std::vector<StripPicture> EditedIntoFiles(const QString& dir, const std::vector<StripPicture>& pictures)
{
    std::vector<StripPicture> plain;
    for (size_t i = 0; i < pictures.size(); ++i)
        plain.push_back({EditedBeforehand(dir, pictures[i], int(i)), pictures[i].caption});
    return plain;
}

QByteArray JpegOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 92);
    return bytes;
}

}  // namespace

class TestEditedStrips : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        a_ = WritePicture(dir_.path(), QStringLiteral("a.png"), PhotoLikePicture(QSize(40, 30), 1));
        b_ = WritePicture(dir_.path(), QStringLiteral("b.png"), PhotoLikePicture(QSize(24, 16), 2));
        // A photo stored on its side, shown upright by its EXIF orientation 6: 30 x 40 upright.
        const QString exif = dir_.filePath(QStringLiteral("turned.jpg"));
        QVERIFY(WriteFileBytes(exif, jpeg_segments::WithSegments(JpegOf(PhotoLikePicture(QSize(40, 30), 3)),
                                                                 {jpeg_segments::ExifOrientationSegment(6)})));
        turned_ = exif;
    }

    // A is 40 x 30 and B 24 x 16 before their edits.
    void editedStripsHaveTheEditedSizes_data()
    {
        QTest::addColumn<StripSettings>("settings");
        QTest::addColumn<PictureEdits>("editsA");
        QTest::addColumn<PictureEdits>("editsB");
        QTest::addColumn<QSize>("strip");
        const PictureEdits none;
        const PictureEdits turnA = Edits(90);                                        // 30 x 40
        const PictureEdits cropB = Edits(0, PictureFlip::None, QRect(2, 3, 10, 8));  // 10 x 8
        QTest::newRow("no edits") << Settings(10) << none << none << QSize(10 + 40 + 10 + 24 + 10, 10 + 30 + 10);
        QTest::newRow("turned and cropped") << Settings(10) << turnA << cropB << QSize(10 + 30 + 10 + 10 + 10, 10 + 40 + 10);
        QTest::newRow("flipped only") << Settings(10) << Edits(0, PictureFlip::Horizontal) << Edits(0, PictureFlip::Vertical)
                                      << QSize(94, 50);
        // Turned 270 and flipped: 30 x 40, of which the last 10 x 10 is kept; B turned 180.
        QTest::newRow("crop at the far corner") << Settings(10) << Edits(270, PictureFlip::Vertical, QRect(20, 30, 10, 10))
                                                << Edits(180) << QSize(10 + 10 + 10 + 24 + 10, 10 + 16 + 10);
        QTest::newRow("frames") << Settings(10, [](StripSettings& s) { s.frames = true; }) << turnA << cropB << QSize(70, 60);
        // The lowest edited picture is B's 8 rows: A (30 x 40) becomes 6 x 8.
        QTest::newRow("same size") << Settings(10, [](StripSettings& s) { s.sameSize = true; }) << turnA << cropB
                                   << QSize(10 + 6 + 10 + 10 + 10, 10 + 8 + 10);
        QTest::newRow("one a row") << Settings(10, [](StripSettings& s) { s.wrap = 1; }) << turnA << cropB
                                   << QSize(10 + 30 + 10, 10 + 40 + 10 + 8 + 10);
        QTest::newRow("portrait centred") << Settings(10, [](StripSettings& s) {
            s.orientation = Orientation::Portrait;
            s.alignment = Alignment::Center;
        }) << turnA << cropB << QSize(50, 78);
        QTest::newRow("captions") << Settings(20, [](StripSettings& s) { s.captions = true; }) << turnA << cropB
                                  << QSize(20 + 30 + 20 + 10 + 20, 20 + 40 + 20);
    }
    void editedStripsHaveTheEditedSizes()
    {
        QFETCH(StripSettings, settings);
        QFETCH(PictureEdits, editsA);
        QFETCH(PictureEdits, editsB);
        QFETCH(QSize, strip);
        const std::vector<StripPicture> pictures = {{a_, QStringLiteral("A"), nullptr, editsA},
                                                    {b_, QStringLiteral("B"), nullptr, editsB}};
        const StripPlan plan = ProbeAndPlanStrip(pictures, settings);
        QVERIFY(plan.skipped.empty());
        QCOMPARE(plan.size(), strip);

        // Drawn whole and saved in bands of 7 rows, it is the strip of the pictures edited beforehand.
        const RenderResult edited = RenderStrip(pictures, settings);
        QVERIFY(edited.ok());
        const RenderResult beforehand = RenderStrip(EditedIntoFiles(dir_.path(), pictures), settings);
        QVERIFY(beforehand.ok());
        QCOMPARE(edited.strip, beforehand.strip);
        const QString saved = dir_.filePath(QStringLiteral("bands.png"));
        const BandSaveResult bands = SaveStripInBands(pictures, settings, saved, StripFileType::Png, {}, 7);
        QVERIFY2(bands.ok(), qPrintable(ErrorOf(bands.saved) + ErrorOf(bands.failure)));
        QCOMPARE(DecodeImageFile(saved)->image.convertToFormat(QImage::Format_RGB32), edited.strip);
    }

    // A photo turned upright by its EXIF orientation is edited as it stands: rotated and cropped
    // in its upright coordinates, beside pictures of other kinds, in a strip with frames.
    void exifTurnedPhotosAreEditedUpright()
    {
        const std::vector<StripPicture> pictures = {
            {turned_, {}, nullptr, Edits(90, PictureFlip::Horizontal, QRect(3, 2, 33, 21))},
            {a_, {}, nullptr, Edits(0, PictureFlip::None, QRect(0, 0, 40, 1))},
            {turned_, {}, nullptr, Edits(180)},
        };
        const StripSettings settings = Settings(4, [](StripSettings& s) { s.frames = true; s.alignment = Alignment::End; });
        const StripPlan plan = ProbeAndPlanStrip(pictures, settings);
        QCOMPARE(plan.fileSizes, (std::vector<QSize>{QSize(33, 21), QSize(40, 1), QSize(30, 40)}));
        const RenderResult edited = RenderStrip(pictures, settings);
        QVERIFY(edited.ok());
        QCOMPARE(edited.strip, RenderStrip(EditedIntoFiles(dir_.path(), pictures), settings).strip);
    }

    // A crop that reaches outside its picture leaves it out with the reason, naming the crop.
    void cropsOutsideTheirPictureAreSkipped()
    {
        const std::vector<StripPicture> pictures = {{a_, {}, nullptr, Edits(90, PictureFlip::None, QRect(0, 0, 40, 30))},
                                                    {b_, {}}};
        const StripPlan plan = ProbeAndPlanStrip(pictures, Settings(10));
        QCOMPARE(plan.skipped.size(), size_t(1));
        QCOMPARE(plan.skipped[0].file, a_);
        QCOMPARE(FailureSentence(plan.skipped[0].reason),
                 QStringLiteral("the crop 0,0,40,30 reaches outside the picture, which is 30 x 40 rotated and flipped as asked"));
        QCOMPARE(plan.skipped[0].reason.kind, FailureKind::CropOutsidePicture);
        QCOMPARE(plan.skipped[0].reason.file, a_);
        QCOMPARE(plan.size(), QSize(44, 36));
    }

    // Stitching sees the cropped shot: a shot with a border of other rows and columns around it
    // continues the one before it once cropped to the page, and only then.
    void croppedScreenshotsStitchByTheirCroppedRows()
    {
        const QImage page = MakePage(120, 900, 7);
        const QImage first = MakePhoneShot(page, 0, 400, 1);
        const QImage second = MakePhoneShot(page, 250, 400, 2);
        QImage framed(second.width() + 9, second.height() + 13, QImage::Format_RGB32);
        framed.fill(qRgb(250, 0, 250));
        for (int y = 0; y < second.height(); ++y)
            for (int x = 0; x < second.width(); ++x)
                framed.setPixel(x + 4, y + 6, second.pixel(x, y));
        const QString firstPath = WritePicture(dir_.path(), QStringLiteral("shot-1.png"), first);
        const QString framedPath = WritePicture(dir_.path(), QStringLiteral("shot-2.png"), framed);
        StripSettings settings = Settings(0, [](StripSettings& s) {
            s.orientation = Orientation::Portrait;
            s.stitch = true;
        });
        const QRect crop(4, 6, second.width(), second.height());
        const std::vector<StripPicture> pictures = {{firstPath, {}}, {framedPath, {}, nullptr, Edits(0, PictureFlip::None, crop)}};
        const StripPlan plan = ProbeAndPlanStrip(pictures, settings);
        QVERIFY(plan.stitching);
        QCOMPARE(plan.drawn.size(), size_t(1));  // one stitched picture
        QCOMPARE(plan.size().width(), first.width());
        QVERIFY(plan.size().height() < first.height() + second.height());
        const RenderResult edited = RenderStrip(pictures, settings);
        QVERIFY(edited.ok());
        QCOMPARE(edited.strip, RenderStrip(EditedIntoFiles(dir_.path(), pictures), settings).strip);
        // Uncropped, the framed shot is wider than the first and continues nothing.
        const StripPlan uncropped = ProbeAndPlanStrip({{firstPath, {}}, {framedPath, {}}}, settings);
        QCOMPARE(uncropped.drawn.size(), size_t(2));
    }

private:
    QTemporaryDir dir_;
    QString a_;
    QString b_;
    QString turned_;
};

QTEST_MAIN(TestEditedStrips)
#include "test_edited_strips.moc"
