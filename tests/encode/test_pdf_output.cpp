// PDF output: the file's structure (our own cross-reference check, then qpdf's), its pages and
// images as poppler reads them, the pixels of lossless pages, JPEG pages close to the strip, soft
// masks, titles, and stopped saves. poppler-utils and qpdf are installed by
// tools/install-deps.sh --tests; without them the checks that need them are skipped.
#include "support/failure_text.h"
#include "encode_test_support.h"

#include "imageio/decode.h"
#include "pipeline/encoders.h"
#include "pipeline/pdf_syntax.h"
#include "pipeline/render_strip.h"
#include "pipeline/save_strip_bands.h"
#include "pipeline/save_strip_image.h"
#include "pipeline/strip_pages.h"
#include "support/picture_files.h"
#include "support/tool_run.h"

#include <QBuffer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(StripFileType)

namespace {

// The tools the checks below read PDF files with, or the first one missing.
QString MissingPdfTool()
{
    for (const char* tool : {"qpdf", "pdfinfo", "pdfimages", "pdftocairo"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return QLatin1String(tool);
    }
    return {};
}

// Every entry of the cross-reference table points at its object's "N 0 obj", and startxref at the
// table: what a reader that trusts the offsets (most do) needs. Empty when all is well.
QString CrossReferenceProblem(const QByteArray& file)
{
    const qsizetype start = file.lastIndexOf("startxref\n");
    if (start < 0 || !file.endsWith("%%EOF\n"))
        return QStringLiteral("no startxref or %%EOF at the end");
    const qint64 xref = file.mid(start + 10).split('\n').value(0).toLongLong();
    if (file.mid(xref, 7) != "xref\n0 ")
        return QStringLiteral("startxref %1 is not the table").arg(xref);
    const qsizetype countEnd = file.indexOf('\n', xref + 7);
    const int count = file.mid(xref + 7, countEnd - xref - 7).toInt();
    const qsizetype entries = countEnd + 1;
    if (file.mid(entries, 20) != "0000000000 65535 f \n")
        return QStringLiteral("the free entry is wrong");
    for (int object = 1; object < count; ++object) {
        const QByteArray entry = file.mid(entries + qsizetype(object) * 20, 20);
        if (entry.size() != 20 || !entry.endsWith(" 00000 n \n"))
            return QStringLiteral("entry %1 is malformed: %2").arg(object).arg(QString::fromLatin1(entry));
        const qint64 offset = entry.left(10).toLongLong();
        const QByteArray header = QByteArray::number(object) + " 0 obj\n";
        if (file.mid(offset, header.size()) != header)
            return QStringLiteral("object %1's offset %2 is off").arg(object).arg(offset);
    }
    if (!file.mid(entries + qsizetype(count) * 20).startsWith("trailer\n<< /Size " + QByteArray::number(count)))
        return QStringLiteral("no trailer of /Size %1 after the table").arg(count);
    return {};
}

// pdfimages -list: one row an image or soft mask.
struct ListedImage {
    int page = 0;
    QString type;  // "image" or "smask"
    QSize size;
    QString colour;    // "rgb", "gray"
    QString encoding;  // "jpeg", "image" (Flate)
    int xPpi = 0;
    int yPpi = 0;
};

std::vector<ListedImage> ListImages(const QString& pdf)
{
    std::vector<ListedImage> images;
    const ToolRun run = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList f = lines[i].simplified().split(QLatin1Char(' '));
        if (f.size() < 14)
            continue;
        images.push_back({f[0].toInt(), f[2], QSize(f[3].toInt(), f[4].toInt()), f[5], f[8], f[12].toInt(), f[13].toInt()});
    }
    return images;
}

// pdfinfo's page count and each page's size in points.
std::vector<QSizeF> PageSizes(const QString& pdf)
{
    const ToolRun pages = RunTool(QStringLiteral("pdfinfo"), {pdf});
    const int count = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(pages.out).captured(1).toInt();
    std::vector<QSizeF> sizes;
    const ToolRun run = RunTool(QStringLiteral("pdfinfo"),
                                {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QString::number(count), pdf});
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts")).globalMatch(run.out);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        sizes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    if (int(sizes.size()) != count)
        qWarning("pdfinfo reports %d pages but sizes for %d", count, int(sizes.size()));
    return sizes;
}

// The files a poppler tool wrote under `prefix` (prefix-000.png, prefix-1.png, ...), in order.
QStringList WrittenFiles(const QString& folder, const QString& prefix)
{
    QStringList files;
    for (const QString& name : QDir(folder).entryList({prefix + QStringLiteral("-*")}, QDir::Files, QDir::Name))
        files << folder + QLatin1Char('/') + name;
    return files;
}

// The strip of `pictures` read from their files, saved as pages no longer than `pageLength` (0:
// one page).
StripPlan PagedPlan(const std::vector<StripPicture>& pictures, const StripSettings& settings, int pageLength)
{
    StripRendering rendering = RenderingFor(settings);
    rendering.pageLength = pageLength;
    StripPlan plan = ProbeAndPlanStrip(pictures, settings, rendering);
    const QString cut = ErrorOf(PlanPages(plan));
    if (!cut.isEmpty())
        qWarning("cannot cut the pages: %s", qPrintable(cut));
    return plan;
}

QImage ReadPicture(const QString& path)
{
    const DecodedImage decoded = DecodeImageFile(path);
    if (!decoded.ok())
        qWarning("cannot read %s: %s", qPrintable(path), qPrintable(ErrorOf(decoded)));
    return decoded->image;
}

// An ARGB32 picture whose alpha runs from 0 to 255 across it with a fully transparent corner, the
// colours TestStrip's with `noise` (straight, not premultiplied).
QImage TransparentPicture(int width, int height, int noise)
{
    QImage image = TestStrip(width, height, noise).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int alpha = x < width / 4 && y < height / 4 ? 0 : (x * 255 / std::max(width - 1, 1) + y) % 256;
            row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), alpha);
        }
    }
    return image;
}

}  // namespace

