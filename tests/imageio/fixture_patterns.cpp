/*
 * Finds and reads the fixture files and says what their pictures should show. PatternColour gives
 * the expected colour of one pixel, and CompareWithPattern checks a decoded picture against it,
 * describing the first pixel that differs.
 */
#include "fixture_patterns.h"

#include "support/file_bytes.h"

#include <cstdlib>

QString FixturePath(const QString& name)
{
    return QStringLiteral(PICTANZA_TEST_DATA "/imageio/") + name;
}

QByteArray ReadFixture(const QString& name)
{
    return FileBytes(FixturePath(name));
}

QRgb PatternColour(Pattern pattern, int x, int y, int width, int height)
{
    if (pattern == Pattern::GreenPatch)
        return x >= 4 && x < 12 && y >= 3 && y < 9 ? qRgb(0, 255, 0) : qRgba(0, 0, 0, 0);
    // (w + 1) / 2 is the border for 16 x 12 pictures and for the 31 x 23 upsampled one alike.
    const int quadrant = (x >= (width + 1) / 2 ? 1 : 0) + (y >= (height + 1) / 2 ? 2 : 0);
    // The three tables share one index: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
    static constexpr QRgb kQuad[4] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffff00};
    static constexpr int kGrey[4] = {0x00, 0x55, 0xaa, 0xff};
    static constexpr int kAlpha[4] = {255, 128, 0, 255};
    const int grey = kGrey[quadrant];
    switch (pattern) {
    case Pattern::Quad: return kQuad[quadrant];
    // Clears the opaque alpha before putting in the quadrant's own; green becomes 0x8000ff00.
    case Pattern::QuadAlpha: return (kQuad[quadrant] & 0xffffff) | QRgb(kAlpha[quadrant]) << 24;
    case Pattern::QuadHole: return quadrant == 2 ? 0 : kQuad[quadrant];
    case Pattern::Grey: return qRgb(grey, grey, grey);
    case Pattern::GreyAlpha: return qRgba(grey, grey, grey, kAlpha[quadrant]);
    case Pattern::GreenPatch: break;
    }
    return 0;
}

// A picture without pixels has no mismatch and yields the empty string too, so check first that
// decoding succeeded.
QString CompareWithPattern(const QImage& image, Pattern pattern, int tolerance, int margin)
{
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Doubled coordinates put the middle between pixels without fractions. For width 16
            // and margin 1, columns 7 and 8 are left out, and 6 and 9 are compared.
            const bool nearBorder = std::abs(2 * x + 1 - w) <= 2 * margin || std::abs(2 * y + 1 - h) <= 2 * margin;
            if (margin > 0 && nearBorder)
                continue;
            const QRgb want = PatternColour(pattern, x, y, w, h);
            const QRgb got = image.pixel(x, y);
            const bool alphaOk = qAlpha(got) == qAlpha(want);
            const bool colourOk = qAlpha(want) == 0
                || (std::abs(qRed(got) - qRed(want)) <= tolerance && std::abs(qGreen(got) - qGreen(want)) <= tolerance
                    && std::abs(qBlue(got) - qBlue(want)) <= tolerance);
            if (!alphaOk || !colourOk)
                return QStringLiteral("pixel (%1, %2) is #%3, expected #%4")
                    .arg(x).arg(y).arg(got, 8, 16, QLatin1Char('0')).arg(want, 8, 16, QLatin1Char('0'));
        }
    }
    return QString();
}
