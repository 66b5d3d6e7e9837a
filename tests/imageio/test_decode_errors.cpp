// Bad input: missing, empty and odd files, truncated and random data, headers claiming huge
// pictures. Every case ends in a clear message, nothing is printed to stderr, nothing crashes.
#include "support/failure_text.h"
#include "fixture_patterns.h"
#include "support/file_bytes.h"
#include "support/stderr_capture.h"
#include "imageio/decode.h"
#include "imageio/decode_support.h"
#include "imageio/picture_file.h"
#include "imageio/thumbnail_loader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <random>

#include <unistd.h>

namespace {

void PutBig32(QByteArray& data, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        data[at + i] = char(value >> (24 - 8 * i));
}

void PutLittle16(QByteArray& data, qsizetype at, quint32 value)
{
    data[at] = char(value);
    data[at + 1] = char(value >> 8);
}

// A classic little-endian TIFF with one strip of 8-bit grey and the given size.
QByteArray TinyTiff(quint32 width, quint32 height)
{
    QByteArray data("II*\0\x08\0\0\0", 8);
    const auto put16 = [&](quint32 v) { data.append(char(v)).append(char(v >> 8)); };
    const auto put32 = [&](quint32 v) { put16(v & 0xffff); put16(v >> 16); };
    const auto entry = [&](quint16 tag, quint16 type, quint32 value) {
        put16(tag);
        put16(type);
        put32(1);
        type == 3 ? (put16(value), put16(0)) : put32(value);
    };
    put16(8);  // entries
    entry(256, 4, width);
    entry(257, 4, height);
    entry(258, 3, 8);       // bits per sample
    entry(262, 3, 1);       // black is zero
    entry(273, 4, 200);     // strip offset
    entry(277, 3, 1);       // samples per pixel
    entry(278, 4, height);  // rows per strip
    entry(279, 4, width * height);
    put32(0);  // no next directory
    return data.leftJustified(210, '\x80');
}

// A progressive JPEG whose first scan comes `extra` more times: libjpeg only warns about such a
// progression, and each scan walks the whole picture again.
QByteArray JpegWithRepeatedScan(const QByteArray& jpeg, int extra)
{
    const qsizetype start = jpeg.indexOf("\xff\xda");
    qsizetype end = start + 2 + ((uchar(jpeg[start + 2]) << 8) | uchar(jpeg[start + 3]));
    while (end + 1 < jpeg.size() && !(uchar(jpeg[end]) == 0xff && jpeg[end + 1] != 0 && (uchar(jpeg[end + 1]) & 0xf8) != 0xd0))
        ++end;
    return jpeg.left(end) + jpeg.mid(start, end - start).repeated(extra) + jpeg.mid(end);
}


}  // namespace

