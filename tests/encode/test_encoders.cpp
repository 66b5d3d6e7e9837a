// The three strip encoders: what they write, byte for byte where the format is fixed, and how they
// stop when the device fails.
#include "support/failure_text.h"
#include "encode_test_support.h"

#include "imageio/decode.h"
#include "pipeline/encoders.h"

#include <QBuffer>
#include <QtEndian>
#include <QTest>

#include <cmath>

#include <cstdio>
#include <span>
#include <vector>

#include <jpeglib.h>
#include <zlib.h>

// Lets the data tables hold a StripFileType in a QVariant, which addColumn and QFETCH rely on. The
// macro has to stand at global scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(StripFileType)

namespace {

// The plain way to write the same JPEG: RGB rows, 3 input components, the same settings.
QByteArray EncodeJpegFromRgbRows(const QImage& image, int quality)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    // jpeg_std_error fills the whole handler table, so emit_message can be replaced only after it.
    // The error_exit handler stays libjpeg's default, which ends the process.
    cinfo.err = jpeg_std_error(&error);
    error.emit_message = [](j_common_ptr, int) {};  // "quantization tables are too coarse"
    jpeg_create_compress(&cinfo);
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
    // libjpeg allocates this buffer and replaces it with a larger one as the file grows. The
    // pointer and the size are final only after jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &output, &outputSize);
    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that must be set before. They also reset the
    // quantisation tables, so the quality has to come after.
    jpeg_set_defaults(&cinfo);
    // FALSE leaves quantisers above 255 as they are. At quality 10 the base tables are scaled by
    // 5000 / 10 = 500 percent, so an entry of 99 becomes 495 and no longer fits a baseline table.
    jpeg_set_quality(&cinfo, quality, FALSE);
    jpeg_start_compress(&cinfo, TRUE);
    // RGB888 has three bytes per pixel, matching input_components, but Qt pads its scan lines to
    // multiples of 4 bytes. The loop therefore asks for the address of each row instead of
    // stepping through one block.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < rgb.height(); ++y) {
        // libjpeg's row type is not const, though compression only reads the samples.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(y));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // This copies the bytes, so the buffer can be released next. jpeg_destroy_compress does not
    // release it, because memory from jpeg_mem_dest belongs to the caller.
    const QByteArray bytes(reinterpret_cast<const char*>(output), qsizetype(outputSize));
    std::free(output);
    return bytes;
}

// One chunk without its length and CRC fields: the four type letters and the payload, which is
// empty for IEND. Both are copies, so they do not depend on the file's bytes staying alive.
struct PngChunk {
    QByteArray type;
    QByteArray data;
};

// Splits a PNG file into its chunks, checking the signature and every CRC.
std::vector<PngChunk> ReadPngChunks(const QByteArray& file)
{
    std::vector<PngChunk> chunks;
    // Without the signature the list stays empty. The callers notice that through their chunk
    // count or through PngFilteredRows, which then has nothing to inflate.
    if (!file.startsWith("\x89PNG\r\n\x1a\n")) {
        qWarning("no PNG signature");
        return chunks;
    }
    qsizetype at = 8;
    // A chunk takes 12 bytes besides its payload: 4 for the length, 4 for the type and 4 for the
    // CRC. The comparison includes equality so that an empty IEND at the very end is still read.
    while (at + 12 <= file.size()) {
        const auto* bytes = reinterpret_cast<const uchar*>(file.constData()) + at;
        const quint32 length = qFromBigEndian<quint32>(bytes);
        // Must come before the CRC is read, since a wrong length would put that read beyond the
        // file. Widening the length first keeps the sum from wrapping at 32 bits.
        if (at + 12 + qsizetype(length) > file.size()) {
            qWarning("truncated chunk");
            break;
        }
        const quint32 crc = qFromBigEndian<quint32>(bytes + 8 + length);
        // A PNG CRC covers the type and the payload but not the length field, hence the start at
        // byte 4 and the count 4 + length. A mismatch gives a warning, and the chunk is still
        // returned.
        if (crc != crc32(0, bytes + 4, 4 + length))
            qWarning("bad CRC");
        chunks.push_back({file.mid(at + 4, 4), file.mid(at + 8, length)});
        at += 12 + length;
    }
    // Also reached after a truncated chunk, because the break leaves the position at that chunk's
    // start.
    if (at != file.size())
        qWarning("bytes after the last chunk");
    return chunks;
}

