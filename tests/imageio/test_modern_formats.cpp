// HEIF, AVIF, WebP and JPEG XL pictures made by Debian's own encoders (tools/
// make_modern_format_fixtures.sh) decode to the pixels Debian's reference decoder gives, after what
// those tools leave undone (irot/imir, colour profiles), within 2 levels; their size is read from
// the first bytes of the file; their rows, as drawn, are the decoded pixels.
#include "support/failure_text.h"
#include "fixture_patterns.h"
#include "imageio/decode.h"
#include "imageio/picture_formats.h"
#include "imageio/picture_rows.h"
#include "imageio/thumbnail_loader.h"
#include "imageio/thumbnail_rule.h"
#include "support/file_bytes.h"
#include "support/picture_files.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(ImageFormat)

namespace {

constexpr int kTolerance = 2;

// Empty when every pixel is within `tolerance` of `expected` in each channel, alpha included (the
// colour of pixels transparent in both is not compared); otherwise the first difference.
QString Compare(const QImage& image, const QImage& expected, int tolerance)
{
    if (image.size() != expected.size())
        return QStringLiteral("size %1 x %2, expected %3 x %4")
            .arg(image.width()).arg(image.height()).arg(expected.width()).arg(expected.height());
    const QImage a = image.convertToFormat(QImage::Format_ARGB32);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const bool bothClear = qAlpha(p) == 0 && qAlpha(q) == 0;
            const int d = std::max({std::abs(qAlpha(p) - qAlpha(q)), bothClear ? 0 : std::abs(qRed(p) - qRed(q)),
                                    bothClear ? 0 : std::abs(qGreen(p) - qGreen(q)),
                                    bothClear ? 0 : std::abs(qBlue(p) - qBlue(q))});
            if (d > tolerance)
                return QStringLiteral("(%1, %2) is #%3, expected #%4").arg(x).arg(y).arg(p, 8, 16, QLatin1Char('0')).arg(q, 8, 16, QLatin1Char('0'));
        }
    }
    return QString();
}

// Pixels within `margin` of the quadrant borders are left out: another decoder upsamples 4:2:0
// chroma its own way there.
QImage WithoutBorders(QImage image, int margin)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (std::abs(2 * x + 1 - image.width()) < 2 * margin || std::abs(2 * y + 1 - image.height()) < 2 * margin)
                image.setPixel(x, y, 0);
        }
    }
    return image;
}

QImage Expected(const QString& file)
{
    return QImage(FixturePath(QStringLiteral("expected/") + file.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".png")));
}

// Where the pixels of a HEIF or AVIF file start: its header boxes come before them.
qsizetype HeaderLength(const QByteArray& bytes, ImageFormat format)
{
    if (format == ImageFormat::Heif || format == ImageFormat::Avif)
        return bytes.indexOf("mdat") + 4;
    return 40;
}

}  // namespace

class TestModernFormats : public QObject {
    Q_OBJECT

private slots:
    void decodesLikeTheReferenceDecoders_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<ImageFormat>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("alpha");
        QTest::addColumn<bool>("sizeFromHeader");  // false: the header alone cannot say the shown size
        // Compared by PSNR >= 40 dB away from the quadrant borders: libheif and avifdec upsample
        // 4:2:0 chroma each its own way.
        QTest::addColumn<bool>("psnr");

