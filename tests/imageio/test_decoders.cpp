// Each format and its variants decode to the right pixels, the header size agrees with the
// decoded size, and the format is found by content alone.
#include "support/failure_text.h"
#include "fixture_patterns.h"
#include "support/file_bytes.h"
#include "imageio/decode.h"
#include "imageio/tga_header.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Decodes fixture files and in-memory copies of them, then compares the format, size, QImage
// layout and pixels with values written in the tables. Qt Test runs a slot once for each row its
// partner ending in _data adds, so the column names and types there must match the QFETCH lines in
// the slot. Files go through DecodeImageFile and ReadImageSizeFile, while the signature and TGA
// header checks work on bytes from ReadFixture. ImageFormat is declared to the meta-type system
// because the tables store it in a column.
Q_DECLARE_METATYPE(ImageFormat)

namespace {

}  // namespace

// The class has no members, so the slots share no state and any of them can be run alone. A test
// that spoils bytes does so in its own copy, never in the fixture on disk.
class TestDecoders : public QObject {
    Q_OBJECT

private slots:
    void decodesEachVariant_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<ImageFormat>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("alpha");
        QTest::addColumn<Pattern>("pattern");
        QTest::addColumn<int>("tolerance");
        QTest::addColumn<int>("margin");  // pixels left out next to quadrant borders (lossy only)

        // The defaults describe a lossless 16 x 12 fixture: tolerance 0 and margin 0 ask for an
        // exact match at every pixel. The file name doubles as the row name, so a failure names
        // its fixture.
        const auto row = [&](const char* file, ImageFormat format, bool alpha, Pattern pattern, int tolerance = 0,
                             int margin = 0, QSize size = QSize(16, 12)) {
            QTest::newRow(file) << QString::fromLatin1(file) << format << size << alpha << pattern << tolerance << margin;
        };
        // JPEG is lossy, so these rows allow a tolerance of 12 and skip the pixels at the quadrant
        // borders, where compression smears one colour into the next. The CMYK file is held to the
        // same RGB pattern, so its conversion is tested too.
        row("jpeg-rgb.jpg", ImageFormat::Jpeg, false, Pattern::Quad, 12, 1);
        row("jpeg-grey.jpg", ImageFormat::Jpeg, false, Pattern::Grey, 12, 1);
        row("jpeg-cmyk.jpg", ImageFormat::Jpeg, false, Pattern::Quad, 12, 1);
        row("jpeg-progressive.jpg", ImageFormat::Jpeg, false, Pattern::Quad, 12, 2);  // 4:2:0 blurs more

        row("png-rgb.png", ImageFormat::Png, false, Pattern::Quad);
        row("png-rgba.png", ImageFormat::Png, true, Pattern::QuadAlpha);
        row("png-palette.png", ImageFormat::Png, false, Pattern::Quad);
        // Transparency kept beside a palette must turn the result into a picture with alpha; the
        // plain palette row above expects none.
        row("png-palette-trns.png", ImageFormat::Png, true, Pattern::QuadHole);
        row("png-grey.png", ImageFormat::Png, false, Pattern::Grey);
        row("png-grey-alpha.png", ImageFormat::Png, true, Pattern::GreyAlpha);
        row("png-rgb16.png", ImageFormat::Png, false, Pattern::Quad);
        row("png-rgba16.png", ImageFormat::Png, true, Pattern::QuadAlpha);
        row("png-rgba-interlaced.png", ImageFormat::Png, true, Pattern::QuadAlpha);

        row("jp2-rgb.jp2", ImageFormat::Jpeg2000, false, Pattern::Quad);
        row("j2k-rgb.j2k", ImageFormat::Jpeg2000, false, Pattern::Quad);
        row("jp2-grey.jp2", ImageFormat::Jpeg2000, false, Pattern::Grey);
        row("jp2-rgba.jp2", ImageFormat::Jpeg2000, true, Pattern::QuadAlpha);
        row("jp2-rgb16.jp2", ImageFormat::Jpeg2000, false, Pattern::Quad);
        row("j2k-grey12-signed.j2k", ImageFormat::Jpeg2000, false, Pattern::Grey);
        // The one row that overrides the 16 x 12 default. Tolerance and margin have to be spelled
        // out as 0 to reach the size argument, and they keep the comparison exact.
        row("jp2-subsampled.jp2", ImageFormat::Jpeg2000, false, Pattern::Quad, 0, 0, QSize(31, 23));
        // Tolerance 2 comes without a margin, so pixels beside the quadrant borders are compared
        // as well.
        row("jp2-sycc420.jp2", ImageFormat::Jpeg2000, false, Pattern::Quad, 2);

