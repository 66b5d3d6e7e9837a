#include "built_pictures.h"

#include <QtEndian>

#include <zlib.h>

namespace {

QByteArray Be32(quint32 v)
{
    QByteArray out(4, '\0');
    qToBigEndian(v, out.data());
    return out;
}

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
    const quint32 bitsAt = pixelsAt + quint32(pixels.size());
    const quint32 profileAt = bitsAt + 6;
    const quint32 directoryAt = (profileAt + quint32(profile.size()) + 1) & ~1u;
    struct Entry {
        quint16 tag, type;
        quint32 count, value;
    };
    QList<Entry> entries = {
        {256, 4, 1, quint32(picture.width())},
        {257, 4, 1, quint32(picture.height())},
        {258, 3, quint32(samples), grey ? 8u : bitsAt},
        {259, 3, 1, 1},                    // no compression
        {262, 3, 1, grey ? 1u : 2u},       // black is zero / RGB
        {273, 4, 1, pixelsAt},
    };
    if (orientation != 0)
        entries.append({274, 3, 1, quint32(orientation)});
    entries.append({277, 3, 1, quint32(samples)});
    entries.append({278, 4, 1, quint32(picture.height())});
    entries.append({279, 4, 1, quint32(pixels.size())});
    if (!profile.isEmpty())
        entries.append({34675, 7, quint32(profile.size()), profileAt});

    QByteArray tiff = QByteArray("II") + Le16(42) + Le32(directoryAt) + pixels + Le16(8) + Le16(8) + Le16(8) + profile;
    tiff.resize(directoryAt, '\0');
    tiff += Le16(quint16(entries.size()));
    for (const Entry& e : entries) {
        // SHORT values sit in the low bytes of the value field.
        tiff += Le16(e.tag) + Le16(e.type) + Le32(e.count)
            + (e.type == 3 && e.count == 1 ? Le16(quint16(e.value)) + Le16(0) : Le32(e.value));
    }
    return tiff + Le32(0);
}

QByteArray WithIccpChunk(const QByteArray& png, const QByteArray& profile)
{
    // qCompress puts the length in front of a zlib stream.
    const QByteArray body = QByteArray("profile\0", 8) + char(0) + qCompress(profile).mid(4);
    const QByteArray typed = "iCCP" + body;
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size())));
    const qsizetype afterHeader = 8 + 8 + 13 + 4;
    return png.left(afterHeader) + Be32(quint32(body.size())) + typed + Be32(crc) + png.mid(afterHeader);
}

QByteArray WithJp2ProfileBox(const QByteArray& jp2, const QByteArray& profile)
{
    qsizetype at = 0;
    while (at + 8 <= jp2.size()) {
        const quint32 length = qFromBigEndian<quint32>(jp2.constData() + at);
        if (length < 8 || at + length > jp2.size())
            return {};
        if (jp2.mid(at + 4, 4) == "jp2h") {
            QByteArray children;
            qsizetype child = at + 8;
            while (child + 8 <= at + length) {
                const quint32 childLength = qFromBigEndian<quint32>(jp2.constData() + child);
                if (childLength < 8)
                    return {};
                if (jp2.mid(child + 4, 4) != "colr")
                    children += jp2.mid(child, childLength);
                child += childLength;
            }
            const QByteArray colr = QByteArray("colr") + char(2) + char(0) + char(0) + profile;
            children += Be32(quint32(colr.size() + 4)) + colr;
            return jp2.left(at) + Be32(quint32(children.size() + 8)) + "jp2h" + children + jp2.mid(at + length);
        }
        at += length;
    }
    return {};
}
