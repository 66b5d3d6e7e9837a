// Every file of tests/data/hostile (made by tools/make_hostile_corpus.py, plus the inputs fuzzing
// found) through the four ways a picture is read: decoding, the header size, the thumbnail and
// drawing onto the strip canvas. Each file ends the way its row says: refused with a reason, loaded
// whole, or loaded as a documented partial picture. Whatever the file, nothing is printed, no step
// takes more than a few seconds (a hang detector, not a speed test), none grows the process by
// more than 512 MiB resident, and none allocates more at once than the decoding memory budget: the
// picture the header claims at 4 bytes a pixel plus 1 GiB (1 GiB when the header is refused).
#include "support/failure_text.h"
#include "heap_peak.h"
#include "hostile_support.h"

#include "imageio/decode.h"
#include "imageio/pixel_rows.h"
#include "imageio/thumbnail_loader.h"
#include "imageio/thumbnail_rule.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <functional>

namespace {

enum class Outcome {
    Refused,  // every step fails with a reason
    Loads,    // a picture of the given size; files cut short that load equal the uncut picture
    Partial,  // a picture of the given size in which the part the file lacks shows a fill colour
};

// A hang detector, not a speed test: every step takes milliseconds in a plain build. Under
// AddressSanitizer allocating and freeing one GiB takes about 1.8 s by itself (measured), and a
// file claiming a picture at the pixel limit gets its GiB before the missing data shows.
#ifdef PICTANZA_UNDER_ASAN
constexpr qint64 kMaxStepMs = 15000;
#else
constexpr qint64 kMaxStepMs = 5000;
#endif
constexpr qint64 kMaxGrowthKiB = 512 * 1024;
constexpr QRgb kCanvasColour = 0xff123456;

// "The TIFF file can't be read: " stands for that sentence followed by the library's own reason.
bool ReasonMatches(const QString& reason, const QString& expected)
{
    if (expected.endsWith(QLatin1String(": ")))
        return reason.startsWith(expected) && reason.size() > expected.size();
    return reason == expected;
}

// The picture a file cut short was cut from: cut-<name>-at-<offset>.<ext> comes from <name>.<ext>.
QString UncutFixture(const QString& file)
{
    static const QRegularExpression cut(QStringLiteral("^cut-(.+)-at-\\d+(\\.\\w+)$"));
    const QRegularExpressionMatch match = cut.match(file);
    return match.hasMatch() ? QStringLiteral(PICTANZA_TEST_DATA "/imageio/") + match.captured(1) + match.captured(2)
                            : QString();
}

// One step, timed, with the most heap memory it allocated at once.
template <typename Step>
auto Measured(qint64& slowestMs, qint64& mostHeapBytes, Step step)
{
    hostile::ResetHeapPeak();
    QElapsedTimer timer;
    timer.start();
    auto result = step();
    slowestMs = std::max(slowestMs, timer.elapsed());
    mostHeapBytes = std::max(mostHeapBytes, hostile::HeapPeakGrowthBytes());
    return result;
}

}  // namespace

Q_DECLARE_METATYPE(Outcome)

class TestHostileCorpus : public QObject {
    Q_OBJECT

    QSet<QString> listed_;
    QString slowestFile_;
    qint64 slowestMs_ = -1;
    QString hungriestFile_;
    qint64 hungriestKiB_ = -1;
    QString mostHeapFile_;
    qint64 mostHeapBytes_ = -1;

private slots:
    // Qt's readers report through qWarning, which goes to stderr outside the tests.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void corpus_data();
    void corpus();
    void runLengthBmpShowsColourZeroWhereNoRunReaches();
    void everyFileIsInTheTable();
    void cleanupTestCase();
};