        row("tga-type1.tga", ImageFormat::Tga, false, Pattern::Quad);
        row("tga-type2.tga", ImageFormat::Tga, false, Pattern::Quad);
        row("tga-type3.tga", ImageFormat::Tga, false, Pattern::Grey);
        row("tga-type9.tga", ImageFormat::Tga, false, Pattern::Quad);
        row("tga-type10.tga", ImageFormat::Tga, false, Pattern::Quad);
        row("tga-type11.tga", ImageFormat::Tga, false, Pattern::Grey);
        row("tga-topdown.tga", ImageFormat::Tga, false, Pattern::Quad);
        row("tga-rgba.tga", ImageFormat::Tga, true, Pattern::QuadAlpha);

        row("tiff-rgb.tif", ImageFormat::Tiff, false, Pattern::Quad);
        row("tiff-rgba.tif", ImageFormat::Tiff, true, Pattern::QuadAlpha);
        row("tiff-bigendian.tif", ImageFormat::Tiff, false, Pattern::Quad);

        row("gif-transparent.gif", ImageFormat::Gif, true, Pattern::QuadHole);
        row("gif-interlaced.gif", ImageFormat::Gif, false, Pattern::Quad);
        row("gif-offset.gif", ImageFormat::Gif, true, Pattern::GreenPatch);
        // The size stays at the default 16 x 12, so the frame must win over the smaller screen; a
        // decoder that cropped to the screen would return 8 x 6 and fail.
        row("gif-frame-larger.gif", ImageFormat::Gif, false, Pattern::Quad);  // screen 8 x 6, frame 16 x 12