class TestDecodeErrors : public QObject {
    Q_OBJECT

private slots:
    // Qt's readers report through qWarning, which goes to stderr outside the tests.
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }

    void fileProblems_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing") << "missing" << "The file does not exist";
        QTest::newRow("directory") << "directory" << "This is a folder, not a picture file";
        QTest::newRow("empty") << "empty" << "The file is empty";
        QTest::newRow("text named .jpg") << "text"
                                         << "Not a picture in a known format (JPEG, PNG, JPEG 2000, WebP, HEIF, AVIF, JPEG XL, TGA, TIFF, GIF, BMP or ICO)";
    }

    // Every entry point gives the same sentence, and a failed draw leaves the canvas alone.
    void fileProblems()
    {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        QTemporaryDir dir;
        QString path = dir.filePath("photo.jpg");
        if (kind == "directory") {
            QVERIFY(QDir(dir.path()).mkdir("photo.jpg"));
        } else if (kind != "missing") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (kind == "text")
                file.write("This is not a picture, only text that pretends to be one.\n");
        }

        QCOMPARE(ErrorOf(DecodeImageFile(path)), error);
        QCOMPARE(ErrorOf(ReadImageSizeFile(path)), error);
        QCOMPARE(ErrorOf(LoadThumbnail(path)), error);
        QImage canvas(20, 20, QImage::Format_RGB32);
        canvas.fill(qRgb(1, 2, 3));
        const QImage before = canvas;
        QCOMPARE(ErrorOf(DrawImageFileOnto(canvas, QPoint(0, 0), path)), error);
        QCOMPARE(canvas, before);
    }

    // A library's message becomes one line of the refusal, whatever newlines it holds.
    void libraryMessagesMakeOneLine_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("line");
        QTest::newRow("a newline at the end") << QStringLiteral("Bad data\n") << QStringLiteral("Bad data");
        QTest::newRow("several lines") << QStringLiteral("Bad data\r\n  in strip 3\n\n") << QStringLiteral("Bad data; in strip 3");
        // libheif writes a construction method of 13 it found in the file as that character.
        QTest::newRow("a carriage return inside") << QStringLiteral("construction method \r not implemented")
                                                  << QStringLiteral("construction method; not implemented");
        QTest::newRow("other control characters") << QStringLiteral("method \x01\t1") << QStringLiteral("method   1");
        QTest::newRow("one line as it is") << QStringLiteral("Bad data: 12 bytes") << QStringLiteral("Bad data: 12 bytes");
    }

    void libraryMessagesMakeOneLine()
    {
        QFETCH(QString, message);
        QFETCH(QString, line);
        QCOMPARE(ErrorOf(std::optional<Failure>(UnreadableFileError(ImageFormat::Tiff, message))),
                 QStringLiteral("The TIFF file can't be read: ") + line);
    }

    void pathWithSpacesQuotesAndAccents()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromUtf8("my \"holiday\" 'photo' été ü ß 写真.jpg"));
        QVERIFY(QFile::copy(FixturePath("jpeg-rgb.jpg"), path));
        QCOMPARE(ReadImageSizeFile(path)->size, QSize(16, 12));
        QCOMPARE(DecodeImageFile(path)->image.size(), QSize(16, 12));
        QCOMPARE(LoadThumbnail(path)->fullSize, QSize(16, 12));
        QImage canvas(20, 20, QImage::Format_RGB32);
        QVERIFY(DrawImageFileOnto(canvas, QPoint(0, 0), path).ok());
    }

    // A picture file cut short by another program while it is decoded (or on a USB stick pulled
    // out): the decoder works on what was read, so the process lives on. A mapped file would be
    // killed here by SIGBUS on the first byte past the new end.
    void fileShortenedUnderTheDecoder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("shrinking.jpg"));
        QVERIFY(QFile::copy(FixturePath("jpeg-1600x1200.jpg"), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        const Result<PictureFileBytes> read = ReadPictureFile(path);
        QVERIFY(read.ok());

        QFile other(path);
        QVERIFY(other.open(QIODevice::ReadWrite));
        QVERIFY(other.resize(0));

        const DecodedImage decoded = DecodeImageData(read->bytes);
        QVERIFY2(decoded.ok(), qPrintable(ErrorOf(decoded)));
        QCOMPARE(decoded->image.size(), QSize(1600, 1200));
        QCOMPARE(ErrorOf(DecodeImageFile(path)), QStringLiteral("The file is empty"));
    }

    // Cut inside the pixel data. An error ending in ": " is followed by the library's own reason.
    void truncatedFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("keep");
        QTest::addColumn<QString>("error");
        QTest::newRow("baseline JPEG") << "jpeg-1600x1200.jpg" << 0.5 << "The JPEG file is truncated";
        QTest::newRow("small JPEG") << "jpeg-rgb.jpg" << 0.9 << "The JPEG file is truncated";
        QTest::newRow("PNG") << "png-rgb.png" << 0.5 << "The PNG file is truncated";
        QTest::newRow("interlaced PNG") << "png-rgba-interlaced.png" << 0.85 << "The PNG file is truncated";
        QTest::newRow("JP2") << "jp2-rgb.jp2" << 0.7 << "The JPEG 2000 file can't be read: ";
        QTest::newRow("J2K") << "j2k-rgb.j2k" << 0.7 << "The JPEG 2000 file can't be read: ";
        QTest::newRow("TGA") << "tga-type2.tga" << 0.9 << "The TGA file is truncated";
        QTest::newRow("RLE TGA") << "tga-type10.tga" << 0.9 << "The TGA file is truncated";
        QTest::newRow("TIFF") << "tiff-rgb.tif" << 0.5 << "The TIFF file can't be read: ";
        QTest::newRow("GIF") << "gif-interlaced.gif" << 0.7 << "The GIF file is truncated";
        QTest::newRow("BMP") << "bmp-rgb.bmp" << 0.9 << "The BMP file is truncated";
        QTest::newRow("ICO") << "ico-alpha.ico" << 0.7 << "The ICO file is truncated";
    }

    void truncatedFiles()
    {
        QFETCH(QString, file);
        QFETCH(double, keep);
        QFETCH(QString, error);
        const QByteArray whole = ReadFixture(file);
        QVERIFY(!whole.isEmpty());
        const QByteArray data = whole.left(qsizetype(whole.size() * keep));
        StderrCapture capture;
        const DecodedImage decoded = DecodeImageData(Bytes(data));
        const ImageSizeResult header = ReadImageSizeData(Bytes(data));
        QCOMPARE(capture.text(), QByteArray());
        QVERIFY(!decoded.ok());
        if (error.endsWith(": "))
            QVERIFY2(ErrorOf(decoded).startsWith(error) && ErrorOf(decoded).size() > error.size(), qPrintable(ErrorOf(decoded)));
        else
            QCOMPARE(ErrorOf(decoded), error);
        if (!header.ok())
            QVERIFY(!ErrorOf(header).isEmpty());
    }

    // Every header below claims a picture beyond the limits; each is refused by its size, before
    // any pixel memory is taken.
    void hugePictures_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("error");

        QTest::newRow("PNG 100000 x 100000") << ReadFixture("png-100000x100000.png")
                                             << "The picture is too large: 100000 x 100000 pixels";

        QByteArray jpeg = ReadFixture("jpeg-rgb.jpg");
        const qsizetype sof = jpeg.indexOf("\xff\xc0");
        QVERIFY(sof > 0);
        PutBig32(jpeg, sof + 5, 60000u << 16 | 60000u);  // height, then width
        QTest::newRow("JPEG 60000 x 60000") << jpeg << "The picture is too large: 60000 x 60000 pixels";

        QByteArray j2k = ReadFixture("j2k-rgb.j2k");
        for (const int at : {8, 12, 24, 28})  // image and tile width and height in SIZ
            PutBig32(j2k, at, 60000);
        QTest::newRow("J2K 60000 x 60000") << j2k << "The picture is too large: 60000 x 60000 pixels";

        QByteArray tga = ReadFixture("tga-type2.tga");
        PutLittle16(tga, 12, 40000);
        PutLittle16(tga, 14, 40000);
        QTest::newRow("TGA 40000 x 40000") << tga << "The picture is too large: 40000 x 40000 pixels";

        QTest::newRow("TIFF 30000 x 30000") << TinyTiff(30000, 30000) << "The picture is too large: 30000 x 30000 pixels";
        QTest::newRow("TIFF side 70000") << TinyTiff(70000, 10) << "The picture is too large: 70000 x 10 pixels";

        QByteArray gif = ReadFixture("gif-interlaced.gif");
        PutLittle16(gif, 6, 65535);
        PutLittle16(gif, 8, 65535);
        QTest::newRow("GIF screen 65535 x 65535") << gif << "The picture is too large: 65535 x 65535 pixels";

        QByteArray bmp = ReadFixture("bmp-rgb.bmp");
        for (const int at : {18, 22}) {
            PutLittle16(bmp, at, 30000);
            PutLittle16(bmp, at + 2, 0);
        }
        QTest::newRow("BMP 30000 x 30000") << bmp << "The picture is too large: 30000 x 30000 pixels";
    }

    void hugePictures()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, error);
        StderrCapture capture;
        const DecodedImage decoded = DecodeImageData(Bytes(data));
        const ImageSizeResult header = ReadImageSizeData(Bytes(data));
        QCOMPARE(capture.text(), QByteArray());
        QCOMPARE(ErrorOf(decoded), error);
        QCOMPARE(ErrorOf(header), error);
    }

    void endlessProgressiveScans()
    {
        const QByteArray jpeg = ReadFixture("jpeg-progressive.jpg");
        QVERIFY(DecodeImageData(Bytes(JpegWithRepeatedScan(jpeg, 50))).ok());  // odd, but a picture
        StderrCapture capture;
        const DecodedImage decoded = DecodeImageData(Bytes(JpegWithRepeatedScan(jpeg, 1000)));
        QCOMPARE(capture.text(), QByteArray());
        QCOMPARE(ErrorOf(decoded), QStringLiteral("The JPEG file can't be read: more than 1000 scans"));
    }

    void hugePictureThroughTheThumbnailLoader()
    {
        const LoadedThumbnail loaded = LoadThumbnail(FixturePath("png-100000x100000.png"));
        QCOMPARE(ErrorOf(loaded), QStringLiteral("The picture is too large: 100000 x 100000 pixels"));
    }

    // Random bytes, alone and behind each format's signature: an error or a picture within the
    // limits whose header size agrees, and never a word on stderr.
    void randomBytes()
    {
        const QList<QByteArray> prefixes = {
            QByteArray(),
            QByteArray("\xff\xd8\xff", 3),
            QByteArray("\x89PNG\r\n\x1a\n", 8),
            QByteArray("\0\0\0\x0cjP  \r\n\x87\n", 12),
            QByteArray("\xff\x4f\xff\x51", 4),
            QByteArray("\0\0\x02\0\0\0\0\0\0\0\0\0\x10\0\x0c\0\x18\0", 18),  // a valid TGA header
            QByteArray("II*\0", 4),
            QByteArray("MM\0*", 4),
            QByteArray("GIF89a", 6),
            QByteArray("BM", 2),
            QByteArray("\0\0\1\0\1\0", 6),
        };
        std::mt19937 random(20240607);
        int failures = 0;
        for (int round = 0; round < 40; ++round) {
            for (const QByteArray& prefix : prefixes) {
                QByteArray data = prefix;
                const int length = int(random() % 3000);
                for (int i = 0; i < length; ++i)
                    data.append(char(random()));
                StderrCapture capture;
                const DecodedImage decoded = DecodeImageData(Bytes(data));
                const ImageSizeResult header = ReadImageSizeData(Bytes(data));
                const QByteArray printed = capture.text();
                QVERIFY2(printed.isEmpty(), printed.constData());
                if (!decoded.ok()) {
                    ++failures;
                    QVERIFY(!ErrorOf(decoded).isEmpty());
                    continue;
                }
                QVERIFY(decoded->image.width() <= kMaxPictureSide && decoded->image.height() <= kMaxPictureSide);
                QVERIFY2(header.ok() && header->size == decoded->image.size(), qPrintable(ImageFormatName(decoded->format)));
            }
        }
        QVERIFY(failures > 400);  // nearly all of the 440 are refused
    }
};

QTEST_GUILESS_MAIN(TestDecodeErrors)
#include "test_decode_errors.moc"
