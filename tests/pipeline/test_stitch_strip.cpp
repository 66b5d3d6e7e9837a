// pictanza-strip --stitch from files to the saved strip: the page rebuilt from lossless shots to the
// pixel, from JPEG shots to its size, sideways from a panorama, and strips of pictures that do not
// continue each other left byte for byte as they were.
#include "support/failure_text.h"
#include "imageio/decode.h"
#include "pipeline/stitch_pictures.h"
#include "pipeline/strip_plan.h"
#include "screenshot_pictures.h"
#include "support/file_bytes.h"
#include "support/strip_tool_run.h"
#include "support/picture_files.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kShotWidth = 360;
constexpr int kShotHeight = 640;
constexpr int kContent = kShotHeight - kTopBars - kBottomBar;

using Run = StripToolRun;

QImage Decoded(const QString& path)
{
    return DecodeImageFile(path)->image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class TestStitchStrip : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    Run Strip(const QStringList& arguments) { return RunStripTool(arguments, dir.path()); }

    // Phone shots of one page at these scroll positions, written as `prefix`-N.`extension`; the
    // page they make when joined is in `page`.
    QStringList WriteShots(const QString& prefix, const QString& extension, const std::vector<int>& scrolls,
                           QImage* page, int quality = 0)
    {
        const QImage content = MakePage(kShotWidth, scrolls.back() + kContent, 31);
        QStringList files;
        std::vector<QImage> shots;
        for (size_t i = 0; i < scrolls.size(); ++i) {
            QImage shot = MakePhoneShot(content, scrolls[i], kShotHeight, int(i) * 3 + 1);
            shots.push_back(shot);
            const QString name = QStringLiteral("%1-%2.%3").arg(prefix).arg(i).arg(extension);
            if (quality > 0) {
                QBuffer buffer;
                buffer.open(QIODevice::WriteOnly);
                EncodeOptions options;
                options.jpegQuality = quality;
                if (!EncodeJpeg(shot, buffer, options).ok() || !WriteFileBytes(dir.filePath(name), buffer.data()))
                    qFatal("cannot write a JPEG shot");
                files << dir.filePath(name);
            } else {
                files << WritePicture(dir.path(), name, shot);
            }
        }
        if (page) {
            const int height = kTopBars + kBottomBar + scrolls.back() + kContent - scrolls.front();
            *page = MakePhoneShot(content, scrolls.front(), height, 1);
            QPainter(page).drawImage(0, height - kBottomBar, shots.back(), 0, kShotHeight - kBottomBar, kShotWidth,
                                     kBottomBar);
        }
        return files;
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // Lossless shots make the page to the pixel, in the strip's margin like any picture; shots
    // given in other lossless formats join all the same.
    void losslessShotsRebuildThePage_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::newRow("PNG") << QStringLiteral("png");
        QTest::newRow("BMP") << QStringLiteral("bmp");
    }

    void losslessShotsRebuildThePage()
    {
        QFETCH(QString, extension);
        QImage page;
        const QStringList shots = WriteShots(QStringLiteral("phone"), extension, {0, 300, 420, 900, 1300}, &page);
        const QString out = dir.filePath(QStringLiteral("page-%1.png").arg(extension));
        const Run run = Strip(QStringList{QStringLiteral("--portrait"), QStringLiteral("--stitch"),
                                          QStringLiteral("--margin"), QStringLiteral("10"), QStringLiteral("-o"), out}
                              + shots);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QString());
        const QImage strip = Decoded(out);
        QCOMPARE(strip.size(), QSize(kShotWidth + 20, page.height() + 20));
        QCOMPARE(strip.copy(10, 10, kShotWidth, page.height()), page);
    }

    // JPEG shots make a page of the right size as close to the real one as the shots themselves.
    void jpegShotsRebuildThePage()
    {
        QImage page;
        const QStringList shots =
            WriteShots(QStringLiteral("jpeg"), QStringLiteral("jpg"), {0, 250, 520, 700}, &page, 92);
        const QString out = dir.filePath(QStringLiteral("jpeg-page.png"));
        const Run run = Strip(QStringList{QStringLiteral("--portrait"), QStringLiteral("--stitch"),
                                          QStringLiteral("--margin"), QStringLiteral("0"), QStringLiteral("-o"), out}
                              + shots);
        QCOMPARE(run.exitCode, 0);
        const QImage strip = Decoded(out);
        QCOMPARE(strip.size(), page.size());
        QVERIFY2(Psnr(strip, page) >= 35, qPrintable(QString::number(Psnr(strip, page))));
    }

    // The window's canvas keeps the rows the search decodes, and checks JPEG matches on those rows
    // instead of the files: the same shots join at the same rows either way.
    void jpegMatchesCheckedOnKeptRows()
    {
        const QStringList shots = WriteShots(QStringLiteral("jpeg-kept"), QStringLiteral("jpg"), {0, 250, 520}, nullptr, 92);
        const std::vector<StripPicture> given = {{shots[0], {}}, {shots[1], {}}, {shots[2], {}}};
        const StitchedPictures fromFiles = StitchPictures(given, Orientation::Portrait);
        const StitchedPictures fromRows =
            StitchPictures(given, Orientation::Portrait, 3 * qint64(kShotWidth) * kShotHeight * 4);
        QCOMPARE(fromFiles.pictures.size(), size_t(1));
        QVERIFY(KeptRowBytes(fromRows.pictures) > 0);
        QCOMPARE(fromRows.pictures.size(), fromFiles.pictures.size());
        for (size_t i = 0; i < given.size(); ++i) {
            QCOMPARE(fromRows.kept[i].first, fromFiles.kept[i].first);
            QCOMPARE(fromRows.kept[i].end, fromFiles.kept[i].end);
        }
    }

    // Shots at a phone's size with bars whose edges cut through JPEG's blocks: the rows next to a
    // bar carry its colours, and a match must not hang on them.
    void jpegShotsAtPhoneSize()
    {
        const std::vector<int> scrolls = {0, 1500, 2700, 4300, 5600, 7300};
        const int height = 2400;
        const int content = height - 210;
        const QImage page = MakePage(1080, scrolls.back() + content, 2024);
        QStringList files;
        for (size_t i = 0; i < scrolls.size(); ++i) {
            const QString name = dir.filePath(QStringLiteral("phone-size-%1.jpg").arg(i));
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            EncodeOptions options;
            options.jpegQuality = 70;
            QVERIFY(EncodeJpeg(MakePhoneScaleShot(page, scrolls[i], height, int(i) + 1), buffer, options).ok());
            QVERIFY(WriteFileBytes(name, buffer.data()));
            files << name;
        }
        const QString out = dir.filePath(QStringLiteral("phone-size.bmp"));
        const Run run = Strip(QStringList{QStringLiteral("--portrait"), QStringLiteral("--stitch"),
                                          QStringLiteral("--margin"), QStringLiteral("0"), QStringLiteral("-o"), out}
                              + files);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(Decoded(out).size(), QSize(1080, 210 + scrolls.back() + content));
    }

    // Side by side, shots continue to the right and a panorama comes back whole.
    void landscapePanorama()
    {
        const QImage panorama = Transposed(MakePage(200, 1000, 41));  // 1000 x 200
        QStringList shots;
        for (int left : {0, 300, 600})
            shots << WritePicture(dir.path(), QStringLiteral("pano-%1.png").arg(left), panorama.copy(left, 0, 400, 200));
        const QString out = dir.filePath(QStringLiteral("pano.png"));
        const Run run = Strip(QStringList{QStringLiteral("--stitch"), QStringLiteral("--margin"), QStringLiteral("0"),
                                          QStringLiteral("-o"), out}
                              + shots);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(Decoded(out), panorama);
    }

    // Pictures that do not continue each other give the strip made without --stitch, byte for
    // byte; among them a stitched run is laid out like one picture (here brought down to the
    // narrowest width with Same Size, with frames and captions).
    void unrelatedPicturesAreLeftAlone()
    {
        QStringList photos;
        for (unsigned seed : {51u, 52u, 53u, 54u})
            photos << WritePicture(dir.path(), QStringLiteral("photo-%1.png").arg(seed), MakePage(300, 400, seed));
        for (const QString& orientation : {QStringLiteral("--portrait"), QStringLiteral("--landscape")}) {
            const QString plain = dir.filePath(QStringLiteral("plain.png"));
            const QString stitched = dir.filePath(QStringLiteral("stitched.png"));
            QCOMPARE(Strip(QStringList{orientation, QStringLiteral("-o"), plain} + photos).exitCode, 0);
            QCOMPARE(Strip(QStringList{orientation, QStringLiteral("--stitch"), QStringLiteral("-o"), stitched} + photos)
                         .exitCode,
                     0);
            QCOMPARE(FileBytes(stitched), FileBytes(plain));
        }
    }

    void aStitchedRunAmongOtherPictures()
    {
        QImage page;
        const QStringList shots = WriteShots(QStringLiteral("among"), QStringLiteral("png"), {0, 400}, &page);
        const QString narrow = WritePicture(dir.path(), QStringLiteral("narrow.png"), MakePage(180, 100, 61));
        const QString out = dir.filePath(QStringLiteral("among.png"));
        const Run run = Strip(QStringList{QStringLiteral("--portrait"), QStringLiteral("--stitch"),
                                          QStringLiteral("--same-size"), QStringLiteral("--frames"),
                                          QStringLiteral("--margin"), QStringLiteral("10"), QStringLiteral("-o"), out,
                                          narrow}
                              + shots);
        QCOMPARE(run.exitCode, 0);
        // The joined page, brought down to 180 wide, below the narrow picture.
        const int pageHeight = int(std::lround(page.height() * 180.0 / kShotWidth));
        QCOMPARE(Decoded(out).size(), QSize(200, 10 + 100 + 10 + pageHeight + 10));
        const QImage drawn = Decoded(out).copy(10, 120, 180, pageHeight);
        const QImage expected = page.scaled(180, pageHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY2(Psnr(drawn.copy(2, 2, 176, pageHeight - 4), expected.copy(2, 2, 176, pageHeight - 4)) >= 25,
                 "the scaled page is not the page");
    }

    // Content that repeats joins at the larger of its overlaps, and the user is told.
    void repeatingContentIsReported()
    {
        const QImage tile = MakePage(200, 120, 71);
        QImage page(200, 840, QImage::Format_RGB32);
        for (int y = 0; y < page.height(); y += 120)
            QPainter(&page).drawImage(0, y, tile);
        // Different heights: no fixed bars, so the whole of each shot is content.
        const QString a = WritePicture(dir.path(), QStringLiteral("repeat-a.png"), page.copy(0, 0, 200, 480));
        const QString b = WritePicture(dir.path(), QStringLiteral("repeat-b.png"), page.copy(0, 240, 200, 500));
        const Run run = Strip({QStringLiteral("--portrait"), QStringLiteral("--stitch"), QStringLiteral("--margin"),
                               QStringLiteral("0"), QStringLiteral("-o"), dir.filePath(QStringLiteral("repeat.png")), a,
                               b});
        QCOMPARE(run.exitCode, 0);
        // b starts four tiles into the page: all of a is its start, and so are a's last 360 rows.
        const QString note = QStringLiteral("pictanza-strip: '%1' continues '%2' by 480 rows and also by 360 rows: the "
                                            "larger overlap is used\n").arg(b, a);
        QVERIFY2(run.err.contains(note), qPrintable(run.err));
        QCOMPARE(Decoded(dir.filePath(QStringLiteral("repeat.png"))).height(), 500);
    }

    // A file that changes between the stitching and the drawing fails the strip with a message.
    void aChangedFileFailsTheStitchedPicture()
    {
        QImage page;
        const QStringList shots = WriteShots(QStringLiteral("changed"), QStringLiteral("png"), {0, 300}, &page);
        const StitchedPictures stitched = StitchPictures({{shots[0], {}}, {shots[1], {}}}, Orientation::Portrait);
        QCOMPARE(stitched.pictures.size(), size_t(1));
        QVERIFY(stitched.pictures.front().stitched);
        WritePicture(dir.path(), QStringLiteral("changed-1.png"), MakePage(200, 100, 3));
        OpenedPictureRows rows = OpenStripPictureRows(stitched.pictures.front());
        QVERIFY(rows.ok());
        std::vector<QRgb> row(kShotWidth);
        bool failed = false;
        for (int y = 0; y < (*rows)->size().height() && !failed; ++y)
            failed = !(*rows)->DrawNextRow(row.data(), 0, kShotWidth);
        QVERIFY(failed);
        QCOMPARE(ErrorOf((*rows)->error()), QStringLiteral("The picture changed while the strip was being made"));
    }

    // Rows the search keeps are drawn without the files: the shots overwritten after the
    // stitching, the picture is still the page, and as many of its rows as were kept come from
    // memory. Kept for a canvas, they come to at most what the strip without stitching would
    // have taken more, the first slices first.
    void keptRowsAreDrawnWithoutTheFiles()
    {
        QImage page;
        const QStringList shots = WriteShots(QStringLiteral("kept"), QStringLiteral("png"), {0, 300, 600}, &page);
        const std::vector<StripPicture> given = {{shots[0], {}}, {shots[1], {}}, {shots[2], {}}};
        const qint64 shotBytes = qint64(kShotWidth) * kShotHeight * 4;
        StitchedPictures stitched = StitchPictures(given, Orientation::Portrait, 3 * shotBytes);
        QCOMPARE(stitched.pictures.size(), size_t(1));
        QCOMPARE(KeptRowBytes(stitched.pictures), qint64(page.width()) * page.height() * 4);
        for (int i = 0; i < 3; ++i)  // the same sizes, other pixels
            WritePicture(dir.path(), QStringLiteral("kept-%1.png").arg(i), Transposed(MakePage(kShotHeight, kShotWidth, 9)));
        auto drawn = [&](const StripPicture& picture) {
            OpenedPictureRows rows = OpenStripPictureRows(picture);
            QImage image(page.size(), QImage::Format_RGB32);
            for (int y = 0; rows.ok() && y < image.height(); ++y) {
                if (!(*rows)->DrawNextRow(reinterpret_cast<QRgb*>(image.scanLine(y)), 0, image.width()))
                    return QImage();
            }
            return rows.ok() ? image : QImage();
        };
        QVERIFY(drawn(stitched.pictures.front()) == page);

        // Within the first slice's rows only, the second and third slices come from the new files.
        const qint64 firstSlice = qint64(kShotWidth) * stitched.kept[0].end * 4;
        KeepRowBytesWithin(stitched.pictures, firstSlice + 100);
        QCOMPARE(KeptRowBytes(stitched.pictures), firstSlice);
        const QImage mixed = drawn(stitched.pictures.front());
        QVERIFY(!mixed.isNull());
        QVERIFY(mixed.copy(0, 0, kShotWidth, stitched.kept[0].end) == page.copy(0, 0, kShotWidth, stitched.kept[0].end));
        QVERIFY(mixed != page);

        // For a canvas: the plan keeps at most the canvas it saves.
        StripSettings settings;
        settings.orientation = Orientation::Portrait;
        settings.margin = 4;
        settings.stitch = true;
        const QStringList again = WriteShots(QStringLiteral("canvas"), QStringLiteral("png"), {0, 300, 600}, nullptr);
        const std::vector<StripPicture> canvasShots = {{again[0], {}}, {again[1], {}}, {again[2], {}}};
        const StripPlan onCanvas = ProbeAndPlanStrip(canvasShots, settings, {}, StitchDrawing::OntoCanvas);
        StripSettings plain = settings;
        plain.stitch = false;
        const StripPlan unstitched = ProbeAndPlanStrip(canvasShots, plain);
        const qint64 saved = (unstitched.layout.height - onCanvas.layout.height) * onCanvas.layout.width * 4;
        QVERIFY(saved > 0);
        QVERIFY(KeptRowBytes(onCanvas.pictures) > 0);
        QVERIFY(KeptRowBytes(onCanvas.pictures) <= saved);
        QCOMPARE(KeptRowBytes(ProbeAndPlanStrip(canvasShots, settings).pictures), qint64(0));  // bands: none
    }
};

QTEST_GUILESS_MAIN(TestStitchStrip)
#include "test_stitch_strip.moc"
