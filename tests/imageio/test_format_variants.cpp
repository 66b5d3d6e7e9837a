// Variants of each format built here byte by byte, so the pixels they must show are known by
// construction: 16-bit BMP white is 255, a transparent GIF pixel shows its palette colour, an
// icon shows its largest image, a 12-bit TIFF grey is scaled rather than refused. Each variant is
// also drawn through its row reader, which must show the decoded pixels exactly.
#include "support/failure_text.h"
#include "imageio/decode.h"
#include "imageio/format_decoders.h"
#include "imageio/picture_rows.h"
#include "imageio/pixel_rows.h"
#include "support/file_bytes.h"

#include <QBuffer>
#include <QList>
#include <QTest>

#include <functional>

namespace {

// A file under construction, written in little- or big-endian order.
class Writer {
public:
    explicit Writer(bool bigEndian = false) : big_(bigEndian) {}

    Writer& u8(int v) { data_.append(char(v)); return *this; }
    Writer& u16(quint32 v) { return big_ ? u8(int(v >> 8)).u8(int(v)) : u8(int(v)).u8(int(v >> 8)); }
    Writer& u32(quint32 v) { return big_ ? u16(v >> 16).u16(v & 0xFFFF) : u16(v & 0xFFFF).u16(v >> 16); }
    Writer& bytes(const QByteArray& b) { data_.append(b); return *this; }
    Writer& zeros(int n) { data_.append(QByteArray(n, '\0')); return *this; }
    qsizetype size() const { return data_.size(); }
    const QByteArray& data() const { return data_; }

private:
    bool big_;
    QByteArray data_;
};

// --- BMP ---

// A BMP with a Windows version 1 header (or `infoSize` bytes of a later one), `extra` (masks
// or palette) after it and the rows of `pixels` (already padded) after that.
QByteArray Bmp(int width, int height, int bits, quint32 compression, const QByteArray& extra, const QByteArray& pixels,
               quint32 coloursUsed = 0)
{
    const quint32 offset = 14 + 40 + quint32(extra.size());
    Writer w;
    w.bytes("BM").u32(offset + quint32(pixels.size())).u32(0).u32(offset);
    w.u32(40).u32(quint32(width)).u32(quint32(height)).u16(1).u16(quint32(bits)).u32(compression);
    w.u32(quint32(pixels.size())).u32(2835).u32(2835).u32(coloursUsed).u32(0);
    return w.bytes(extra).bytes(pixels).data();
}

QByteArray Masks(quint32 red, quint32 green, quint32 blue)
{
    return Writer().u32(red).u32(green).u32(blue).data();
}

// One row (bottom-up files hold one row only here, so order does not matter) of 16-bit pixels.
QByteArray Row16(std::initializer_list<quint32> pixels)
{
    Writer w;
    for (const quint32 p : pixels)
        w.u16(p);
    while (w.size() % 4)
        w.u8(0);
    return w.data();
}

QByteArray Row32(std::initializer_list<quint32> pixels)
{
    Writer w;
    for (const quint32 p : pixels)
        w.u32(p);
    return w.data();
}

// An OS/2 1.x BMP (12-byte core header) of 8-bit indexes with a palette of `colours` entries of
// three bytes, the pixel data right after it, as OS/2 writers leave it.
QByteArray Os2Bmp(const QList<QRgb>& colours, const QByteArray& row)
{
    const quint32 offset = 14 + 12 + 3 * quint32(colours.size());
    Writer w;
    w.bytes("BM").u32(offset + quint32(row.size())).u32(0).u32(offset);
    w.u32(12).u16(quint32(row.size())).u16(1).u16(1).u16(8);
    for (const QRgb c : colours)
        w.u8(qBlue(c)).u8(qGreen(c)).u8(qRed(c));
    return w.bytes(row).data();
}

QByteArray Palette(const QList<QRgb>& colours)
{
    Writer w;
    for (const QRgb c : colours)
        w.u8(qBlue(c)).u8(qGreen(c)).u8(qRed(c)).u8(0);
    return w.data();
}

// --- GIF ---

// LZW data of literal codes only, with a clear code often enough that the code size stays at
// minimum + 1.
QByteArray Lzw(const QList<int>& indexes, int minimumSize)
{
    const int clear = 1 << minimumSize;
    QList<int> codes{clear};
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        if (i && i % 100 == 0)
            codes << clear;
        codes << indexes[i];
    }
    codes << clear + 1;
    QByteArray packed;
    quint32 bits = 0;
    int count = 0;
    for (const int code : codes) {
        bits |= quint32(code) << count;
        for (count += minimumSize + 1; count >= 8; count -= 8, bits >>= 8)
            packed.append(char(bits));
    }
    if (count)
        packed.append(char(bits));
    Writer w;
    w.u8(minimumSize);
    for (qsizetype at = 0; at < packed.size(); at += 255)
        w.u8(int(std::min<qsizetype>(255, packed.size() - at))).bytes(packed.mid(at, 255));
    return w.u8(0).data();
}