// The image rows a PNG file holds: each row's filter byte followed by its RGBA bytes.
QByteArray PngFilteredRows(const std::vector<PngChunk>& chunks, qsizetype expectedSize)
{
    // The IDAT payloads are pieces of a single zlib stream, cut at arbitrary points, so they are
    // joined in file order before inflating.
    QByteArray compressed;
    for (const PngChunk& chunk : chunks) {
        if (chunk.type == "IDAT")
            compressed += chunk.data;
    }
    QByteArray rows(expectedSize, '\0');
    // Goes in as the room available and comes back as the number of bytes inflated.
    uLongf size = uLongf(expectedSize);
    const int status = uncompress(reinterpret_cast<Bytef*>(rows.data()), &size,
                                  reinterpret_cast<const Bytef*>(compressed.constData()),
                                  uLong(compressed.size()));
    // A stream with too many rows does not fit and gives an error status; one with too few leaves
    // size below the expected value. An empty result thus covers damaged data as well as a wrong
    // row count.
    if (status != Z_OK || qsizetype(size) != expectedSize)
        return {};
    return rows;
}

// An RGB32 image over memory whose fourth byte of each pixel is 0, not 255.
struct ForeignImage {
    // The image points into this vector without owning it, so the vector must live as long as the
    // image. Moving the struct keeps the heap block and the pointer valid; a copy's image would
    // still point into the first struct's memory.
    std::vector<uchar> memory;
    QImage image;
};

ForeignImage ImageWithZeroFourthBytes(int width, int height)
{
    ForeignImage foreign;
    foreign.memory.resize(std::size_t(width) * height * 4);
    // Bytes 3, 7, 11 and so on become 0, and the others follow a pattern that wraps at 256. The
    // first pixel is 1, 8, 15, 0 and the second starts with 4 * 7 + 1 = 29, so neighbouring
    // channels differ.
    for (std::size_t i = 0; i < foreign.memory.size(); ++i)
        foreign.memory[i] = i % 4 == 3 ? 0 : uchar(i * 7 + 1);
    // The stride is given as exactly width * 4, matching the vector, which has no padding between
    // rows.
    foreign.image = QImage(foreign.memory.data(), width, height, width * 4, QImage::Format_RGB32);
    return foreign;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data first fills a table for the
// slot of the same name, which then runs once per row and fetches its values by column name. Both
// names and the column strings must therefore stay in step.
class TestEncoders : public QObject {
    Q_OBJECT

private slots:
    void decodesBackToTheStrip_data();
    void decodesBackToTheStrip();
    void jpegFromRgb32RowsEqualsJpegFromRgbRows_data();
    void jpegFromRgb32RowsEqualsJpegFromRgbRows();
    void jpegQualityIsUsed();
    void pngHasOnlyHeaderDataAndEndWithUnfilteredOpaqueRows_data();
    void pngHasOnlyHeaderDataAndEndWithUnfilteredOpaqueRows();
    void bmpHeaderAndBottomUpRows();
    void fourthByteIsWrittenAs255();
    void failingDeviceStopsTheEncoder_data();
    void failingDeviceStopsTheEncoder();
    void progressCountsRowsUpToTheHeight_data();
    void progressCountsRowsUpToTheHeight();
    void sizeLimits_data();
    void sizeLimits();
    void refusedPictureWritesNothing_data();
    void refusedPictureWritesNothing();
    void webpDecodesBackToTheStrip_data();
    void webpDecodesBackToTheStrip();
};

void TestEncoders::decodesBackToTheStrip_data()
{
    QTest::addColumn<StripFileType>("type");
    QTest::addColumn<QSize>("size");
    // The sizes cover a single pixel, sides that are not multiples of JPEG's 8-pixel block, and a
    // strip lower than one block.
    for (const QSize size : {QSize(1, 1), QSize(37, 23), QSize(300, 7)}) {
        const QByteArray name = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
        QTest::newRow(("jpeg " + name).constData()) << StripFileType::Jpeg << size;
        QTest::newRow(("png " + name).constData()) << StripFileType::Png << size;
        QTest::newRow(("bmp " + name).constData()) << StripFileType::Bmp << size;
    }
}

void TestEncoders::decodesBackToTheStrip()
{
    QFETCH(StripFileType, type);
    QFETCH(QSize, size);
    // JPEG gets a smooth strip, like photographs; the lossless formats get noise.
    const QImage strip = TestStrip(size.width(), size.height(), type == StripFileType::Jpeg ? 0 : 256);
    const QByteArray bytes = Encode(strip, type);
    QVERIFY(!bytes.isEmpty());
    // Qt recognises the format from the bytes themselves, so a file of the wrong kind is not
    // caught here as long as it decodes.
    const QImage decoded = QImage::fromData(bytes);
    // Comes before the pixel loops, which use the expected size to address both pictures.
    QCOMPARE(decoded.size(), size);

    if (type != StripFileType::Jpeg) {
        // Lossless: every pixel exactly, and the alpha read back is 255.
        QCOMPARE(decoded.convertToFormat(QImage::Format_ARGB32), strip.convertToFormat(QImage::Format_ARGB32));
        return;
    }
    // Lossy: each channel close on average, no pixel far off.
    const QImage rgb = decoded.convertToFormat(QImage::Format_RGB32);
    qint64 totalDifference = 0;
    int largestDifference = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb a = strip.pixel(x, y);
            const QRgb b = rgb.pixel(x, y);
            for (const int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)}) {
                totalDifference += std::abs(d);
                largestDifference = std::max(largestDifference, std::abs(d));
            }
        }
    }
    // Starting with 3.0 makes the whole product a double, so three channels times the area cannot
    // overflow an int. For 37 x 23 there are 2553 samples, and the differences must add up to less
    // than 15318.
    const double meanDifference = double(totalDifference) / (3.0 * size.width() * size.height());
    QVERIFY2(meanDifference < 6.0, qPrintable(QString::number(meanDifference)));
    QVERIFY2(largestDifference < 48, qPrintable(QString::number(largestDifference)));
}

