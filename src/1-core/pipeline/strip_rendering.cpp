/*
 * Derives the fonts, pixel sizes and colour of a strip's text from the user's settings.
 * RenderingFor fills a StripRendering in a fixed order: font, caption pixels, then the header
 * height, measured through StripHeaderFont on the fields already set. Both font functions read
 * that same rendering, so text drawn in StripHeaderFont fits the height measured here.
 */
#include "pipeline/strip_rendering.h"

#include "imageio/pipeline_limits.h"
#include "pipeline/fonts.h"

#include <QFontMetrics>

QFont DefaultCaptionFont()
{
    return MakeVerdanaFont(kUiFontPoints, kDefaultDpi);
}

StripRendering RenderingFor(const StripSettings& settings, const QFont& captionFont)
{
    StripRendering rendering;
    rendering.captionFont = captionFont;
    // Another family at the same size: the caption size rules stay the font's pixel size's.
    if (!settings.captionFont.isEmpty())
        rendering.captionFont.setFamilies({settings.captionFont});
    // An exact size wins over the multiple. A font sized in points reports a pixelSize() of -1,
    // and the multiple is then not applied.
    if (settings.captionPixels > 0)
        rendering.captionPixels = settings.captionPixels;
    else if (settings.captionScale > 1 && captionFont.pixelSize() > 0)
        rendering.captionPixels = settings.captionScale * captionFont.pixelSize();
    if (!settings.header.isEmpty())
        rendering.headerHeight = QFontMetrics(StripHeaderFont(rendering)).height();
    return rendering;
}

StripRendering RenderingFor(const StripSettings& settings)
{
    const bool needsFont = settings.captions || !settings.header.isEmpty();
    return RenderingFor(settings, needsFont ? DefaultCaptionFont() : QFont());
}

QRgb CaptionColour(const StripSettings& settings)
{
    if (qAlpha(settings.captionColor) != 0)
        return settings.captionColor | 0xff000000u;
    // Tested before the luma: kNoBackground is 0, which would count as dark and give white.
    if (TransparentBackground(settings))
        return qRgb(0, 0, 0);
    const QRgb b = settings.background;
    // Rec. 709 luma of the sRGB-coded values, out of 255: below half is dark.
    const double luma = 0.2126 * qRed(b) + 0.7152 * qGreen(b) + 0.0722 * qBlue(b);
    // Grey 127 gives white text, grey 128 black.
    return luma < 127.5 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
}

QFont StripCaptionFont(const StripRendering& rendering)
{
    QFont font = rendering.captionFont;
    if (rendering.captionPixels > 0)
        font.setPixelSize(rendering.captionPixels);
    return font;
}

QFont StripHeaderFont(const StripRendering& rendering)
{
    QFont font = rendering.captionFont;
    int pixels = rendering.captionPixels;
    // Without captionPixels an 11 pixel font gives a 22 pixel header.
    if (pixels <= 0)
        pixels = font.pixelSize() > 0 ? font.pixelSize() : kUiCaptionPixels;
    font.setPixelSize(2 * pixels);
    return font;
}