// A GIF of one frame covering its screen; `table` empty for none; `transparent` -1 for none.
QByteArray Gif(int width, int height, const QList<QRgb>& table, const QList<int>& indexes, int transparent,
               int minimumSize = 8)
{
    Writer w;
    w.bytes("GIF89a").u16(quint32(width)).u16(quint32(height));
    w.u8(table.isEmpty() ? 0 : 0x80 | 7).u8(0).u8(0);
    for (int i = 0; i < (table.isEmpty() ? 0 : 256); ++i) {
        const QRgb c = i < table.size() ? table[i] : 0;
        w.u8(qRed(c)).u8(qGreen(c)).u8(qBlue(c));
    }
    if (transparent >= 0)
        w.bytes("!\xf9\x04").u8(1).u16(0).u8(transparent).u8(0);
    w.bytes(",").u16(0).u16(0).u16(quint32(width)).u16(quint32(height)).u8(0);
    return w.bytes(Lzw(indexes, minimumSize)).bytes(";").data();
}

// --- ICO ---

// A bitmap as icons hold it: a version 1 header of twice the height, 32-bit rows bottom-up, an
// AND mask of zeros (none when `mask` is false, as Pillow writes 32-bit icons). `pixelHeight` rows
// of `colour` are stored whatever the header says.
QByteArray IconBitmap(int width, int headerHeight, int bits, QRgb colour, int pixelHeight, bool mask = true)
{
    Writer w;
    w.u32(40).u32(quint32(width)).u32(quint32(2 * headerHeight)).u16(1).u16(quint32(bits)).u32(0);
    w.u32(0).u32(0).u32(0).u32(0).u32(0);
    const int rowBytes = (width * bits + 31) / 32 * 4;
    for (int y = 0; y < pixelHeight; ++y) {
        Writer row;
        for (int x = 0; x < width; ++x) {
            row.u8(qBlue(colour)).u8(qGreen(colour)).u8(qRed(colour));
            if (bits == 32)
                row.u8(qAlpha(colour));
        }
        w.bytes(row.data()).zeros(rowBytes - int(row.size()));
    }
    return w.zeros(mask ? (width + 31) / 32 * 4 * pixelHeight : 0).data();
}

struct IconEntry {
    int width;  // as the directory says
    int height;
    int bits;
    QByteArray image;
};

QByteArray Icon(const QList<IconEntry>& entries)
{
    Writer w;
    w.u16(0).u16(1).u16(quint32(entries.size()));
    quint32 offset = 6 + 16 * quint32(entries.size());
    for (const IconEntry& e : entries) {
        w.u8(e.width & 0xFF).u8(e.height & 0xFF).u8(0).u8(0).u16(1).u16(quint32(e.bits));
        w.u32(quint32(e.image.size())).u32(offset);
        offset += quint32(e.image.size());
    }
    for (const IconEntry& e : entries)
        w.bytes(e.image);
    return w.data();
}