void TestEncoders::jpegFromRgb32RowsEqualsJpegFromRgbRows_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("quality");  // 0: the default options
    QTest::addColumn<int>("frameMarker");
    QTest::newRow("37x23 default quality") << QSize(37, 23) << 0 << 0xC0;
    QTest::newRow("1x1 default quality") << QSize(1, 1) << 0 << 0xC0;
    QTest::newRow("64x48 quality 95") << QSize(64, 48) << 95 << 0xC0;
    // Baseline is not forced: quantisers over 255 make an extended sequential frame (SOF1).
    QTest::newRow("129x3 quality 10") << QSize(129, 3) << 10 << 0xC1;
}

void TestEncoders::jpegFromRgb32RowsEqualsJpegFromRgbRows()
{
    QFETCH(QSize, size);
    QFETCH(int, quality);
    QFETCH(int, frameMarker);
    const QImage strip = TestStrip(size.width(), size.height());
    EncodeOptions options;
    // With 0 the options stay untouched, so those rows test the encoder's own default and not a
    // value passed in.
    if (quality != 0)
        options.jpegQuality = quality;
    const QByteArray ours = Encode(strip, StripFileType::Jpeg, options);
    QVERIFY(!ours.isEmpty());
    // The default quality is 70; the file matches the plain RGB encoding byte for byte.
    QCOMPARE(ours, EncodeJpegFromRgbRows(strip, quality != 0 ? quality : 70));

    // The frame header with three components.
    const qsizetype frame = ours.indexOf(QByteArray("\xFF") + char(frameMarker));
    // Rejects both -1, for no such marker, and 0, where the start-of-image marker belongs.
    QVERIFY(frame > 0);
    // After the 2 marker bytes come the length (2), the sample precision (1), the height (2) and
    // the width (2), so the component count is at offset 9.
    QCOMPARE(uchar(ours.at(frame + 9)), uchar(3));
}

void TestEncoders::jpegQualityIsUsed()
{
    const QImage strip = TestStrip(64, 64);
    EncodeOptions high;
    high.jpegQuality = 90;
    // No options are passed, so this is the default quality; the name at70 relies on the value
    // that the byte comparison with the plain encoder pins down.
    const QByteArray at70 = Encode(strip, StripFileType::Jpeg);
    const QByteArray at90 = Encode(strip, StripFileType::Jpeg, high);
    QVERIFY(!at70.isEmpty() && !at90.isEmpty());
    QVERIFY(at70 != at90);
    // Finer quantisation keeps more coefficients, so the higher setting must give the larger file.
    // This catches a quality that is used the wrong way round.
    QVERIFY(at90.size() > at70.size());
}

