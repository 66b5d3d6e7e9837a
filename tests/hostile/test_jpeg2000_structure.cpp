// The estimate of OpenJPEG's bookkeeping that refuses JPEG 2000 files cut into too many pieces:
// the layouts real files use, up to the largest picture the program loads, pass; the layouts of
// the bombs in tests/data/hostile do not. Only headers are built here, no pixel data.
#include "support/failure_text.h"
#include "imageio/jpeg2000_structure.h"

#include <QTest>

namespace {

struct Layout {
    quint32 width = 0;
    quint32 height = 0;
    quint32 tileWidth = 0;
    quint32 tileHeight = 0;
    int components = 3;
    int subsampled = 0;  // how many of the components are halved in both directions (4:2:0 chroma)
    int levels = 5;
    int blockExponent = 6;  // code-blocks of 2^n x 2^n
    int precinctExponent = 15;  // 15: no precincts
    bool blockInTilePart = false;  // the code-block size comes from a tile-part header
    QByteArray jp2Palette;  // a pclr box body, wrapping the codestream in a JP2 file
    qint64 dataBytes = -1;  // tile data (zeros); -1: a byte for every 16,384 pixels, as a real file has at least
};

Layout Make(quint32 width, quint32 height, quint32 tileWidth, quint32 tileHeight, int components = 3)
{
    Layout l;
    l.width = width;
    l.height = height;
    l.tileWidth = tileWidth;
    l.tileHeight = tileHeight;
    l.components = components;
    return l;
}

void Put16(QByteArray& out, quint32 v)
{
    out.append(char(v >> 8)).append(char(v));
}

void Put32(QByteArray& out, quint32 v)
{
    Put16(out, v >> 16);
    Put16(out, v & 0xFFFF);
}

QByteArray CodingStyle(const Layout& l, int blockExponent)
{
    QByteArray cod;
    const bool precincts = l.precinctExponent != 15;
    cod.append(char(precincts ? 1 : 0)).append(char(0));
    Put16(cod, 1);  // layers
    cod.append(char(0)).append(char(l.levels)).append(char(blockExponent - 2)).append(char(blockExponent - 2));
    cod.append(char(0)).append(char(1));
    for (int r = 0; precincts && r <= l.levels; ++r)
        cod.append(char(l.precinctExponent << 4 | l.precinctExponent));
    QByteArray marker("\xff\x52", 2);
    Put16(marker, quint32(2 + cod.size()));
    return marker + cod;
}

QByteArray Box(const char* type, const QByteArray& content)
{
    QByteArray box;
    Put32(box, quint32(8 + content.size()));
    return box + QByteArray(type, 4) + content;
}

QByteArray Build(const Layout& l)
{
    QByteArray siz;
    Put16(siz, 0);
    for (const quint32 v : {l.width, l.height, 0u, 0u, l.tileWidth, l.tileHeight, 0u, 0u})
        Put32(siz, v);
    Put16(siz, quint32(l.components));
    for (int c = 0; c < l.components; ++c) {
        const char step = c >= l.components - l.subsampled ? 2 : 1;
        siz.append(char(7)).append(step).append(step);
    }
    QByteArray out("\xff\x4f\xff\x51", 4);
    Put16(out, quint32(2 + siz.size()));
    out += siz;
    out += CodingStyle(l, l.blockInTilePart ? 6 : l.blockExponent);
    out += QByteArray("\xff\x5c\x00\x04\x00\x40", 6);  // QCD
    out += QByteArray("\xff\x90\x00\x0a\x00\x00\x00\x00\x00\x00\x00\x01", 12);  // SOT, to the end
    if (l.blockInTilePart)
        out += CodingStyle(l, l.blockExponent);
    out += QByteArray("\xff\x93", 2);
    out += QByteArray(l.dataBytes >= 0 ? l.dataBytes : qint64(l.width) * l.height / 16384, '\0');
    out += QByteArray("\xff\xd9", 2);
    if (l.jp2Palette.isEmpty())
        return out;
    return Box("jP  ", QByteArray("\r\n\x87\n", 4)) + Box("ftyp", QByteArray("jp2 \0\0\0\0jp2 ", 12))
        + Box("jp2h", Box("pclr", l.jp2Palette)) + Box("jp2c", out);
}

}  // namespace

