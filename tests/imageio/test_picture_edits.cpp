// A picture's edits (rotate, then flip, then crop, in upright coordinates): the sizes and pixel
// mapping worked out by hand, and the edited rows of every way a picture is read (JPEG rows with
// rows skipped and columns cropped, PNG, TGA, TIFF and BMP rows, pictures decoded whole, EXIF-turned
// photos) against the whole picture decoded, turned and cropped.
#include "built_pictures.h"
#include "fixture_patterns.h"
#include "jpeg_segments.h"
#include "support/failure_text.h"
#include "support/file_bytes.h"

#include "imageio/decode.h"
#include "imageio/edited_rows.h"
#include "imageio/pixel_rows.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(PictureEdits)

namespace {

PictureEdits Edits(int rotation, PictureFlip flip = PictureFlip::None, QRect crop = QRect())
{
    return {rotation, flip, crop};
}

// The edited picture the slow way: decoded whole, turned, cropped.
QImage EditedTheSlowWay(const QString& path, const PictureEdits& edits)
{
    const DecodedImage decoded = DecodeImageFile(path);
    if (!decoded.ok())
        return {};
    QImage turned = OrientImage(decoded->image, EditOrientation(edits));
    return edits.crop.isNull() ? turned : turned.copy(edits.crop);
}

// Both drawn as the strip draws them: onto an opaque grey canvas (a picture with alpha blended
// over it).
QImage OnCanvas(const QImage& picture, ImageFormat)
{
    QImage canvas(picture.size(), QImage::Format_RGB32);
    canvas.fill(qRgb(90, 90, 90));
    if (picture.hasAlphaChannel())
        BlendOnto(canvas, QPoint(0, 0), picture.convertToFormat(QImage::Format_ARGB32));
    else
        CopyOpaqueOnto(canvas, QPoint(0, 0), picture);
    return canvas;
}

QImage DrawnRows(PictureRows& rows)
{
    QImage canvas(rows.size(), QImage::Format_RGB32);
    canvas.fill(qRgb(90, 90, 90));
    if (!DrawPictureRowsOnto(rows, canvas, 0, QPoint(0, 0)))
        return {};
    return canvas;
}

QString FirstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return QStringLiteral("size %1 x %2 instead of %3 x %4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 instead of %4").arg(x).arg(y).arg(a.pixel(x, y), 8, 16).arg(b.pixel(x, y), 8, 16);
    return {};
}

QByteArray JpegOf(const QImage& image, int quality = 90)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", quality);
    return bytes;
}

QByteArray PngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Every rotation and flip, whole and cropped inside, at the top-left corner and at the bottom-right
// one, for a picture of `upright` size.
std::vector<std::pair<QString, PictureEdits>> EveryEdit(QSize upright)
{
    std::vector<std::pair<QString, PictureEdits>> edits;
    const char* flips[] = {"", " flip h", " flip v"};
    for (int rotation : {0, 90, 180, 270}) {
        for (int f = 0; f < 3; ++f) {
            const PictureEdits turned = Edits(rotation, PictureFlip(f));
            const QSize t = TurnedSize(upright, turned);
            const QString name = QStringLiteral("rotate %1%2").arg(rotation).arg(QLatin1String(flips[f]));
            const QRect inner(t.width() / 3 + 1, t.height() / 4 + 1, t.width() / 2 - 1, t.height() / 2 - 3);
            const QRect corner(0, 0, t.width() / 2 + 3, t.height() / 3 + 1);
            const QRect farCorner(t.width() - 7, t.height() - 5, 7, 5);
            edits.push_back({name, turned});
            edits.push_back({name + QStringLiteral(" crop inside"), Edits(rotation, PictureFlip(f), inner)});
            edits.push_back({name + QStringLiteral(" crop top left"), Edits(rotation, PictureFlip(f), corner)});
            edits.push_back({name + QStringLiteral(" crop bottom right"), Edits(rotation, PictureFlip(f), farCorner)});
        }
    }
    return edits;
}

}  // namespace

