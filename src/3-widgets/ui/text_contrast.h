#pragma once

#include <QColor>

// How well a text reads on what is behind it.

// The contrast of two colours as WCAG 2 measures it: (L1 + 0.05) / (L2 + 0.05), L1 the lighter's
// relative luminance (of its sRGB values); from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The lowest contrast a text needs to stay readable for most readers.
inline constexpr double kReadableContrast = 4.5;

// A quieter text colour on `background`: halfway from `text` to `background` (the grey of the About
// window's texts, for black text on white). On a background darker than the text, where that half
// would read at less than kReadableContrast, it comes back towards `text` until it reads.
QColor SoftTextColor(const QColor& text, const QColor& background);
