#pragma once

#include <QBrush>
#include <QImage>
#include <QRgb>
#include <QSize>

// What the window shows where the strip is transparent: light grey and white squares, as painting
// programs show transparency, so it never passes for a white background.

// The side of one square, in logical pixels.
inline constexpr int kCheckerSquare = 8;

// `image` (32-bit) filled with the squares, counted from its top-left corner, at its device pixel
// ratio: a square is kCheckerSquare logical pixels whatever the screen.
void FillCheckerboard(QImage& image);

// A brush that tiles the squares, for the areas that show the strip's background.
const QBrush& CheckerboardBrush();

// What shows behind a picture with alpha on `background`: the colour, or the squares when it is
// transparent (alpha 0).
void FillBackdrop(QImage& image, QRgb background);
