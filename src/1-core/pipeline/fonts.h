#pragma once

#include <QFont>

// "Verdana" at a size in points, turned into a pixel size for the given dots per inch the way the
// program has always sized its fonts: points x dpi / 72, rounded (8 pt at 96 dpi is 11 pixels).
// Where Verdana is not installed the font matcher puts the nearest face in its place.
QFont MakeVerdanaFont(int points, qreal dpi);

inline constexpr int kUiFontPoints = 8;        // UiFont and AboutTextFont
inline constexpr int kMarginFontPoints = 10;   // MarginFont
inline constexpr int kAboutTitleFontPoints = 36;
inline constexpr qreal kDefaultDpi = 96;
