/*
 * Makes picture files in memory for the tests, each holding exactly the layout or metadata a
 * reader is to be tried on. BuildTiff and BuildTga assemble their files byte by byte,
 * WithIccpChunk and WithJp2ProfileBox splice a profile into an existing file, and WriteTiff lets
 * libtiff write to a temporary file and reads that back. The pattern functions supply pixels for
 * them. Nothing is shared between calls, and the functions that can fail, WithJp2ProfileBox and
 * WriteTiff, report it with an empty array.
 */
#include "built_pictures.h"

#include "support/file_bytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <tiffio.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// PNG and JP2 store their lengths with the high byte first, whatever the host's order: 300 becomes
// 00 00 01 2C.
QByteArray Be32(quint32 v)
{
    QByteArray out(4, '\0');
    qToBigEndian(v, out.data());
    return out;
}

// For TIFFs marked "II" and for TGA headers, which both store the low byte first.
QByteArray Le16(quint16 v)
{
    QByteArray out(2, '\0');
    qToLittleEndian(v, out.data());
    return out;
}

QByteArray Le32(quint32 v)
{
    QByteArray out(4, '\0');
    qToLittleEndian(v, out.data());
    return out;
}

}  // namespace

// Lays the file out by computing every offset first and then joining the parts in that same order;
// the two must stay in step, since the directory finds pixels and profile by these offsets alone.
QByteArray BuildTiff(const QImage& picture, int orientation, const QByteArray& profile, bool grey)
{
    const int samples = grey ? 1 : 3;
    QByteArray pixels;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (grey)
                pixels += char(qGreen(p));
            else
                pixels.append(char(qRed(p))).append(char(qGreen(p))).append(char(qBlue(p)));
        }
    }
    // Header, pixels, bits-per-sample values, profile, then the directory (tags in order).
    const quint32 pixelsAt = 8;
    // For a 32 x 24 RGB picture the pixels take 2304 bytes, so this is 2312 and the profile starts
    // at 2318.
    const quint32 bitsAt = pixelsAt + quint32(pixels.size());
    // The 6 bytes hold three SHORTs. They are written for grey pictures too, where no entry refers
    // to them, so the offsets need no second case.
    const quint32 profileAt = bitsAt + 6;
    // A TIFF directory must start at an even offset: a profile of 5 bytes at 2318 ends at 2323 and
    // the directory goes to 2324, while without a profile it stays at 2318.
    const quint32 directoryAt = (profileAt + quint32(profile.size()) + 1) & ~1u;
    struct Entry {
        quint16 tag, type;
        quint32 count, value;
    };
    // The value field has 4 bytes. Three SHORTs do not fit, so the RGB entry for tag 258 holds
    // their offset, while the single grey value 8 stands in the field itself.
    QList<Entry> entries = {
        {256, 4, 1, quint32(picture.width())},
        {257, 4, 1, quint32(picture.height())},
        {258, 3, quint32(samples), grey ? 8u : bitsAt},
        {259, 3, 1, 1},                    // no compression
        {262, 3, 1, grey ? 1u : 2u},       // black is zero / RGB
        {273, 4, 1, pixelsAt},
    };
    // The optional entries are appended at this point and at the end because TIFF wants the tags
    // in ascending order.
    if (orientation != 0)
        entries.append({274, 3, 1, quint32(orientation)});
    entries.append({277, 3, 1, quint32(samples)});
    entries.append({278, 4, 1, quint32(picture.height())});
    entries.append({279, 4, 1, quint32(pixels.size())});
    if (!profile.isEmpty())
        entries.append({34675, 7, quint32(profile.size()), profileAt});

    QByteArray tiff = QByteArray("II") + Le16(42) + Le32(directoryAt) + pixels + Le16(8) + Le16(8) + Le16(8) + profile;
    // Adds the one padding byte when the profile ends at an odd offset; otherwise the size is
    // right already.
    tiff.resize(directoryAt, '\0');
    tiff += Le16(quint16(entries.size()));
    for (const Entry& e : entries) {
        // SHORT values sit in the low bytes of the value field.
        tiff += Le16(e.tag) + Le16(e.type) + Le32(e.count)
            + (e.type == 3 && e.count == 1 ? Le16(quint16(e.value)) + Le16(0) : Le32(e.value));
    }
    // A next-directory offset of 0 ends the chain, so the file has one picture.
    return tiff + Le32(0);
}