void TestEncoders::pngHasOnlyHeaderDataAndEndWithUnfilteredOpaqueRows_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1x1") << QSize(1, 1);
    QTest::newRow("37x23") << QSize(37, 23);
    // The rows come to 500 * (1 + 600 * 4) = 1,200,500 bytes before compression.
    QTest::newRow("600x500, several IDAT chunks") << QSize(600, 500);
    // 2.8 MB of rows: deflated in several pieces on several threads, joined into one stream.
    QTest::newRow("1000x700, several compressed pieces") << QSize(1000, 700);
}

void TestEncoders::pngHasOnlyHeaderDataAndEndWithUnfilteredOpaqueRows()
{
    QFETCH(QSize, size);
    // The two large strips get strong noise, which compresses poorly and so keeps the compressed
    // data large.
    const QImage strip = TestStrip(size.width(), size.height(), size.width() > 100 ? 256 : 12);
    const QByteArray file = Encode(strip, StripFileType::Png);
    const std::vector<PngChunk> chunks = ReadPngChunks(file);
    QVERIFY(chunks.size() >= 3);

    QStringList types;
    // Folds a run of neighbouring IDAT chunks into one entry. Other types are listed each time, so
    // a second IHDR, an extra chunk or an IDAT after a different chunk changes the list and fails
    // the comparison.
    for (const PngChunk& chunk : chunks) {
        if (types.isEmpty() || types.last() != QLatin1String(chunk.type) || chunk.type != "IDAT")
            types << QString::fromLatin1(chunk.type);
    }
    QCOMPARE(types, QStringList({"IHDR", "IDAT", "IEND"}));

    const QByteArray& header = chunks.front().data;
    // Guards the fixed offsets below, the last of which is byte 12.
    QCOMPARE(header.size(), 13);
    const auto* h = reinterpret_cast<const uchar*>(header.constData());
    QCOMPARE(qFromBigEndian<quint32>(h), quint32(size.width()));
    QCOMPARE(qFromBigEndian<quint32>(h + 4), quint32(size.height()));
    QCOMPARE(int(h[8]), 8);   // bit depth
    QCOMPARE(int(h[9]), 6);   // RGBA
    QCOMPARE(int(h[10]), 0);  // compression method
    QCOMPARE(int(h[11]), 0);  // filter method
    QCOMPARE(int(h[12]), 0);  // no interlace

    // The zlib stream's header: deflate, 32 KiB window, "maximum compression", no dictionary.
    QCOMPARE(chunks[1].data.left(2).toHex(), QByteArray("78da"));

    // One filter byte and then four bytes per pixel: 37 pixels give 149 bytes, and 23 such rows
    // give 3427.
    const qsizetype rowBytes = 1 + qsizetype(size.width()) * 4;
    const QByteArray rows = PngFilteredRows(chunks, rowBytes * size.height());
    QVERIFY(!rows.isEmpty());
    for (int y = 0; y < size.height(); ++y) {
        const auto* row = reinterpret_cast<const uchar*>(rows.constData()) + y * rowBytes;
        QCOMPARE(int(row[0]), 0);  // filter type None
        for (int x = 0; x < size.width(); ++x) {
            const QRgb expected = strip.pixel(x, y);
            const uchar* pixel = row + 1 + x * 4;
            // Compares with the strip's own colours; the fourth byte must be 255 because an RGB32
            // strip is opaque.
            if (pixel[0] != qRed(expected) || pixel[1] != qGreen(expected) || pixel[2] != qBlue(expected)
                || pixel[3] != 255)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
        }
    }

    // libpng, through the program's own decoder, reads the same pixels.
    const DecodedImage decoded = DecodeImageData(std::as_bytes(std::span(file.constData(), file.size())));
    // The check has to come first, as the next line reaches into the decoded picture.
    QVERIFY2(decoded.ok(), qPrintable(ErrorOf(decoded)));
    QCOMPARE(decoded->image.convertToFormat(QImage::Format_RGB32), strip);
}