Q_DECLARE_METATYPE(Layout)

class TestJpeg2000Structure : public QObject {
    Q_OBJECT

private slots:
    void layouts_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QString>("error");  // empty: accepted
        const QString pieces = QStringLiteral("The JPEG 2000 file can't be read: it is cut into too many tiles, precincts or code-blocks");

        const Layout photo = Make(10000, 10000, 10000, 10000);
        QTest::newRow("100 megapixels, one tile, 64 x 64 code-blocks") << photo << QString();
        Layout small = photo;
        small.blockExponent = 5;
        QTest::newRow("100 megapixels, 32 x 32 code-blocks") << small << QString();
        Layout sycc = photo;
        sycc.subsampled = 2;
        sycc.blockExponent = 5;
        QTest::newRow("100 megapixels, 4:2:0, 32 x 32 code-blocks") << sycc << QString();
        const Layout tiled = Make(16384, 16384, 256, 256, 1);
        QTest::newRow("the pixel limit in 256 x 256 tiles, grey") << tiled << QString();
        const Layout tiles1024 = Make(10000, 8000, 1024, 1024, 4);
        QTest::newRow("80 megapixels with alpha in 1024 x 1024 tiles") << tiles1024 << QString();
        // Four planes of 32-bit samples, 16 bytes a pixel, against 4 bytes a pixel and 1 GiB.
        const Layout alpha120 = Make(12000, 10000, 1024, 1024, 4);
        QTest::newRow("120 megapixels with alpha")
            << alpha120 << QStringLiteral("The JPEG 2000 file can't be read: needs more memory than allowed: 1899 MiB, at most 1481 MiB");
        Layout precincts = photo;
        precincts.precinctExponent = 7;
        QTest::newRow("100 megapixels, 128 x 128 precincts") << precincts << QString();
        Layout cinema = Make(4096, 2160, 4096, 2160);
        cinema.blockExponent = 5;
        cinema.precinctExponent = 8;
        QTest::newRow("digital cinema 4K") << cinema << QString();

        Layout blank = Make(16384, 16384, 16384, 16384, 1);
        blank.dataBytes = 4200;
        QTest::newRow("the pixel limit, blank, in 4 KB") << blank << QString();
        Layout palette = blank;
        palette.jp2Palette = QByteArray("\x00\x02\x03", 3) + QByteArray(3, '\x07') + QByteArray(2 * 3, '\0');
        QTest::newRow("the pixel limit, blank, with a palette of three channels")
            << palette << QStringLiteral("The JPEG 2000 file can't be read: needs more memory than allowed: 4122 MiB, at most 2048 MiB");
        blank.dataBytes = 100;
        QTest::newRow("the pixel limit in a hundred bytes")
            << blank << QStringLiteral("The JPEG 2000 file is truncated");