// Inserts a new chunk and leaves the others as they are, so `png` should not carry a profile of
// its own. The place after IHDR satisfies PNG's rule that iCCP comes before the palette and the
// pixel data.
QByteArray WithIccpChunk(const QByteArray& png, const QByteArray& profile)
{
    // qCompress puts the length in front of a zlib stream.
    const QByteArray body = QByteArray("profile\0", 8) + char(0) + qCompress(profile).mid(4);
    const QByteArray typed = "iCCP" + body;
    // The checksum of a PNG chunk covers its type and data but not its length, hence the separate
    // `typed`.
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size())));
    // Signature, length and type of IHDR, its 13 data bytes and its checksum: 33 bytes, the same
    // in every PNG.
    const qsizetype afterHeader = 8 + 8 + 13 + 4;
    return png.left(afterHeader) + Be32(quint32(body.size())) + typed + Be32(crc) + png.mid(afterHeader);
}

// Walks the top-level boxes to the header box, rebuilds that one with a new length and copies
// everything around it unchanged.
QByteArray WithJp2ProfileBox(const QByteArray& jp2, const QByteArray& profile)
{
    qsizetype at = 0;
    while (at + 8 <= jp2.size()) {
        const quint32 length = qFromBigEndian<quint32>(jp2.constData() + at);
        // Lengths 0 and 1 have special meanings in JP2 (up to the end of the file, and a 64-bit
        // length that follows). They are not handled: the function gives up, which also keeps the
        // walk from standing still.
        if (length < 8 || at + length > jp2.size())
            return {};
        if (jp2.mid(at + 4, 4) == "jp2h") {
            QByteArray children;
            qsizetype child = at + 8;
            while (child + 8 <= at + length) {
                const quint32 childLength = qFromBigEndian<quint32>(jp2.constData() + child);
                if (childLength < 8)
                    return {};
                // Each existing colour box is dropped, so a reader cannot choose another one over
                // the new box.
                if (jp2.mid(child + 4, 4) != "colr")
                    children += jp2.mid(child, childLength);
                child += childLength;
            }
            // Method 2 means a restricted ICC profile; the two zeros are the precedence and
            // approximation bytes.
            const QByteArray colr = QByteArray("colr") + char(2) + char(0) + char(0) + profile;
            // `colr` already includes its type, so just the 4 length bytes are added: a 100-byte
            // profile gives 107 bytes here and a box length of 111. The header box below adds 8,
            // because `children` has neither its length nor its type.
            children += Be32(quint32(colr.size() + 4)) + colr;
            return jp2.left(at) + Be32(quint32(children.size() + 8)) + "jp2h" + children + jp2.mid(at + length);
        }
        at += length;
    }
    return {};
}

// Green follows the row and blue the column, with blue's bits flipped by 0x55 on odd rows: at x =
// 0 it is 0, then 85. The divisors are kept at 1 or more for pictures one pixel wide or high. The
// format is not premultiplied, so colours survive where alpha is 0.
QImage RowsAndColumnsPattern(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba((x * 37 + y * 11) % 256, y * 255 / std::max(1, height - 1), (x * 255 / std::max(1, width - 1)) ^ (y % 2 * 0x55),
                                       (x * 53 + y * 29) % 256));
    }
    return image;
}

