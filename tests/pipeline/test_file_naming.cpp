// The default strip name, the extension rule of the save dialog and the command line's type rule.
#include "pipeline/file_naming.h"

#include <QTest>

// Compares text with text: a table of inputs and expected results for each of four functions, with
// no files needed and nothing shared between rows. Writing an extension and reading one back are
// not inverses: the lossless WebP and PDF types are written with the extensions of the lossy ones,
// and the path alone then gives the lossy type. An empty optional stands for a path with no known
// type, and the metatype declaration lets that optional be a column.
Q_DECLARE_METATYPE(std::optional<StripFileType>)

class TestFileNaming : public QObject {
    Q_OBJECT

private slots:
    void defaultName_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("name");

        // The day is the day, never the year's last two digits; single-digit fields are padded.
        QTest::newRow("day below 10, not the year") << QDateTime(QDate(2027, 1, 4), QTime(15, 17, 8))
                                                    << "Image_2027-01-04_151708";
        QTest::newRow("day equal to neither") << QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))
                                              << "Image_2024-03-05_140709";
        QTest::newRow("midnight, new year") << QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0))
                                            << "Image_2000-01-01_000000";
        QTest::newRow("last second of a year") << QDateTime(QDate(2031, 12, 31), QTime(23, 59, 59))
                                               << "Image_2031-12-31_235959";
        QTest::newRow("year before 2010") << QDateTime(QDate(2007, 6, 15), QTime(9, 5, 3))
                                          << "Image_2007-06-15_090503";
        // Differs from the first row in the month alone, so a name that left the month out would
        // be the same for both.
        QTest::newRow("two saves a month apart") << QDateTime(QDate(2027, 2, 4), QTime(15, 17, 8))
                                                 << "Image_2027-02-04_151708";
    }

    void defaultName()
    {
        QFETCH(QDateTime, time);
        QFETCH(QString, name);
        QCOMPARE(DefaultStripName(time), name);
    }

    void appendExtension_data()
    {
        QTest::addColumn<QString>("path");
        // The type travels as an int, so the enum needs no metatype declaration of its own; the
        // test casts it back.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("result");

        QTest::newRow("bare name, PNG") << "holiday" << int(StripFileType::Png) << "holiday.png";
        QTest::newRow("bare name, JPEG") << "holiday" << int(StripFileType::Jpeg) << "holiday.jpg";
        QTest::newRow("bare name, BMP") << "holiday" << int(StripFileType::Bmp) << "holiday.bmp";
        QTest::newRow("lossless WebP") << "holiday" << int(StripFileType::WebpLossless) << "holiday.webp";
        QTest::newRow("lossless PDF") << "holiday" << int(StripFileType::PdfLossless) << "holiday.pdf";
        // An extension already there changes nothing: holiday.png gets a second .png. A caller
        // that wants it once has to look before calling.
        QTest::newRow("same extension again") << "holiday.png" << int(StripFileType::Png) << "holiday.png.png";
        QTest::newRow("other extension kept") << "holiday.jpg" << int(StripFileType::Png) << "holiday.jpg.png";
        QTest::newRow("full path") << "/home/ann/Pictures/Image_2024-03-05_140709" << int(StripFileType::Png)
                                   << "/home/ann/Pictures/Image_2024-03-05_140709.png";
    }

    void appendExtension()
    {
        QFETCH(QString, path);
        QFETCH(int, type);
        QFETCH(QString, result);
        QCOMPARE(AppendStripExtension(path, StripFileType(type)), result);
    }

    void typeFromPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<std::optional<StripFileType>>("type");

        using T = std::optional<StripFileType>;
        QTest::newRow("jpg") << "a.jpg" << T(StripFileType::Jpeg);
        QTest::newRow("jpeg") << "a.jpeg" << T(StripFileType::Jpeg);
        QTest::newRow("JPEG upper case") << "A.JPEG" << T(StripFileType::Jpeg);
        QTest::newRow("png") << "dir/b.png" << T(StripFileType::Png);
        QTest::newRow("Png mixed case") << "b.Png" << T(StripFileType::Png);
        QTest::newRow("bmp") << "c.bmp" << T(StripFileType::Bmp);
        QTest::newRow("last extension counts") << "c.png.bmp" << T(StripFileType::Bmp);
        QTest::newRow("webp is the lossy one") << "c.webp" << T(StripFileType::Webp);
        QTest::newRow("PDF upper case, the lossy one") << "album.PDF" << T(StripFileType::Pdf);
        QTest::newRow("no extension") << "strip" << T();
        QTest::newRow("other extension") << "strip.gif" << T();
        QTest::newRow("tiff") << "strip.tif" << T();
        // The dot belongs to the folder, so the search for an extension has to stop at the last
        // slash.
        QTest::newRow("extension on the folder only") << "out.png/strip" << T();
        // The last dot has nothing after it, and the .png before it does not count.
        QTest::newRow("trailing dot") << "strip.png." << T();
        // The extension has to match as a whole; jpgx merely starts with a known one.
        QTest::newRow("jpg inside the name") << "strip.jpgx" << T();
    }

    void typeFromPath()
    {
        QFETCH(QString, path);
        QFETCH(std::optional<StripFileType>, type);
        QCOMPARE(StripFileTypeFromPath(path), type);
    }

    // Pages and batches: the number before the extension, padded to the count's width.
    void pageName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("name");

        QTest::newRow("first of two") << "holiday.png" << 1 << 2 << "holiday-1.png";
        // The count sets the width: 12 has two digits, so 3 becomes 03, while a count of 2 leaves
        // 1 as it is.
        QTest::newRow("padded to 12") << "holiday.png" << 3 << 12 << "holiday-03.png";
        QTest::newRow("padded to 100") << "out/holiday.jpeg" << 100 << 100 << "out/holiday-100.jpeg";
        // A name that has been numbered once is numbered again behind the first number: holiday-2
        // with page 1 gives holiday-2-1.
        QTest::newRow("a batch's page") << "holiday-2.jpg" << 1 << 3 << "holiday-2-1.jpg";
        QTest::newRow("dots in the folder") << "my.pics/strip" << 2 << 9 << "my.pics/strip-2";
        QTest::newRow("last extension") << "a.tar.png" << 5 << 7 << "a.tar-5.png";
        // A dot that begins the file name is part of the name, so the number goes at the end; put
        // before the dot it would give dir/-1.png.
        QTest::newRow("leading dot is no extension") << "dir/.png" << 1 << 2 << "dir/.png-1";
    }

    void pageName()
    {
        QFETCH(QString, path);
        QFETCH(int, number);
        QFETCH(int, count);
        QFETCH(QString, name);
        QCOMPARE(PageFileName(path, number, count), name);
    }
};

// No application object is created, since these tests work on plain values.
QTEST_APPLESS_MAIN(TestFileNaming)
#include "test_file_naming.moc"