        const auto row = [](const char* file, ImageFormat format, bool alpha, QSize size = QSize(32, 24),
                            bool sizeFromHeader = true, bool psnr = false) {
            QTest::newRow(file) << QString::fromLatin1(file) << format << size << alpha << sizeFromHeader << psnr;
        };
        row("heic-rgb.heic", ImageFormat::Heif, false);
        row("heic-420.heic", ImageFormat::Heif, false);
        row("heic-rgba.heic", ImageFormat::Heif, true);
        row("heic-thumbnail.heic", ImageFormat::Heif, false);
        row("avif-rgb.avif", ImageFormat::Avif, false);
        row("avif-rgba.avif", ImageFormat::Avif, true);
        row("avif-lossless.avif", ImageFormat::Avif, false);
        row("avif-10bit-turned.avif", ImageFormat::Avif, false, QSize(24, 32), true, true);
        row("avif-mirrored.avif", ImageFormat::Avif, false);
        row("avif-icc.avif", ImageFormat::Avif, false);
        row("avif-nclx-p3.avif", ImageFormat::Avif, false);
        row("avif-420-limited-709.avif", ImageFormat::Avif, false);
        row("avif-grey.avif", ImageFormat::Avif, false);
        row("avif-grid-10bit.avif", ImageFormat::Avif, false, QSize(128, 128));
        row("avif-ycgco.avif", ImageFormat::Avif, false);
        row("avif-million.avif", ImageFormat::Avif, false, QSize(1024, 1024));
        row("heic-million.heic", ImageFormat::Heif, false, QSize(1024, 1024));
        row("webp-lossy.webp", ImageFormat::Webp, false);
        row("webp-lossless.webp", ImageFormat::Webp, false);
        row("webp-alpha.webp", ImageFormat::Webp, true);
        row("webp-animated.webp", ImageFormat::Webp, false);
        row("webp-icc.webp", ImageFormat::Webp, false);
        // The EXIF chunk follows the pixels: the size needs the whole file.
        row("webp-exif-orientation-6.webp", ImageFormat::Webp, false, QSize(24, 32), false);
        row("jxl-lossless.jxl", ImageFormat::JpegXl, false);
        row("jxl-lossy.jxl", ImageFormat::JpegXl, false);
        row("jxl-alpha.jxl", ImageFormat::JpegXl, true);
        row("jxl-icc.jxl", ImageFormat::JpegXl, false);
        // Mid-tones at 10 and 12 bits: a sample taken down by the wrong shift shows (0 and full
        // values clamp alike).
        row("avif-10bit-midtones.avif", ImageFormat::Avif, false, QSize(48, 32));
        row("avif-12bit-midtones.avif", ImageFormat::Avif, false, QSize(48, 32));
        row("heic-10bit-midtones.heic", ImageFormat::Heif, false, QSize(48, 32));
        // Limited range said by the HEVC stream alone (no nclx box), and grey in limited range.
        row("heic-limited-range-video.heic", ImageFormat::Heif, false);
        row("avif-grey-limited-range.avif", ImageFormat::Avif, false, QSize(48, 32));
        // A crop (clap) of a 64 x 48 picture: the frame is the coded one, larger than shown.
        row("avif-clap-crop.avif", ImageFormat::Avif, false, QSize(40, 30));
        // An image sequence, read through libavif: its first frame. Its header follows the pixels.
        row("avif-sequence.avifs", ImageFormat::Avif, false, QSize(159, 159), false);
        // PQ and HLG samples mapped to SDR by the stated rule, in HEIF's and JPEG XL's decoders.
        row("avif-pq-hdr.avif", ImageFormat::Avif, false, QSize(48, 32));
        row("avif-hlg-hdr.avif", ImageFormat::Avif, false, QSize(48, 32));
        row("jxl-pq-gradient.jxl", ImageFormat::JpegXl, false, QSize(1088, 64));
        // Premultiplied alpha: shown with the colours the picture was made from.
        row("jxl-premultiplied-alpha.jxl", ImageFormat::JpegXl, true);
        // The other orientations that swap the sides.
        row("webp-exif-orientation-5.webp", ImageFormat::Webp, false, QSize(24, 32), false);
        row("webp-exif-orientation-7.webp", ImageFormat::Webp, false, QSize(24, 32), false);
        row("webp-exif-orientation-8.webp", ImageFormat::Webp, false, QSize(24, 32), false);
    }

    void decodesLikeTheReferenceDecoders()
    {
        QFETCH(QString, file);
        QFETCH(ImageFormat, format);
        QFETCH(QSize, size);
        QFETCH(bool, alpha);
        QFETCH(bool, sizeFromHeader);
        QFETCH(bool, psnr);
        const QByteArray bytes = ReadFixture(file);
        QVERIFY(!bytes.isEmpty());
        const QImage expected = Expected(file);
        QVERIFY(!expected.isNull());

        const DecodedImage decoded = DecodeImageData(Bytes(bytes));
        QVERIFY2(decoded.ok(), qPrintable(ErrorOf(decoded)));
        QCOMPARE(decoded->format, format);
        QCOMPARE(decoded->image.size(), size);
        QCOMPARE(decoded->image.format(), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (psnr) {
            QCOMPARE(decoded->image.size(), expected.size());
            const double db = Psnr(WithoutBorders(decoded->image, 2), WithoutBorders(expected, 2));
            QVERIFY2(db >= 40, qPrintable(QString::number(db)));
        } else {
            const QString difference = Compare(decoded->image, expected, kTolerance);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }

        // The size from the header bytes alone, and from the file through its prefix.
        const ImageSizeResult header = ReadImageSizeData(Bytes(bytes.first(HeaderLength(bytes, format))));
        if (sizeFromHeader) {
            QVERIFY2(header.ok(), qPrintable(ErrorOf(header)));
            QCOMPARE(header->size, size);
        } else {
            QVERIFY(!header.ok());
        }
        const ImageSizeResult fromFile = ReadImageSizeFile(FixturePath(file));
        QVERIFY2(fromFile.ok(), qPrintable(ErrorOf(fromFile)));
        QCOMPARE(fromFile->size, size);
        QCOMPARE(fromFile->format, format);

        // Drawn row by row: the decoded pixels as stored, alpha included.
        OpenedPictureRows opened = OpenPictureRows(FixturePath(file));
        QVERIFY2(opened.ok(), qPrintable(ErrorOf(opened)));
        (*opened)->SetAlpha(RowAlpha::Keep);
        QImage canvas(size, decoded->image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        canvas.fill(0xff123456);
        QVERIFY2(DrawPictureRowsOnto(*(*opened), canvas, 0, QPoint(0, 0)), qPrintable(ErrorOf((*opened)->error())));
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x)
                QCOMPARE(canvas.pixel(x, y), decoded->image.hasAlphaChannel() ? decoded->image.pixel(x, y)
                                                                              : decoded->image.pixel(x, y) | 0xff000000u);
        }

        const LoadedThumbnail thumbnail = LoadThumbnail(FixturePath(file));
        QVERIFY2(thumbnail.ok(), qPrintable(ErrorOf(thumbnail)));
        QCOMPARE(thumbnail->thumbnail.size(), ComputeThumbnailSize(size.width(), size.height()).size);
    }

    // A thumbnail-sized decode takes the embedded 16 x 12 thumbnail; a full decode never does.
    void heifThumbnailComesFromTheEmbeddedImage()
    {
        const QByteArray bytes = ReadFixture(QStringLiteral("heic-thumbnail.heic"));
        DecodeOptions small;
        small.atLeast = QSize(10, 8);
        const DecodedImage thumbnail = DecodeImageData(Bytes(bytes), small);
        QVERIFY2(thumbnail.ok(), qPrintable(ErrorOf(thumbnail)));
        QCOMPARE(thumbnail->image.size(), QSize(16, 12));
        QVERIFY(qRed(thumbnail->image.pixel(4, 3)) > 240 && qGreen(thumbnail->image.pixel(4, 3)) < 16);
        DecodeOptions large;
        large.atLeast = QSize(20, 15);
        QCOMPARE(DecodeImageData(Bytes(bytes), large)->image.size(), QSize(32, 24));
    }

    // libwebp's own resampling gives a thumbnail-sized picture, never smaller than asked, turned
    // as the picture is shown: the quadrant each orientation brings to the top left.
    void webpThumbnailIsDecodedSmall_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<uint>("topLeft");
        QTest::newRow("5: transposed") << QStringLiteral("webp-exif-orientation-5.webp") << 0xff0000u;  // stored top left
        QTest::newRow("6: a quarter clockwise") << QStringLiteral("webp-exif-orientation-6.webp") << 0x0000ffu;  // bottom left
        QTest::newRow("7: transversed") << QStringLiteral("webp-exif-orientation-7.webp") << 0xffff00u;  // bottom right
        QTest::newRow("8: a quarter anticlockwise") << QStringLiteral("webp-exif-orientation-8.webp") << 0x00ff00u;  // top right
    }

    void webpThumbnailIsDecodedSmall()
    {
        QFETCH(QString, file);
        QFETCH(uint, topLeft);
        const QByteArray bytes = ReadFixture(file);
        DecodeOptions options;
        options.atLeast = QSize(12, 16);  // shown size: turned a quarter
        const DecodedImage decoded = DecodeImageData(Bytes(bytes), options);
        QVERIFY2(decoded.ok(), qPrintable(ErrorOf(decoded)));
        QCOMPARE(decoded->image.size(), QSize(12, 16));
        QCOMPARE(decoded->image.pixel(2, 2) & 0xffffff, topLeft);
        const LoadedThumbnail thumbnail = LoadThumbnail(FixturePath(file));
        QVERIFY2(thumbnail.ok(), qPrintable(ErrorOf(thumbnail)));
        QCOMPARE(thumbnail->fullSize, QSize(24, 32));
        QCOMPARE(thumbnail->thumbnail.pixel(1, 1) & 0xffffff, topLeft);
    }

    // Truncated files of each new format are refused with a sentence, on every path.
    void truncatedFilesAreRefused_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* file : {"heic-rgb.heic", "avif-10bit-turned.avif", "avif-sequence.avifs", "webp-lossy.webp", "webp-lossless.webp",
                                 "webp-animated.webp", "jxl-lossy.jxl", "jxl-lossless.jxl"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }

    void truncatedFilesAreRefused()
    {
        QFETCH(QString, file);
        const QByteArray bytes = ReadFixture(file);
        for (const qsizetype length : {qsizetype(24), bytes.size() / 2, bytes.size() - 1}) {
            const DecodedImage decoded = DecodeImageData(Bytes(bytes.first(length)));
            QVERIFY2(!decoded.ok() && !ErrorOf(decoded).isEmpty(), qPrintable(QStringLiteral("cut at %1").arg(length)));
            const OpenedPictureRows rows = OpenPictureRowsData(Bytes(bytes.first(length)));
            QVERIFY(!rows.ok());
            QCOMPARE(ErrorOf(rows), ErrorOf(decoded));
        }
    }

    // The open dialog's patterns name every format, each pattern once.
    void namePatternsCoverEveryFormat()
    {
        const QStringList patterns = ReadablePictureNamePatterns();
        for (const char* pattern : {"*.jpg", "*.png", "*.jp2", "*.tga", "*.tif", "*.gif", "*.bmp", "*.ico", "*.heic",
                                    "*.heif", "*.avif", "*.webp", "*.jxl"})
            QVERIFY2(patterns.contains(QString::fromLatin1(pattern)), pattern);
        QCOMPARE(QSet<QString>(patterns.begin(), patterns.end()).size(), patterns.size());
        for (const PictureFormat& format : PictureFormats())
            QVERIFY(format.recognises && format.readSize && format.decode);
    }
};

QTEST_GUILESS_MAIN(TestModernFormats)
#include "test_modern_formats.moc"