// Sets the tags first, then fills one tile or one row at a time and hands it to libtiff. Depth
// must be 8 or 16, since samples are stored as one or two whole bytes.
QByteArray WriteTiff(const QImage& picture, const TiffLayout& layout)
{
    // Declared before the TIFF handle and so destroyed after it: on an early return the file is
    // closed before its folder is removed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("built.tif"));
    struct Closer {
        void operator()(TIFF* tiff) const { TIFFClose(tiff); }
    };
    std::unique_ptr<TIFF, Closer> tiff(TIFFOpen(QFile::encodeName(path).constData(), "w"));
    if (!dir.isValid() || !tiff)
        return {};
    TIFF* t = tiff.get();
    const bool alpha = layout.alpha != TiffLayout::Alpha::None;
    const int colours = layout.grey ? 1 : 3;
    const int samples = colours + (alpha ? 1 : 0);
    const int width = picture.width(), height = picture.height();
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(layout.bits));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(samples));
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, uint16_t(layout.separatePlanes ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG));
    TIFFSetField(t, TIFFTAG_COMPRESSION, uint16_t(layout.compression));
    const bool jpeg = layout.compression == COMPRESSION_JPEG;
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, uint16_t(layout.grey ? PHOTOMETRIC_MINISBLACK : jpeg ? PHOTOMETRIC_YCBCR : PHOTOMETRIC_RGB));
    if (jpeg) {
        TIFFSetField(t, TIFFTAG_YCBCRSUBSAMPLING, uint16_t(2), uint16_t(2));
        // This setting belongs to libtiff's JPEG codec and exists once the compression tag has
        // chosen that codec. It lets the code below pass RGB rows and leaves the conversion to
        // YCbCr to the codec.
        TIFFSetField(t, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    }
    if (alpha) {
        const uint16_t kind = layout.alpha == TiffLayout::Alpha::Associated ? EXTRASAMPLE_ASSOCALPHA : EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, uint16_t(1), &kind);
    }
    if (layout.orientation != 0)
        TIFFSetField(t, TIFFTAG_ORIENTATION, uint16_t(layout.orientation));
    if (!layout.profile.isEmpty())
        TIFFSetField(t, TIFFTAG_ICCPROFILE, uint32_t(layout.profile.size()), layout.profile.constData());
    const bool tiled = layout.tile.isValid();
    if (tiled) {
        TIFFSetField(t, TIFFTAG_TILEWIDTH, uint32_t(layout.tile.width()));
        TIFFSetField(t, TIFFTAG_TILELENGTH, uint32_t(layout.tile.height()));
    } else {
        // libtiff derives its default strip height from the row size, so width, depth and sample
        // count must be set by now.
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, layout.rowsPerStrip > 0 ? uint32_t(layout.rowsPerStrip) : TIFFDefaultStripSize(t, 0));
    }

    // Sample `s` of pixel (x, y), at the file's depth.
    const auto sample = [&](int x, int y, int s) -> uint32_t {
        const QRgb p = picture.pixel(x, y);
        const int a = qAlpha(p);
        // Alpha comes after the colours, so its index equals `colours`: 3 for RGB, 1 for grey.
        int v = s == colours ? a : layout.grey ? qGreen(p) : s == 0 ? qRed(p) : s == 1 ? qGreen(p) : qBlue(p);
        // Colour 200 under alpha 128 is stored as 200 * 128 / 255 = 100.
        if (layout.alpha == TiffLayout::Alpha::Associated && s < colours)
            v = v * a / 255;
        // Multiplying by 257 repeats the byte, so 0x80 becomes 0x8080 and 255 reaches the full
        // 65535.
        return layout.bits == 16 ? uint32_t(v) * 257 : uint32_t(v);
    };
    const int bytes = layout.bits / 8;
    // RGB in separate planes is 3 passes with 1 sample per pixel; interleaved it is 1 pass with 3.
    const int planes = layout.separatePlanes ? samples : 1;
    const int perPixel = layout.separatePlanes ? 1 : samples;
    // Two-byte samples go in with the host's byte order, which is how libtiff takes them.
    const auto put = [&](std::vector<uint8_t>& buffer, size_t at, uint32_t v) {
        if (bytes == 2) {
            const uint16_t w = uint16_t(v);
            std::memcpy(buffer.data() + at, &w, 2);
        } else {
            buffer[at] = uint8_t(v);
        }
    };
    const int pieceWidth = tiled ? layout.tile.width() : width;
    const int pieceHeight = tiled ? layout.tile.height() : 1;
    std::vector<uint8_t> piece(size_t(pieceWidth) * pieceHeight * perPixel * bytes);
    for (int plane = 0; plane < planes; ++plane) {
        for (int top = 0; top < height; top += pieceHeight) {
            for (int left = 0; left < width; left += pieceWidth) {
                // Tiles at the right and bottom edges reach past the picture. Clearing the buffer
                // gives that part zeros instead of pixels of the tile before.
                std::fill(piece.begin(), piece.end(), 0);
                for (int y = top; y < std::min(height, top + pieceHeight); ++y) {
                    for (int x = left; x < std::min(width, left + pieceWidth); ++x) {
                        for (int k = 0; k < perPixel; ++k) {
                            // In a 16-wide RGB tile of 8 bits, sample 1 of the pixel at column 2,
                            // row 1 lands at (16 + 2) * 3 + 1 = 55.
                            const size_t at = ((size_t(y - top) * pieceWidth + (x - left)) * perPixel + k) * bytes;
                            put(piece, at, sample(x, y, layout.separatePlanes ? plane : k));
                        }
                    }
                }
                const bool written = tiled ? TIFFWriteTile(t, piece.data(), uint32_t(left), uint32_t(top), 0, uint16_t(plane)) >= 0
                                           : TIFFWriteScanline(t, piece.data(), uint32_t(top), uint16_t(plane)) >= 0;
                if (!written)
                    return {};
            }
        }
    }
    // Closing writes out what is still pending, including the directory, so it must happen before
    // the file is read.
    tiff.reset();
    return FileBytes(path);
}