void TestHostileCorpus::corpus_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("reason");  // Refused: the sentence of the decoder
    QTest::addColumn<QSize>("size");      // Loads, Partial: the picture's size
    QTest::addColumn<QString>("missing");  // Partial: what shows where the file lacks data

    const auto add = [this](const char* file, Outcome outcome, const char* reason, QSize size, const char* missing) {
        listed_.insert(QString::fromLatin1(file));
        QTest::newRow(file) << QString::fromLatin1(file) << outcome << QString::fromUtf8(reason) << size
                            << QString::fromUtf8(missing);
    };
    const auto Refused = [&](const char* file, const char* reason) { add(file, Outcome::Refused, reason, QSize(), ""); };
    const auto Loads = [&](const char* file, int w, int h) { add(file, Outcome::Loads, "", QSize(w, h), ""); };
    const auto Partial = [&](const char* file, int w, int h, const char* missing) {
        add(file, Outcome::Partial, "", QSize(w, h), missing);
    };

        Refused("bmp-bitfields-16bit-all-ones-mask.bmp", "The BMP file can't be read: colour masks that overlap or have gaps");
        Refused("bmp-bitfields-all-ones-mask.bmp", "The BMP file can't be read: ");
        Loads("bmp-bitfields-zero-masks.bmp", 16, 12);
        Refused("bmp-bits-per-pixel-7.bmp", "The BMP file can't be read: ");
        Refused("bmp-bits-per-pixel-zero.bmp", "The BMP file can't be read: ");
        // Found by fuzzing: Qt warned on stderr for each colour past the second.
        Refused("fuzz-bmp-1-bit-declaring-4-colours.bmp", "The BMP file can't be read: a palette of 4 colours for pixels of two colours");
        Refused("bmp-colours-used-huge.bmp", "The BMP file can't be read: ");
        Refused("bmp-header-promises-more-rows.bmp", "The BMP file is truncated");
        Refused("bmp-height-int-min.bmp", "The picture is too large: 16 x 2147483648 pixels");
        Loads("bmp-height-negative-is-top-down.bmp", 16, 12);
        Refused("bmp-height-zero.bmp", "The picture has no pixels: 16 x 0");
        Refused("bmp-info-size-huge.bmp", "The BMP file can't be read: ");
        Partial("bmp-palette-index-past-palette.bmp", 16, 12, "indexes past the 4-colour palette show black");
        Refused("bmp-pixel-offset-past-end.bmp", "The BMP file is truncated");
        Partial("bmp-rle4-literal-past-picture.bmp", 16, 12, "literal runs are cut at the picture's end");
        Partial("bmp-rle4-run-past-row.bmp", 16, 12, "runs are cut at the row's end; rows no run reaches show colour 0");
        Partial("bmp-rle8-delta-past-picture.bmp", 16, 12, "pixels the deltas skip show colour 0");
        Partial("bmp-rle8-index-past-palette.bmp", 16, 12, "indexes past the 2-colour palette show black");
        Partial("bmp-rle8-literal-past-row.bmp", 16, 12, "the literal run is cut at the row's end; rows no run reaches show colour 0");
        Partial("bmp-rle8-no-end-marker.bmp", 16, 12, "rows the data never reaches show colour 0");
        Partial("bmp-rle8-run-past-picture.bmp", 16, 12, "runs are cut at the row's end; rows no run reaches show colour 0");
        Partial("bmp-rle8-run-past-row.bmp", 16, 12, "runs are cut at the row's end; rows no run reaches show colour 0");
        Refused("bmp-rle8-with-24-bit-pixels.bmp", "The BMP file can't be read: ");
        Refused("bmp-width-int-min.bmp", "The picture has no pixels: -2147483648 x 12");
        Refused("bmp-width-negative.bmp", "The picture has no pixels: -16 x 12");
        Refused("cut-bmp-palette-at-149.bmp", "The BMP file is truncated");
        Refused("cut-bmp-palette-at-20.bmp", "The BMP file is truncated");
        Refused("cut-bmp-palette-at-297.bmp", "The BMP file is truncated");
        Refused("cut-bmp-rgb-at-20.bmp", "The BMP file is truncated");
        Refused("cut-bmp-rgb-at-357.bmp", "The BMP file is truncated");
        Refused("cut-bmp-rgb-at-713.bmp", "The BMP file is truncated");
        Refused("cut-gif-interlaced-at-20.gif", "The GIF file can't be read: ");
        Refused("cut-gif-interlaced-at-41.gif", "The GIF file is truncated");
        Loads("cut-gif-interlaced-at-81.gif", 16, 12);
        Refused("cut-gif-transparent-at-20.gif", "The GIF file can't be read: ");
        Refused("cut-gif-transparent-at-41.gif", "The GIF file is truncated");
        Loads("cut-gif-transparent-at-81.gif", 16, 12);
        Refused("cut-ico-alpha-at-20.ico", "The ICO file is truncated");
        Refused("cut-ico-alpha-at-439.ico", "The ICO file is truncated");
        Refused("cut-ico-alpha-at-877.ico", "The ICO file is truncated");
        Refused("cut-ico-png-at-124.ico", "The ICO file is truncated");
        Refused("cut-ico-png-at-20.ico", "The ICO file is truncated");
        Refused("cut-ico-png-at-62.ico", "The ICO file is truncated");
        Refused("cut-j2k-rgb-at-166.j2k", "The JPEG 2000 file can't be read: ");
        Refused("cut-j2k-rgb-at-20.j2k", "The JPEG 2000 file can't be read: ");
        Refused("cut-j2k-rgb-at-331.j2k", "The JPEG 2000 file can't be read: ");
        Refused("cut-jp2-rgb-at-20.jp2", "The JPEG 2000 file can't be read: ");
        Refused("cut-jp2-rgb-at-208.jp2", "The JPEG 2000 file can't be read: ");
        Refused("cut-jp2-rgb-at-416.jp2", "The JPEG 2000 file can't be read: ");
        Refused("cut-jpeg-cmyk-at-190.jpg", "The JPEG file can't be read: ");
        Refused("cut-jpeg-cmyk-at-20.jpg", "The JPEG file can't be read: ");
        Loads("cut-jpeg-cmyk-at-379.jpg", 16, 12);
        Refused("cut-jpeg-progressive-at-20.jpg", "The JPEG file can't be read: ");
        Refused("cut-jpeg-progressive-at-306.jpg", "The JPEG file can't be read: ");
        Refused("cut-jpeg-progressive-at-612.jpg", "The JPEG file is truncated");
        Refused("cut-jpeg-rgb-at-186.jpg", "The JPEG file can't be read: ");
        Refused("cut-jpeg-rgb-at-20.jpg", "The JPEG file can't be read: ");
        Loads("cut-jpeg-rgb-at-372.jpg", 16, 12);
        Loads("cut-png-palette-at-104.png", 16, 12);
        Refused("cut-png-palette-at-20.png", "The PNG file is truncated");
        Refused("cut-png-palette-at-52.png", "The PNG file is truncated");
        Refused("cut-png-rgb-at-20.png", "The PNG file is truncated");
        Refused("cut-png-rgb-at-47.png", "The PNG file is truncated");
        Loads("cut-png-rgb-at-93.png", 16, 12);
        Loads("cut-png-rgba-interlaced-at-148.png", 16, 12);
        Refused("cut-png-rgba-interlaced-at-20.png", "The PNG file is truncated");
        Refused("cut-png-rgba-interlaced-at-74.png", "The PNG file is truncated");
        Refused("cut-tga-type1-at-111.tga", "The TGA file is truncated");
        Refused("cut-tga-type1-at-20.tga", "Not a picture in a known format (JPEG, PNG, JPEG 2000, WebP, HEIF, AVIF, JPEG XL, TGA, TIFF, GIF, BMP or ICO)");
        Refused("cut-tga-type1-at-221.tga", "The TGA file is truncated");
        Refused("cut-tga-type10-at-113.tga", "The TGA file is truncated");
        Refused("cut-tga-type10-at-20.tga", "The TGA file is truncated");
        Refused("cut-tga-type10-at-57.tga", "The TGA file is truncated");
        Refused("cut-tga-type2-at-20.tga", "The TGA file is truncated");
        Refused("cut-tga-type2-at-297.tga", "The TGA file is truncated");
        Refused("cut-tga-type2-at-593.tga", "The TGA file is truncated");
        Refused("cut-tiff-bigendian-at-153.tif", "The TIFF file can't be read: ");
        Refused("cut-tiff-bigendian-at-20.tif", "The TIFF file can't be read: ");
        Loads("cut-tiff-bigendian-at-305.tif", 16, 12);
        Refused("cut-tiff-rgb-at-178.tif", "The TIFF file can't be read: ");
        Refused("cut-tiff-rgb-at-20.tif", "The TIFF file can't be read: ");
        Loads("cut-tiff-rgb-at-355.tif", 16, 12);
        Loads("gif-3000-extensions-before-the-frame.gif", 16, 12);
        Loads("gif-3000-frames.gif", 16, 12);
        Refused("gif-frame-far-outside-its-screen.gif", "The picture is too large: 65004 x 65004 pixels");
        Refused("gif-frame-height-zero.gif", "The picture has no pixels: 16 x 0");
        Loads("gif-frame-outside-its-screen.gif", 26, 20);
        Partial("gif-indexes-past-colour-table.gif", 16, 12, "indexes past the 2-colour table show opaque black");
        Refused("gif-lzw-code-past-table.gif", "The GIF file can't be read: ");
        // giflib takes a code size above 8 for a failed read, which read as "truncated".
        Refused("gif-lzw-minimum-code-size-11.gif", "The GIF file can't be read: LZW minimum code size 11 (GIF allows at most 8)");
        Refused("gif-lzw-minimum-code-size-12.gif", "The GIF file can't be read: LZW minimum code size 12 (GIF allows at most 8)");
        Loads("gif-no-colour-table.gif", 16, 12);  // a grey ramp
        Refused("gif-only-a-trailer.gif", "The GIF file can't be read: no picture in the file");
        Refused("gif-pixels-end-early.gif", "The GIF file can't be read: ");
        Loads("gif-screen-zero.gif", 16, 12);
        Refused("ico-1-bit-with-a-palette-of-4.ico", "The ICO file can't be read: ");
        Refused("ico-bmp-bits-per-pixel-99.ico", "The ICO file can't be read: ");
        // The bitmap's own size counts, not the directory's.
        Refused("ico-bmp-claims-16384x16384.ico", "The ICO file is truncated");
        Refused("ico-bmp-claims-more-rows-than-its-data.ico", "The ICO file is truncated");
        Loads("ico-bmp-height-int-min.ico", 16, 12);
        Loads("ico-bmp-height-negative.ico", 16, 12);
        Refused("ico-directory-count-65535.ico", "The ICO file is truncated");
        Refused("ico-embedded-png-100000x100000.ico", "The picture is too large: 100000 x 100000 pixels");
        Refused("ico-embedded-png-cut-short.ico", "The PNG file is truncated");
        Refused("ico-embedded-png-entry-size-too-small.ico", "The PNG file is truncated");
        Loads("ico-embedded-png.ico", 16, 12);
        Refused("ico-entry-past-end.ico", "The ICO file is truncated");
        Refused("ico-entry-size-zero.ico", "The ICO file can't be read: bad directory entry 1");
        Refused("ico-height-zero.ico", "The ICO file can't be read: ");
        Refused("j2k-1024-tiles-of-1024-components.j2k", "The JPEG 2000 file can't be read: it is cut into too many tiles, precincts or code-blocks");
        Refused("j2k-16384-components.j2k", "The JPEG 2000 file can't be read: ");
        Refused("j2k-16384x16384-no-data.j2k", "The JPEG 2000 file is truncated");
        // Found by fuzzing: a whole blank picture at the pixel limit, once 8 s and 2 GB to decode.
        Refused("fuzz-j2k-blank-16384x16384-in-159-bytes.j2k", "The JPEG 2000 file is truncated");
        Refused("j2k-32-levels-on-one-pixel-tiles.j2k", "The JPEG 2000 file can't be read: it is cut into too many tiles, precincts or code-blocks");
        Refused("j2k-4096-tiles-of-one-pixel.j2k", "The JPEG 2000 file can't be read: ");
        Refused("j2k-60000x60000-in-a-few-dozen-bytes.j2k", "The picture is too large: 60000 x 60000 pixels");
        Refused("j2k-65025-tiles-of-one-pixel.j2k", "The JPEG 2000 file can't be read: it is cut into too many tiles, precincts or code-blocks");
        Refused("j2k-8192x8192-code-blocks-of-4x4.j2k", "The JPEG 2000 file can't be read: it is cut into too many tiles, precincts or code-blocks");
        Refused("j2k-8192x8192-precincts-of-2x2.j2k", "The JPEG 2000 file can't be read: it is cut into too many tiles, precincts or code-blocks");
        // A grey 16384 x 16384 picture whose palette makes 255 planes of it, in a codestream box
        // longer than the file: the box hid the palette, and the decoding grew to 24 GB.
        Refused("j2k-16384-square-6kb.jp2", "The JPEG 2000 file can't be read: needs more memory than allowed: 257 GiB, at most 2048 MiB");
        Refused("j2k-empty-picture.j2k", "The JPEG 2000 file can't be read: ");
        Refused("j2k-precision-38-bits.j2k", "The JPEG 2000 file can't be read: ");
        Refused("j2k-tile-origin-past-picture.j2k", "The JPEG 2000 file can't be read: ");
        Refused("j2k-tile-part-header-asks-for-4x4-code-blocks.j2k", "The JPEG 2000 file can't be read: it is cut into too many tiles, precincts or code-blocks");
        Refused("jp2-box-length-past-end.jp2", "The JPEG 2000 file can't be read: ");
        Refused("jp2-no-codestream-box.jp2", "The JPEG 2000 file can't be read: ");
        Refused("jp2-palette-of-255-channels.jp2", "The JPEG 2000 file can't be read: needs more memory than allowed: 257 GiB, at most 2048 MiB");
        Refused("jpeg-16384x16384-data-of-16x12.jpg", "The JPEG file is truncated");
        Refused("jpeg-16384x16384-no-data.jpg", "The JPEG file is truncated");
        Refused("jpeg-65500x65500-no-data.jpg", "The picture is too large: 65500 x 65500 pixels");
        Refused("jpeg-arithmetic-4096x4096-no-data.jpg", "The JPEG file is truncated");
        Refused("jpeg-component-count-zero.jpg", "The JPEG file can't be read: Empty JPEG image (DNL not supported)");
        Partial("jpeg-entropy-data-all-ff.jpg", 16, 12, "libjpeg paints the undecodable blocks grey");
        Refused("jpeg-header-only.jpg", "The JPEG file can't be read: ");
        Refused("jpeg-height-zero.jpg", "The JPEG file can't be read: Empty JPEG image (DNL not supported)");
        Loads("jpeg-no-end-marker.jpg", 16, 12);
        Refused("jpeg-precision-12.jpg", "The JPEG file can't be read: ");
        Refused("jpeg-progressive-16384x16384-data-of-16x12.jpg", "The JPEG file can't be read: needs more memory than allowed: 2560 MiB, at most 2048 MiB");
        Refused("jpeg-progressive-2000-scans.jpg", "The JPEG file can't be read: more than 1000 scans");
        Refused("jpeg-progressive-65500x65500-no-data.jpg", "The JPEG file can't be read: ");
        Refused("jpeg-restart-markers-everywhere.jpg", "The JPEG file is truncated");  // no restart interval
        // Found by fuzzing: the data stops at a table marker at once; painting the rest grey took 10 s.
        Refused("fuzz-jpeg-4112x51468-data-stops-at-a-table-marker.jpg", "The JPEG file is truncated");
        Refused("jpeg-sampling-factor-zero.jpg", "The JPEG file can't be read: ");
        Refused("jpeg-segment-length-past-end.jpg", "The JPEG file can't be read: ");
        // Orientation tags and colour profiles that cannot be used: the picture loads as stored.
        Loads("jpeg-exif-orientation-0.jpg", 16, 12);
        Loads("jpeg-exif-orientation-9.jpg", 16, 12);
        Loads("jpeg-exif-orientation-65535.jpg", 16, 12);
        Loads("jpeg-exif-orientation-as-two-longs.jpg", 16, 12);
        Loads("jpeg-exif-directory-past-end.jpg", 16, 12);
        Loads("jpeg-exif-entry-count-65535.jpg", 12, 16);  // its one entry is whole: libexif reads it (6)
        Loads("jpeg-exif-cut-after-its-header.jpg", 16, 12);
        Loads("jpeg-icc-first-of-two-segments-only.jpg", 16, 12);
        Loads("jpeg-icc-segment-numbered-zero.jpg", 16, 12);
        Loads("jpeg-icc-profile-cut-in-half.jpg", 16, 12);
        Loads("jpeg-icc-grey-profile-in-colour-picture.jpg", 16, 12);
        Loads("jpeg-icc-profile-of-garbage.jpg", 16, 12);
        Loads("jpeg-cmyk-icc-rgb-profile.jpg", 16, 12);
        Loads("png-iccp-profile-of-garbage.png", 16, 12);
        Loads("png-iccp-grey-profile-in-colour-picture.png", 16, 12);
        Loads("tiff-icc-profile-cut-in-half.tif", 16, 12);
        Loads("tiff-orientation-0.tif", 16, 12);
        Loads("tiff-orientation-9.tif", 16, 12);
        Refused("png-1000001x1.png", "The picture is too large: 1000001 x 1 pixels");
        Refused("png-16384x16384-no-data.png", "The PNG file can't be read: ");
        Refused("png-bad-bit-depth.png", "The PNG file can't be read: ");
        Refused("png-bad-crc-in-idat.png", "The PNG file can't be read: ");
        Refused("png-height-int-min.png", "The picture is too large: 16 x 2147483648 pixels");
        Refused("png-huge-ancillary-chunk.png", "The PNG file is truncated");
        Loads("png-huge-icc-profile-inflates-to-32-mb.png", 16, 12);
        Loads("png-huge-text-chunk-inflates-to-32-mb.png", 16, 12);
        Refused("png-no-idat.png", "The PNG file can't be read: ");
        // 57 bytes each; libpng allocated the 1 GiB the chunk claims before finding the end.
        Refused("png-eXIf-chunk-claims-1-gib.png", "The PNG file is truncated");
        Refused("png-iCCP-chunk-claims-1-gib.png", "The PNG file is truncated");
        Refused("png-iTXt-chunk-claims-1-gib.png", "The PNG file is truncated");
        Refused("png-pCAL-chunk-claims-1-gib.png", "The PNG file is truncated");
        Refused("png-sCAL-chunk-claims-1-gib.png", "The PNG file is truncated");
        Refused("png-sPLT-chunk-claims-1-gib.png", "The PNG file is truncated");
        Refused("png-tEXt-chunk-claims-1-gib.png", "The PNG file is truncated");
        Refused("png-zTXt-chunk-claims-1-gib.png", "The PNG file is truncated");
        Partial("png-palette-index-past-palette.png", 16, 12, "indexes past the 2-colour palette show black");
        Loads("png-thousand-empty-idat-chunks.png", 16, 12);
        Refused("png-width-zero.png", "The picture has no pixels: 0 x 12");
        Refused("tga-16384x16384-no-data.tga", "The TGA file is truncated");
        Refused("tga-65535x65535-no-data.tga", "The picture is too large: 65535 x 65535 pixels");
        Partial("tga-colour-map-16-bit-indexes-out-of-range.tga", 16, 4, "indexes past the colour map show its entry 0");
        Refused("tga-colour-map-cut-short.tga", "Not a picture in a known format (JPEG, PNG, JPEG 2000, WebP, HEIF, AVIF, JPEG XL, TGA, TIFF, GIF, BMP or ICO)");
        Refused("tga-colour-map-first-entry-not-zero.tga", "The TGA file can't be read: colour maps starting at entry 2 are not supported");
        Partial("tga-colour-map-index-out-of-range.tga", 16, 4, "indexes past the colour map show its entry 0");
        Refused("tga-height-zero.tga", "Not a picture in a known format (JPEG, PNG, JPEG 2000, WebP, HEIF, AVIF, JPEG XL, TGA, TIFF, GIF, BMP or ICO)");
        Refused("tga-rle-16384x16384-data-ends-early.tga", "The TGA file is truncated");
        Partial("tga-rle-colour-map-index-out-of-range.tga", 16, 4, "indexes past the colour map show its entry 0");
        Refused("tga-rle-data-ends-early.tga", "The TGA file is truncated");
        Loads("tga-rle-packet-crosses-rows.tga", 16, 4);
        Loads("tga-rle-packet-past-end.tga", 16, 4);
        Loads("tga-rle-raw-packet-past-end.tga", 16, 4);
        Refused("tiff-16384x16384-one-strip-of-192-bytes.tif", "The TIFF file can't be read: ");
        Refused("tiff-bits-per-sample-64.tif", "The TIFF file can't be read: ");
        Refused("tiff-deflate-strip-of-garbage.tif", "The TIFF file can't be read: ");
        // Drawn a strip at a time: the first strip is on the canvas when the second turns out short.
        Refused("tiff-data-ends-in-the-second-strip.tif", "The TIFF file can't be read: Read error at scanline 0; got 36 bytes, expected 64");
        Refused("tiff-directory-entry-count-65535.tif", "The TIFF file can't be read: ");
        Refused("tiff-directory-loops-to-itself.tif", "The TIFF file can't be read: ");
        Refused("tiff-height-int-min.tif", "The TIFF file can't be read: ");
        Refused("tiff-height-zero.tif", "The TIFF file can't be read: ");
        Loads("tiff-photometric-palette-without-colour-map.tif", 16, 12);
        // Byte counts libtiff reads past when the picture is read whole (found by fuzzing): read a
        // strip at a time for drawing, it loads the same.
        Loads("tiff-last-strip-byte-count-zero.tif", 16, 12);
        Loads("tiff-second-strip-byte-count-short.tif", 16, 12);
        Loads("tiff-rows-per-strip-enormous.tif", 16, 12);
        Refused("tiff-samples-per-pixel-65535.tif", "The TIFF file can't be read: ");
        Loads("tiff-strip-byte-count-enormous.tif", 16, 12);
        Refused("tiff-tile-enormous.tif", "The TIFF file can't be read: ");
        Refused("tiff-tiles-of-16x16-with-offsets-past-end.tif", "The TIFF file can't be read: ");
        // Found by fuzzing: its ninth strip claims 2.3 GB; read whole or a strip at a time, it loads.
        Loads("fuzz-tiff-strip-count-past-end.tif", 32, 32);
        // Found by fuzzing the size read: its tile count overflowed 64 bits in the size read.
        Refused("fuzz-j2k-tile-count-overflow.j2k", "The picture is too large: 4294967263 x 4278190112 pixels");
        // Found by the fuzz targets' agreement checks, each read alike by the size read, the
        // whole decode and the rows: a last strip shorter than its rows; an uncompressed tile of
        // 768 bytes, which libtiff's tile reader compares with its 1024-byte buffer; a crop box
        // larger than the picture (read at the picture's 64 x 64, as libheif decodes it); a
        // cropped grid; a WebP whose header announces EXIF it lacks (as dwebp reads it); 32-bit
        // float samples scaled from 0-1; two meta boxes (the first read, which a prefix sees).
        Loads("fuzz-tiff-short-strip.tif", 32, 32);
        Loads("fuzz-tiff-tile-byte-count-too-long.tif", 16, 16);
        Loads("fuzz-heic-clap-larger-than-picture.heic", 64, 64);
        Loads("fuzz-avif-grid-cropped.avif", 65, 33);
        Loads("fuzz-webp-exif-flag-without-exif.webp", 33, 17);
        Loads("fuzz-tiff-float32.tif", 64, 48);
        Loads("avif-two-meta-boxes.avif", 32, 24);
        // Found by fuzzing the size read: libheif writes the construction method it found (13) as a
        // character, a carriage return in its message; every refusal is one line.
        Refused("fuzz-heif-construction-method-13.heic", "The HEIF file is truncated");
        // HEIF, AVIF, WebP and JPEG XL: cut short, one bit flipped (in the pixels they still load),
        // sizes no picture may have, a grid of 100 000 tiles, and a JPEG XL "bomb" of a few bytes.
        Refused("avif-ispe-60000x60000.avif", "The picture is too large: 60000 x 60000 pixels");
        // Found by fuzzing: an AV1 item of no bytes (once passed on to dav1d as a null pointer),
        // and an nclx box of code points libheif has no name for (its profile was left unfreed).
        Refused("fuzz-avif-item-of-no-bytes.avif", "The AVIF file can't be read: ");
        Loads("fuzz-avif-nclx-of-unnamed-code-points.avif", 32, 24);
        // Found by fuzzing the size read: a grid whose ispe says 128 x 128 and whose own
        // description 40448 x 32801, the size libheif allocates the grid at before any tile.
        Refused("fuzz-avif-grid-of-128x128-claims-40448x32801.avif", "The picture is too large: 40448 x 32801 pixels");
        // Found by fuzzing: a 32 x 56 grid whose tile is an overlay declaring 27756 x 27756.
        Refused("fuzz-heif-grid-of-an-overlay-claiming-more.heic", "The picture is too large: 27756 x 27756 pixels");
        // The same, its overlay's bytes said to be in another file (libheif reads this one).
        Refused("fuzz-heif-grid-of-an-overlay-with-a-data-reference.heic", "The picture is too large: 27756 x 27756 pixels");
        // The same, its iloc naming an index size of 1 byte, which libheif reads as none.
        Refused("fuzz-heif-grid-of-an-overlay-with-an-iloc-index-size-of-1.heic", "The picture is too large: 27756 x 27756 pixels");
        // Found by fuzzing: an identity-derived image naming an item whose infe is damaged, on
        // which libheif 1.15 asserts (and so ends the program) rather than refusing it.
        Refused("fuzz-heif-identity-of-no-picture.heic", "The HEIF file can't be read: a derived image names no picture");
        Refused("cut-avif-10bit-turned-at-186.avif", "The AVIF file is truncated");
        Refused("cut-avif-10bit-turned-at-20.avif", "The AVIF file is truncated");
        Refused("cut-avif-10bit-turned-at-372.avif", "The AVIF file is truncated");
        Refused("cut-heic-rgb-at-20.heic", "The HEIF file is truncated");
        Refused("cut-heic-rgb-at-397.heic", "The HEIF file is truncated");
        Refused("cut-heic-rgb-at-794.heic", "The HEIF file is truncated");
        Refused("cut-jxl-lossless-at-20.jxl", "The JPEG XL file is truncated");
        Refused("cut-jxl-lossless-at-27.jxl", "The JPEG XL file is truncated");
        Refused("cut-jxl-lossless-at-54.jxl", "The JPEG XL file is truncated");
        Refused("cut-jxl-lossy-at-149.jxl", "The JPEG XL file is truncated");
        Refused("cut-jxl-lossy-at-20.jxl", "The JPEG XL file is truncated");
        Refused("cut-jxl-lossy-at-298.jxl", "The JPEG XL file is truncated");
        Refused("cut-webp-animated-at-169.webp", "The WebP file is truncated");
        Refused("cut-webp-animated-at-20.webp", "The WebP file is truncated");
        Refused("cut-webp-animated-at-85.webp", "The WebP file is truncated");
        Refused("cut-webp-lossless-at-20.webp", "The WebP file is truncated");
        Refused("cut-webp-lossless-at-32.webp", "The WebP file is truncated");
        Refused("cut-webp-lossless-at-63.webp", "The WebP file is truncated");
        Refused("cut-webp-lossy-at-163.webp", "The WebP file is truncated");
        Refused("cut-webp-lossy-at-20.webp", "The WebP file is truncated");
        Refused("cut-webp-lossy-at-82.webp", "The WebP file is truncated");
        Refused("flip-avif-rgb-at-178.avif", "The AVIF file can't be read: ");
        Loads("flip-avif-rgb-at-354.avif", 32, 24);
        Loads("flip-avif-rgb-at-71.avif", 32, 24);
        Refused("flip-heic-rgb-at-159.heic", "The HEIF file can't be read: ");
        Loads("flip-heic-rgb-at-397.heic", 32, 24);
        Loads("flip-heic-rgb-at-792.heic", 32, 24);
        Refused("flip-jxl-lossless-at-11.jxl", "The JPEG XL file is truncated");
        Refused("flip-jxl-lossless-at-27.jxl", "The JPEG XL file can't be read: bad data");
        Refused("flip-jxl-lossless-at-52.jxl", "The JPEG XL file can't be read: bad data");
        Refused("flip-jxl-lossy-at-149.jxl", "The JPEG XL file can't be read: bad data");
        Refused("flip-jxl-lossy-at-296.jxl", "The JPEG XL file can't be read: bad data");
        Refused("flip-jxl-lossy-at-59.jxl", "The JPEG XL file can't be read: bad data");
        Refused("flip-webp-lossless-at-12.webp", "The WebP file can't be read: bad bitstream");
        Refused("flip-webp-lossless-at-32.webp", "The WebP file can't be read: bad bitstream");
        Loads("flip-webp-lossless-at-61.webp", 32, 24);
        Loads("flip-webp-lossy-at-161.webp", 32, 24);
        Loads("flip-webp-lossy-at-32.webp", 32, 24);
        Loads("flip-webp-lossy-at-82.webp", 32, 24);
        Refused("heif-grid-claims-100000-tiles.heic", "The HEIF file can't be read: ");
        Refused("heif-grid-of-missing-tiles.heic", "The HEIF file can't be read: ");
        Refused("heif-ispe-100000x100000.heic", "The HEIF file can't be read: ");
        Refused("heif-ispe-16384x16384-pixels-of-32x24.heic", "The HEIF file can't be read: needs more memory than allowed: 2560 MiB, at most 2048 MiB");
        Refused("heif-ispe-zero.heic", "The picture has no pixels: 0 x 24");
        Refused("jxl-1073741824x24-header-only.jxl", "The picture is too large: 1073741824 x 24 pixels");
        Refused("jxl-16384x16384-header-only.jxl", "The JPEG XL file can't be read: needs more memory than allowed: 4096 MiB, at most 2048 MiB");
        Refused("jxl-60000x60000-header-only.jxl", "The picture is too large: 60000 x 60000 pixels");
        Refused("webp-animation-frame-claims-1-gib.webp", "The WebP file can't be read: bad animation");
        Refused("webp-canvas-100000x100000.webp", "The WebP file can't be read: bad bitstream");
        Loads("webp-exif-chunk-of-garbage.webp", 32, 24);
        Loads("webp-icc-chunk-of-garbage.webp", 32, 24);
        Refused("webp-lossless-16384x16384-no-data.webp", "The WebP file can't be read: bad bitstream");
        Refused("webp-riff-length-past-end.webp", "The WebP file is truncated");
}