void TestEncoders::bmpHeaderAndBottomUpRows()
{
    // All 18 colour bytes differ, so a swapped channel, pixel or row changes the expected bytes. A
    // row is 3 * 4 = 12 bytes and needs no padding.
    QImage strip(3, 2, QImage::Format_RGB32);
    strip.setPixel(0, 0, qRgb(0x10, 0x20, 0x30));
    strip.setPixel(1, 0, qRgb(0x40, 0x50, 0x60));
    strip.setPixel(2, 0, qRgb(0x70, 0x80, 0x90));
    strip.setPixel(0, 1, qRgb(0xA0, 0xB0, 0xC0));
    strip.setPixel(1, 1, qRgb(0xD0, 0xE0, 0xF0));
    strip.setPixel(2, 1, qRgb(0x01, 0x02, 0x03));
    const QByteArray file = Encode(strip, StripFileType::Bmp);

    const QByteArray expected = QByteArray::fromHex(
        "424d"       // "BM"
        "4e000000"   // file size 54 + 24 = 78
        "00000000"   // reserved
        "36000000"   // pixels at 54
        "28000000"   // header size 40
        "03000000"   // width 3
        "02000000"   // height 2, positive: bottom-up
        "0100"       // planes
        "2000"       // 32 bits per pixel
        "00000000"   // no compression
        "18000000"   // pixel data 24 bytes
        "00000000" "00000000" "00000000" "00000000"  // resolutions, colours
        // bottom row first, each pixel blue, green, red, 255
        "c0b0a0ff" "f0e0d0ff" "030201ff"
        "302010ff" "605040ff" "908070ff");
    QCOMPARE(file.toHex(), expected.toHex());
}

void TestEncoders::fourthByteIsWrittenAs255()
{
    // The fourth byte of an RGB32 pixel carries no meaning for Qt, so a picture may hold anything
    // there. An encoder that copied it unchanged would write alpha 0, and readers that honour
    // alpha would show the strip as transparent.
    const ForeignImage foreign = ImageWithZeroFourthBytes(5, 4);
    const QImage& strip = foreign.image;

    const QByteArray bmp = Encode(strip, StripFileType::Bmp);
    QCOMPARE(bmp.size(), 54 + 5 * 4 * 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            // BMP rows run bottom-up, so strip row y is file row 3 - y. Pixel (2, 0) is therefore
            // at 54 + (3 * 5 + 2) * 4 = 122.
            const auto* pixel = reinterpret_cast<const uchar*>(bmp.constData()) + 54 + ((3 - y) * 5 + x) * 4;
            const QRgb expected = strip.pixel(x, y);
            QCOMPARE(int(pixel[0]), qBlue(expected));
            QCOMPARE(int(pixel[1]), qGreen(expected));
            QCOMPARE(int(pixel[2]), qRed(expected));
            QCOMPARE(int(pixel[3]), 255);
        }
    }

    const std::vector<PngChunk> chunks = ReadPngChunks(Encode(strip, StripFileType::Png));
    // Each row is 1 + 5 * 4 = 21 bytes, 84 for the four rows.
    const QByteArray rows = PngFilteredRows(chunks, (1 + 5 * 4) * 4);
    QVERIFY(!rows.isEmpty());
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Skips y whole rows and the filter byte: pixel (2, 1) starts at 21 + 1 + 8 = 30.
            const auto* pixel = reinterpret_cast<const uchar*>(rows.constData()) + y * 21 + 1 + x * 4;
            const QRgb expected = strip.pixel(x, y);
            QCOMPARE(int(pixel[0]), qRed(expected));
            QCOMPARE(int(pixel[2]), qBlue(expected));
            QCOMPARE(int(pixel[3]), 255);
        }
    }
}

void TestEncoders::failingDeviceStopsTheEncoder_data()
{
    QTest::addColumn<StripFileType>("type");
    QTest::addColumn<double>("fractionWritten");  // of the whole file's size
    QTest::addColumn<bool>("shortWrites");
    const std::pair<const char*, StripFileType> types[] = {
        {"jpeg", StripFileType::Jpeg}, {"png", StripFileType::Png}, {"bmp", StripFileType::Bmp},
        {"webp", StripFileType::Webp}, {"webp lossless", StripFileType::WebpLossless},
        {"pdf", StripFileType::Pdf}, {"pdf lossless", StripFileType::PdfLossless}};
    for (const auto& [name, type] : types) {
        // The fractions put the failure at the very first byte, soon after the start, midway and
        // close to the end, where it may show only when the encoder writes out its last data. All
        // are below 1, so the device runs out before the file is complete.
        for (const double fraction : {0.0, 0.001, 0.5, 0.999}) {
            for (const bool shortWrites : {false, true}) {
                const QByteArray row = QByteArray(name) + " after " + QByteArray::number(fraction)
                                       + (shortWrites ? " short write" : " write -1");
                QTest::newRow(row.constData()) << type << fraction << shortWrites;
            }
        }
    }
}