// Collects the pixels in file order first and packs them afterwards, which is why packets pass row
// ends without any special handling.
QByteArray BuildTga(const QImage& picture, bool runLengths, bool topDown, bool rightToLeft)
{
    const bool alpha = picture.hasAlphaChannel();
    const int width = picture.width(), height = picture.height();
    QByteArray out;
    out += char(0);
    out += char(0);
    // TGA image type 10 is run-length coded true colour, 2 the same uncompressed.
    out += char(runLengths ? 10 : 2);
    out += QByteArray(9, '\0');  // no colour map, origin 0, 0
    out += Le16(quint16(width));
    out += Le16(quint16(height));
    out += char(alpha ? 32 : 24);
    // Bits 5 and 4 tell the reader the row and column direction; the low four bits give the number
    // of alpha bits.
    out += char((topDown ? 0x20 : 0) | (rightToLeft ? 0x10 : 0) | (alpha ? 8 : 0));

    std::vector<QRgb> stream;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            stream.push_back(picture.pixel(rightToLeft ? width - 1 - x : x, topDown ? y : height - 1 - y));
    }
    const auto bytes = [&](QRgb c) {
        QByteArray p;
        p += char(qBlue(c));
        p += char(qGreen(c));
        p += char(qRed(c));
        if (alpha)
            p += char(qAlpha(c));
        return p;
    };
    if (!runLengths) {
        for (const QRgb c : stream)
            out += bytes(c);
        return out;
    }
    const size_t n = stream.size();
    // True where a run of at least two equal pixels starts; the last pixel never starts one.
    const auto repeats = [&](size_t at) { return at + 1 < n && stream[at] == stream[at + 1]; };
    for (size_t i = 0; i < n;) {
        size_t count = 1;
        if (repeats(i)) {
            while (i + count < n && count < 128 && stream[i + count] == stream[i])
                ++count;
            // The top bit marks a run and the other seven hold the count less one, hence the limit
            // of 128. Five equal pixels give 0x84 and one colour.
            out += char(0x80 | (count - 1));
            out += bytes(stream[i]);
        } else {
            // A raw packet stops short of the next run. For A B C C it takes A and B under header
            // 1, and the next round packs C C under 0x81.
            while (i + count < n && count < 128 && !repeats(i + count))
                ++count;
            out += char(count - 1);
            for (size_t k = 0; k < count; ++k)
                out += bytes(stream[i + k]);
        }
        i += count;
    }
    return out;
}

// Numbers the runs along the whole picture and derives the colour from that number. With width 8
// and run 5, pixels 5 to 9 share number 1, so the run continues into the second row. The factors
// are odd, so colours repeat after 256 runs, not sooner. `run` must not be 0.
QImage RunsPattern(int width, int height, int run)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int k = (y * width + x) / run;
            image.setPixel(x, y, qRgb(k * 37 % 256, k * 91 % 256, 255 - k * 13 % 256));
        }
    }
    return image;
}
