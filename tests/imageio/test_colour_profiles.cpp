// Pictures carrying an ICC profile show their colours converted to sRGB, in every family that can
// carry one, in the decoded picture, the thumbnail and on the strip canvas. The expected colours
// come from a LittleCMS transform made here from the same profile (perceptual intent) and applied
// to the picture's stored values. sRGB profiles and profiles that cannot be used change nothing.
#include "support/failure_text.h"
#include "built_pictures.h"
#include "fixture_patterns.h"
#include "jpeg_segments.h"
#include "support/file_bytes.h"

#include "imageio/decode.h"
#include "pipeline/encoders.h"
#include "imageio/thumbnail_loader.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <memory>

#include <jpeglib.h>
#include <lcms2.h>

namespace {

QByteArray Profile(const char* name)
{
    return FileBytes(QStringLiteral(PICTANZA_TEST_DATA "/profiles/") + QLatin1String(name));
}

// Mid-range colours everywhere (pure primaries would mostly clip to sRGB's own).
QImage Gradient()
{
    QImage image(32, 24, QImage::Format_RGB32);
    // Over the 32 x 24 pixels red runs from 0 to 248, green from 0 to 230 and blue from 240 down
    // to 47 (240 - 124 - 69 in the last corner), so no channel leaves its eight bits.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, qRgb(8 * x, 10 * y, 240 - 4 * x - 3 * y));
    return image;
}

// A grey picture whose three channels are equal, so the green channel ConvertedByLittleCms reads
// stands for the whole pixel. At the right edge the sum passes 255 (x = 31, y = 8 gives 256) and
// qRgb keeps its low eight bits, 0, in all three channels alike.
QImage Greys()
{
    QImage image(32, 24, QImage::Format_RGB32);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, qRgb(8 * x + y, 8 * x + y, 8 * x + y));
    return image;
}

// With `grey` the picture is turned into a one-channel image first, so that the PNG is stored as
// greyscale and a grey profile matches its channel count.
QByteArray Png(const QImage& image, bool grey = false)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    (grey ? image.convertToFormat(QImage::Format_Grayscale8) : image).save(&buffer, "PNG");
    return buffer.data();
}

// Goes through the program's own encoder. A refused encode gives empty bytes, which convertsToSrgb
// rejects through its `untagged` column before decoding anything.
QByteArray Jpeg(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EncodeOptions options;
    options.jpegQuality = 95;
    return EncodeJpeg(image, buffer, options).ok() ? buffer.data() : QByteArray();
}

// LittleCMS hands out transforms and profiles both as plain void pointers, each with its own
// release call. The two deleters make the owning pointers different types, so one cannot be
// assigned to the other and released the wrong way.
struct TransformDeleter {
    void operator()(void* t) const { cmsDeleteTransform(t); }
};
struct ProfileDeleter {
    void operator()(void* p) const { cmsCloseProfile(p); }
};
using Transform = std::unique_ptr<void, TransformDeleter>;
using ProfileHandle = std::unique_ptr<void, ProfileDeleter>;

// `input` is the LittleCMS pixel format of the values to convert. The output is B, G, R and a
// spare byte, the order a 32-bit QRgb has in memory on little-endian machines. Both profiles may
// close on return because a LittleCMS transform does not need them once it is created. With no
// flags set, the spare byte is not written, so callers provide it themselves.
Transform ToSrgb(const QByteArray& profile, cmsUInt32Number input)
{
    const ProfileHandle from(cmsOpenProfileFromMem(profile.constData(), cmsUInt32Number(profile.size())));
    const ProfileHandle srgb(cmsCreate_sRGBProfile());
    return Transform(cmsCreateTransform(from.get(), input, srgb.get(), TYPE_BGRA_8, INTENT_PERCEPTUAL, 0));
}

// LittleCMS's own conversion of `stored`'s colours (or greys, the green channel).
QImage ConvertedByLittleCms(const QImage& stored, const QByteArray& profile, bool grey)
{
    const Transform transform = ToSrgb(profile, grey ? TYPE_GRAY_8 : TYPE_BGRA_8);
    // The copy supplies both the input colours and the 0xff in the top byte of each pixel, which
    // the transform leaves alone. In the colour case a row is converted over itself, which works
    // because input and output pixels are both four bytes.
    QImage out = stored.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        std::vector<quint8> greys(size_t(out.width()));
        // The grey transform reads one byte a pixel, so the green values are packed into a row of
        // their own before the output row is overwritten.
        for (int x = 0; x < out.width(); ++x)
            greys[size_t(x)] = quint8(qGreen(out.pixel(x, y)));
        const void* in = grey ? static_cast<const void*>(greys.data()) : out.constScanLine(y);
        cmsDoTransform(transform.get(), in, out.scanLine(y), cmsUInt32Number(out.width()));
    }
    return out;
}