void TestEncoders::failingDeviceStopsTheEncoder()
{
    QFETCH(StripFileType, type);
    QFETCH(double, fractionWritten);
    QFETCH(bool, shortWrites);
    // Large enough that every encoder writes several times (its buffer is 256 KiB or 1 MiB).
    const QImage strip = TestStrip(1200, 900, 256);
    // A complete encoding gives the real size, from which the device's limit is taken.
    const qint64 fullSize = Encode(strip, type).size();
    // (Lossless WebP and PDF pack this strip into 256 KiB; their writers' buffers are 64 KiB.)
    const bool packed = type == StripFileType::WebpLossless || type == StripFileType::PdfLossless;
    // The least size expected, as powers of two: 2 MiB for BMP, 128 KiB for the packed formats and
    // 512 KiB for the others. The BMP has 54 + 1200 * 900 * 4 = 4,320,054 bytes, well above its
    // 2,097,152.
    const qint64 several = type == StripFileType::Bmp ? 1 << 21 : packed ? 1 << 17 : 1 << 19;
    QVERIFY2(fullSize > several, qPrintable(QString::number(fullSize)));

    // The limit is cut to whole bytes: 0.999 of the BMP is 4,315,733, which leaves it 4321 bytes
    // short.
    FailingDevice device(qint64(fullSize * fractionWritten), shortWrites);
    const EncodeResult result = EncodeStrip(strip, type, device);
    QVERIFY(!result.ok());
    // The message must hold both the encoder's own sentence and the device's error string, so the
    // user learns the cause.
    QVERIFY2(ErrorOf(result).contains(QLatin1String("Could not write the file"))
                 && ErrorOf(result).contains(QLatin1String("No space left on device")),
             qPrintable(ErrorOf(result)));
    // The device counts every write after the first one it could not take whole. An encoder that
    // retried the rest of a short write, or still wrote a trailer, would fail here.
    QCOMPARE(device.writesAfterFailure(), 0);
}

void TestEncoders::progressCountsRowsUpToTheHeight_data()
{
    QTest::addColumn<StripFileType>("type");
    QTest::newRow("jpeg") << StripFileType::Jpeg;
    QTest::newRow("png") << StripFileType::Png;
    QTest::newRow("bmp") << StripFileType::Bmp;
    QTest::newRow("webp") << StripFileType::Webp;
    QTest::newRow("webp lossless") << StripFileType::WebpLossless;
    QTest::newRow("pdf") << StripFileType::Pdf;
    QTest::newRow("pdf lossless") << StripFileType::PdfLossless;
}

void TestEncoders::progressCountsRowsUpToTheHeight()
{
    QFETCH(StripFileType, type);
    const QImage strip = TestStrip(2048, 300, 0);
    std::vector<std::pair<int, int>> calls;
    EncodeOptions options;
    // Captures the list by reference, so the list has to outlive the encoding below.
    options.progress = [&](int done, int total) { calls.emplace_back(done, total); };
    QVERIFY(!Encode(strip, type, options).isEmpty());

    QVERIFY2(calls.size() > 1, "progress is reported per batch of rows, not once");
    int previous = 0;
    for (const auto& [done, total] : calls) {
        QCOMPARE(total, 300);
        // Starting from 0, this demands that each report adds at least one row: repeated, backward
        // or zero reports fail. The comparison after the loop then requires the last report to be
        // the full height.
        QVERIFY(done > previous);
        previous = done;
    }
    QCOMPARE(previous, 300);
}

