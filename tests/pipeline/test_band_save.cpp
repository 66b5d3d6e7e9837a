// Saving in bands of rows against rendering the whole canvas and encoding it: the same JPEG and BMP
// bytes and the same PNG pixels, whatever the band height, orientation, margin, frames, captions and
// picture formats. TIFF strips and tiles, BMP rows and TGA run-length packets, read as they are
// drawn, are cut by band edges in their middle.
#include "support/failure_text.h"
#include "built_pictures.h"
#include "pipeline/render_strip.h"
#include "pipeline/save_strip_bands.h"
#include "support/file_bytes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cerrno>

Q_DECLARE_METATYPE(StripFileType)

namespace {

QString Fixture(const char* name)
{
    return QStringLiteral(PICTANZA_TEST_DATA "/imageio/") + QLatin1String(name);
}

// A BMP of `picture` with its rows stored top row first (a negative height).
QByteArray TopDownBmp(const QImage& picture)
{
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
        return {};
    const auto at = [&](int offset) { return qFromLittleEndian<qint32>(bmp.constData() + offset); };
    const int rowBytes = (picture.width() * 24 + 31) / 32 * 4;
    const int height = at(22);
    if (at(28) != 24 || height != picture.height())
        return {};
    QByteArray rows;
    for (int y = height - 1; y >= 0; --y)
        rows += bmp.mid(at(10) + y * rowBytes, rowBytes);
    bmp.replace(at(10), rows.size(), rows);
    qToLittleEndian<qint32>(-height, bmp.data() + 22);
    return bmp;
}

// TIFFs in strips of 7 rows and in tiles of 16, one read from its last strip up, a top-down BMP,
// and TGAs bottom-up and top-down whose run-length packets cross rows, written into `dir`.
std::vector<StripPicture> RowReadPictures(const QTemporaryDir& dir)
{
    TiffLayout strips;  // LZW, with alpha
    strips.rowsPerStrip = 7;
    strips.compression = 5;
    strips.alpha = TiffLayout::Alpha::Unassociated;
    TiffLayout tiles;  // Deflate
    tiles.tile = QSize(16, 16);
    tiles.compression = 8;
    TiffLayout upsideDown;
    upsideDown.rowsPerStrip = 6;
    upsideDown.orientation = 3;
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {{"strips.tif", WriteTiff(RowsAndColumnsPattern(40, 33), strips)},
                 {"tiles.tif", WriteTiff(RowsAndColumnsPattern(48, 41), tiles)},
                 {"upside-down.tif", WriteTiff(RowsAndColumnsPattern(30, 25), upsideDown)},
                 {"top-down.bmp", TopDownBmp(RowsAndColumnsPattern(21, 19))},
                 {"runs-bottom-up.tga", BuildTga(RunsPattern(23, 19, 5), true, false)},
                 {"raw-packets-top-down.tga", BuildTga(RowsAndColumnsPattern(26, 21), true, true)},
                 {"top-down-right-to-left.tga", BuildTga(RowsAndColumnsPattern(19, 17), false, true, true)}};
    std::vector<StripPicture> pictures;
    for (const auto& f : files) {
        const QString path = dir.filePath(QLatin1String(f.name));
        if (f.bytes.isEmpty() || !WriteFileBytes(path, f.bytes))
            return {};
        pictures.push_back({path, QString()});
    }
    return pictures;
}

// One picture of every format the strip reads, icons with alpha among them, of a few sizes.
std::vector<StripPicture> EveryFormat()
{
    const char* files[] = {"jpeg-rgb.jpg",  "png-rgba.png", "ico-alpha.ico",   "png-rgba-interlaced.png",
                           "jpeg-cmyk.jpg", "gif-offset.gif", "jp2-rgba.jp2",  "tga-rgba.tga",
                           "tiff-rgba.tif", "bmp-rgba.bmp", "jpeg-progressive.jpg", "png-palette-trns.png",
                           "ico-png.ico",   "jp2-subsampled.jp2", "jpeg-grey.jpg"};
    std::vector<StripPicture> pictures;
    int n = 0;
    for (const char* file : files)
        pictures.push_back({Fixture(file), n++ % 3 == 0 ? QStringLiteral("Caption gjpqy %1").arg(n) : QString()});
    return pictures;
}

QByteArray Encoded(const QImage& strip, StripFileType type)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return EncodeStrip(strip, type, buffer).ok() ? bytes : QByteArray();
}

