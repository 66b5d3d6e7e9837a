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
    if (pixels <= 0)
        pixels = font.pixelSize() > 0 ? font.pixelSize() : kUiCaptionPixels;
    font.setPixelSize(2 * pixels);
    return font;
}
