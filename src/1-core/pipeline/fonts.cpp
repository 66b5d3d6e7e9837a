/*
 * Sizes the font in whole pixels, at least 1 because QFont::setPixelSize needs a positive size.
 */
#include "pipeline/fonts.h"

#include <algorithm>
#include <cmath>

QFont MakeVerdanaFont(int points, qreal dpi)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(std::max(1, int(std::lround(points * dpi / 72.0))));
    font.setWeight(QFont::Normal);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}