        row("bmp-rgb.bmp", ImageFormat::Bmp, false, Pattern::Quad);
        row("bmp-rgba.bmp", ImageFormat::Bmp, true, Pattern::QuadAlpha);
        row("bmp-palette.bmp", ImageFormat::Bmp, false, Pattern::Quad);
        row("ico-alpha.ico", ImageFormat::Ico, true, Pattern::QuadAlpha);
        row("ico-png.ico", ImageFormat::Ico, true, Pattern::QuadAlpha);
    }

    void decodesEachVariant()
    {
        QFETCH(QString, file);
        QFETCH(ImageFormat, format);
        QFETCH(QSize, size);
        QFETCH(bool, alpha);
        QFETCH(Pattern, pattern);
        QFETCH(int, tolerance);
        QFETCH(int, margin);

        const DecodedImage decoded = DecodeImageFile(FixturePath(file));
        QVERIFY2(decoded.ok(), qPrintable(ErrorOf(decoded)));
        QCOMPARE(decoded->format, format);
        QCOMPARE(decoded->image.size(), size);
        // The layout must match exactly: ARGB32_Premultiplied would fail here although it has
        // alpha too. The word loop below relies on this check, since it reads each row as 32-bit
        // QRgb values.
        QCOMPARE(decoded->image.format(), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        // An empty string means a match; otherwise the text describes the difference and becomes
        // the failure message.
        const QString mismatch = CompareWithPattern(decoded->image, pattern, tolerance, margin);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // QImage::pixel() hides it, but RGB32 words must hold 0xFF in their top byte: encoders
        // and the composer's row copies read the words as they are.
        if (!alpha) {
            // Looping over the expected size stays inside the image because the size was compared
            // above, and a failed QCOMPARE leaves the slot at once.
            for (int y = 0; y < size.height(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(decoded->image.constScanLine(y));
                for (int x = 0; x < size.width(); ++x)
                    QVERIFY2(qAlpha(line[x]) == 255, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            }
        }
    }

    // The composer lays the strip out from header sizes, then draws the decoded pictures.
    void headerSizeEqualsDecodedSize()
    {
        // The whole fixture folder is listed, so a newly added file is covered without a table
        // entry.
        const QStringList files = QDir(FixturePath(QString())).entryList(QDir::Files);
        // Without this floor, a missing or nearly empty folder would let the loop pass with little
        // or nothing checked.
        QVERIFY(files.size() > 30);
        for (const QString& file : files) {
            const ImageSizeResult header = ReadImageSizeFile(FixturePath(file));
            const DecodedImage decoded = DecodeImageFile(FixturePath(file));
            // Refusals are allowed as long as both readers agree. The 100000 x 100000 PNG, for
            // one, is too large for either.
            QVERIFY2(header.ok() == decoded.ok(), qPrintable(file + ": " + ErrorOf(header) + " / " + ErrorOf(decoded)));
            // The format is compared for refused files too, so both readers must report the same
            // one even when they fail.
            QCOMPARE(FormatOf(header), FormatOf(decoded));
            if (decoded.ok())
                QVERIFY2(header->size == decoded->image.size(), qPrintable(file));
        }
    }

    void findsFormatByContentNotName_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<ImageFormat>("format");
        QTest::newRow("PNG named .jpg") << "png-rgb.png" << "photo.jpg" << ImageFormat::Png;
        QTest::newRow("JPEG named .png") << "jpeg-rgb.jpg" << "photo.png" << ImageFormat::Jpeg;
        QTest::newRow("TGA named .gif") << "tga-type2.tga" << "picture.gif" << ImageFormat::Tga;
        QTest::newRow("GIF without extension") << "gif-interlaced.gif" << "picture" << ImageFormat::Gif;
        QTest::newRow("ICO named .bmp") << "ico-alpha.ico" << "icon.bmp" << ImageFormat::Ico;
    }

    void findsFormatByContentNotName()
    {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(ImageFormat, format);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // QFile::copy doesn't overwrite, so the target must not exist yet; the fresh temporary
        // folder of each row guarantees that.
        QVERIFY(QFile::copy(FixturePath(file), path));
        const DecodedImage decoded = DecodeImageFile(path);
        QVERIFY2(decoded.ok(), qPrintable(ErrorOf(decoded)));
        QCOMPARE(decoded->format, format);
        QCOMPARE(decoded->image.size(), QSize(16, 12));
    }

    // TGA has no signature; its header check must leave every other format alone.
    void tgaCheckClaimsOnlyTga_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<ImageFormat>("format");
        const QStringList files = QDir(FixturePath(QString())).entryList(QDir::Files);
        for (const QString& file : files) {
            // The expected format comes from the file name's prefix. Whatever matches no prefix
            // falls through to JPEG 2000, which serves both jp2- and j2k- files, so fixtures of a
            // new format need their own branch here.
            const ImageFormat format = file.startsWith("tga-") ? ImageFormat::Tga
                : file.startsWith("tiff-")                     ? ImageFormat::Tiff
                : file.startsWith("gif-")                      ? ImageFormat::Gif
                : file.startsWith("bmp-")                      ? ImageFormat::Bmp
                : file.startsWith("ico-")                      ? ImageFormat::Ico
                : file.startsWith("png-")                      ? ImageFormat::Png
                : file.startsWith("jpeg-")                     ? ImageFormat::Jpeg
                : file.startsWith("heic-")                     ? ImageFormat::Heif
                : file.startsWith("avif-")                     ? ImageFormat::Avif
                : file.startsWith("webp-")                     ? ImageFormat::Webp
                : file.startsWith("jxl-")                      ? ImageFormat::JpegXl
                                                               : ImageFormat::Jpeg2000;
            QTest::newRow(qPrintable(file)) << file << format;
        }
    }

    void tgaCheckClaimsOnlyTga()
    {
        QFETCH(QString, file);
        QFETCH(ImageFormat, format);
        const QByteArray data = ReadFixture(file);
        QVERIFY(!data.isEmpty());
        // The equality tests both directions: a TGA file must pass the header check and every
        // other file must fail it.
        QCOMPARE(ParseTgaHeader(Bytes(data)).has_value(), format == ImageFormat::Tga);
        // Detection needs no successful decode, so even a fixture refused for its size must be
        // recognised here.
        QCOMPARE(DetectImageFormat(Bytes(data)), format);
    }

    // The offsets are byte positions in the 18-byte TGA header, whose two-byte fields are stored
    // low byte first.
    void tgaCheckRefusesInconsistentHeaders_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("value");
        // Each row spoils one field of tga-type1.tga (colour-mapped, 8-bit indexes, 24-bit map).
        QTest::newRow("image type 4") << 2 << 4;
        QTest::newRow("colour-mapped type without map") << 1 << 0;
        QTest::newRow("colour map type 2") << 1 << 2;
        QTest::newRow("map entry of 20 bits") << 7 << 20;
        // Byte 5 is the low half of the map length, so clearing it empties the map only while byte
        // 6, the high half, is 0.
        QTest::newRow("empty map") << 5 << 0;
        QTest::newRow("index of 24 bits") << 16 << 24;
        // Clearing the low byte is enough: a width of 16 is stored as 16, 0.
        QTest::newRow("width 0") << 12 << 0;
        // Bit 6 of the descriptor. The bits below it hold the alpha depth (0-3) and the row and
        // column direction (4 and 5).
        QTest::newRow("reserved descriptor bit") << 17 << 0x40;
        // The low four bits of the descriptor count alpha bits, and a 24-bit map entry has no room
        // for 8 of them beside its colours.
        QTest::newRow("alpha bits for a 24-bit map") << 17 << 8;
        // Byte 6 is the high half of the map length, so a 1 there stands for 256 entries, or 768
        // bytes at 3 bytes each.
        QTest::newRow("map longer than the file") << 6 << 1;
        // The id lies between the header and the map, so a length of 255 pushes the map and the
        // pixels that far back.
        QTest::newRow("id longer than the file") << 0 << 255;
    }

    void tgaCheckRefusesInconsistentHeaders()
    {
        QFETCH(int, offset);
        QFETCH(int, value);
        QByteArray data = ReadFixture("tga-type1.tga");
        // The untouched file must pass first; otherwise the refusal below could have some cause
        // other than the changed byte.
        QVERIFY(ParseTgaHeader(Bytes(data)).has_value());
        data[offset] = char(value);
        QVERIFY(!ParseTgaHeader(Bytes(data)).has_value());
    }

    void tgaCheckRefusesTrueColourWithMap()
    {
        QByteArray data = ReadFixture("tga-type2.tga");
        data[1] = 1;  // a colour map type on a true-colour picture
        QVERIFY(!ParseTgaHeader(Bytes(data)).has_value());
        // Reading the fixture again restores byte 1. Otherwise the map type alone would cause the
        // second refusal and the pixel depth would go untested.
        data = ReadFixture("tga-type2.tga");
        data[16] = 8;  // 8-bit true colour
        QVERIFY(!ParseTgaHeader(Bytes(data)).has_value());
    }

    // DCT scaling: the smallest n/8 whose output still covers the requested size.
    void jpegDecodesAtReducedScale_data()
    {
        QTest::addColumn<QSize>("atLeast");
        QTest::addColumn<QSize>("size");
        QTest::newRow("full size without a request") << QSize() << QSize(1600, 1200);
        // One eighth of 1600 x 1200 is 200 x 150, which already covers 150 x 113.
        QTest::newRow("thumbnail 150 x 113") << QSize(150, 113) << QSize(200, 150);
        // 201 is wider than the 200 that 1/8 gives, so the next step, 2/8, is taken: 400 x 300.
        QTest::newRow("one pixel more than 1/8") << QSize(201, 150) << QSize(400, 300);
        // A width of 10 would fit 1/8, but 151 rows exceed its 150. Both sides must be covered.
        QTest::newRow("height decides") << QSize(10, 151) << QSize(400, 300);
        // The scale stops at 8/8, so a larger request yields the full picture, not an enlarged
        // one, and isn't an error.
        QTest::newRow("larger than the picture") << QSize(2000, 1500) << QSize(1600, 1200);
    }

    void jpegDecodesAtReducedScale()
    {
        QFETCH(QSize, atLeast);
        QFETCH(QSize, size);
        DecodeOptions options;
        options.atLeast = atLeast;
        const DecodedImage decoded = DecodeImageFile(FixturePath("jpeg-1600x1200.jpg"), options);
        QVERIFY2(decoded.ok(), qPrintable(ErrorOf(decoded)));
        QCOMPARE(decoded->image.size(), size);
        // The margin of 2 counts pixels of the reduced picture, whatever scale was chosen.
        const QString mismatch = CompareWithPattern(decoded->image, Pattern::Quad, 12, 2);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // Decoders that cannot scale ignore the request.
    void otherFormatsIgnoreReducedScale()
    {
        DecodeOptions options;
        // A quarter of the fixture's 16 x 12, so a decoder that honoured the request could return
        // fewer pixels; the full size below shows it was ignored.
        options.atLeast = QSize(4, 3);
        const DecodedImage decoded = DecodeImageFile(FixturePath("png-rgb.png"), options);
        QVERIFY2(decoded.ok(), qPrintable(ErrorOf(decoded)));
        QCOMPARE(decoded->image.size(), QSize(16, 12));
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display; QImage needs no
// more than that.
QTEST_GUILESS_MAIN(TestDecoders)
#include "test_decoders.moc"