QByteArray PngOf(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// --- TIFF ---

struct TiffTag {
    quint16 tag;
    quint16 type;  // 3 SHORT, 4 LONG
    QList<quint32> values;
};

// A TIFF with one directory; `strips` follow it, their offsets and byte counts filled in.
QByteArray Tiff(bool bigEndian, QList<TiffTag> tags, const QList<QByteArray>& strips)
{
    QList<quint32> offsets, counts;
    const quint32 directoryBytes = 2 + 12 * quint32(tags.size() + 2) + 4;
    quint32 at = 8 + directoryBytes;
    // Values that do not fit the entry go after the directory, the strips after them.
    for (const TiffTag& t : tags)
        at += t.values.size() * (t.type == 3 ? 2 : 4) > 4 ? quint32(t.values.size() * (t.type == 3 ? 2 : 4)) : 0;
    const quint32 stripsAt = at + 8 * quint32(strips.size());  // room for the two strip arrays
    quint32 outside = stripsAt;
    for (const QByteArray& s : strips) {
        offsets << outside;
        counts << quint32(s.size());
        outside += quint32(s.size());
    }
    tags << TiffTag{273, 4, offsets} << TiffTag{279, 4, counts};
    std::sort(tags.begin(), tags.end(), [](const TiffTag& a, const TiffTag& b) { return a.tag < b.tag; });

    Writer w(bigEndian);
    w.bytes(bigEndian ? "MM" : "II").u16(42).u32(8).u16(quint32(tags.size()));
    Writer values(bigEndian);
    const quint32 valuesAt = 8 + directoryBytes;
    for (const TiffTag& t : tags) {
        const int unit = t.type == 3 ? 2 : 4;
        w.u16(t.tag).u16(t.type).u32(quint32(t.values.size()));
        Writer inEntry(bigEndian);
        Writer& target = t.values.size() * unit > 4 ? values : inEntry;
        if (&target == &values)
            w.u32(valuesAt + quint32(values.size()));
        for (const quint32 v : t.values)
            unit == 2 ? target.u16(v) : target.u32(v);
        if (&target == &inEntry)
            w.bytes(inEntry.data()).zeros(4 - int(inEntry.size()));
    }
    w.u32(0).bytes(values.data()).zeros(int(stripsAt - quint32(w.size())));
    for (const QByteArray& s : strips)
        w.bytes(s);
    return w.data();
}

// An uncompressed TIFF of `width` x 1 in one strip (or one strip per plane).
QByteArray TiffOf(int width, int bits, int samples, int photometric, const QList<QByteArray>& strips,
                  bool bigEndian = false, int planar = 1)
{
    return Tiff(bigEndian,
                {{256, 4, {quint32(width)}}, {257, 4, {1}}, {258, 3, QList<quint32>(samples, quint32(bits))},
                 {259, 3, {1}}, {262, 3, {quint32(photometric)}}, {277, 3, {quint32(samples)}},
                 {278, 4, {1}}, {284, 3, {quint32(planar)}}},
                strips);
}

QByteArray Samples16(bool bigEndian, std::initializer_list<quint32> values)
{
    Writer w(bigEndian);
    for (const quint32 v : values)
        w.u16(v);
    return w.data();
}

// --- TGA ---

struct TgaMap {
    int bits = 0;
    int entries = 0;
    QByteArray bytes;
};

// A TGA of image `type` whose pixel data (run-length packets for types 9 to 11) is `pixels`.
QByteArray Tga(int type, QSize size, int bits, int descriptor, const QByteArray& pixels, const TgaMap& map = {},
               const QByteArray& id = {})
{
    Writer w;
    w.u8(int(id.size())).u8(map.entries ? 1 : 0).u8(type).u16(0).u16(quint32(map.entries)).u8(map.bits);
    w.u16(0).u16(0).u16(quint32(size.width())).u16(quint32(size.height())).u8(bits).u8(descriptor);
    return w.bytes(id).bytes(map.bytes).bytes(pixels).data();
}

QByteArray Bgr(std::initializer_list<QRgb> colours)
{
    Writer w;
    for (const QRgb c : colours)
        w.u8(qBlue(c)).u8(qGreen(c)).u8(qRed(c));
    return w.data();
}

QByteArray Tga16(int descriptor, std::initializer_list<quint32> pixels)
{
    Writer w;
    w.u8(0).u8(0).u8(2).zeros(5).u16(0).u16(0).u16(quint32(pixels.size())).u16(1).u8(16).u8(descriptor);
    for (const quint32 p : pixels)
        w.u16(p);
    return w.data();
}

// The colour a pixel shows on the strip, which ignores alpha.
QRgb Shown(QRgb pixel)
{
    return pixel | 0xff000000u;
}

}  // namespace

