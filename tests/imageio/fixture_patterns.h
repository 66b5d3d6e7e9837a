#pragma once
// What the pictures in tests/data/imageio show (tools/make_imageio_fixtures.sh makes them): four
// quadrants in one of these patterns.
#include <QByteArray>
#include <QImage>
#include <QMetaType>
#include <QString>

enum class Pattern {
    Quad,       // red | green / blue | yellow, opaque
    QuadAlpha,  // as Quad; green has alpha 128, blue alpha 0
    QuadHole,   // as Quad; blue is fully transparent
    Grey,       // 0x00 | 0x55 / 0xaa | 0xff
    GreyAlpha,  // as Grey, with the alpha of QuadAlpha
    GreenPatch, // green 8 x 6 at (4, 3) on a transparent 16 x 12 canvas
};
Q_DECLARE_METATYPE(Pattern)

QString FixturePath(const QString& name);

// The bytes of the fixture `name`; empty when it cannot be read.
QByteArray ReadFixture(const QString& name);

// The colour the pattern has at (x, y) of a picture of `width` x `height`.
QRgb PatternColour(Pattern pattern, int x, int y, int width, int height);

// Empty when every pixel of `image` is within `tolerance` of the pattern in each channel (alpha
// exact; the colour of fully transparent pixels is not compared); otherwise the first mismatch.
// `margin` leaves out pixels that close to a quadrant border, where lossy codecs blur.
QString CompareWithPattern(const QImage& image, Pattern pattern, int tolerance, int margin = 0);
