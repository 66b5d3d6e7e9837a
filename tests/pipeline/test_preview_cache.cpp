// The preview drawn small from the pictures the zone loads kept: it looks like the preview drawn
// from the files, a file changed since it was loaded is drawn from the file, the full strip never
// takes a kept picture, and the cache stays within its bounds.
#include "imageio/reduced_picture_cache.h"
#include "imageio/thumbnail_loader.h"
#include "pipeline/render_strip.h"
#include "pipeline/strip_plan.h"
#include "pipeline/strip_scale.h"
#include "support/picture_files.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>

namespace {

// The photo with alpha falling from opaque at the left to clear at the right.
QImage Translucent(QSize size)
{
    QImage image = PhotoLikePicture(size, 4).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), 255 - x * 255 / size.width());
    }
    return image;
}

// The mean difference per channel, and the share of pixels with a channel more than 24 apart.
std::pair<double, double> Difference(const QImage& a, const QImage& b)
{
    double sum = 0;
    qint64 far = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int dr = std::abs(qRed(p) - qRed(q));
            const int dg = std::abs(qGreen(p) - qGreen(q));
            const int db = std::abs(qBlue(p) - qBlue(q));
            sum += (dr + dg + db) / 3.0;
            far += std::max({dr, dg, db}) > 24;
        }
    }
    const double pixels = double(a.width()) * a.height();
    return {sum / pixels, double(far) / pixels};
}

// Loads the pictures as a zone does, keeping what the thumbnails were decoded from.
void LoadAsZones(const std::vector<StripPicture>& pictures)
{
    for (const StripPicture& picture : pictures)
        QVERIFY(LoadThumbnail(picture.file, 1.0, &SharedReducedPictures()).ok());
}

QRgb CentreOf(const QImage& strip, const QRect& place)
{
    return strip.pixel(place.center());
}

bool Near(QRgb a, QRgb b, int tolerance = 12)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

constexpr double kScale = 0.08;

}  // namespace