class TestPdfOutput : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString tools;  // the first PDF tool missing, or empty

    QString Path(const QString& name) const { return dir.filePath(name); }

    // The checks every PDF we write passes: our own cross-reference check, then qpdf's.
    void CheckStructure(const QString& pdf)
    {
        const QString problem = CrossReferenceProblem(FileBytes(pdf));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        if (!tools.isEmpty())
            return;
        const ToolRun check = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
        QVERIFY2(check.exitCode == 0 && check.out.contains(QLatin1String("No syntax or stream encoding errors")),
                 qPrintable(check.out));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        tools = MissingPdfTool();
        if (!tools.isEmpty())
            qWarning("%s is missing (tools/install-deps.sh --tests installs it): only our own checks run",
                     qPrintable(tools));
    }

    // A strip cut into pages is one file of as many pages, each the page's size at the resolution
    // and holding one image of the page's pixels: those pixels exactly when lossless (as decoded
    // from the stream and as drawn on the page), close to them and the JPEG encoder's own file at
    // the quality when not.
    void pagesHoldTheStripPages_data()
    {
        QTest::addColumn<StripFileType>("type");
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<int>("pageLength");  // 0: one page
        QTest::addColumn<int>("dpi");
        QTest::newRow("JPEG, one page") << StripFileType::Pdf << false << 0 << 300;
        QTest::newRow("JPEG, three pages side by side") << StripFileType::Pdf << false << 130 << 300;
        QTest::newRow("lossless, one page") << StripFileType::PdfLossless << false << 0 << 300;
        QTest::newRow("lossless, pages down, 150 dpi") << StripFileType::PdfLossless << true << 100 << 150;
    }
    void pagesHoldTheStripPages()
    {
        QFETCH(StripFileType, type);
        QFETCH(bool, portrait);
        QFETCH(int, pageLength);
        QFETCH(int, dpi);
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_"));
        std::vector<StripPicture> pictures;
        for (int i = 0; i < 3; ++i) {
            pictures.push_back({WritePicture(dir.path(), name + QString::number(i) + QStringLiteral(".png"),
                                             PhotoLikePicture(QSize(97 + 20 * i, 61 + 9 * i), i)), {}});
        }
        StripSettings settings;
        settings.orientation = portrait ? Orientation::Portrait : Orientation::Landscape;
        const StripPlan plan = PagedPlan(pictures, settings, pageLength);
        QVERIFY(pageLength == 0 ? plan.pages.size() == 1 : plan.pages.size() > 1);
        const QImage strip = RenderPlannedStrip(plan).strip;
        QVERIFY(!strip.isNull());

        const QString pdf = Path(name + QStringLiteral(".pdf"));
        EncodeOptions options;
        options.dpi = dpi;
        options.jpegQuality = 92;
        const BandSaveResult saved = SavePlannedStrip(plan, pdf, type, options, 16);
        QVERIFY2(saved.ok(), qPrintable(ErrorOf(saved.saved)));
        QCOMPARE(saved.files, std::vector<QString>{pdf});
        CheckStructure(pdf);
        if (!tools.isEmpty())
            QSKIP(qPrintable(tools + QStringLiteral(" is missing")));

        const std::vector<QSizeF> sizes = PageSizes(pdf);
        const std::vector<ListedImage> images = ListImages(pdf);
        QCOMPARE(sizes.size(), plan.pages.size());
        QCOMPARE(images.size(), plan.pages.size());
        const bool lossless = type == StripFileType::PdfLossless;
        const QString folder = Path(name);
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(RunTool(QStringLiteral("pdfimages"), {lossless ? QStringLiteral("-png") : QStringLiteral("-j"), pdf,
                                                       folder + QStringLiteral("/image")}).exitCode, 0);
        const QStringList decoded = WrittenFiles(folder, QStringLiteral("image"));
        QCOMPARE(decoded.size(), qsizetype(plan.pages.size()));
        for (size_t p = 0; p < plan.pages.size(); ++p) {
            const QRect page = plan.pages[p];
            const QImage pixels = strip.copy(page);
            // Each page drawn as a viewer draws it, one pixel a pixel of the page: the image covers
            // the page exactly. (pdftocairo is given the size: from the resolution it rounds up.)
            const QString number = QString::number(p + 1);
            const QString drawnPage = folder + QStringLiteral("/page") + number;
            QCOMPARE(RunTool(QStringLiteral("pdftocairo"),
                             {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"), number,
                              QStringLiteral("-l"), number, QStringLiteral("-scale-to-x"), QString::number(page.width()),
                              QStringLiteral("-scale-to-y"), QString::number(page.height()), pdf, drawnPage}).exitCode, 0);
            QCOMPARE(images[p].page, int(p) + 1);
            QCOMPARE(images[p].type, QStringLiteral("image"));
            QCOMPARE(images[p].size, page.size());
            QCOMPARE(images[p].colour, QStringLiteral("rgb"));
            QCOMPARE(images[p].encoding, lossless ? QStringLiteral("image") : QStringLiteral("jpeg"));
            QCOMPARE(images[p].xPpi, dpi);
            QCOMPARE(images[p].yPpi, dpi);
            QVERIFY(std::abs(sizes[p].width() - page.width() * 72.0 / dpi) < 0.01);
            QVERIFY(std::abs(sizes[p].height() - page.height() * 72.0 / dpi) < 0.01);

            const QImage image = ReadPicture(decoded[qsizetype(p)]).convertToFormat(QImage::Format_RGB32);
            const QImage shown = ReadPicture(drawnPage + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
            QCOMPARE(shown.size(), page.size());
            if (lossless) {
                QCOMPARE(image, pixels);
                QCOMPARE(shown, pixels);
            } else {
                // The JPEG type's own file, shown as its decoder shows it (the colours in the right
                // space).
                QCOMPARE(FileBytes(decoded[qsizetype(p)]), Encode(pixels, StripFileType::Jpeg, options));
                // (4:2:0 chroma blurs the pictures' sharp edges on the white margin the most; a
                // channel swapped or a wrong colour transform gives less than 15.)
                QVERIFY2(Psnr(image, pixels) >= 25, qPrintable(QString::number(Psnr(image, pixels))));
                QVERIFY2(Psnr(shown, image) >= 40, qPrintable(QString::number(Psnr(shown, image))));
            }
        }
    }

    // The strip's alpha is the image's soft mask, exactly, with the colours kept as they are (not
    // blended); an opaque strip has none.
    void alphaIsTheSoftMask_data()
    {
        QTest::addColumn<StripFileType>("type");
        QTest::addColumn<QImage>("source");
        const QImage transparent = TransparentPicture(211, 67, 256);
        QTest::newRow("lossless") << StripFileType::PdfLossless << transparent;
        QTest::newRow("JPEG") << StripFileType::Pdf << TransparentPicture(211, 67, 0);
        QTest::newRow("lossless, premultiplied source") << StripFileType::PdfLossless
                                                        << transparent.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QTest::newRow("opaque") << StripFileType::PdfLossless << TestStrip(211, 67);
    }
    void alphaIsTheSoftMask()
    {
        QFETCH(StripFileType, type);
        QFETCH(QImage, source);
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_"));
        const QString pdf = Path(QStringLiteral("alpha_") + name + QStringLiteral(".pdf"));
        // Bands of 5 rows: each band's alpha goes to the mask as it comes.
        {
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const std::unique_ptr<StripEncoder> encoder = MakeStripEncoder(type, file);
            QVERIFY(encoder->Begin(source.size()).ok());
            for (int top = 0; top < source.height(); top += 5) {
                const int rows = std::min(5, source.height() - top);
                QVERIFY(encoder->WriteRows(source.copy(0, top, source.width(), rows), rows).ok());
            }
            QVERIFY(encoder->Finish().ok());
        }
        QCOMPARE(FileBytes(pdf), Encode(source, type));  // the same as the strip whole
        CheckStructure(pdf);
        if (!tools.isEmpty())
            QSKIP(qPrintable(tools + QStringLiteral(" is missing")));

        const bool alpha = source.hasAlphaChannel();
        const std::vector<ListedImage> images = ListImages(pdf);
        QCOMPARE(images.size(), size_t(alpha ? 2 : 1));
        QCOMPARE(images[0].type, QStringLiteral("image"));
        if (!alpha)
            return;
        QCOMPARE(images[1].type, QStringLiteral("smask"));
        QCOMPARE(images[1].size, source.size());
        QCOMPARE(images[1].colour, QStringLiteral("gray"));
        const QString folder = Path(QStringLiteral("alpha_") + name);
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, folder + QStringLiteral("/x")}).exitCode, 0);
        const QStringList files = WrittenFiles(folder, QStringLiteral("x"));
        QCOMPARE(files.size(), 2);
        const QImage straight = source.convertToFormat(QImage::Format_ARGB32);
        const QImage colours = ReadPicture(files[0]).convertToFormat(QImage::Format_RGB32);
        const QImage mask = ReadPicture(files[1]);
        QCOMPARE(mask.size(), source.size());
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x) {
                const QRgb want = straight.pixel(x, y);
                QCOMPARE(qGray(mask.pixel(x, y)), qAlpha(want));
                // A premultiplied source has lost the colours of its (nearly) transparent pixels.
                if (type == StripFileType::PdfLossless && (source.format() == QImage::Format_ARGB32 || qAlpha(want) == 255))
                    QCOMPARE(colours.pixel(x, y), want | 0xFF000000u);
            }
        }
        if (type == StripFileType::Pdf)
            QVERIFY(Psnr(colours, straight.convertToFormat(QImage::Format_RGB32)) >= 30);
    }

    // The document title is the strip's header: ASCII as a literal string with its delimiters
    // escaped, anything else as UTF-16BE with its byte order mark, surrogate pairs included; no
    // header, no title.
    void titleIsTheHeader_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QByteArray>("written");  // as it stands in the file
        QTest::newRow("ASCII") << QStringLiteral("Holiday (2024) a\\b") << QByteArray("/Title (Holiday \\(2024\\) a\\\\b)");
        QTest::newRow("accents") << QStringLiteral("Été") << QByteArray("/Title <FEFF00C9007400E9>");
        QTest::newRow("Japanese and an emoji") << QStringLiteral("東京 🎉") << QByteArray("/Title <FEFF67714EAC0020D83CDF89>");
        QTest::newRow("none") << QString() << QByteArray();
    }
    void titleIsTheHeader()
    {
        QFETCH(QString, header);
        QFETCH(QByteArray, written);
        StripSettings settings;
        settings.header = header;
        settings.margin = 40;
        const StripPlan plan = ProbeAndPlanStrip({{WritePicture(dir.path(), QStringLiteral("titled.png"), TestStrip(60, 40)), {}}}, settings);
        const QString pdf = Path(QStringLiteral("titled.pdf"));
        const BandSaveResult saved = SavePlannedStrip(plan, pdf, StripFileType::Pdf);
        QVERIFY2(saved.ok(), qPrintable(ErrorOf(saved.saved)));
        const QByteArray bytes = FileBytes(pdf);
        if (written.isEmpty())
            QVERIFY(!bytes.contains("/Title"));
        else
            QVERIFY2(bytes.contains(written), bytes.right(400).constData());
        CheckStructure(pdf);
        if (!tools.isEmpty())
            QSKIP(qPrintable(tools + QStringLiteral(" is missing")));
        const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf});
        const QString title = QRegularExpression(QStringLiteral("(?m)^Title:\\s*(.*)$")).match(info.out).captured(1);
        QCOMPARE(title, header);
    }

    // Pixels at a resolution as points: exact where they can be, to four decimals where not.
    void pointsOfPixels_data()
    {
        QTest::addColumn<qint64>("pixels");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QByteArray>("points");
        QTest::newRow("1000 at 300") << qint64(1000) << 300 << QByteArray("240");
        QTest::newRow("1001 at 300") << qint64(1001) << 300 << QByteArray("240.24");
        QTest::newRow("1 at 300") << qint64(1) << 300 << QByteArray("0.24");
        QTest::newRow("7 at 96") << qint64(7) << 96 << QByteArray("5.25");
        QTest::newRow("1 at 7, rounded") << qint64(1) << 7 << QByteArray("10.2857");
        QTest::newRow("2 at 7, rounded up") << qint64(2) << 7 << QByteArray("20.5714");
        QTest::newRow("65500 at 72") << qint64(65500) << 72 << QByteArray("65500");
    }
    void pointsOfPixels()
    {
        QFETCH(qint64, pixels);
        QFETCH(int, dpi);
        QFETCH(QByteArray, points);
        QCOMPARE(PdfPoints(pixels, dpi), points);
    }

    // Stopped while its second page is drawn, a PDF of two pages is not written at all: an old
    // file keeps its bytes and nothing else is left in the folder; not stopped, it is whole.
    void stoppedOnTheSecondPageWritesNothing()
    {
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("album.pdf"));
        QVERIFY(WriteFileBytes(pdf, "old bytes"));
        // Pages 2020 pixels wide: the progress comes every 129 rows of a page, a few times a page.
        std::vector<StripPicture> pictures;
        for (int i = 0; i < 2; ++i)
            pictures.push_back({WritePicture(folder.path(), QStringLiteral("p%1.png").arg(i), PhotoLikePicture(QSize(2000, 300), i)), {}});
        StripSettings settings;
        settings.orientation = Orientation::Portrait;
        const StripPlan plan = PagedPlan(pictures, settings, 320);
        QCOMPARE(plan.pages.size(), size_t(2));
        StopFlag stop{false};
        int pagesBegun = 0;
        int previous = 0;
        EncodeOptions options;
        options.stop = &stop;
        options.progress = [&](int rows, int) {
            if (pagesBegun == 0 || rows < previous)
                ++pagesBegun;
            previous = rows;
            if (pagesBegun == 2)
                stop.store(true);
        };
        const BandSaveResult saved = SavePlannedStrip(plan, pdf, StripFileType::PdfLossless, options, 16);
        QVERIFY(saved.stopped);
        QCOMPARE(ErrorOf(saved.saved), FailureSentence(StoppedReason()));
        QVERIFY(saved.files.empty());
        QCOMPARE(pagesBegun, 2);
        QCOMPARE(FileBytes(pdf), QByteArray("old bytes"));
        QCOMPARE(FolderEntries(folder.path()), (QStringList{QStringLiteral("album.pdf"), QStringLiteral("p0.png"), QStringLiteral("p1.png")}));

        stop.store(false);
        options.progress = {};
        QVERIFY(SavePlannedStrip(plan, pdf, StripFileType::PdfLossless, options, 16).ok());
        CheckStructure(pdf);

        // The encoder itself looks at the flag between its batches of rows, for a strip handed
        // over whole: set after the first batch, the encoding ends there.
        for (const StripFileType type : {StripFileType::Pdf, StripFileType::PdfLossless}) {
            stop.store(false);
            int reports = 0;
            options.progress = [&](int, int) {
                ++reports;
                stop.store(true);
            };
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            QCOMPARE(ErrorOf(EncodeStrip(TestStrip(2048, 600), type, out, options)), FailureSentence(StoppedReason()));
            QCOMPARE(reports, 1);
        }
    }
};

QTEST_MAIN(TestPdfOutput)
#include "test_pdf_output.moc"