// The largest difference of any channel between two pictures of one size.
int LargestDifference(const QImage& a, const QImage& b)
{
    // Alpha is left out of the comparison. The loops follow the size of `a` alone, so callers with
    // pictures from different sources check the sizes first, as convertsToSrgb does.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

// Profiles of our own making, a table from the device's values to Lab (made through sRGB):
// a CMYK output profile warmer than the plain formula the decoder uses without a profile, so the
// two cannot be confused, and an RGB profile described by a table rather than a matrix.
int SampleCmyk(const cmsUInt16Number in[], cmsUInt16Number out[], void* toLab)
{
    // LittleCMS passes each grid point as 16-bit values, here 65535 for full ink. No ink at all
    // gives full red but about 55704 green (0.85) and 45874 blue (0.7), so even bare paper comes
    // out warm. `toLab` is the transform TableProfile passes along, and returning TRUE lets the
    // sampling go on to the next point.
    const double c = in[0] / 65535.0, m = in[1] / 65535.0, y = in[2] / 65535.0, k = in[3] / 65535.0;
    const cmsUInt16Number rgb[3] = {cmsUInt16Number(65535 * (1 - c) * (1 - k)),
                                    cmsUInt16Number(65535 * 0.85 * (1 - m) * (1 - k)),
                                    cmsUInt16Number(65535 * (0.1 + 0.6 * (1 - y)) * (1 - k))};
    cmsDoTransform(toLab, rgb, out, 1);
    return TRUE;
}

// Each channel is bent differently: red by a power of 1.3, green not at all, blue scaled so that
// 65535 becomes 52428. The table is therefore far from an identity, and ignoring it would show.
int SampleRgb(const cmsUInt16Number in[], cmsUInt16Number out[], void* toLab)
{
    const cmsUInt16Number rgb[3] = {cmsUInt16Number(65535 * std::pow(in[0] / 65535.0, 1.3)),
                                    in[1], cmsUInt16Number(in[2] * 0.8)};
    cmsDoTransform(toLab, rgb, out, 1);
    return TRUE;
}

// Builds a profile in memory whose AToB0 table is filled by calling `sampler` at each grid point.
// `channels` has to match both `space` and the number of inputs the sampler reads: 4 for
// SampleCmyk, 3 for SampleRgb.
QByteArray TableProfile(cmsColorSpaceSignature space, int channels, cmsSAMPLER16 sampler)
{
    const ProfileHandle srgb(cmsCreate_sRGBProfile());
    const ProfileHandle lab(cmsCreateLab4Profile(nullptr));
    const Transform toLab(cmsCreateTransform(srgb.get(), TYPE_RGB_16, lab.get(), TYPE_Lab_16, INTENT_RELATIVE_COLORIMETRIC, 0));
    const ProfileHandle profile(cmsCreateProfilePlaceholder(nullptr));
    // Set before the tags are written, because LittleCMS chooses the stored form of the AToB0
    // table by the profile's version.
    cmsSetProfileVersion(profile.get(), 4.3);
    cmsSetDeviceClass(profile.get(), space == cmsSigCmykData ? cmsSigOutputClass : cmsSigInputClass);
    cmsSetColorSpace(profile.get(), space);
    cmsSetPCS(profile.get(), cmsSigLabData);
    cmsPipeline* pipeline = cmsPipelineAlloc(nullptr, cmsUInt32Number(channels), 3);
    // Nine points along each input axis: 9^4 = 6561 for CMYK, 9^3 = 729 for RGB, with three Lab
    // values each. Values between the points are interpolated by whoever uses the profile.
    cmsStage* grid = cmsStageAllocCLut16bit(nullptr, 9, cmsUInt32Number(channels), 3, nullptr);
    cmsStageSampleCLut16bit(grid, sampler, toLab.get(), 0);
    // Version 4 tables take curves on both sides of the grid; identity curves here.
    cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, cmsUInt32Number(channels), nullptr));
    // Inserting a stage hands it to the pipeline, so the grid is released by cmsPipelineFree below
    // and not on its own. Writing the tag stores a copy, which is why the pipeline can go before
    // the profile is saved.
    cmsPipelineInsertStage(pipeline, cmsAT_END, grid);
    cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsWriteTag(profile.get(), cmsSigAToB0Tag, pipeline);
    cmsWriteTag(profile.get(), cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsPipelineFree(pipeline);
    // Saving takes two passes: the first, without a buffer, reports the size, and the second fills
    // a buffer of that size.
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile.get(), nullptr, &size);
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(profile.get(), bytes.data(), &size);
    return bytes;
}