        const Layout pixelTiles = Make(255, 255, 1, 1, 1);
        QTest::newRow("65025 tiles of one pixel") << pixelTiles << pieces;
        Layout tinyBlocks = Make(8192, 8192, 8192, 8192, 1);
        tinyBlocks.levels = 0;
        tinyBlocks.blockExponent = 2;
        QTest::newRow("4 x 4 code-blocks in 8192 x 8192") << tinyBlocks << pieces;
        Layout tilePart = tinyBlocks;
        tilePart.blockInTilePart = true;
        QTest::newRow("the same, asked for in a tile-part header") << tilePart << pieces;
        Layout tinyPrecincts = Make(8192, 8192, 8192, 8192, 1);
        tinyPrecincts.precinctExponent = 1;
        QTest::newRow("2 x 2 precincts in 8192 x 8192") << tinyPrecincts << pieces;
        const Layout manyComponents = Make(32, 32, 1, 1, 1024);
        QTest::newRow("1024 tiles of 1024 components") << manyComponents << pieces;
        Layout levels = Make(64, 64, 1, 1, 1);
        levels.levels = 32;
        QTest::newRow("32 levels in 4096 tiles of one pixel") << levels << pieces;
    }

    void layouts()
    {
        QFETCH(Layout, layout);
        QFETCH(QString, error);
        const QByteArray bytes = Build(layout);
        const auto structure = ReadJpeg2000Structure(std::as_bytes(std::span(bytes.constData(), size_t(bytes.size()))));
        QVERIFY(structure.has_value());
        QCOMPARE(structure->width, qint64(layout.width));
        QCOMPARE(structure->components, layout.components);
        const QString refusal = ErrorOf(Jpeg2000StructureError(*structure));
        QVERIFY2(refusal == error, qPrintable(QStringLiteral("%1 items of bookkeeping: '%2'").arg(structure->bookkeeping).arg(refusal)));
    }

    // The palette's channel count is read from inside the JP2 wrapper; the decoder adds a plane
    // per channel to the samples it allows.
    void paletteInsideJp2()
    {
        Layout layout = Make(16, 12, 16, 12, 1);
        layout.jp2Palette = QByteArray("\x00\x02\xff", 3) + QByteArray(255, '\x07') + QByteArray(2 * 255, '\0');
        const QByteArray bytes = Build(layout);
        const auto structure = ReadJpeg2000Structure(std::as_bytes(std::span(bytes.constData(), size_t(bytes.size()))));
        QVERIFY(structure.has_value());
        QCOMPARE(structure->paletteChannels, 255);
        QCOMPARE(structure->width, qint64(16));
        QCOMPARE(structure->tiles, qint64(1));

        // A codestream box claiming more bytes than the file holds is read to the end of the file,
        // as OpenJPEG reads it, so its palette still counts.
        layout = Make(16384, 16384, 16384, 16384, 1);
        layout.jp2Palette = QByteArray("\x00\x02\xff", 3) + QByteArray(255, '\x07') + QByteArray(2 * 255, '\0');
        QByteArray longBox = Build(layout);
        const qsizetype box = longBox.indexOf("jp2c") - 4;
        const quint32 claimed = quint32(longBox.size() - box) + 100;
        longBox.replace(box, 4, QByteArray(1, char(claimed >> 24)) + char(claimed >> 16) + char(claimed >> 8) + char(claimed));
        const auto cut = ReadJpeg2000Structure(std::as_bytes(std::span(longBox.constData(), size_t(longBox.size()))));
        QVERIFY(cut.has_value());
        QCOMPARE(cut->paletteChannels, 255);
        QCOMPARE(ErrorOf(Jpeg2000StructureError(*cut)),
                 QStringLiteral("The JPEG 2000 file can't be read: needs more memory than allowed: 257 GiB, at most 2048 MiB"));
    }

    // Headers it cannot follow are not estimated: OpenJPEG gives its own reason for them, and the
    // decoder refuses any that OpenJPEG does follow.
    void unreadableHeadersAreLeftToOpenJpeg()
    {
        for (const QByteArray& bytes : {QByteArray("\xff\x4f\xff\x51\x00", 5), QByteArray("\0\0\0\x0cjP  \r\n\x87\n", 12),
                                        Build(Make(16, 12, 0, 0)).left(30)}) {
            QVERIFY(!ReadJpeg2000Structure(std::as_bytes(std::span(bytes.constData(), size_t(bytes.size())))).has_value());
        }
    }
};

QTEST_GUILESS_MAIN(TestJpeg2000Structure)
#include "test_jpeg2000_structure.moc"