class TestFormatVariants : public QObject {
    Q_OBJECT

    void addColumns()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<QRgb>>("pixels");  // row by row from the top, as the strip shows them
    }

    void check()
    {
        QFETCH(QByteArray, file);
        QFETCH(QSize, size);
        QFETCH(QList<QRgb>, pixels);
        const DecodedImage decoded = DecodeImageData(Bytes(file));
        QVERIFY2(decoded.ok(), qPrintable(ErrorOf(decoded)));
        QCOMPARE(decoded->image.size(), size);
        const ImageSizeResult header = ReadImageSizeData(Bytes(file));
        QVERIFY2(header.ok(), qPrintable(ErrorOf(header)));
        QCOMPARE(header->size, size);
        for (int i = 0; i < pixels.size(); ++i) {
            const QRgb got = Shown(decoded->image.pixel(i % size.width(), i / size.width()));
            QVERIFY2(got == pixels[i], qPrintable(QStringLiteral("pixel %1 is #%2, expected #%3").arg(i)
                .arg(got, 8, 16, QLatin1Char('0')).arg(pixels[i], 8, 16, QLatin1Char('0'))));
        }

        // Drawn row by row with a column cut off on each side, as on a strip the picture overhangs.
        const OpenedPictureRows opened = OpenPictureRowsData(Bytes(file));
        QVERIFY2(opened.ok(), qPrintable(ErrorOf(opened)));
        QCOMPARE((*opened)->size(), size);
        const int cut = size.width() >= 3 ? 1 : 0;
        QImage drawn(size.width() - 2 * cut, size.height(), QImage::Format_RGB32);
        drawn.fill(qRgb(1, 2, 3));
        QImage expected = drawn;
        QVERIFY2(DrawPictureRowsOnto(*(*opened), drawn, 0, QPoint(-cut, 0)), qPrintable(ErrorOf((*opened)->error())));
        if (decoded->image.hasAlphaChannel())
            BlendOnto(expected, QPoint(-cut, 0), decoded->image);
        else
            CopyOpaqueOnto(expected, QPoint(-cut, 0), decoded->image);
        QCOMPARE(drawn, expected);
    }

