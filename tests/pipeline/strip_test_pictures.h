#pragma once
// Small pictures written by the tests themselves, so every pixel of the strip can be predicted
// (solid ones and any QImage are written by support/picture_files.h).

#include "support/picture_files.h"
#include "support/file_bytes.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtEndian>

// An icon file with one 32-bit entry (BITMAPINFOHEADER, bottom-up BGRA rows, an all-zero AND mask),
// written by hand so the alpha values are exactly those given.
inline QString WriteIco(const QString& dir, const QString& name, const QImage& argb)
{
    const int w = argb.width();
    const int h = argb.height();
    const int maskStride = ((w + 31) / 32) * 4;
    const int imageBytes = 40 + w * h * 4 + maskStride * h;
    QByteArray bytes;
    auto put16 = [&](int v) { char b[2]; qToLittleEndian<quint16>(quint16(v), b); bytes.append(b, 2); };
    auto put32 = [&](qint64 v) { char b[4]; qToLittleEndian<quint32>(quint32(v), b); bytes.append(b, 4); };
    put16(0); put16(1); put16(1);  // ICONDIR: reserved, type icon, one entry
    bytes.append(char(w)); bytes.append(char(h)); bytes.append(char(0)); bytes.append(char(0));
    put16(1); put16(32); put32(imageBytes); put32(6 + 16);
    put32(40); put32(w); put32(h * 2); put16(1); put16(32);  // height counts the AND mask too
    put32(0); put32(w * h * 4); put32(0); put32(0); put32(0); put32(0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = argb.pixel(x, y);
            bytes.append(char(qBlue(p))); bytes.append(char(qGreen(p)));
            bytes.append(char(qRed(p))); bytes.append(char(qAlpha(p)));
        }
    }
    bytes.append(QByteArray(maskStride * h, '\0'));
    const QString path = dir + QLatin1Char('/') + name;
    return WriteFileBytes(path, bytes) ? path : QString();
}

// True when every pixel of the rectangle has this colour (alpha included).
inline bool RectIs(const QImage& image, int x, int y, int w, int h, QRgb colour)
{
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col)
            if (image.pixel(col, row) != (colour | 0xff000000u))
                return false;
    return true;
}
