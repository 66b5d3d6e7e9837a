// The strip's looks: a transparent background (PNG and WebP keep it, JPEG and BMP refuse it),
// pictures with alpha blended over a colour background, rounded corners and shadows (the same
// bytes drawn in bands as whole), captions that stay readable on a dark background, the caption
// colour and font, the size limit's quality search, and the projects that keep these choices.
#include "imageio/decode.h"
#include "pipeline/encoders.h"
#include "pipeline/project_file.h"
#include "pipeline/render_strip.h"
#include "pipeline/save_strip_bands.h"
#include "pipeline/strip_plan.h"
#include "support/failure_text.h"
#include "support/file_bytes.h"
#include "support/picture_files.h"
#include "support/strip_tool_run.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

// Makes small pictures whose pixels are known in advance, plans a strip from them with
// ProbeAndPlanStrip, then either draws it in memory with RenderPlannedStrip or saves it with
// SavePlannedStrip and decodes the file again. The result is checked pixel by pixel at the
// positions and sizes in the plan's layout, or against a second rendering of the same plan. Where
// exit codes, messages or refusals matter, the command-line tool is run instead. The cases share
// the pictures that initTestCase writes and one temporary directory, so a file name used twice
// overwrites the earlier file.
Q_DECLARE_METATYPE(StripFileType)

namespace {

// Opaque on purpose: the blend test compares whole pixel values with this one, so the alpha byte
// has to be 255 like the saved strip's.
constexpr QRgb kGreen = 0xff00a000u;

// Three columns: transparent (its colour hidden under alpha 0), half transparent, opaque.
QImage ThreeAlphas(QSize size)
{
    // Straight, not premultiplied, alpha: a premultiplied format would turn the colour under alpha
    // 0 into black, and the tests could no longer tell whether that hidden colour leaks out.
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Integer division splits the width in three: at width 30, columns 0 to 9 give 0, 10
            // to 19 give 1 and 20 to 29 give 2.
            const int third = x * 3 / size.width();
            // The middle third changes with x and the last with y, so a picture drawn shifted by a
            // pixel in either direction does not pass as correct.
            const QRgb pixel = third == 0 ? qRgba(200, 10, 10, 0)
                             : third == 1 ? qRgba(10 + x, 10, 200, 128)
                                          : qRgba(250, 250 - y, 0, 255);
            image.setPixel(x, y, pixel);
        }
    }
    return image;
}