private slots:
    void bmp_data()
    {
        addColumns();
        const QRgb white = qRgb(255, 255, 255);
        // 5-bit 16 and 1 repeat their high bits: 132 and 8.
        QTest::newRow("16-bit 5-5-5: white is 255")
            << Bmp(4, 1, 16, 0, {}, Row16({0x7FFF, 0x7C00, 0x4210, 0x0421})) << QSize(4, 1)
            << QList<QRgb>{white, qRgb(255, 0, 0), qRgb(132, 132, 132), qRgb(8, 8, 8)};
        QTest::newRow("16-bit 5-6-5 bit fields")
            << Bmp(3, 1, 16, 3, Masks(0xF800, 0x07E0, 0x001F), Row16({0xFFFF, 0x07E0, 0x0020})) << QSize(3, 1)
            << QList<QRgb>{white, qRgb(0, 255, 0), qRgb(0, 4, 0)};
        QTest::newRow("32-bit 10-10-10 bit fields scaled to 8 bits")
            << Bmp(2, 1, 32, 3, Masks(0x3FF00000, 0x000FFC00, 0x000003FF), Row32({0x3FFFFFFF, 0x3FF80000}))
            << QSize(2, 1) << QList<QRgb>{white, qRgb(255, 128, 0)};
        QTest::newRow("32-bit 11-11-10 bit fields")
            << Bmp(2, 1, 32, 3, Masks(0xFFE00000, 0x001FFC00, 0x000003FF), Row32({0xFFFFFFFF, 0x001FFC00}))
            << QSize(2, 1) << QList<QRgb>{white, qRgb(0, 255, 0)};
        QTest::newRow("OS/2 8-bit with a palette of 4")
            << Os2Bmp({qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), white}, QByteArray("\x03\x02\x01\x00", 4))
            << QSize(4, 1) << QList<QRgb>{white, qRgb(0, 0, 255), qRgb(0, 255, 0), qRgb(255, 0, 0)};
        // Bottom-up rows, padded to four bytes; index 3 is past the palette and shows black.
        QTest::newRow("4-bit, odd width, two rows")
            << Bmp(3, 2, 4, 0, Palette({qRgb(10, 20, 30), qRgb(40, 50, 60), white}), QByteArray("\x01\x20\0\0\x23\x10\0\0", 8), 3)
            << QSize(3, 2) << QList<QRgb>{white, qRgb(0, 0, 0), qRgb(40, 50, 60), qRgb(10, 20, 30), qRgb(40, 50, 60), white};
        QTest::newRow("1-bit")
            << Bmp(9, 1, 1, 0, Palette({qRgb(0, 0, 0), white}), QByteArray("\xA5\x80\0\0", 4)) << QSize(9, 1)
            << QList<QRgb>{white, 0xff000000, white, 0xff000000, 0xff000000, white, 0xff000000, white, white};
        // Alpha bit fields; the strip shows the colour whatever the alpha. Rows bottom-up.
        QTest::newRow("32-bit with an alpha mask, two rows")
            << Bmp(2, 2, 32, 6, Masks(0xFF0000, 0xFF00, 0xFF) + Writer().u32(0xFF000000).data(),
                   Row32({0xFF0000FF, 0x40102030}) + Row32({0x80FF0000, 0x0000FF00}))
            << QSize(2, 2) << QList<QRgb>{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(0x10, 0x20, 0x30)};
        QTest::newRow("24-bit top-down")
            << Bmp(1, -2, 24, 0, {}, QByteArray("\x01\x02\x03\0\x04\x05\x06\0", 8)) << QSize(1, 2)
            << QList<QRgb>{qRgb(3, 2, 1), qRgb(6, 5, 4)};
    }
    void bmp() { check(); }

    void gif_data()
    {
        addColumns();
        const QList<QRgb> table{qRgb(200, 0, 0), qRgb(0, 0, 200), qRgb(0, 150, 0)};
        QTest::newRow("transparent pixel shows its palette colour")
            << Gif(3, 1, table, {0, 1, 2}, 1) << QSize(3, 1) << table;
        QTest::newRow("no colour table: a grey ramp")
            << Gif(3, 1, {}, {0, 128, 255}, -1) << QSize(3, 1) << QList<QRgb>{qRgb(0, 0, 0), qRgb(128, 128, 128), qRgb(255, 255, 255)};
    }
    void gif() { check(); }

    // The transparent pixel keeps alpha 0 (thumbnails show it as a hole) under its colour.
    void gifTransparentPixelKeepsAlpha()
    {
        const DecodedImage decoded = DecodeImageData(Bytes(Gif(2, 1, {qRgb(200, 0, 0), qRgb(0, 0, 200)}, {0, 1}, 1)));
        QVERIFY2(decoded.ok(), qPrintable(ErrorOf(decoded)));
        QCOMPARE(decoded->image.pixel(0, 0), qRgba(200, 0, 0, 255));
        QCOMPARE(decoded->image.pixel(1, 0), qRgba(0, 0, 200, 0));
    }

    void ico_data()
    {
        addColumns();
        const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
        QTest::newRow("the largest, not the first")
            << Icon({{16, 16, 32, IconBitmap(16, 16, 32, red, 16)}, {32, 32, 32, IconBitmap(32, 32, 32, green, 32)},
                     {24, 24, 32, IconBitmap(24, 24, 32, blue, 24)}})
            << QSize(32, 32) << QList<QRgb>{green};
        QTest::newRow("of two the same size, the deepest")
            << Icon({{16, 16, 24, IconBitmap(16, 16, 24, red, 16)}, {16, 16, 32, IconBitmap(16, 16, 32, green, 16)},
                     {16, 16, 24, IconBitmap(16, 16, 24, blue, 16)}})
            << QSize(16, 16) << QList<QRgb>{green};
        QTest::newRow("a PNG image larger than the bitmaps")
            << Icon({{16, 16, 32, IconBitmap(16, 16, 32, red, 16)}, {0, 0, 32, PngOf(40, 30, blue)}})
            << QSize(40, 30) << QList<QRgb>{blue};
        // The directory says 32 x 32 and lists it first; the bitmap is 8 x 8.
        QTest::newRow("the bitmap's size, not the directory's")
            << Icon({{32, 32, 32, IconBitmap(8, 8, 32, green, 8)}, {16, 16, 32, IconBitmap(16, 16, 32, red, 16)}})
            << QSize(16, 16) << QList<QRgb>{red};
        QTest::newRow("one entry of the wrong size")
            << Icon({{32, 32, 32, IconBitmap(8, 6, 32, green, 6)}}) << QSize(8, 6) << QList<QRgb>(48, green);
        // Pillow's 32-bit icons: colour rows and alpha, no AND mask after them (the alpha is
        // checked by icoWithoutMaskKeepsItsAlpha).
        QTest::newRow("32 bits without an AND mask")
            << Icon({{16, 16, 32, IconBitmap(16, 16, 32, qRgba(0, 0, 255, 128), 16, false)}}) << QSize(16, 16)
            << QList<QRgb>(256, blue);
        QTest::newRow("32 bits without an AND mask or alpha")
            << Icon({{8, 8, 32, IconBitmap(8, 8, 32, qRgba(0, 255, 0, 0), 8, false)}}) << QSize(8, 8)
            << QList<QRgb>(64, green);
    }
    void ico() { check(); }

    void icoWithoutMaskKeepsItsAlpha()
    {
        const QByteArray icon = Icon({{4, 2, 32, IconBitmap(4, 2, 32, qRgba(0, 0, 255, 128), 2, false)}});
        const DecodedImage decoded = DecodeImageData(Bytes(icon));
        QVERIFY2(decoded.ok(), qPrintable(ErrorOf(decoded)));
        QCOMPARE(decoded->image.pixel(3, 1), qRgba(0, 0, 255, 128));
        // A byte short of its colour rows, it is truncated.
        const DecodedImage cut = DecodeImageData(Bytes(Icon({{4, 2, 32, IconBitmap(4, 2, 32, qRgba(0, 0, 255, 128), 2, false).chopped(1)}})));
        QCOMPARE(ErrorOf(cut), QStringLiteral("The ICO file is truncated"));
    }

    void tiff_data()
    {
        addColumns();
        const QRgb white = qRgb(255, 255, 255);
        // 0xFFF, 0x800, 0x000, 0x001 packed most significant bit first.
        QTest::newRow("12-bit grey") << TiffOf(4, 12, 1, 1, {QByteArray("\xFF\xF8\x00\x00\x00\x01", 6)}) << QSize(4, 1)
                                     << QList<QRgb>{white, qRgb(128, 128, 128), qRgb(0, 0, 0), qRgb(0, 0, 0)};
        QTest::newRow("12-bit grey, white is zero") << TiffOf(2, 12, 1, 0, {QByteArray("\xFF\xF0\x00", 3)}) << QSize(2, 1)
                                                    << QList<QRgb>{qRgb(0, 0, 0), white};
        QTest::newRow("32-bit grey")
            << TiffOf(2, 32, 1, 1, {Writer().u32(0xFFFFFFFF).u32(0x80000000).data()}) << QSize(2, 1)
            << QList<QRgb>{white, qRgb(128, 128, 128)};
        for (const bool big : {false, true}) {
            QTest::newRow(big ? "16-bit CMYK, big-endian" : "16-bit CMYK")
                << TiffOf(3, 16, 4, 5, {Samples16(big, {0, 0, 0, 0, 0xFFFF, 0, 0, 0, 0, 0, 0, 0x8000})}, big)
                << QSize(3, 1) << QList<QRgb>{white, qRgb(0, 255, 255), qRgb(127, 127, 127)};
        }
        QTest::newRow("16-bit CMYK in separate planes")
            << TiffOf(2, 16, 4, 5, {Samples16(false, {0, 0xFFFF}), Samples16(false, {0, 0}), Samples16(false, {0, 0}),
                                    Samples16(false, {0, 0})}, false, 2)
            << QSize(2, 1) << QList<QRgb>{white, qRgb(0, 255, 255)};
    }
    void tiff() { check(); }

    // Every variant is also read row by row by the TGA reader itself, not decoded whole.
    void tga_data()
    {
        addColumns();
        // 16-bit pixels carry one attribute bit whatever the header declares.
        for (const int alphaBits : {0, 1, 8}) {
            QTest::newRow(qPrintable(QStringLiteral("16-bit, header declares %1 alpha bits").arg(alphaBits)))
                << Tga16(0x20 | alphaBits, {0x7FFF, 0x7C00, 0x03E0}) << QSize(3, 1)
                << QList<QRgb>{qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 255, 0)};
        }
        const QRgb r = qRgb(200, 10, 20), g = qRgb(30, 180, 40), b = qRgb(50, 60, 210);
        const QRgb w = qRgb(250, 250, 240), k = qRgb(5, 6, 7), y = qRgb(220, 200, 0);
        // Without descriptor bit 5 the bottom row comes first.
        QTest::newRow("24-bit bottom-up, after an ID field")
            << Tga(2, QSize(3, 2), 24, 0, Bgr({k, w, y, r, g, b}), {}, "an ID") << QSize(3, 2)
            << QList<QRgb>{r, g, b, k, w, y};
        QTest::newRow("24-bit top-down, right to left")
            << Tga(2, QSize(4, 2), 24, 0x30, Bgr({r, g, b, k, w, y, r, g})) << QSize(4, 2) << QList<QRgb>{k, b, g, r, g, r, y, w};
        QTest::newRow("32-bit with 8 alpha bits: the colour shows whatever the alpha")
            << Tga(2, QSize(2, 2), 32, 0x08, Writer().u32(0x00102030).u32(0x80405060).u32(0xFF708090).u32(0x01A0B0C0).data())
            << QSize(2, 2) << QList<QRgb>{qRgb(0x70, 0x80, 0x90), qRgb(0xA0, 0xB0, 0xC0), qRgb(0x10, 0x20, 0x30), qRgb(0x40, 0x50, 0x60)};
        // 5-bit 16 becomes 16 * 255 / 31 = 131, not 132 as BMP repeats the high bits.
        QTest::newRow("15-bit colours scaled by 255 / 31")
            << Tga(2, QSize(3, 1), 15, 0x20, Writer().u16(0x4210).u16(0x001F).u16(0x0421).data()) << QSize(3, 1)
            << QList<QRgb>{qRgb(131, 131, 131), qRgb(0, 0, 255), qRgb(8, 8, 8)};
        QTest::newRow("8-bit grey bottom-up")
            << Tga(3, QSize(2, 2), 8, 0, QByteArray("\x10\x20\xF0\xFF", 4)) << QSize(2, 2)
            << QList<QRgb>{qRgb(240, 240, 240), qRgb(255, 255, 255), qRgb(16, 16, 16), qRgb(32, 32, 32)};
        QTest::newRow("16-bit grey with alpha, top-down")
            << Tga(3, QSize(2, 1), 16, 0x28, QByteArray("\x40\x00\xC0\x80", 4)) << QSize(2, 1)
            << QList<QRgb>{qRgb(64, 64, 64), qRgb(192, 192, 192)};
        // In file order: a run of 5 red (the first row and one pixel of the next), 4 raw pixels
        // (the end of that row and one of the next), a run of 3 yellow.
        const QByteArray crossing = Writer().u8(0x84).bytes(Bgr({r})).u8(0x03).bytes(Bgr({g, b, w, k})).u8(0x82).bytes(Bgr({y})).data();
        QTest::newRow("run lengths bottom-up, packets crossing rows")
            << Tga(10, QSize(4, 3), 24, 0, crossing) << QSize(4, 3) << QList<QRgb>{k, y, y, y, r, g, b, w, r, r, r, r};
        QTest::newRow("run lengths top-down right to left, packets crossing rows")
            << Tga(10, QSize(4, 3), 24, 0x30, crossing) << QSize(4, 3) << QList<QRgb>{r, r, r, r, w, b, g, r, y, y, y, k};
        // The last packet repeats past the picture's end; the surplus is ignored.
        QTest::newRow("run-length grey bottom-up, a run past the end")
            << Tga(11, QSize(2, 2), 8, 0, QByteArray("\x82\x28\x8A\xC8", 4)) << QSize(2, 2)
            << QList<QRgb>{qRgb(40, 40, 40), qRgb(200, 200, 200), qRgb(40, 40, 40), qRgb(40, 40, 40)};
        // Index 7 is past the three entries: it shows entry 0.
        QTest::newRow("8-bit indexes into 24-bit colours, one past the map")
            << Tga(1, QSize(3, 1), 8, 0, QByteArray("\x02\x07\x01", 3), {24, 3, Bgr({r, g, b})}) << QSize(3, 1)
            << QList<QRgb>{b, r, g};
        QTest::newRow("8-bit indexes into 32-bit colours with alpha, bottom-up")
            << Tga(1, QSize(1, 2), 8, 0x08, QByteArray("\x00\x01", 2), {32, 2, Writer().u32(0x00102030).u32(0x80405060).data()})
            << QSize(1, 2) << QList<QRgb>{qRgb(0x40, 0x50, 0x60), qRgb(0x10, 0x20, 0x30)};
        // A run of 3 of index 1, then index 300, past the map.
        QTest::newRow("run-length 16-bit indexes into 15-bit colours, top-down")
            << Tga(9, QSize(2, 2), 16, 0x20, Writer().u8(0x82).u16(1).u8(0x00).u16(300).data(),
                   {16, 3, Writer().u16(0x7C00).u16(0x03E0).u16(0x001F).data()})
            << QSize(2, 2) << QList<QRgb>{qRgb(0, 255, 0), qRgb(0, 255, 0), qRgb(0, 255, 0), qRgb(255, 0, 0)};
    }
    void tga()
    {
        QFETCH(QByteArray, file);
        const FormatRows reader = OpenTgaRows(Bytes(file));
        QVERIFY(reader && reader->ok());
        check();
    }

    // A picture the decoder refuses before decoding is left to it: the reader gives neither rows
    // nor an error, and the picture's rows fail with the decoder's reason.
    void tgaReaderLeavesRefusedPicturesToTheDecoder_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason");
        const QByteArray packets = QByteArray("\x83\x01\x02\x03\x02", 5) + QByteArray(9, '\x04') + QByteArray("\x81\x05\x06\x07", 4);
        QTest::newRow("uncompressed, a byte short")
            << Tga(2, QSize(3, 2), 24, 0, QByteArray(17, '\x01')) << "The TGA file is truncated";
        QTest::newRow("run lengths bottom-up, the last pixel cut")
            << Tga(10, QSize(3, 3), 24, 0, packets.left(packets.size() - 1)) << "The TGA file is truncated";
        QTest::newRow("run lengths top-down, the last packet missing")
            << Tga(10, QSize(3, 3), 24, 0x20, packets.left(packets.size() - 4)) << "The TGA file is truncated";
        QTest::newRow("a colour map from entry 2")
            << Tga(1, QSize(2, 1), 8, 0, QByteArray(2, '\x00'), {24, 3, QByteArray(9, '\x40')}).replace(3, 1, "\x02")
            << "The TGA file can't be read: colour maps starting at entry 2 are not supported";
    }
    void tgaReaderLeavesRefusedPicturesToTheDecoder()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        const FormatRows reader = OpenTgaRows(Bytes(file));
        QVERIFY(!reader.has_value());  // neither rows nor a failure: decode it whole
        QCOMPARE(ErrorOf(DecodeImageData(Bytes(file))), reason);
        const OpenedPictureRows opened = OpenPictureRowsData(Bytes(file));
        QVERIFY(!opened.ok());
        QCOMPARE(ErrorOf(opened), reason);
    }
};

QTEST_GUILESS_MAIN(TestFormatVariants)
#include "test_format_variants.moc"
