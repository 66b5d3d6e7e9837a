// A zone's thumbnail: the full size from the header, the thumbnail by the thumbnail rule, JPEGs
// through a reduced DCT scale, opaque pictures in RGB32 and alpha ones premultiplied.
#include "support/failure_text.h"
#include "fixture_patterns.h"
#include "imageio/decode.h"
#include "imageio/thumbnail_loader.h"

#include <QTemporaryDir>
#include <QTest>

class TestThumbnailLoader : public QObject {
    Q_OBJECT

private slots:
    void loadsThumbnails_data()
    {
        // QFETCH finds a column by its name and checks its type, so a change here must be repeated
        // in loadsThumbnails(), and each row must stream its values in this order.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("fullSize");
        QTest::addColumn<QSize>("thumbnailSize");
        QTest::addColumn<bool>("alpha");
        QTest::addColumn<Pattern>("pattern");
        QTest::addColumn<int>("tolerance");
        QTest::addColumn<int>("margin");

        // 1600 / 150 rounds up to the float 10.666667, so 1200 becomes 112.49999 and then 112.
        QTest::newRow("JPEG at 1/8 scale") << "jpeg-1600x1200.jpg" << QSize(1600, 1200) << QSize(150, 112) << false
                                           << Pattern::Quad << 12 << 3;
        // The longer side grows as well as shrinks to 150: 12 * 150 / 16 is 112.5, and the
        // expected height drops the half.
        QTest::newRow("small JPEG enlarged") << "jpeg-rgb.jpg" << QSize(16, 12) << QSize(150, 112) << false
                                             << Pattern::Quad << 16 << 12;
        QTest::newRow("PNG with alpha") << "png-rgba.png" << QSize(16, 12) << QSize(150, 112) << true
                                        << Pattern::QuadAlpha << 2 << 10;
        QTest::newRow("TGA") << "tga-type2.tga" << QSize(16, 12) << QSize(150, 112) << false << Pattern::Quad << 0 << 10;
        // 23 * 150 / 31 is 111.29, hence 111 rows rather than 112.
        QTest::newRow("upsampled JPEG 2000") << "jp2-subsampled.jp2" << QSize(31, 23) << QSize(150, 111) << false
                                             << Pattern::Quad << 0 << 6;
        QTest::newRow("GIF frame on a larger screen") << "gif-offset.gif" << QSize(16, 12) << QSize(150, 112) << true
                                                      << Pattern::GreenPatch << 2 << 0;
    }

    void loadsThumbnails()
    {
        QFETCH(QString, file);
        QFETCH(QSize, fullSize);
        QFETCH(QSize, thumbnailSize);
        QFETCH(bool, alpha);
        QFETCH(Pattern, pattern);
        QFETCH(int, tolerance);
        QFETCH(int, margin);

        const LoadedThumbnail loaded = LoadThumbnail(FixturePath(file));
        QVERIFY2(loaded.ok(), qPrintable(ErrorOf(loaded)));
        QCOMPARE(loaded->fullSize, fullSize);
        QCOMPARE(loaded->thumbnail.size(), thumbnailSize);
        QCOMPARE(loaded->thumbnail.format(), alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        if (pattern == Pattern::GreenPatch) {
            // Scaled 9.375 times: the patch's middle is green, the corners transparent.
            QCOMPARE(loaded->thumbnail.pixel(75, 56), qRgb(0, 255, 0));  // opaque: the same premultiplied
            QCOMPARE(qAlpha(loaded->thumbnail.pixel(5, 5)), 0);
            QCOMPARE(qAlpha(loaded->thumbnail.pixel(145, 108)), 0);
            return;
        }
        // pixel() of a premultiplied image gives premultiplied colours; the pattern is straight.
        const QImage straight = loaded->thumbnail.convertToFormat(QImage::Format_ARGB32);
        const QString mismatch = CompareWithPattern(straight, pattern, tolerance, margin);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // A picture whose longer side is exactly 150 is shown as it is.
    void keepsPictureWithLongerSideOf150()
    {
        QImage picture(150, 100, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x, y, (x * y) & 0xff));
        QTemporaryDir dir;
        const QString path = dir.filePath("exact.png");
        QVERIFY(picture.save(path, "PNG"));

        const LoadedThumbnail loaded = LoadThumbnail(path);
        QVERIFY2(loaded.ok(), qPrintable(ErrorOf(loaded)));
        QCOMPARE(loaded->fullSize, QSize(150, 100));
        QCOMPARE(loaded->thumbnail, picture);
    }

    // For a sharper screen the thumbnail keeps the rule's logical size and has as many more
    // pixels, decoded from the picture (JPEGs at a reduced scale still no smaller than them); the
    // full size stays the picture's own.
    void drawsForThePixelRatio_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("fullSize");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<Pattern>("pattern");
        QTest::addColumn<int>("tolerance");
        QTest::addColumn<int>("margin");

        QTest::newRow("JPEG at 2") << "jpeg-1600x1200.jpg" << qreal(2) << QSize(1600, 1200) << QSize(300, 224)
                                   << Pattern::Quad << 12 << 6;
        QTest::newRow("JPEG at 1.5") << "jpeg-1600x1200.jpg" << qreal(1.5) << QSize(1600, 1200) << QSize(225, 168)
                                     << Pattern::Quad << 12 << 5;
        QTest::newRow("PNG with alpha at 2") << "png-rgba.png" << qreal(2) << QSize(16, 12) << QSize(300, 224)
                                             << Pattern::QuadAlpha << 2 << 20;
    }

    void drawsForThePixelRatio()
    {
        QFETCH(QString, file);
        QFETCH(qreal, ratio);
        QFETCH(QSize, fullSize);
        QFETCH(QSize, pixels);
        QFETCH(Pattern, pattern);
        QFETCH(int, tolerance);
        QFETCH(int, margin);

        const LoadedThumbnail loaded = LoadThumbnail(FixturePath(file), ratio);
        QVERIFY2(loaded.ok(), qPrintable(ErrorOf(loaded)));
        QCOMPARE(loaded->fullSize, fullSize);
        QCOMPARE(loaded->thumbnail.size(), pixels);
        QCOMPARE(loaded->thumbnail.devicePixelRatio(), ratio);
        QCOMPARE(loaded->thumbnail.deviceIndependentSize(), QSizeF(150, 112));
        QImage straight = loaded->thumbnail.convertToFormat(QImage::Format_ARGB32);
        straight.setDevicePixelRatio(1);  // the pattern is checked on the pixels
        const QString mismatch = CompareWithPattern(straight, pattern, tolerance, margin);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void reportsFailure()
    {
        const LoadedThumbnail loaded = LoadThumbnail(FixturePath("no-such-picture.png"));
        QVERIFY(!loaded.ok());
        QCOMPARE(ErrorOf(loaded), QStringLiteral("The file does not exist"));
    }
};

// QImage needs no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestThumbnailLoader)
#include "test_thumbnail_loader.moc"