// Reads the stored 32 bits without conversion or bounds checks. The image has to be in
// Format_ARGB32 already, which is why renderings and decoded files are converted first;
// premultiplied data would give other colours.
QRgb At(const QImage& image, int x, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

// Source over, computed here in floating point and rounded.
QRgb Over(QRgb s, QRgb c)
{
    // Expects an opaque c and returns an opaque pixel. For s = (20, 10, 200) with alpha 128 over
    // kGreen, a is about 0.502: red 10.04 gives 10, green 5.02 + 79.69 gives 85, blue 100.4 gives
    // 100.
    const double a = qAlpha(s) / 255.0;
    const auto mix = [a](int sv, int cv) { return int(std::lround(sv * a + cv * (1 - a))); };
    return qRgb(mix(qRed(s), qRed(c)), mix(qGreen(s), qGreen(c)), mix(qBlue(s), qBlue(c)));
}

// A file that fails to decode comes back as a null image of size 0 x 0. Callers compare the size
// or width before reading pixels, so the failure shows there and At never touches a null image.
QImage Decoded(const QString& path)
{
    const DecodedImage decoded = DecodeImageFile(path);
    return decoded.ok() ? decoded->image.convertToFormat(QImage::Format_ARGB32) : QImage();
}

// QRect::contains counts the edge pixels as inside, and right() and bottom() are the last pixels
// within the rectangle, not the first beyond it.
bool InAny(const std::vector<QRect>& rects, QPoint p)
{
    return std::any_of(rects.begin(), rects.end(), [&](const QRect& r) { return r.contains(p); });
}

// Rectangles come in the plan's picture order, so index k here is also the index of the source
// picture in the tests that look one up.
std::vector<QRect> PictureRects(const StripPlan& plan)
{
    std::vector<QRect> rects;
    for (size_t k = 0; k < plan.layout.positions.size(); ++k)
        rects.emplace_back(plan.layout.positions[k], plan.layout.sizes[k]);
    return rects;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot named like another plus _data supplies its
// rows: the test body runs once per row and fetches the columns by name. The temporary directory
// goes away with the object.
class TestStripLooks : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Path of the 30 x 20 ThreeAlphas picture as a PNG with its alpha channel.
    QString alphaPicture_;
    QString opaqueAlphaPicture_;  // the same colours, no alpha channel
    // Path of a 50 x 30 PhotoLikePicture made with the argument 3. A test that needs its pixels
    // makes the picture again, so size and argument must stay the same in both places.
    QString photo_;

    QString Path(const QString& name) const { return dir_.filePath(name); }

private slots:
    // Runs once before the tests; if a check fails here, Qt Test does not run them, so they may
    // rely on the three paths being filled.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        const QImage alpha = ThreeAlphas(QSize(30, 20));
        alphaPicture_ = WritePicture(dir_.path(), QStringLiteral("alpha.png"), alpha);
        // Conversion to RGB32 sets alpha to 255 and leaves the colours alone, so the red hidden in
        // the first third becomes visible. The blend test expects exactly that from this file.
        opaqueAlphaPicture_ = WritePicture(dir_.path(), QStringLiteral("opaque.png"), alpha.convertToFormat(QImage::Format_RGB32));
        photo_ = WritePicture(dir_.path(), QStringLiteral("photo.png"), PhotoLikePicture(QSize(50, 30), 3));
        QVERIFY(!alphaPicture_.isEmpty() && !opaqueAlphaPicture_.isEmpty() && !photo_.isEmpty());
    }

    // On a colour background every picture with alpha is blended over it; without alpha the
    // same colours are drawn as they are, as always.
    void alphaBlendedOverTheBackground_data()
    {
        // The three formats are lossless, so a difference in the decoded file comes from the
        // drawing and not from compression.
        QTest::addColumn<StripFileType>("type");
        QTest::newRow("png") << StripFileType::Png;
        QTest::newRow("bmp") << StripFileType::Bmp;
        QTest::newRow("lossless webp") << StripFileType::WebpLossless;
    }
    void alphaBlendedOverTheBackground()
    {
        QFETCH(StripFileType, type);
        StripSettings settings;
        // A margin of 4 on each side makes the 30 x 20 picture a 38 x 28 strip and puts its first
        // pixel at (4, 4), the numbers used below.
        settings.margin = 4;
        settings.background = kGreen;
        const QImage picture = ThreeAlphas(QSize(30, 20));
        for (const bool withAlpha : {true, false}) {
            const StripPlan plan = ProbeAndPlanStrip({{withAlpha ? alphaPicture_ : opaqueAlphaPicture_, {}}}, settings);
            const QString out = Path(QStringLiteral("blend%1%2").arg(int(type)).arg(withAlpha)) +
                                QLatin1String(StripFileTypeOf(type).extension);
            // The last argument is the rows per band: 28 rows in bands of 7 put band edges at rows
            // 7, 14 and 21, all inside the picture, so blending is also tested across them.
            const BandSaveResult saved = SavePlannedStrip(plan, out, type, {}, 7);
            QVERIFY2(saved.ok(), qPrintable(ErrorOf(saved.saved)));
            const QImage strip = Decoded(out);
            QCOMPARE(strip.size(), QSize(38, 28));
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb s = At(picture, x, y);
                    const QRgb got = At(strip, x + 4, y + 4);
                    QCOMPARE(qAlpha(got), 255);  // the strip stays opaque
                    if (!withAlpha) {
                        // The raw colour with alpha forced to 255, also in the first third, where
                        // the source has alpha 0 but the opaque file does not.
                        QCOMPARE(got, s | 0xff000000u);
                    } else if (qAlpha(s) == 0) {
                        // The red stored under alpha 0 must leave no trace: the result is the
                        // background, bit for bit.
                        QCOMPARE(got, kGreen);
                    } else if (qAlpha(s) == 255) {
                        QCOMPARE(got, s);
                    } else {
                        const QRgb want = Over(s, kGreen);
                        // Half transparent pixels may differ by 1 per channel, because integer
                        // blending can round otherwise than the floating point in Over. Fully
                        // transparent and opaque pixels need no rounding and get no tolerance.
                        QVERIFY2(std::abs(qRed(got) - qRed(want)) <= 1 && std::abs(qGreen(got) - qGreen(want)) <= 1 &&
                                     std::abs(qBlue(got) - qBlue(want)) <= 1,
                                 qPrintable(QStringLiteral("(%1, %2): %3 for %4").arg(x).arg(y).arg(got, 0, 16).arg(want, 0, 16)));
                    }
                }
            }
        }
    }

    // No background: the margins and spacing have alpha 0, the pictures their own pixels.
    void transparentBackgroundKeepsAlpha_data()
    {
        QTest::addColumn<StripFileType>("type");
        // False for lossy WebP, whose colours change in compression; those are held to a limit on
        // the grey difference instead of equality.
        QTest::addColumn<bool>("exact");
        QTest::newRow("png") << StripFileType::Png << true;
        QTest::newRow("lossless webp") << StripFileType::WebpLossless << true;
        QTest::newRow("lossy webp") << StripFileType::Webp << false;
    }
    void transparentBackgroundKeepsAlpha()
    {
        QFETCH(StripFileType, type);
        QFETCH(bool, exact);
        StripSettings settings;
        settings.margin = 6;
        settings.background = kNoBackground;
        const StripPlan plan = ProbeAndPlanStrip({{alphaPicture_, {}}, {photo_, {}}}, settings);
        const QString out = Path(QStringLiteral("clear%1").arg(int(type))) + QLatin1String(StripFileTypeOf(type).extension);
        const BandSaveResult saved = SavePlannedStrip(plan, out, type, {}, 5);
        QVERIFY2(saved.ok(), qPrintable(ErrorOf(saved.saved)));
        const QImage strip = Decoded(out);
        QCOMPARE(strip.size(), plan.size());
        const std::vector<QRect> rects = PictureRects(plan);
        // In the order the pictures were given to the plan, to match the rectangles. Looking up a
        // source pixel by its offset in the rectangle works only because both pictures are drawn
        // at their own size.
        const QImage pictures[] = {ThreeAlphas(QSize(30, 20)), PhotoLikePicture(QSize(50, 30), 3).convertToFormat(QImage::Format_ARGB32)};
        double error = 0;
        for (int y = 0; y < strip.height(); ++y) {
            for (int x = 0; x < strip.width(); ++x) {
                const QRgb got = At(strip, x, y);
                size_t k = 0;
                // Stops at the first rectangle that holds the pixel; k equal to the number of
                // rectangles means the pixel is in the margin or the spacing.
                while (k < rects.size() && !rects[k].contains(x, y))
                    ++k;
                if (k == rects.size()) {
                    // Only alpha is checked here, since a colour under alpha 0 is not visible.
                    QCOMPARE(qAlpha(got), 0);
                    continue;
                }
                const QRgb want = At(pictures[k], x - rects[k].left(), y - rects[k].top());
                // Alpha has to match exactly in every row, lossy WebP included; only colour may
                // suffer from compression.
                QCOMPARE(qAlpha(got), qAlpha(want));
                // In the lossy row only opaque pixels count towards the error, and the largest
                // grey difference is judged once after the loop. In the exact rows the error stays
                // 0 and that last check passes by itself.
                if (exact)
                    QCOMPARE(got, want);
                else if (qAlpha(want) == 255)
                    error = std::max(error, double(std::abs(qGray(got) - qGray(want))));
            }
        }
        QVERIFY2(error < 40, qPrintable(QString::number(error)));
    }

    // JPEG and BMP cannot keep it: the tool refuses as a usage error and writes nothing.
    void transparentRefusedByJpegAndBmp()
    {
        for (const char* name : {"clear.jpg", "clear.bmp"}) {
            const QString out = Path(QLatin1String(name));
            const StripToolRun run = RunStripTool({QStringLiteral("--background"), QStringLiteral("none"),
                                                   QStringLiteral("-o"), out, photo_});
            // Exit code 2 is the tool's usage error; the message has to name the formats that
            // would work.
            QCOMPARE(run.exitCode, 2);
            QVERIFY2(run.err.contains(QLatin1String("cannot keep a transparent background: save it as PNG, WebP or PDF")),
                     qPrintable(run.err));
            QVERIFY(!QFileInfo::exists(out));
        }
        // The pipeline itself refuses too, before any file is touched.
        StripSettings settings;
        // Calls SavePlannedStrip directly, so the refusal must come from the save itself and not
        // from the tool's handling of its arguments.
        settings.background = kNoBackground;
        const QString out = Path(QStringLiteral("direct.jpg"));
        const BandSaveResult saved = SavePlannedStrip(ProbeAndPlanStrip({{photo_, {}}}, settings), out, StripFileType::Jpeg);
        QVERIFY(!saved.ok());
        QVERIFY(!QFileInfo::exists(out));
    }

    // A transparent PDF page's image carries a soft mask; an opaque one none.
    void transparentPdfHasSoftMask()
    {
        // The listing comes from an external program, so the test is skipped, not failed, where
        // that is not installed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
            QSKIP("pdfimages (poppler-utils) is not installed");
        for (const bool transparent : {true, false}) {
            const QString out = Path(QStringLiteral("mask%1.pdf").arg(transparent));
            // Both runs include the picture with alpha. On white it has to be blended into the
            // page, so a mask in that run would mean the picture's own alpha got through.
            const StripToolRun run = RunStripTool({QStringLiteral("--background"),
                                                   transparent ? QStringLiteral("none") : QStringLiteral("white"),
                                                   QStringLiteral("-o"), out, alphaPicture_, photo_});
            QCOMPARE(run.exitCode, 0);
            QProcess list;
            list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), out});
            // Also false when the program could not be started, so an empty listing is not
            // mistaken for a page without a mask.
            QVERIFY(list.waitForFinished(30000));
            const QString listed = QString::fromLocal8Bit(list.readAllStandardOutput());
            // Comparing with the flag tests both directions: a mask has to be listed for the
            // transparent page and must not be for the white one. The spaces make it match a whole
            // word.
            QCOMPARE(listed.contains(QLatin1String(" smask ")), transparent);
        }
    }

    // A family the font set does not know is a usage error, not a silent fallback.
    void unknownCaptionFontRefused()
    {
        const QString out = Path(QStringLiteral("font.png"));
        const StripToolRun run = RunStripTool({QStringLiteral("--caption-font"), QStringLiteral("No Such Family 42"),
                                               QStringLiteral("--caption"), QStringLiteral("x"), photo_,
                                               QStringLiteral("-o"), out});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(QLatin1String("unknown caption font")), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(out));
    }

    // Corners, shadows, frames and captions drawn band by band give the canvas's pixels.
    void bandsEqualTheWholeStrip_data()
    {
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<bool>("portrait");
        // Very low bands cut each corner arc, shadow and line of text into many pieces, and
        // heights such as 7 and 16 make the cuts fall at different places in them.
        QTest::addColumn<int>("bandRows");
        QTest::newRow("colour, 1-row bands") << false << false << 1;
        QTest::newRow("colour, portrait, 7-row bands") << false << true << 7;
        QTest::newRow("transparent, 3-row bands") << true << false << 3;
        QTest::newRow("transparent, portrait, 16-row bands") << true << true << 16;
    }
    void bandsEqualTheWholeStrip()
    {
        QFETCH(bool, transparent);
        QFETCH(bool, portrait);
        QFETCH(int, bandRows);
        StripSettings settings;
        settings.orientation = portrait ? Orientation::Portrait : Orientation::Landscape;
        settings.margin = 24;
        settings.background = transparent ? kNoBackground : qRgb(30, 60, 90);
        settings.cornerRadius = 9;
        settings.shadow = true;
        settings.frames = true;
        settings.captions = true;
        // Much larger than the other two pictures, so shapes of different extent meet in one
        // strip. With a short side of 300, the bound used in shadowsDarkenOnlyBelowAndRight lets
        // its shadow reach 7 pixels, more than one band of 1 or 3 rows.
        const QString big = WritePicture(dir_.path(), QStringLiteral("big.png"), PhotoLikePicture(QSize(400, 300), 5));
        const StripPlan plan = ProbeAndPlanStrip({{photo_, QStringLiteral("one")}, {big, QStringLiteral("two")},
                                                  {alphaPicture_, QStringLiteral("three")}}, settings);
        const RenderResult whole = RenderPlannedStrip(plan);
        QVERIFY(whole.ok());
        const QString out = Path(QStringLiteral("bands%1%2.png").arg(transparent).arg(portrait));
        const BandSaveResult saved = SavePlannedStrip(plan, out, StripFileType::Png, {}, bandRows);
        QVERIFY2(saved.ok(), qPrintable(ErrorOf(saved.saved)));
        const QImage banded = Decoded(out);
        // Brought to the format that Decoded returns, so that the raw values can be compared,
        // alpha included.
        const QImage expected = whole.strip.convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(banded.size(), expected.size());
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                // No tolerance: drawing by bands must give identical values. The first difference
                // ends the test and names its position, which tells whether it lies at a band
                // edge.
                if (At(banded, x, y) != At(expected, x, y))
                    QFAIL(qPrintable(QStringLiteral("(%1, %2): bands %3, whole %4").arg(x).arg(y)
                                         .arg(At(banded, x, y), 8, 16).arg(At(expected, x, y), 8, 16)));
            }
        }
    }

    // Drawn small (the preview), the corners and shadows are the full strip's, scaled.
    void smallStripHasTheLooksScaled()
    {
        StripSettings settings;
        settings.margin = 40;
        settings.background = qRgb(230, 230, 230);
        settings.cornerRadius = 40;
        settings.shadow = true;
        std::vector<StripPicture> pictures;
        for (int k = 0; k < 2; ++k)
            pictures.push_back({WritePicture(dir_.path(), QStringLiteral("s%1.png").arg(k), PhotoLikePicture(QSize(800, 600), 20 + k)), {}});
        const StripPlan plan = ProbeAndPlanStrip(pictures, settings);
        const RenderResult full = RenderPlannedStrip(plan);
        // At scale 0.25 the margin and the radius, both 40, should come out as 10 pixels.
        const RenderResult small = RenderPlannedStrip(plan, {}, 0.25);
        QVERIFY(full.ok() && small.ok());
        // The full strip reduced with smooth scaling is the reference. The small one is drawn
        // directly at its size, so the two are resampled differently and are compared by PSNR, not
        // for equality.
        const QImage reference = full.strip.scaled(small.strip.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double psnr = Psnr(small.strip, reference);
        QVERIFY2(psnr > 28, qPrintable(QString::number(psnr)));
        // The corner of the first picture shows the background, small as well.
        const QPoint corner = plan.layout.positions[0] / 4;
        QCOMPARE(small.strip.pixel(corner), settings.background);
    }

    // Each corner pixel is the background, the pixel R in along the diagonal the picture, and the
    // arc between them is antialiased.
    void roundedCorners_data()
    {
        QTest::addColumn<bool>("frames");
        QTest::addColumn<bool>("transparent");
        QTest::newRow("picture") << false << false;
        QTest::newRow("with its frame") << true << false;
        QTest::newRow("transparent") << false << true;
    }
    void roundedCorners()
    {
        QFETCH(bool, frames);
        QFETCH(bool, transparent);
        constexpr int kRadius = 12;
        const QRgb red = qRgb(220, 20, 20);
        // One flat colour, so a pixel that is neither red nor background can only come from a
        // frame or from the mixing at an edge.
        const QString solid = WriteSolidPicture(dir_.path(), QStringLiteral("red.png"), QSize(70, 50), QColor(red));
        StripSettings settings;
        settings.margin = 10;
        settings.background = transparent ? kNoBackground : qRgb(20, 20, 200);
        settings.frames = frames;
        settings.cornerRadius = kRadius;
        // Two pictures, so the corners that face the spacing are tested as well as those at the
        // margin.
        const StripPlan plan = ProbeAndPlanStrip({{solid, {}}, {solid, {}}}, settings);
        const RenderResult r = RenderPlannedStrip(plan);
        QVERIFY(r.ok());
        const QImage strip = r.strip.convertToFormat(QImage::Format_ARGB32);
        // Transparent pixels read as 0 after the conversion to ARGB32, colour and alpha alike.
        const QRgb background = transparent ? 0u : settings.background;
        for (QRect shape : PictureRects(plan)) {
            // With a frame the rounded shape starts 2 pixels further left and up but ends at the
            // same last column and row. A 70 x 50 picture at (10, 10) gives a shape from (8, 8) to
            // (79, 59), and (79, 59) is still the picture's last pixel.
            if (frames)
                shape = QRect(shape.left() - 2, shape.top() - 2, shape.width() + 2, shape.height() + 2);
            // Corner, its direction inward.
            const struct { QPoint corner; QPoint in; } corners[] = {
                {shape.topLeft(), {1, 1}}, {shape.topRight(), {-1, 1}},
                {shape.bottomLeft(), {1, -1}}, {shape.bottomRight(), {-1, -1}},
            };
            for (const auto& c : corners) {
                QCOMPARE(At(strip, c.corner.x(), c.corner.y()), background);
                // R along both axes is the centre of the corner's circle, well inside the shape.
                // For a corner at (10, 10) that is (22, 22).
                const QPoint inside = c.corner + c.in * kRadius;
                const QRgb inner = At(strip, inside.x(), inside.y());
                // The frame's lines run along the edges; R in, the picture shows.
                QCOMPARE(inner, red);
                bool mixed = false;
                // The arc crosses the diagonal about R x (1 - 0.707) from the corner on each axis,
                // so near 3.5 for a radius of 12. The walk from 1 to 11 passes it and stops at the
                // first mixed pixel.
                for (int d = 1; d < kRadius && !mixed; ++d) {
                    const QPoint p = c.corner + c.in * d;
                    const QRgb v = At(strip, p.x(), p.y());
                    // Mixed means neither background nor picture colour. For a transparent strip
                    // without frames the pixel must also have partial alpha, as the edge fades out
                    // there instead of mixing with a colour.
                    mixed = v != background && v != red && (frames || (qAlpha(v) > 0 && qAlpha(v) < 255) || !transparent);
                }
                QVERIFY2(mixed, "the arc is not antialiased");
            }
        }
        // Without a radius the corners are square: the picture reaches its corner pixel.
        settings.cornerRadius = 0;
        // Frames go off too, so that nothing but the picture can cover its corner pixel.
        settings.frames = false;
        const StripPlan square = ProbeAndPlanStrip({{solid, {}}}, settings);
        const RenderResult s = RenderPlannedStrip(square);
        QCOMPARE(s.strip.pixel(square.layout.positions[0]), red);
    }

    // A shadow darkens only the spacing and the margin below and to the right of a picture.
    void shadowsDarkenOnlyBelowAndRight_data()
    {
        QTest::addColumn<bool>("transparent");
        QTest::newRow("colour") << false;
        QTest::newRow("transparent") << true;
    }
    void shadowsDarkenOnlyBelowAndRight()
    {
        QFETCH(bool, transparent);
        StripSettings settings;
        settings.margin = 12;
        settings.background = transparent ? kNoBackground : qRgb(240, 240, 240);
        settings.wrap = 2;
        const QString a = WritePicture(dir_.path(), QStringLiteral("sa.png"), PhotoLikePicture(QSize(300, 200), 1));
        const QString b = WritePicture(dir_.path(), QStringLiteral("sb.png"), PhotoLikePicture(QSize(200, 260), 2));
        const std::vector<StripPicture> pictures = {{a, {}}, {b, {}}, {b, {}}};
        // Drawn before the shadow is switched on. The two strips differ in that one setting, so
        // each pixel that changed is put down to a shadow.
        const RenderResult plain = RenderPlannedStrip(ProbeAndPlanStrip(pictures, settings));
        settings.shadow = true;
        const StripPlan plan = ProbeAndPlanStrip(pictures, settings);
        const RenderResult shaded = RenderPlannedStrip(plan);
        QVERIFY(plain.ok() && shaded.ok());
        const QImage before = plain.strip.convertToFormat(QImage::Format_ARGB32);
        const QImage after = shaded.strip.convertToFormat(QImage::Format_ARGB32);
        const std::vector<QRect> rects = PictureRects(plan);
        // For each picture, the number of changed pixels beyond its right edge and beyond its
        // bottom edge.
        std::vector<int> right(rects.size()), below(rects.size());
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                const QRgb was = At(before, x, y);
                const QRgb now = At(after, x, y);
                if (was == now)
                    continue;
                const QPoint p(x, y);
                // Covers the neighbours too: a shadow that reaches the next picture has to stay
                // beneath it.
                QVERIFY2(!InAny(rects, p), qPrintable(QStringLiteral("(%1, %2) is on a picture").arg(x).arg(y)));
                if (transparent) {
                    QVERIFY(qAlpha(now) > qAlpha(was));  // part of the alpha
                    // The shadow is black with partial alpha. Getting the colour back from
                    // premultiplied values is inexact at low alpha, hence a limit of 8 and not 0.
                    QVERIFY(qGray(now) <= 8);
                } else {
                    QVERIFY(qRed(now) < qRed(was) && qGreen(now) < qGreen(was) && qBlue(now) < qBlue(was));
                }
                bool cast = false;
                for (size_t k = 0; k < rects.size(); ++k) {
                    const QRect& r = rects[k];
                    // A changed pixel needs at least one picture that could have cast it: it may
                    // not lie left of or above that picture, nor further out than its reach.
                    if (x < r.left() || y < r.top())
                        continue;
                    // How far a shadow may extend: 1 % of the shorter side, rounded and at least
                    // 2, then doubled plus 1. For 300 x 200 that is 2, so 5 pixels; for 200 x 260
                    // it is 5 as well.
                    const int reach = std::max(2, int(std::lround(std::min(r.width(), r.height()) * 0.01))) * 2 + 1;
                    if (x > r.right() + reach || y > r.bottom() + reach)
                        continue;
                    cast = true;
                    // Each comparison adds 0 or 1. A pixel past the lower right corner counts for
                    // both sides, and one within reach of several pictures counts for each of
                    // them.
                    right[k] += x > r.right();
                    below[k] += y > r.bottom();
                }
                QVERIFY2(cast, qPrintable(QStringLiteral("(%1, %2) is above or left of every picture").arg(x).arg(y)));
            }
        }
        // Without this the test would pass if no shadow were drawn at all, since the loop above
        // skips unchanged pixels.
        for (size_t k = 0; k < rects.size(); ++k)
            QVERIFY2(right[k] > 0 && below[k] > 0, qPrintable(QStringLiteral("picture %1 casts no shadow").arg(k)));
    }

    // Captions and the header in white on a dark background, black (today's pixels) on a light one,
    // and in the colour and family chosen.
    void captionColours()
    {
        StripSettings settings;
        settings.margin = 30;
        settings.captions = true;
        settings.header = QStringLiteral("Holiday");
        const std::vector<StripPicture> pictures = {{photo_, QStringLiteral("Harbour at noon")}};
        // Takes the settings as an argument, so variants can be drawn from copies. A failed
        // rendering gives a null image, in which count finds nothing, so the checks for more than
        // 10 pixels fail.
        const auto strip = [&](const StripSettings& s) {
            const RenderResult r = RenderPlannedStrip(ProbeAndPlanStrip(pictures, s));
            return r.ok() ? r.strip : QImage();
        };
        // The margin above the picture holds the header and the caption and nothing else.
        const StripPlan plan = ProbeAndPlanStrip(pictures, settings);
        // The height of y - 1 leaves out the row directly above the picture. The area is measured
        // once and used for each colour tried below.
        const QRect above(0, 0, int(plan.layout.width), plan.layout.positions[0].y() - 1);
        const auto count = [&](const QImage& image, const std::function<bool(QRgb)>& test) {
            int n = 0;
            for (int y = above.top(); y <= above.bottom(); ++y)
                for (int x = above.left(); x < std::min(above.right() + 1, image.width()); ++x)
                    n += test(image.pixel(x, y)) ? 1 : 0;
            return n;
        };

        settings.background = qRgb(0x1e, 0x3c, 0x5a);
        const QImage dark = strip(settings);
        QVERIFY(count(dark, [](QRgb p) { return qGray(p) > 200; }) > 10);
        // This background has a grey value of 54. No pixel may fall below 52, so neither black
        // text nor a dark fringe around the white letters goes unnoticed.
        QCOMPARE(count(dark, [](QRgb p) { return qGray(p) < qGray(qRgb(0x1e, 0x3c, 0x5a)) - 2; }), 0);

        settings.background = qRgb(255, 255, 255);
        const QImage light = strip(settings);
        QVERIFY(count(light, [](QRgb p) { return qGray(p) < 60; }) > 10);
        StripSettings black = settings;
        black.captionColor = qRgb(0, 0, 0);
        // Compares whole images: on a light background, leaving the colour unset must give exactly
        // what choosing black gives.
        QCOMPARE(strip(black), light);  // black, drawn as before

        StripSettings red = settings;
        red.captionColor = qRgb(255, 0, 0);
        const QImage redStrip = strip(red);
        QVERIFY(count(redStrip, [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80; }) > 10);
        // Red text blended into white keeps its red channel high, so a pixel low in both grey and
        // red would be left over from black text.
        QCOMPARE(count(redStrip, [](QRgb p) { return qGray(p) < 60 && qRed(p) < 60; }), 0);

        // QFontInfo reports the family really used, which can differ from the one asked for. The
        // substitute has to differ from this one, or the strip would look the same.
        const QString shown = QFontInfo(RenderingFor(settings).captionFont).family();
        QString other;
        for (const QString& family : {QStringLiteral("DejaVu Serif"), QStringLiteral("Nimbus Mono PS"), QStringLiteral("C059")}) {
            if (QFontDatabase::families().contains(family) && family != shown)
                other = family;
        }
        // The colour checks have already run at this point; only the font part needs a second
        // family.
        if (other.isEmpty())
            QSKIP("no second font family installed");
        StripSettings font = settings;
        font.captionFont = other;
        QCOMPARE(QFontInfo(RenderingFor(font).captionFont).family(), other);
        // The family must reach the drawing too, not just the rendering options checked above.
        QVERIFY(strip(font) != light);
    }

    // --max-bytes: the highest quality that fits, checked one step up; then scaled down.
    void sizeLimit()
    {
        std::vector<StripPicture> pictures;
        for (int k = 0; k < 3; ++k)
            pictures.push_back({WritePicture(dir_.path(), QStringLiteral("p%1.png").arg(k), PhotoLikePicture(QSize(640, 480), 10 + k)), {}});
        const StripPlan plan = ProbeAndPlanStrip(pictures, StripSettings());
        // Saves the same plan at a fixed quality with no limit and returns the file's size. A
        // failed save gives -1, which is below any limit and so fails the checks that use it.
        const auto sizeAt = [&](int quality, const QString& name) {
            EncodeOptions options;
            options.jpegQuality = quality;
            const QString out = Path(name);
            return SavePlannedStrip(plan, out, StripFileType::Jpeg, options).ok() ? QFileInfo(out).size() : -1;
        };
        // The limits are derived from a measured size, because the size at a given quality depends
        // on the encoder and the pictures.
        const qint64 at90 = sizeAt(90, QStringLiteral("q90.jpg"));
        QVERIFY(at90 > 0);
        for (const qint64 limit : {at90, at90 * 2 / 3}) {
            EncodeOptions options;
            options.maxBytes = limit;
            const QString out = Path(QStringLiteral("limited%1.jpg").arg(limit));
            const BandSaveResult saved = SavePlannedStrip(plan, out, StripFileType::Jpeg, options);
            QVERIFY2(saved.ok(), qPrintable(ErrorOf(saved.saved)));
            QCOMPARE(QFileInfo(out).size(), saved.bytes);
            QVERIFY(saved.bytes <= limit);
            // The limit must be met by quality alone; the strip is drawn smaller only when the
            // lowest allowed quality is still too large.
            QCOMPARE(saved.scale, 1.0);
            // In the first round the limit is the size at quality 90, so at least 90 has to be
            // found. In the second round the limit is smaller and this check asks nothing.
            QVERIFY(saved.quality >= 90 || limit < at90);
            QVERIFY(saved.quality >= kMinLimitedQuality && saved.quality <= 100);
            // Shows that the search did not stop early: one step higher must exceed the limit. At
            // 100 there is no higher step to try.
            if (saved.quality < 100)
                QVERIFY(sizeAt(saved.quality + 1, QStringLiteral("up.jpg")) > limit);
            // The result must also use the room it has: for a limit of 300000 bytes, at least
            // 255000, unless quality 100 is already reached.
            QVERIFY(saved.bytes >= limit * 85 / 100 || saved.quality == 100);
            // A plain save at the reported quality must give the same size, so the reported
            // quality is the one the file was written with.
            QCOMPARE(sizeAt(saved.quality, QStringLiteral("same.jpg")), saved.bytes);
        }
        // Below quality 40's size the strip is drawn smaller; a PNG only ever is.
        const qint64 at40 = sizeAt(kMinLimitedQuality, QStringLiteral("q40.jpg"));
        for (const StripFileType type : {StripFileType::Jpeg, StripFileType::Png}) {
            EncodeOptions options;
            // Half the size at the lowest allowed quality, so no quality can meet it and the scale
            // has to drop below 1.
            options.maxBytes = at40 / 2;
            const QString out = Path(QStringLiteral("small%1").arg(int(type)) + QLatin1String(StripFileTypeOf(type).extension));
            const BandSaveResult saved = SavePlannedStrip(plan, out, type, options);
            QVERIFY2(saved.ok(), qPrintable(ErrorOf(saved.saved)));
            QVERIFY(saved.scale < 1);
            QVERIFY(QFileInfo(out).size() <= at40 / 2);
            // A PNG has no quality to report, so the value is negative there and zero or more for
            // JPEG.
            QCOMPARE(saved.quality >= 0, type == StripFileType::Jpeg);
            // The reported width has to be that of the file, not of the full-size plan.
            QCOMPARE(Decoded(out).width(), int(saved.width));
            QVERIFY(saved.width < plan.layout.width);
        }
        // The tool says what it chose.
        const StripToolRun run = RunStripTool({QStringLiteral("--max-bytes"), QString::number(at90), QStringLiteral("-o"),
                                               Path(QStringLiteral("tool.jpg")), pictures[0].file, pictures[1].file, pictures[2].file});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QLatin1String("at quality")) && run.out.contains(QLatin1String("scale 100.0 %")), qPrintable(run.out));
        QVERIFY(QFileInfo(Path(QStringLiteral("tool.jpg"))).size() <= at90);
    }

    // Projects keep the choices; a project without them reads as before they existed.
    void projectsKeepTheLooks()
    {
        StripProject project;
        project.settings.background = kNoBackground;
        project.settings.cornerRadius = 14;
        project.settings.shadow = true;
        project.settings.captionColor = qRgb(0x12, 0x34, 0x56);
        project.settings.captionFont = QStringLiteral("DejaVu Serif");
        const QString path = Path(QStringLiteral("looks.pictanza"));
        // The keys are searched for as text, so the spacing after the colon and the colour's form
        // as #rrggbb are part of what is tested.
        const QByteArray json = ProjectJson(project, path);
        for (const char* key : {"\"background\": \"none\"", "\"cornerRadius\": 14", "\"shadow\": true",
                                "\"captionColor\": \"#123456\"", "\"captionFont\": \"DejaVu Serif\""})
            QVERIFY2(json.contains(key), key);
        const ProjectReadResult read = ParseProjectJson(json, path);
        QVERIFY2(read.ok(), qPrintable(ErrorOf(read)));
        // Compares the settings as a whole, so a field that was not set above but changes on the
        // way through JSON is caught too.
        QCOMPARE(read->settings, project.settings);

        // A default project must leave these four keys out; background is not in the list, so
        // nothing is asked of it here.
        const QByteArray plain = ProjectJson(StripProject(), path);
        for (const char* key : {"cornerRadius", "shadow", "captionColor", "captionFont"})
            QVERIFY2(!plain.contains(key), key);
        const ProjectReadResult old = ParseProjectJson(plain, path);
        QVERIFY(old.ok());
        // Reading the text without those keys has to give the default settings, which is what
        // keeps older projects looking the same.
        QCOMPARE(old->settings, StripSettings());
    }
};

// Supplies main with the application object that Qt needs for fonts. The include after it is
// needed because the class with Q_OBJECT is declared in a source file, so its generated code has
// to be compiled here.
QTEST_MAIN(TestStripLooks)
#include "test_strip_looks.moc"
