/*
 * Turns sRGB colours into relative luminance, compares two as a ratio, and uses that ratio to
 * limit how far text blends into its background.
 */
#include "ui/text_contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
}

// `share` of the way from `from` to `to` (0: from, 1: to), each channel rounded half up.
QColor Towards(const QColor& from, const QColor& to, double share)
{
    // Halfway from 0 to 255 is 127.5, which becomes 128.
    const auto channel = [share](int a, int b) { return int(std::floor(a + (b - a) * share + 0.5)); };
    const QColor f = from.toRgb();
    const QColor t = to.toRgb();
    return QColor(channel(f.red(), t.red()), channel(f.green(), t.green()), channel(f.blue(), t.blue()));
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // Putting the larger luminance on top makes the argument order irrelevant.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor SoftTextColor(const QColor& text, const QColor& background)
{
    double share = 0.5;
    QColor soft = Towards(text, background, share);
    if (Luminance(background) >= Luminance(text))
        return soft;
    // Each pass gives back 0.05 of the blend. At share 0 the result is `text` itself, so the loop
    // ends even when `text` alone stays below the threshold.
    while (share > 0 && ContrastRatio(soft, background) < kReadableContrast) {
        share = std::max(0.0, share - 0.05);
        soft = Towards(text, background, share);
    }
    return soft;
}