QImage DecodedPng(const QByteArray& bytes)
{
    return QImage::fromData(bytes, "PNG").convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class TestBandSave : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    void sameAsTheCanvas_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<int>("margin");
        QTest::addColumn<bool>("frames");
        QTest::addColumn<bool>("captions");
        QTest::addColumn<int>("bandRows");
        QTest::addColumn<bool>("largePhoto");

        QTest::newRow("landscape, margin 10, bands of 5") << false << 10 << false << false << 5 << false;
        QTest::newRow("landscape, frames and captions, bands of 3") << false << 24 << true << true << 3 << false;
        QTest::newRow("landscape, one-row bands, frames") << false << 2 << true << false << 1 << false;
        QTest::newRow("landscape, margin -5: pictures overlap, icons blend over them") << false << -5 << false << false << 4 << false;
        QTest::newRow("landscape, margin -20: pictures cut at every edge") << false << -20 << false << false << 7 << true;
        QTest::newRow("landscape, a photograph, margin 0, bands of 16") << false << 0 << false << false << 16 << true;
        QTest::newRow("portrait, frames and captions, bands of 7") << true << 30 << true << true << 7 << false;
        QTest::newRow("portrait, margin -3, bands of 2") << true << -3 << false << false << 2 << false;
        QTest::newRow("portrait, a photograph with frames and captions, bands of 64") << true << 20 << true << true << 64 << true;
        QTest::newRow("portrait, one band for the whole strip") << true << 12 << true << false << 100000 << false;
    }

    void sameAsTheCanvas()
    {
        QFETCH(bool, portrait);
        QFETCH(int, margin);
        QFETCH(bool, frames);
        QFETCH(bool, captions);
        QFETCH(int, bandRows);
        QFETCH(bool, largePhoto);

        std::vector<StripPicture> pictures = EveryFormat();
        const std::vector<StripPicture> rowRead = RowReadPictures(dir);
        QCOMPARE(rowRead.size(), size_t(7));
        pictures.insert(pictures.begin() + 4, rowRead.begin(), rowRead.end());
        if (largePhoto)
            pictures.insert(pictures.begin() + 2, {Fixture("jpeg-1600x1200.jpg"), QStringLiteral("The large one")});
        StripSettings settings;
        settings.orientation = portrait ? Orientation::Portrait : Orientation::Landscape;
        settings.margin = margin;
        settings.background = qRgb(90, 140, 200);
        settings.frames = frames;
        settings.captions = captions;

        const RenderResult canvas = RenderStrip(pictures, settings);
        QVERIFY(canvas.ok());
        QVERIFY(canvas.skipped.empty());

        const struct {
            StripFileType type;
            const char* name;
        } types[] = {{StripFileType::Jpeg, "strip.jpg"}, {StripFileType::Bmp, "strip.bmp"}, {StripFileType::Png, "strip.png"}};
        for (const auto& t : types) {
            const QString path = dir.filePath(QLatin1String(t.name));
            const BandSaveResult saved = SaveStripInBands(pictures, settings, path, t.type, {}, bandRows);
            QVERIFY2(saved.ok(), qPrintable(ErrorOf(saved.saved) + ErrorOf(saved.failure)));
            QCOMPARE(saved.width, canvas.width);
            QCOMPARE(saved.height, canvas.height);
            const QByteArray expected = Encoded(canvas.strip, t.type);
            QVERIFY(!expected.isEmpty());
            const QByteArray written = FileBytes(path);
            if (t.type == StripFileType::Png)
                QCOMPARE(DecodedPng(written), DecodedPng(expected));
            else
                QVERIFY2(written == expected, t.name);
        }
    }

    // A picture that cannot be read stops the save before anything is written, and the file that
    // was there keeps its bytes.
    void unreadablePictureSavesNothing()
    {
        const QString path = dir.filePath(QStringLiteral("kept.jpg"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old bytes");
        }
        StripSettings settings;
        const std::vector<StripPicture> pictures = {{Fixture("jpeg-rgb.jpg"), {}}, {dir.filePath("missing.png"), {}}};
        const BandSaveResult saved = SaveStripInBands(pictures, settings, path, StripFileType::Jpeg, {}, 4);
        QVERIFY(!saved.ok());
        QCOMPARE(saved.skipped.size(), size_t(1));
        QCOMPARE(saved.skipped[0].index, 1);
        QCOMPARE(FailureSentence(saved.skipped[0].reason), QStringLiteral("The file does not exist"));
        QCOMPARE(FileBytes(path), QByteArray("old bytes"));
    }

    // A JPEG cut in the middle of its data is found only when its rows are drawn, bands after the
    // file was begun: the save fails with the decoder's reason and the old file stays.
    void pictureFailingHalfWayLeavesTheOldFile()
    {
        const QByteArray whole = FileBytes(Fixture("jpeg-1600x1200.jpg"));
        QVERIFY(!whole.isEmpty());
        const QString cut = dir.filePath(QStringLiteral("cut.jpg"));
        {
            QFile file(cut);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(whole.left(whole.size() / 2));
        }
        const QString path = dir.filePath(QStringLiteral("kept.bmp"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old bytes");
        }
        const BandSaveResult saved =
            SaveStripInBands({{Fixture("png-rgb.png"), {}}, {cut, {}}}, StripSettings(), path, StripFileType::Bmp, {}, 32);
        QCOMPARE(saved.skipped.size(), size_t(1));
        QCOMPARE(saved.skipped[0].index, 1);
        QCOMPARE(FailureSentence(saved.skipped[0].reason), QStringLiteral("The JPEG file is truncated"));
        QCOMPARE(FileBytes(path), QByteArray("old bytes"));
    }

    // The stop flag set while the strip is being saved (from the progress, as another thread would):
    // the save ends within a band, writes nothing, and leaves the old file; on a canvas, the drawing
    // gives no strip.
    void stoppedSaveWritesNothing_data()
    {
        QTest::addColumn<StripFileType>("type");
        QTest::addColumn<bool>("existing");
        QTest::newRow("JPEG, new file") << StripFileType::Jpeg << false;
        QTest::newRow("PNG over a file") << StripFileType::Png << true;
        QTest::newRow("BMP over a file") << StripFileType::Bmp << true;
        QTest::newRow("WebP over a file") << StripFileType::Webp << true;
        QTest::newRow("PDF over a file") << StripFileType::Pdf << true;
        QTest::newRow("lossless PDF, new file") << StripFileType::PdfLossless << false;
    }
    void stoppedSaveWritesNothing()
    {
        QFETCH(StripFileType, type);
        QFETCH(bool, existing);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("stopped"));
        if (existing)
            QVERIFY(WriteFileBytes(path, "old bytes"));
        const std::vector<StripPicture> pictures = {{Fixture("jpeg-1600x1200.jpg"), {}}, {Fixture("png-rgb.png"), {}}};
        const StripPlan plan = ProbeAndPlanStrip(pictures, StripSettings());
        StopFlag stop{false};
        int reports = 0;
        EncodeOptions options;
        options.stop = &stop;
        options.progress = [&](int rows, int total) {
            ++reports;
            if (rows > 0 && rows < total)
                stop.store(true);
        };
        const BandSaveResult saved = SavePlannedStrip(plan, path, type, options, 16);
        QVERIFY(saved.stopped);
        QVERIFY(!saved.ok());
        QCOMPARE(ErrorOf(saved.saved), FailureSentence(StoppedReason()));
        QVERIFY(saved.files.empty());
        QVERIFY(reports > 0);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 existing ? QStringList{QStringLiteral("stopped")} : QStringList());
        if (existing)
            QCOMPARE(FileBytes(path), QByteArray("old bytes"));

        // The same plan on a canvas, stopped before it starts: no strip, nothing half drawn.
        stop.store(true);
        const RenderResult drawn = RenderPlannedStrip(plan, {}, 1, &stop);
        QVERIFY(drawn.stopped);
        QVERIFY(!drawn.ok());
        // Not stopped, the same plan saves whole.
        stop.store(false);
        options.progress = {};
        QVERIFY(SavePlannedStrip(plan, path, type, options, 16).ok());
        QCOMPARE(FileBytes(path), Encoded(RenderPlannedStrip(plan).strip, type));
    }

    // The tool's save of a strip whose last step, the rename over the old file, is refused (with an
    // unnamed and with a named temporary file): it fails with the reason, the old file keeps its
    // bytes and no temporary file stays.
    void refusedRenameKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("namedTemporary");
        QTest::newRow("unnamed temporary") << false;
        QTest::newRow("named temporary") << true;
    }
    void refusedRenameKeepsTheOldFile()
    {
        QFETCH(bool, namedTemporary);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("strip.png"));
        QVERIFY(WriteFileBytes(path, "old bytes"));
        FileWriteHooks hooks;
        hooks.namedTemporary = namedTemporary;
        QStringList renamed;
        hooks.rename = [&renamed](const char* from, const char* to) {
            renamed << QFile::decodeName(from) << QFile::decodeName(to);
            errno = EXDEV;
            return -1;
        };
        const BandSaveResult saved =
            SavePlannedStrip(ProbeAndPlanStrip({{Fixture("png-rgb.png"), {}}}, StripSettings()), path, StripFileType::Png, {}, 0, hooks);
        QVERIFY(!saved.ok());
        QVERIFY(!saved.stopped);
        QCOMPARE(renamed.size(), 2);
        QCOMPARE(renamed[1], QFileInfo(path).absoluteFilePath());
        QCOMPARE(ErrorOf(saved.saved), FailureSentence(FileErrorReason(EXDEV, path)));
        QVERIFY2(ErrorOf(saved.saved).contains(path), qPrintable(ErrorOf(saved.saved)));
        QCOMPARE(FileBytes(path), QByteArray("old bytes"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("strip.png")});
    }
};

QTEST_MAIN(TestBandSave)
#include "test_band_save.moc"