void TestEncoders::sizeLimits_data()
{
    QTest::addColumn<StripFileType>("type");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("error");  // a part of the reason; empty: accepted

    // The expected texts are only parts of the messages, so the wording around them may change
    // without breaking a row.
    const QString jpegTooLarge = QStringLiteral("too large for JPEG");
    const QString bmpTooLarge = QStringLiteral("too large for BMP");
    const QString empty = QStringLiteral("no picture");
    QTest::newRow("jpeg 65500 wide") << StripFileType::Jpeg << QSize(65500, 10) << QString();
    QTest::newRow("jpeg 65501 wide") << StripFileType::Jpeg << QSize(65501, 10) << jpegTooLarge;
    QTest::newRow("jpeg 65501 high") << StripFileType::Jpeg << QSize(10, 65501) << jpegTooLarge;
    QTest::newRow("png 65501 wide") << StripFileType::Png << QSize(65501, 10) << QString();
    // 54 + W x H x 4 must fit in 32 bits: 1,073,741,810 pixels do, one more does not.
    QTest::newRow("bmp largest") << StripFileType::Bmp << QSize(536870905, 2) << QString();
    // The largest accepted size gives 54 + 1,073,741,810 * 4 = 4,294,967,294 bytes, just under
    // 2^32. One pixel more gives 4,294,967,298, which a 32-bit size field cannot hold.
    QTest::newRow("bmp one pixel more") << StripFileType::Bmp << QSize(1073741811, 1) << bmpTooLarge;
    // Here even the pixel count, 4,290,250,000, is beyond a signed 32-bit int, so a check done in
    // int arithmetic would go wrong.
    QTest::newRow("bmp 65500 square") << StripFileType::Bmp << QSize(65500, 65500) << bmpTooLarge;
    // WebP stores a side in 14 bits, which makes 16383 the largest; the rows below go one over in
    // each direction.
    QTest::newRow("webp 16383 square") << StripFileType::Webp << QSize(16383, 16383) << QString();
    QTest::newRow("webp 16384 wide") << StripFileType::Webp << QSize(16384, 10) << QStringLiteral("too large for WebP");
    QTest::newRow("webp lossless 16384 high") << StripFileType::WebpLossless << QSize(10, 16384)
                                              << QStringLiteral("WebP side can be at most 16383 pixels");
    QTest::newRow("pdf 65500 high") << StripFileType::Pdf << QSize(10, 65500) << QString();
    QTest::newRow("pdf 65501 high") << StripFileType::Pdf << QSize(10, 65501)
                                    << QStringLiteral("too large for PDF: it is 10 x 65501 pixels");
    // The side limit that refuses the lossy PDF above does not apply to the lossless one.
    QTest::newRow("lossless pdf 65501 high") << StripFileType::PdfLossless << QSize(10, 65501) << QString();
    QTest::newRow("empty pdf") << StripFileType::PdfLossless << QSize(10, 0) << empty;
    QTest::newRow("empty") << StripFileType::Png << QSize(0, 0) << empty;
    QTest::newRow("no height") << StripFileType::Bmp << QSize(10, 0) << empty;
}

void TestEncoders::sizeLimits()
{
    QFETCH(StripFileType, type);
    QFETCH(QSize, size);
    QFETCH(QString, error);
    // Works from the size alone, so the table can name pictures of several gigabytes without any
    // being allocated.
    const EncodeResult result = CheckStripSize(size, type);
    if (error.isEmpty())
        QVERIFY2(result.ok(), qPrintable(ErrorOf(result)));
    else
        QVERIFY2(ErrorOf(result).contains(error), qPrintable(ErrorOf(result)));
}

void TestEncoders::refusedPictureWritesNothing_data()
{
    QTest::addColumn<StripFileType>("type");
    QTest::addColumn<QImage>("strip");
    QTest::addColumn<QString>("error");
    // One pixel over JPEG's limit of 65500, but a single row high, so the real picture needs only
    // about 256 KiB.
    QTest::newRow("jpeg 65501 x 1") << StripFileType::Jpeg << TestStrip(65501, 1)
                                    << QStringLiteral("65501 x 1 pixels");
    QTest::newRow("png of nothing") << StripFileType::Png << QImage() << QStringLiteral("no picture");
    QTest::newRow("bmp of nothing") << StripFileType::Bmp << QImage() << QStringLiteral("no picture");
}