// The C, M, Y, K samples of a CMYK JPEG, as libjpeg stores them (Adobe's: 0 = full ink), in
// 32-bit words so LittleCMS can take them four bytes a pixel.
QImage RawCmyk(const QByteArray& jpeg)
{
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(jpeg.constData()), jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    // Has to be set after the header is read, which chooses a default, and before decompression
    // starts, which fixes the output format. Files stored as YCCK are converted to CMYK by libjpeg
    // here.
    cinfo.out_color_space = JCS_CMYK;
    jpeg_start_decompress(&cinfo);
    // The 32-bit format serves purely as storage of four bytes a pixel; the picture's colours mean
    // nothing until ConvertCmykByLittleCms has read the rows as inks.
    QImage raw(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB32);
    for (int y = 0; y < raw.height(); ++y) {
        JSAMPROW row = raw.scanLine(y);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_destroy_decompress(&cinfo);
    return raw;
}

QImage ConvertCmykByLittleCms(const QImage& raw, const QByteArray& profile)
{
    // The reversed CMYK format tells LittleCMS that 0 is full ink, matching the samples RawCmyk
    // returns.
    const Transform transform = ToSrgb(profile, TYPE_CMYK_8_REV);
    QImage out(raw.size(), QImage::Format_RGB32);
    for (int y = 0; y < raw.height(); ++y) {
        cmsDoTransform(transform.get(), raw.constScanLine(y), out.scanLine(y), cmsUInt32Number(raw.width()));
        // The new image starts uninitialised and the transform writes three of the four bytes, so
        // the top byte is set to the 0xff that Format_RGB32 expects.
        for (int x = 0; x < raw.width(); ++x)
            out.setPixel(x, y, out.pixel(x, y) | 0xff000000u);
    }
    return out;
}

// The name has no extension, so it gives a reader no hint of the format. A second call with the
// same directory replaces the first file, and the path is valid for as long as `dir` lives. Empty
// when writing fails.
QString WriteTemporary(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("picture"));
    return WriteFileBytes(path, bytes) ? path : QString();
}

}  // namespace

// The tests decode a picture with a profile and compare it with a reference: LittleCMS's
// conversion of the stored values where the profile should count, the decode of the plain picture
// where it should not. The conversion tests first check that the profile moves some channel by at
// least 10 levels, so that a decoder ignoring it cannot pass.
class TestColourProfiles : public QObject {
    Q_OBJECT

private slots:
    void convertsToSrgb_data()
    {
        QTest::addColumn<QByteArray>("file");      // the picture carrying the profile
        QTest::addColumn<QByteArray>("untagged");  // the same picture without it
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<bool>("grey");
        QTest::addColumn<int>("tolerance");  // our tables against LittleCMS's own per-pixel path

        // One matching profile per kind of picture: the RGB one for the gradient, the grey one for
        // the grey pictures. The grey rows allow no difference at all, the colour rows one level,
        // or two for the table-based profile.
        const QByteArray adobe = Profile("compatibleWithAdobeRGB1998.icc");
        const QByteArray gray = Profile("Gray.icc");
        const QByteArray png = Png(Gradient());
        const QByteArray greyPng = Png(Greys(), true);
        const QByteArray jpeg = Jpeg(Gradient());
        const QByteArray jp2 = FileBytes(FixturePath(QStringLiteral("jp2-grey.jp2")));
        QTest::newRow("PNG iCCP") << WithIccpChunk(png, adobe) << png << adobe << false << 1;
        QTest::newRow("PNG iCCP, a table-based profile")
            << WithIccpChunk(png, TableProfile(cmsSigRgbData, 3, SampleRgb)) << png
            << TableProfile(cmsSigRgbData, 3, SampleRgb) << false << 2;
        QTest::newRow("PNG grey iCCP") << WithIccpChunk(greyPng, gray) << greyPng << gray << true << 0;
        QTest::newRow("TIFF tag 34675") << BuildTiff(Gradient(), 0, adobe) << BuildTiff(Gradient(), 0) << adobe << false << 1;
        QTest::newRow("TIFF grey") << BuildTiff(Greys(), 0, gray, true) << BuildTiff(Greys(), 0, {}, true) << gray << true << 0;
        QTest::newRow("JPEG APP2, one segment")
            << jpeg_segments::WithSegments(jpeg, jpeg_segments::IccSegments(adobe)) << jpeg << adobe << false << 1;
        // IccSegments rounds up, so at 250 bytes a segment a profile of 501 to 750 bytes needs
        // three, and the decoder has to join them again.
        QTest::newRow("JPEG APP2, profile in three segments")
            << jpeg_segments::WithSegments(jpeg, jpeg_segments::IccSegments(adobe, 250)) << jpeg << adobe << false << 1;
        QTest::newRow("JP2 colour box of method 2") << WithJp2ProfileBox(jp2, gray) << jp2 << gray << true << 0;
    }