void TestHostileCorpus::corpus()
{
    QFETCH(QString, file);
    QFETCH(Outcome, outcome);
    QFETCH(QString, reason);
    QFETCH(QSize, size);

    const QString path = hostile::CorpusPath(file);
    const QByteArray bytes = FileBytes(path);
    QVERIFY2(!bytes.isEmpty(), "missing from tests/data/hostile");

    qint64 slowestMs = 0;
    qint64 heapBytes = 0;
    hostile::PeakMemory memory;
    memory.start();
    StderrCapture capture;
    const DecodedImage decoded = Measured(slowestMs, heapBytes, [&] { return DecodeImageData(Bytes(bytes)); });
    const ImageSizeResult header = Measured(slowestMs, heapBytes, [&] { return ReadImageSizeData(Bytes(bytes)); });
    const LoadedThumbnail thumbnail = Measured(slowestMs, heapBytes, [&] { return LoadThumbnail(path); });
    // The strip's canvas is laid out from the header size, so it holds the whole picture; a
    // picture too large for a test canvas is drawn onto a small one, and then a damaged JPEG may
    // draw fine, because rows below a canvas are never decoded.
    const bool wholeCanvas = header.ok() && header->size.width() <= 2048 && header->size.height() <= 2048;
    QImage canvas(wholeCanvas ? header->size + QSize(9, 7) : QSize(40, 30), QImage::Format_RGB32);
    canvas.fill(kCanvasColour);
    const QImage blank = canvas;
    const QPoint at(5, 4);
    const DrawnImage drawn = Measured(slowestMs, heapBytes, [&] { return DrawImageFileOnto(canvas, at, path); });
    const qint64 growthKiB = memory.growthKiB();
    const QByteArray printed = capture.text();

    QVERIFY2(printed.isEmpty(), printed.constData());
    QVERIFY2(slowestMs < kMaxStepMs, qPrintable(QStringLiteral("a step took %1 ms").arg(slowestMs)));
    if (slowestMs > slowestMs_) {
        slowestMs_ = slowestMs;
        slowestFile_ = file;
    }
    const qint64 budget = (header.ok() ? qint64(header->size.width()) * header->size.height() * 4 : 0) + (qint64(1) << 30);
    QVERIFY2(heapBytes <= budget, qPrintable(QStringLiteral("allocated %1 bytes at once, the budget is %2").arg(heapBytes).arg(budget)));
    if (heapBytes > mostHeapBytes_) {
        mostHeapBytes_ = heapBytes;
        mostHeapFile_ = file;
    }
    if (hostile::PeakMemory::measurable()) {
        QVERIFY2(growthKiB < kMaxGrowthKiB, qPrintable(QStringLiteral("grew by %1 KiB").arg(growthKiB)));
        if (growthKiB > hungriestKiB_) {
            hungriestKiB_ = growthKiB;
            hungriestFile_ = file;
        }
    }

    if (outcome == Outcome::Refused) {
        QVERIFY2(!decoded.ok(), "decoded");
        QVERIFY2(ReasonMatches(ErrorOf(decoded), reason), qPrintable(ErrorOf(decoded)));
        // The header alone may be fine; when it is not, it says why.
        QVERIFY2(header.ok() ? header->size.isValid() : !ErrorOf(header).isEmpty(), qPrintable(ErrorOf(header)));
        // Every refusal is one line.
        for (const QString& error : {ErrorOf(decoded), ErrorOf(header)})
            QVERIFY2(!error.contains(QLatin1Char('\n')) && !error.contains(QLatin1Char('\r')), qPrintable(error));
        QVERIFY(!thumbnail.ok());
        QVERIFY2(ErrorOf(thumbnail) == ErrorOf(decoded) || ErrorOf(thumbnail) == ErrorOf(header), qPrintable(ErrorOf(thumbnail)));
        // The TGA reader checks all the data before its first row, so it fails on any canvas.
        const bool failsToDraw = wholeCanvas || !header.ok() || FormatOf(decoded) == ImageFormat::Tga;
        if (failsToDraw) {
            QVERIFY2(!drawn.ok(), "drawn");
            QVERIFY(!ErrorOf(drawn).isEmpty());
        }
        // Only JPEG, PNG and TIFF rows are drawn before a fault is found; those rows may stay on
        // the canvas. TIFF, BMP and TGA rows fail with the whole decode's reason.
        if (FormatOf(decoded) != ImageFormat::Jpeg && FormatOf(decoded) != ImageFormat::Png && FormatOf(decoded) != ImageFormat::Tiff)
            QVERIFY2(canvas == blank, "the canvas changed");
        const bool readFromFile = FormatOf(decoded) == ImageFormat::Tiff || FormatOf(decoded) == ImageFormat::Bmp
            || FormatOf(decoded) == ImageFormat::Tga;
        if (readFromFile && failsToDraw)
            QCOMPARE(ErrorOf(drawn), ErrorOf(decoded));
        return;
    }

    QVERIFY2(decoded.ok(), qPrintable(ErrorOf(decoded)));
    QCOMPARE(decoded->image.size(), size);
    QVERIFY2(header.ok(), qPrintable(ErrorOf(header)));
    QCOMPARE(header->size, size);
    QCOMPARE(header->format, decoded->format);
    QVERIFY2(thumbnail.ok(), qPrintable(ErrorOf(thumbnail)));
    QCOMPARE(thumbnail->fullSize, size);
    QCOMPARE(thumbnail->thumbnail.size(), ComputeThumbnailSize(size.width(), size.height()).size);
    QVERIFY2(drawn.ok(), qPrintable(ErrorOf(drawn)));
    QCOMPARE(drawn->size, size);
    QImage expected = blank;
    if (decoded->image.hasAlphaChannel())
        BlendOnto(expected, at, decoded->image);
    else
        CopyOpaqueOnto(expected, at, decoded->image);
    QVERIFY2(canvas == expected, "the canvas does not show the decoded picture");

    // A decoder that hands back memory it never wrote shows other pixels on a dirtier heap.
    hostile::DirtyTheHeap(0xA5);
    const DecodedImage again = DecodeImageData(Bytes(bytes));
    QVERIFY2(again->image == decoded->image, "decoding twice gave two pictures");

    const QString uncut = UncutFixture(file);
    if (!uncut.isEmpty()) {
        QCOMPARE(outcome, Outcome::Loads);
        QVERIFY2(decoded->image == DecodeImageFile(uncut)->image, "differs from the uncut picture");
    }
}