void TestEncoders::refusedPictureWritesNothing()
{
    QFETCH(StripFileType, type);
    QFETCH(QImage, strip);
    QFETCH(QString, error);
    QByteArray bytes;
    // The buffer writes straight into bytes, so even a lone header written before the refusal
    // would show there.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const EncodeResult result = EncodeStrip(strip, type, buffer);
    QVERIFY2(ErrorOf(result).contains(error), qPrintable(ErrorOf(result)));
    // The size must be checked before the first write; otherwise a refused picture would leave a
    // partial file behind.
    QVERIFY(bytes.isEmpty());
}

// Lossy WebP looks like the strip at a fraction of PNG's size; lossless WebP is the strip. Written
// in bands of any height (odd ones leave a row for the next band, as 4:2:0 chroma pairs rows), the
// file is the one written from the whole strip at once.
void TestEncoders::webpDecodesBackToTheStrip_data()
{
    QTest::addColumn<StripFileType>("type");
    QTest::addColumn<QSize>("size");
    // The odd sides leave a last row and column without a partner when chroma is halved. The 1 x 1
    // strip consists of nothing else.
    for (const QSize size : {QSize(1, 1), QSize(37, 23), QSize(640, 97)}) {
        const QByteArray name = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
        QTest::newRow(("lossy " + name).constData()) << StripFileType::Webp << size;
        QTest::newRow(("lossless " + name).constData()) << StripFileType::WebpLossless << size;
    }
}

void TestEncoders::webpDecodesBackToTheStrip()
{
    QFETCH(StripFileType, type);
    QFETCH(QSize, size);
    const bool lossless = type == StripFileType::WebpLossless;
    // Noise is the hard case for an exact comparison, while the lossy format gets the smooth
    // gradients, whose closeness can be judged by one figure.
    const QImage strip = TestStrip(size.width(), size.height(), lossless ? 256 : 0);
    const QByteArray bytes = Encode(strip, type);
    QVERIFY(!bytes.isEmpty());
    // The span only views the bytes, so they must stay alive during the call.
    const DecodedImage decoded = DecodeImageData(std::as_bytes(std::span(bytes.constData(), size_t(bytes.size()))));
    QVERIFY2(decoded.ok(), qPrintable(ErrorOf(decoded)));
    QCOMPARE(decoded->format, ImageFormat::Webp);
    QCOMPARE(decoded->image.size(), size);
    if (lossless) {
        QCOMPARE(decoded->image.convertToFormat(QImage::Format_RGB32), strip.convertToFormat(QImage::Format_RGB32));
    } else {
        const double psnr = Psnr(decoded->image, strip);
        QVERIFY2(psnr >= 30, qPrintable(QString::number(psnr)));
        // Only 640 x 97, with 62,080 pixels, is above this; 37 x 23 has 851.
        if (size.width() * size.height() > 10000) {
            const qint64 png = Encode(strip, StripFileType::Png).size();
            QVERIFY2(bytes.size() < 0.3 * png, qPrintable(QStringLiteral("%1 of PNG's %2").arg(bytes.size()).arg(png)));
        }
    }

    // At 97 rows, bands of 2 end with a single row and bands of 7 with 6 rows after 13 full ones.
    // Bands of 1 and 3 break the chroma pairs all the way down.
    for (const int bandRows : {1, 2, 3, 7}) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        // Each band height gets a new encoder and a new buffer. The calls go Begin, WriteRows for
        // each band from the top, then Finish; the buffer is declared first so that it outlives
        // the encoder.
        const std::unique_ptr<StripEncoder> encoder = MakeStripEncoder(type, out);
        QVERIFY(encoder->Begin(strip.size()).ok());
        const QImage rgb = strip.convertToFormat(QImage::Format_RGB32);
        for (int top = 0; top < size.height(); top += bandRows) {
            // Cuts the last band to what is left. QImage::copy would otherwise fill the part below
            // the strip with blank pixels, and they would be passed on as rows.
            const int rows = std::min(bandRows, size.height() - top);
            QVERIFY(encoder->WriteRows(rgb.copy(0, top, size.width(), rows), rows).ok());
        }
        // The bytes are compared only after this, when the file is complete.
        QVERIFY(encoder->Finish().ok());
        QVERIFY2(out.data() == bytes, qPrintable(QStringLiteral("bands of %1 rows").arg(bandRows)));
    }
}

// Runs the tests under QCoreApplication, so no display is needed. QImage works that way, but a
// test that used QPixmap or a widget would need a different main.
QTEST_GUILESS_MAIN(TestEncoders)
#include "test_encoders.moc"