    void convertsToSrgb()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, untagged);
        QFETCH(QByteArray, profile);
        QFETCH(bool, grey);
        QFETCH(int, tolerance);
        QVERIFY(!profile.isEmpty() && !file.isEmpty() && !untagged.isEmpty());

        // The decode without a profile yields the values as stored, which are the input LittleCMS
        // needs for the expected picture.
        const DecodedImage stored = DecodeImageData(Bytes(untagged));
        QVERIFY2(stored.ok(), qPrintable(ErrorOf(stored)));
        const QImage expected = ConvertedByLittleCms(stored->image, profile, grey);
        // With a change of 10 or more and tolerances of at most 2, a decode that skips the profile
        // is bound to fail the comparison below.
        QVERIFY2(LargestDifference(expected, stored->image) >= 10, "the profile hardly changes this picture");

        const DecodedImage decoded = DecodeImageData(Bytes(file));
        QVERIFY2(decoded.ok(), qPrintable(ErrorOf(decoded)));
        // Comes before LargestDifference, which reads both pictures at the coordinates of the
        // first.
        QCOMPARE(decoded->image.size(), stored->image.size());
        QVERIFY2(LargestDifference(decoded->image, expected) <= tolerance,
                 qPrintable(QStringLiteral("differs by %1").arg(LargestDifference(decoded->image, expected))));

        // The strip and the thumbnail see the same colours (JPEG draws its rows on its own path).
        QTemporaryDir dir;
        const QString path = WriteTemporary(dir, file);
        QVERIFY(!path.isEmpty());
        QImage canvas(decoded->image.size(), QImage::Format_RGB32);
        canvas.fill(Qt::black);
        QVERIFY(DrawImageFileOnto(canvas, QPoint(0, 0), path).ok());
        // Exact, with no tolerance: the drawing path has to give the very values the decode gave,
        // whatever its distance from LittleCMS.
        QCOMPARE(canvas, decoded->image.convertToFormat(QImage::Format_RGB32));
        const LoadedThumbnail thumbnail = LoadThumbnail(path);
        QVERIFY2(thumbnail.ok(), qPrintable(ErrorOf(thumbnail)));
        // The thumbnail's own size is used for scaling, so this checks its colours and its smooth
        // scaling, not which size was chosen.
        QCOMPARE(thumbnail->thumbnail, decoded->image.scaled(thumbnail->thumbnail.size(), Qt::IgnoreAspectRatio,
                                                           Qt::SmoothTransformation));
    }

    // Adobe's inverted CMYK through a CMYK profile, against LittleCMS on the stored inks.
    void cmykJpegGoesThroughItsProfile()
    {
        const QByteArray cmyk = FileBytes(FixturePath(QStringLiteral("jpeg-cmyk.jpg")));
        const QByteArray profile = TableProfile(cmsSigCmykData, 4, SampleCmyk);
        QVERIFY(!cmyk.isEmpty() && !profile.isEmpty());
        // The profile's 16-bit grid alone takes 6561 x 3 x 2 = 39366 bytes, so 1000 bytes a
        // segment spreads it over at least 40 segments; the default size would have put it into
        // one.
        const QByteArray file = jpeg_segments::WithSegments(cmyk, jpeg_segments::IccSegments(profile, 1000));
        // Starts from the raw inks rather than from the plain decode, which has already turned
        // them into RGB and so can no longer go through a CMYK profile.
        const QImage expected = ConvertCmykByLittleCms(RawCmyk(cmyk), profile);
        const DecodedImage plain = DecodeImageData(Bytes(cmyk));
        QVERIFY2(LargestDifference(expected, plain->image) >= 10, "the profile hardly changes this picture");

        const DecodedImage decoded = DecodeImageData(Bytes(file));
        QVERIFY2(decoded.ok(), qPrintable(ErrorOf(decoded)));
        // No tolerance here, unlike the RGB rows of convertsToSrgb: the CMYK result has to equal
        // LittleCMS's to the last level.
        QCOMPARE(decoded->image, expected);
        QTemporaryDir dir;
        QImage canvas(decoded->image.size(), QImage::Format_RGB32);
        QVERIFY(DrawImageFileOnto(canvas, QPoint(0, 0), WriteTemporary(dir, file)).ok());
        QCOMPARE(canvas, expected);
    }

    // sRGB profiles, of LittleCMS's making and of another maker's, leave every value as stored.
    void srgbProfileChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("untagged");
        // The built-in profile exists just as a handle, so it is saved to bytes, size first,
        // before it can be embedded in a picture.
        const ProfileHandle builtIn(cmsCreate_sRGBProfile());
        cmsUInt32Number size = 0;
        cmsSaveProfileToMem(builtIn.get(), nullptr, &size);
        QByteArray littleCms(qsizetype(size), '\0');
        cmsSaveProfileToMem(builtIn.get(), littleCms.data(), &size);
        const QByteArray other = Profile("sRGB.icc");
        const QByteArray png = Png(Gradient());
        const QByteArray jpeg = Jpeg(Gradient());
        QTest::newRow("PNG, LittleCMS's sRGB") << WithIccpChunk(png, littleCms) << png;
        QTest::newRow("PNG, icc-profiles-free's sRGB") << WithIccpChunk(png, other) << png;
        QTest::newRow("JPEG, icc-profiles-free's sRGB")
            << jpeg_segments::WithSegments(jpeg, jpeg_segments::IccSegments(other)) << jpeg;
        QTest::newRow("TIFF, icc-profiles-free's sRGB") << BuildTiff(Gradient(), 0, other) << BuildTiff(Gradient(), 0);
    }

    void srgbProfileChangesNothing()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, untagged);
        const DecodedImage decoded = DecodeImageData(Bytes(file));
        QVERIFY2(decoded.ok(), qPrintable(ErrorOf(decoded)));
        // Equality is exact, so even a conversion from sRGB to sRGB that rounds one value
        // differently fails.
        QCOMPARE(decoded->image, DecodeImageData(Bytes(untagged))->image);
    }

    // Profiles that cannot be used leave the picture as it loads without one. The damaged files
    // are in the hostile corpus (tools/make_hostile_corpus.py), each next to the picture it was
    // made from.
    void unusableProfileChangesNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("madeFrom");
        // Each row is named after its damaged file, and holds the full paths of that file and of
        // the picture it is compared with.
        const auto row = [](const char* file, const char* madeFrom) {
            QTest::newRow(file) << QStringLiteral(PICTANZA_TEST_DATA "/hostile/") + QLatin1String(file)
                                << FixturePath(QLatin1String(madeFrom));
        };
        row("jpeg-icc-first-of-two-segments-only.jpg", "jpeg-rgb.jpg");
        row("jpeg-icc-segment-numbered-zero.jpg", "jpeg-rgb.jpg");
        row("jpeg-icc-profile-cut-in-half.jpg", "jpeg-rgb.jpg");
        row("jpeg-icc-grey-profile-in-colour-picture.jpg", "jpeg-rgb.jpg");
        row("jpeg-icc-profile-of-garbage.jpg", "jpeg-rgb.jpg");
        // Here the profile's three channels do not fit the picture's four inks, so the expected
        // result is the decoder's plain CMYK conversion.
        row("jpeg-cmyk-icc-rgb-profile.jpg", "jpeg-cmyk.jpg");
        row("png-iccp-profile-of-garbage.png", "png-rgb.png");
        row("png-iccp-grey-profile-in-colour-picture.png", "png-rgb.png");
        row("tiff-icc-profile-cut-in-half.tif", "tiff-rgb.tif");
    }

    void unusableProfileChangesNothing()
    {
        QFETCH(QString, file);
        QFETCH(QString, madeFrom);
        // The damaged profile must not make the decode fail: the picture has to load, and with the
        // same pixels as its source.
        const DecodedImage decoded = DecodeImageFile(file);
        QVERIFY2(decoded.ok(), qPrintable(ErrorOf(decoded)));
        const DecodedImage original = DecodeImageFile(madeFrom);
        QVERIFY2(original.ok(), qPrintable(ErrorOf(original)));
        QCOMPARE(decoded->image, original->image);
    }
};

// Runs the tests under a QCoreApplication, without a display; QImage does not need a GUI
// application. The moc include below is needed because the Q_OBJECT class is defined in a source
// file.
QTEST_GUILESS_MAIN(TestColourProfiles)
#include "test_colour_profiles.moc"