class TestPictureEdits : public QObject {
    Q_OBJECT

private slots:
    // Sizes, the upright region and the mapping of a 5 x 3 picture, worked out by hand.
    void editsMapThePicture_data()
    {
        QTest::addColumn<PictureEdits>("edits");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("region");
        QTest::addColumn<QPoint>("topLeftFrom");     // the upright pixel the edited (0, 0) shows
        QTest::addColumn<QPoint>("nextRightFrom");   // ... and the edited (1, 0)
        const QRect whole(0, 0, 5, 3);
        QTest::newRow("none") << Edits(0) << QSize(5, 3) << whole << QPoint(0, 0) << QPoint(1, 0);
        QTest::newRow("rotate 90") << Edits(90) << QSize(3, 5) << whole << QPoint(0, 2) << QPoint(0, 1);
        QTest::newRow("rotate 180") << Edits(180) << QSize(5, 3) << whole << QPoint(4, 2) << QPoint(3, 2);
        QTest::newRow("rotate 270") << Edits(270) << QSize(3, 5) << whole << QPoint(4, 0) << QPoint(4, 1);
        QTest::newRow("flip h") << Edits(0, PictureFlip::Horizontal) << QSize(5, 3) << whole << QPoint(4, 0) << QPoint(3, 0);
        QTest::newRow("flip v") << Edits(0, PictureFlip::Vertical) << QSize(5, 3) << whole << QPoint(0, 2) << QPoint(1, 2);
        // Rotated, then mirrored: the flip is of the rotated picture.
        QTest::newRow("rotate 90 flip h") << Edits(90, PictureFlip::Horizontal) << QSize(3, 5) << whole << QPoint(0, 0)
                                          << QPoint(0, 1);
        QTest::newRow("rotate 90 flip v") << Edits(90, PictureFlip::Vertical) << QSize(3, 5) << whole << QPoint(4, 2)
                                          << QPoint(4, 1);
        QTest::newRow("rotate 270 flip h") << Edits(270, PictureFlip::Horizontal) << QSize(3, 5) << whole << QPoint(4, 2)
                                           << QPoint(4, 1);
        QTest::newRow("rotate 180 flip h") << Edits(180, PictureFlip::Horizontal) << QSize(5, 3) << whole << QPoint(0, 2)
                                           << QPoint(1, 2);
        // The crop is in the rotated picture (3 x 5): its columns 1-2, rows 2-4 are the upright
        // rows 1-0 of columns 2-4.
        QTest::newRow("rotate 90 crop") << Edits(90, PictureFlip::None, QRect(1, 2, 2, 3)) << QSize(2, 3) << QRect(2, 0, 3, 2)
                                        << QPoint(2, 1) << QPoint(2, 0);
        QTest::newRow("crop whole") << Edits(0, PictureFlip::None, whole) << QSize(5, 3) << whole << QPoint(0, 0) << QPoint(1, 0);
        QTest::newRow("crop last pixel") << Edits(0, PictureFlip::None, QRect(4, 2, 1, 1)) << QSize(1, 1) << QRect(4, 2, 1, 1)
                                         << QPoint(4, 2) << QPoint(5, 2);
        QTest::newRow("flip h crop left column") << Edits(0, PictureFlip::Horizontal, QRect(0, 0, 1, 3)) << QSize(1, 3)
                                                 << QRect(4, 0, 1, 3) << QPoint(4, 0) << QPoint(3, 0);
    }
    void editsMapThePicture()
    {
        QFETCH(PictureEdits, edits);
        QFETCH(QSize, size);
        QFETCH(QRect, region);
        QFETCH(QPoint, topLeftFrom);
        QFETCH(QPoint, nextRightFrom);
        const QSize upright(5, 3);
        QCOMPARE(EditedSize(upright, edits), size);
        QVERIFY(!CropProblem(upright, edits));
        QCOMPARE(UprightRegion(upright, edits), region);
        QCOMPARE(UprightPoint(QPoint(0, 0), upright, edits), topLeftFrom);
        QCOMPARE(UprightPoint(QPoint(1, 0), upright, edits), nextRightFrom);
        // The orientation the edits amount to puts every upright pixel where the mapping says.
        const PictureOrientation orientation = EditOrientation(edits);
        const QSize turned = TurnedSize(upright, edits);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QPoint from = UprightPoint(QPoint(x, y), upright, edits);
                QCOMPARE(OrientedPoint(from, upright, orientation), QPoint(x, y) + edits.crop.topLeft());
                QVERIFY(region.contains(from));
            }
        QCOMPARE(OrientedSize(upright, orientation), turned);
    }

    // A crop must lie inside the rotated and flipped picture; the message names it and that size.
    void cropsOutsideAreRefused_data()
    {
        QTest::addColumn<PictureEdits>("edits");
        QTest::addColumn<QString>("message");
        QTest::newRow("too wide") << Edits(0, PictureFlip::None, QRect(0, 0, 6, 3))
                                  << QStringLiteral("the crop 0,0,6,3 reaches outside the picture, which is 5 x 3");
        QTest::newRow("one row too low") << Edits(0, PictureFlip::Vertical, QRect(1, 1, 2, 3))
                                         << QStringLiteral("the crop 1,1,2,3 reaches outside the picture, which is 5 x 3 "
                                                           "rotated and flipped as asked");
        // The upright picture's whole size, but it is turned a quarter: 3 x 5.
        QTest::newRow("rotated") << Edits(90, PictureFlip::None, QRect(0, 0, 5, 3))
                                 << QStringLiteral("the crop 0,0,5,3 reaches outside the picture, which is 3 x 5 "
                                                   "rotated and flipped as asked");
        QTest::newRow("far away") << Edits(0, PictureFlip::None, QRect(kMaxCropCoordinate, 0, kMaxCropCoordinate, 1))
                                  << QStringLiteral("the crop %1,0,%1,1 reaches outside the picture, which is 5 x 3")
                                         .arg(kMaxCropCoordinate);
    }
    void cropsOutsideAreRefused()
    {
        QFETCH(PictureEdits, edits);
        QFETCH(QString, message);
        QCOMPARE(ErrorOf(CropProblem(QSize(5, 3), edits)), message);
        const ImageSizeResult size = EditedSizeResult(PictureSize{QSize(5, 3), ImageFormat::Png}, edits);
        QVERIFY(!size.ok());
        QCOMPARE(ErrorOf(size), message);
        QCOMPARE(size.failure().format, ImageFormat::Png);
    }

    void cropTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("crop");  // null: refused
        QTest::newRow("plain") << QStringLiteral("0,100,1200,800") << QRect(0, 100, 1200, 800);
        QTest::newRow("spaces") << QStringLiteral("1, 2, 3, 4") << QRect(1, 2, 3, 4);
        QTest::newRow("three numbers") << QStringLiteral("1,2,3") << QRect();
        QTest::newRow("five numbers") << QStringLiteral("1,2,3,4,5") << QRect();
        QTest::newRow("negative x") << QStringLiteral("-1,0,5,5") << QRect();
        QTest::newRow("plus sign") << QStringLiteral("+1,0,5,5") << QRect();
        QTest::newRow("no width") << QStringLiteral("0,0,0,5") << QRect();
        QTest::newRow("no height") << QStringLiteral("0,0,5,0") << QRect();
        QTest::newRow("fraction") << QStringLiteral("0.5,0,5,5") << QRect();
        QTest::newRow("words") << QStringLiteral("a,b,c,d") << QRect();
        QTest::newRow("empty part") << QStringLiteral("1,,3,4") << QRect();
        QTest::newRow("huge") << QStringLiteral("0,0,4294967296,5") << QRect();
    }
    void cropTexts()
    {
        QFETCH(QString, text);
        QFETCH(QRect, crop);
        const std::optional<QRect> parsed = ParseCropText(text);
        QCOMPARE(parsed.has_value(), !crop.isNull());
        if (parsed) {
            QCOMPARE(*parsed, crop);
            QCOMPARE(ParseCropText(CropText(*parsed)), parsed);
        }
    }

    // Every edit of every kind of picture, read row by row as a strip reads it, equals the whole
    // picture decoded, then turned and cropped: JPEG rows skipped and columns cropped (baseline,
    // progressive, grey, CMYK, an odd size with 2 x 2 chroma), PNG, TGA, TIFF and BMP rows, pictures
    // decoded whole (GIF, an icon with alpha, an interlaced PNG), and EXIF-turned JPEGs, edited in
    // their upright coordinates.
    void editedRowsEqualTheWholePictureEdited_data()
    {
        QTest::addColumn<QString>("path");
        QTemporaryDir& dir = folder_;
        QVERIFY(dir.isValid());
        const QImage pattern = RowsAndColumnsPattern(53, 37);
        const auto write = [&](const QString& name, const QByteArray& bytes) {
            const QString path = dir.filePath(name);
            QVERIFY(WriteFileBytes(path, bytes));
            QTest::newRow(qPrintable(name)) << path;
        };
        write(QStringLiteral("odd.jpg"), JpegOf(pattern));
        write(QStringLiteral("exif-6.jpg"),
              jpeg_segments::WithSegments(JpegOf(pattern), {jpeg_segments::ExifOrientationSegment(6)}));
        write(QStringLiteral("exif-2.jpg"),
              jpeg_segments::WithSegments(JpegOf(pattern), {jpeg_segments::ExifOrientationSegment(2)}));
        write(QStringLiteral("rows.png"), PngOf(pattern.convertToFormat(QImage::Format_RGB32)));
        write(QStringLiteral("alpha.png"), PngOf(pattern));
        write(QStringLiteral("rle.tga"), BuildTga(pattern, true, false));
        TiffLayout strips;
        strips.rowsPerStrip = 5;
        write(QStringLiteral("strips.tif"), WriteTiff(pattern.convertToFormat(QImage::Format_RGB32), strips));
        write(QStringLiteral("turned.tif"), BuildTiff(pattern.convertToFormat(QImage::Format_RGB32), 8));
        TiffLayout upsideDown;  // read from its last strip up
        upsideDown.rowsPerStrip = 4;
        upsideDown.orientation = 3;
        write(QStringLiteral("upside-down.tif"), WriteTiff(pattern.convertToFormat(QImage::Format_RGB32), upsideDown));
        for (const char* fixture : {"jpeg-rgb.jpg", "jpeg-progressive.jpg", "jpeg-grey.jpg", "jpeg-cmyk.jpg",
                                    "jpeg-1600x1200.jpg", "png-rgba-interlaced.png", "bmp-rgb.bmp", "gif-transparent.gif",
                                    "ico-alpha.ico", "webp-lossy.webp"})
            QTest::newRow(fixture) << FixturePath(QLatin1String(fixture));
    }
    void editedRowsEqualTheWholePictureEdited()
    {
        QFETCH(QString, path);
        const ImageSizeResult header = ReadImageSizeFile(path);
        QVERIFY2(header.ok(), qPrintable(ErrorOf(header)));
        for (const auto& [name, edits] : EveryEdit(header->size)) {
            const QImage expected = OnCanvas(EditedTheSlowWay(path, edits), header->format);
            QVERIFY(!expected.isNull());
            const ImageSizeResult size = ReadEditedPictureSize(path, edits);
            QVERIFY2(size.ok(), qPrintable(name + QStringLiteral(": ") + ErrorOf(size)));
            QVERIFY2(size->size == expected.size(), qPrintable(name));
            OpenedPictureRows opened = OpenEditedPictureRows(path, edits);
            QVERIFY2(opened.ok(), qPrintable(name + QStringLiteral(": ") + ErrorOf(opened)));
            QVERIFY2((*opened)->size() == expected.size(), qPrintable(name));
            const QImage drawn = DrawnRows(**opened);
            QVERIFY2(!drawn.isNull(), qPrintable(name + QStringLiteral(": ") + ErrorOf((*opened)->error())));
            const QString difference = FirstDifference(drawn, expected);
            QVERIFY2(difference.isEmpty(), qPrintable(name + QStringLiteral(": ") + difference));
        }
    }

    // Drawn smaller (Same Size, a fitted strip), the edited picture is what gets resized.
    void editedRowsResizeTheEditedPicture()
    {
        const QString path = FixturePath(QStringLiteral("png-rgb.png"));
        const ImageSizeResult header = ReadImageSizeFile(path);
        QVERIFY(header.ok());
        const PictureEdits edits = Edits(90, PictureFlip::Horizontal, QRect(1, 2, 8, 10));
        OpenedPictureRows opened = OpenEditedPictureRows(path, edits, QSize(4, 5));
        QVERIFY2(opened.ok(), qPrintable(ErrorOf(opened)));
        QCOMPARE((*opened)->size(), QSize(4, 5));
        const QImage expected =
            OnCanvas(EditedTheSlowWay(path, edits), header->format);
        const std::unique_ptr<PictureRows> fromEdited = ImagePictureRows(expected, ImageFormat::Png, QSize(4, 5));
        const QString difference = FirstDifference(DrawnRows(**opened), DrawnRows(*fromEdited));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // A crop that does not fit is the picture's error wherever it is read.
    void cropOutsideIsAnError()
    {
        const QString path = FixturePath(QStringLiteral("jpeg-rgb.jpg"));
        const ImageSizeResult header = ReadImageSizeFile(path);
        QVERIFY(header.ok());
        const PictureEdits edits = Edits(0, PictureFlip::None, QRect(0, 0, header->size.width() + 1, 1));
        const ImageSizeResult size = ReadEditedPictureSize(path, edits);
        QVERIFY(!size.ok());
        const OpenedPictureRows opened = OpenEditedPictureRows(path, edits);
        QVERIFY(!opened.ok());
        QCOMPARE(ErrorOf(opened), ErrorOf(CropProblem(header->size, edits)));
        // Both name the file and keep its format, as the picture's other failures do.
        for (const Failure& failure : {size.failure(), opened.failure()}) {
            QCOMPARE(failure.kind, FailureKind::CropOutsidePicture);
            QCOMPARE(failure.file, path);
            QCOMPARE(failure.format, ImageFormat::Jpeg);
        }
    }

private:
    QTemporaryDir folder_;
};

QTEST_GUILESS_MAIN(TestPictureEdits)
#include "test_picture_edits.moc"