class TestPreviewCache : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    StripPlan Plan(const std::vector<StripPicture>& pictures)
    {
        StripSettings settings;
        settings.margin = 10;
        settings.frames = true;
        return ProbeAndPlanStrip(pictures, settings);
    }

    QRect SmallPlace(const StripPlan& plan, int k) const
    {
        return ScaledStripRect(plan.layout.positions[size_t(k)], plan.layout.sizes[size_t(k)], kScale);
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }
    void init() { SharedReducedPictures().Clear(); }
    void cleanupTestCase() { SharedReducedPictures().Clear(); }

    // Drawn from what the loads kept, the preview looks like the one drawn from the files: a JPEG
    // kept at its 1/8 decode, a PNG larger than a kept picture may be (averaged down once more) and
    // a small BMP kept whole, and a PNG with alpha (whose colours the strip draws, alpha left out).
    void keptPreviewMatchesTheFiles()
    {
        const std::vector<StripPicture> pictures = {
            {WritePicture(dir.path(), QStringLiteral("m.jpg"), PhotoLikePicture(QSize(2400, 1600), 0)), QString()},
            {WritePicture(dir.path(), QStringLiteral("m.png"), PhotoLikePicture(QSize(1200, 900), 1)), QString()},
            {WritePicture(dir.path(), QStringLiteral("m.bmp"), PhotoLikePicture(QSize(500, 400), 2)), QString()},
            {WritePicture(dir.path(), QStringLiteral("alpha.png"), Translucent(QSize(600, 400))), QString()},
        };
        const StripPlan plan = Plan(pictures);
        const RenderResult cold = RenderPlannedStrip(plan, {}, kScale);
        QVERIFY(cold.ok() && cold.skipped.empty());

        LoadAsZones(pictures);
        QCOMPARE(SharedReducedPictures().count(), 4);
        for (size_t k = 0; k < pictures.size(); ++k) {
            const std::optional<ReducedPictureCache::Found> kept = SharedReducedPictures().Find(pictures[k].file, SmallPlace(plan, int(k)).size());
            QVERIFY2(kept.has_value(), qPrintable(pictures[k].file));
            QVERIFY(qint64(kept->picture.width()) * kept->picture.height() <= kReducedPicturePixels);
        }
        QCOMPARE(SharedReducedPictures().Find(pictures[0].file, QSize())->picture.size(), QSize(300, 200));  // 1/8

        const RenderResult warm = RenderPlannedStrip(plan, {}, kScale);
        QVERIFY(warm.ok() && warm.skipped.empty());
        QCOMPARE(warm.strip.size(), cold.strip.size());
        const auto [mean, far] = Difference(warm.strip, cold.strip);
        QVERIFY2(mean < 1.0, qPrintable(QStringLiteral("mean difference %1").arg(mean)));
        QVERIFY2(far < 0.005, qPrintable(QStringLiteral("%1 of the pixels far apart").arg(far)));
    }

    // Edited pictures drawn small take what the loads kept too, turned and cropped as the files
    // are: a JPEG turned a quarter and cropped, a PNG mirrored upside down and cut to a corner.
    void keptPicturesAreEdited()
    {
        const std::vector<StripPicture> pictures = {
            {WritePicture(dir.path(), QStringLiteral("e.jpg"), PhotoLikePicture(QSize(2400, 1600), 5)), QString(), nullptr,
             PictureEdits{90, PictureFlip::None, QRect(200, 300, 1200, 1800)}},
            {WritePicture(dir.path(), QStringLiteral("e.png"), PhotoLikePicture(QSize(1200, 900), 6)), QString(), nullptr,
             PictureEdits{0, PictureFlip::Vertical, QRect(600, 0, 600, 450)}},
        };
        const StripPlan plan = Plan(pictures);
        QCOMPARE(plan.fileSizes, (std::vector<QSize>{QSize(1200, 1800), QSize(600, 450)}));
        const RenderResult cold = RenderPlannedStrip(plan, {}, kScale);
        QVERIFY(cold.ok() && cold.skipped.empty());
        LoadAsZones(pictures);
        const RenderResult warm = RenderPlannedStrip(plan, {}, kScale);
        QVERIFY(warm.ok() && warm.skipped.empty());
        QCOMPARE(warm.strip.size(), cold.strip.size());
        const auto [mean, far] = Difference(warm.strip, cold.strip);
        // The crop lands on whole pixels of the kept picture, up to half of one away: sharp edges
        // may move by a fraction of a small pixel, nothing more.
        QVERIFY2(mean < 1.5, qPrintable(QStringLiteral("mean difference %1").arg(mean)));
        QVERIFY2(far < 0.03, qPrintable(QStringLiteral("%1 of the pixels far apart").arg(far)));

        // And it is what was kept that is drawn: a kept picture red on the left, green on the
        // right, flipped left to right and cut to its left half, shows green.
        const QString path = WriteSolidPicture(dir.path(), QStringLiteral("halves.png"), QSize(1000, 800), QColor(0, 0, 255));
        const std::vector<StripPicture> halves = {{path, QString(), nullptr, PictureEdits{0, PictureFlip::Horizontal, QRect(0, 0, 500, 800)}}};
        const StripPlan halvesPlan = Plan(halves);
        QImage kept(500, 400, QImage::Format_RGB32);
        kept.fill(qRgb(255, 0, 0));
        QPainter(&kept).fillRect(250, 0, 250, 400, QColor(0, 255, 0));
        SharedReducedPictures().Keep(path, StampOfFile(path), kept, ImageFormat::Png);
        QVERIFY(Near(CentreOf(RenderPlannedStrip(halvesPlan, {}, kScale).strip, SmallPlace(halvesPlan, 0)), qRgb(0, 255, 0)));
    }

    // What is kept is what the small strip draws, when it has the pixels the small place needs;
    // the full strip (Copy Image, Save) reads the file whatever is kept.
    void keptPictureIsDrawnOnlySmallAndOnlyWhenLargeEnough()
    {
        const QString path = WriteSolidPicture(dir.path(), QStringLiteral("blue.png"), QSize(1000, 800), QColor(0, 0, 255));
        const std::vector<StripPicture> pictures = {{path, QString()}};
        const StripPlan plan = Plan(pictures);
        const QRect small = SmallPlace(plan, 0);
        const QRgb red = qRgb(255, 0, 0);
        const QRgb blue = qRgb(0, 0, 255);

        QImage kept(small.size(), QImage::Format_RGB32);
        kept.fill(red);
        SharedReducedPictures().Keep(path, StampOfFile(path), kept, ImageFormat::Png);
        QVERIFY(Near(CentreOf(RenderPlannedStrip(plan, {}, kScale).strip, small), red));
        const RenderResult full = RenderPlannedStrip(plan);
        QVERIFY(Near(CentreOf(full.strip, QRect(plan.layout.positions[0], plan.layout.sizes[0])), blue));

        // One pixel too narrow: drawn from the file.
        QImage tooSmall(small.width() - 1, small.height(), QImage::Format_RGB32);
        tooSmall.fill(red);
        SharedReducedPictures().Keep(path, StampOfFile(path), tooSmall, ImageFormat::Png);
        QVERIFY(Near(CentreOf(RenderPlannedStrip(plan, {}, kScale).strip, small), blue));
    }

    // A file changed after it was loaded is drawn as it is now, never from what was kept of it:
    // rewritten with the same size and a new time, or replaced with its old time given back.
    void changedFileIsDrawnFromTheFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("secondsLater");
        QTest::newRow("BMP rewritten, same size, newer") << QStringLiteral("c.bmp") << 2;
        QTest::newRow("JPEG replaced, time given back") << QStringLiteral("c.jpg") << 0;
    }

    void changedFileIsDrawnFromTheFile()
    {
        QFETCH(QString, name);
        QFETCH(int, secondsLater);
        const QString path = WritePicture(dir.path(), name, PhotoLikePicture(QSize(1600, 1200), 3));
        const std::vector<StripPicture> pictures = {{path, QString()}};
        const StripPlan plan = Plan(pictures);
        LoadAsZones(pictures);
        QVERIFY(SharedReducedPictures().Find(path, SmallPlace(plan, 0).size()).has_value());
        const qint64 bytesBefore = QFileInfo(path).size();
        const QDateTime modified = QFileInfo(path).lastModified();

        WriteSolidPicture(dir.path(), name, QSize(1600, 1200), QColor(0, 200, 0));
        if (name.endsWith(QLatin1String(".bmp")))
            QCOMPARE(QFileInfo(path).size(), bytesBefore);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(modified.addSecs(secondsLater), QFileDevice::FileModificationTime));
        }
        const RenderResult drawn = RenderPlannedStrip(plan, {}, kScale);
        QVERIFY(drawn.ok());
        QVERIFY(Near(CentreOf(drawn.strip, SmallPlace(plan, 0)), qRgb(0, 200, 0)));
        QVERIFY(!SharedReducedPictures().Find(path, QSize()).has_value());
    }

    // Each picture is kept within its pixel limit and the whole within its byte limit, the least
    // recently drawn going first; with the program's limits the 25 zones' pictures all fit.
    void boundsHold()
    {
        const FileStamp stamp{1, 1, 1};
        ReducedPictureCache cache(3 << 20, 1 << 18);
        QImage large(2048, 1024, QImage::Format_ARGB32);
        large.fill(qRgba(10, 20, 30, 40));
        cache.Keep(QStringLiteral("/large"), stamp, large, ImageFormat::Png);
        QCOMPARE(cache.count(), 1);
        QCOMPARE(cache.bytes(), qint64(724) * 362 * 4);  // 2:1 kept, within 2^18 pixels
        QVERIFY(cache.bytes() <= cache.limitBytes());

        QImage picture(512, 512, QImage::Format_RGB32);  // 1 MiB each
        picture.fill(Qt::gray);
        for (int k = 0; k < 5; ++k)
            cache.Keep(QStringLiteral("/p%1").arg(k), stamp, picture, ImageFormat::Jpeg);
        QVERIFY(cache.bytes() <= cache.limitBytes());
        QCOMPARE(cache.count(), 3);  // the large one and the two oldest went

        ReducedPictureCache shared;
        QImage biggest(1024, 512, QImage::Format_RGB32);  // the most a kept picture may have
        biggest.fill(Qt::gray);
        for (int zone = 1; zone <= 25; ++zone)
            shared.Keep(QStringLiteral("/zone%1").arg(zone), stamp, biggest, ImageFormat::Jpeg);
        QCOMPARE(shared.count(), 25);
        QVERIFY(shared.bytes() <= kReducedPictureCacheBytes);

        // Icons are drawn blended by their alpha; they are never kept.
        shared.Keep(QStringLiteral("/icon"), stamp, picture, ImageFormat::Ico);
        QCOMPARE(shared.count(), 25);
    }

    // Loads keep pictures on their threads while drawings look them up on theirs: every picture
    // found is whole, and the limit holds (run under the sanitizers too).
    void sharedByThreads()
    {
        const QString path = WriteSolidPicture(dir.path(), QStringLiteral("shared.bmp"), QSize(4, 4), Qt::red);
        const FileStamp stamp = StampOfFile(path);
        ReducedPictureCache cache(1 << 20, 1 << 16);
        std::atomic<int> found{0};
        std::atomic<int> torn{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&, t] {
                QImage picture(128 + t, 128, QImage::Format_RGB32);
                picture.fill(qRgb(40 + t * 60, 0, 0));
                for (int k = 0; k < 200; ++k) {
                    const QString kept = k % 2 ? path : QStringLiteral("/other%1/%2").arg(t).arg(k % 7);
                    cache.Keep(kept, stamp, picture, ImageFormat::Bmp);
                    const std::optional<ReducedPictureCache::Found> got = cache.Find(path, QSize(64, 64));
                    if (!got.has_value())
                        continue;
                    ++found;
                    const int width = got->picture.width() - 128;  // which thread kept it
                    if (width < 0 || width > 3 || got->picture.height() != 128 ||
                        got->picture.pixel(got->picture.width() - 1, 127) != qRgb(40 + width * 60, 0, 0))
                        ++torn;
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        QVERIFY(found > 0);
        QCOMPARE(torn.load(), 0);
        QVERIFY(cache.bytes() <= cache.limitBytes());
    }

    // Used on its own (a found picture counts as drawn), the least recently drawn goes first.
    void leastRecentlyDrawnGoesFirst()
    {
        const QString a = WriteSolidPicture(dir.path(), QStringLiteral("lru_a.bmp"), QSize(4, 4), Qt::red);
        const QString b = WriteSolidPicture(dir.path(), QStringLiteral("lru_b.bmp"), QSize(4, 4), Qt::red);
        const QString c = WriteSolidPicture(dir.path(), QStringLiteral("lru_c.bmp"), QSize(4, 4), Qt::red);
        QImage picture(512, 512, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        ReducedPictureCache cache(2 << 20, 1 << 18);
        cache.Keep(a, StampOfFile(a), picture, ImageFormat::Bmp);
        cache.Keep(b, StampOfFile(b), picture, ImageFormat::Bmp);
        QVERIFY(cache.Find(a, QSize()).has_value());
        cache.Keep(c, StampOfFile(c), picture, ImageFormat::Bmp);
        QVERIFY(cache.Find(a, QSize()).has_value());
        QVERIFY(!cache.Find(b, QSize()).has_value());
        QVERIFY(cache.Find(c, QSize()).has_value());
    }
};

QTEST_MAIN(TestPreviewCache)
#include "test_preview_cache.moc"