// Qt's run-length reader leaves the pixels no run reaches as they were; they must show the
// palette's colour 0 (green in these files), never old memory.
void TestHostileCorpus::runLengthBmpShowsColourZeroWhereNoRunReaches()
{
    const QRgb green = qRgb(30, 200, 10);
    // Three runs of 16 pixels of colour 7 without an end of line: only the bottom row is drawn.
    hostile::DirtyTheHeap(0x5A);
    const DecodedImage noEnd = DecodeImageFile(hostile::CorpusPath(QStringLiteral("bmp-rle8-no-end-marker.bmp")));
    QVERIFY2(noEnd.ok(), qPrintable(ErrorOf(noEnd)));
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x)
            QCOMPARE(noEnd->image.pixel(x, y), y == 11 ? qRgb(0x77, 0x77, 0x77) : green);
    }
    // Four pixels of colour 2 at the start of the bottom row, then deltas that leap out of the
    // picture: the rest of that row is colour 0.
    hostile::DirtyTheHeap(0xC3);
    const DecodedImage delta = DecodeImageFile(hostile::CorpusPath(QStringLiteral("bmp-rle8-delta-past-picture.bmp")));
    QVERIFY2(delta.ok(), qPrintable(ErrorOf(delta)));
    for (int x = 0; x < 16; ++x)
        QCOMPARE(delta->image.pixel(x, 11), x < 4 ? qRgb(0x22, 0x22, 0x22) : green);
}

// A file added to the corpus without a row would never be checked.
void TestHostileCorpus::everyFileIsInTheTable()
{
    const QStringList files = QDir(QStringLiteral(PICTANZA_TEST_DATA "/hostile")).entryList(QDir::Files);
    QVERIFY(files.size() > 100);
    QStringList unlisted;
    for (const QString& file : files) {
        if (!listed_.contains(file))
            unlisted << file;
    }
    QVERIFY2(unlisted.isEmpty(), qPrintable(unlisted.join(QLatin1String(", "))));
}

void TestHostileCorpus::cleanupTestCase()
{
    qInfo("%lld files; slowest step %lld ms (%s); largest growth %lld KiB resident (%s), %lld MiB allocated (%s)",
          qint64(listed_.size()), slowestMs_, qPrintable(slowestFile_), hungriestKiB_, qPrintable(hungriestFile_),
          mostHeapBytes_ / (1024 * 1024), qPrintable(mostHeapFile_));
}

QTEST_GUILESS_MAIN(TestHostileCorpus)
#include "test_hostile_corpus.moc"
