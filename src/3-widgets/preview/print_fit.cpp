/*
 * Works out orientation, place and paper from sizes alone: orientation and paper are set on the
 * printer before its dialog opens, and the strip is fitted afterwards to the page chosen there.
 */
#include "preview/print_fit.h"

#include "pipeline/canvas_sizes.h"

#include <QLatin1StringView>

#include <algorithm>
#include <cmath>

QPageLayout::Orientation PageOrientationFor(QSize strip)
{
    return strip.width() > strip.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QRect FitOnPage(QSize strip, QRect page)
{
    if (strip.isEmpty() || page.isEmpty())
        return {};
    // The tighter side decides: a 3000 x 1000 strip on a 2000 x 2800 page gets scale 0.667, so
    // 2000 x 667, placed 1066 down.
    const double scale = std::min(double(page.width()) / strip.width(), double(page.height()) / strip.height());
    // Rounded, never beyond the page: the side that fits exactly keeps the page's length.
    const int width = std::clamp(int(std::lround(strip.width() * scale)), 1, page.width());
    // The lower bound of 1 keeps a very thin strip from rounding away to an empty rectangle.
    const int height = std::clamp(int(std::lround(strip.height() * scale)), 1, page.height());
    return QRect(page.x() + (page.width() - width) / 2, page.y() + (page.height() - height) / 2, width, height);
}

std::optional<QPageSize::PageSizeId> PaperFor(const CanvasSize& canvas)
{
    static const struct {
        const char* preset;
        QPageSize::PageSizeId paper;
    } papers[] = {{"a4", QPageSize::A4},
                  {"a4-landscape", QPageSize::A4},
                  {"letter", QPageSize::Letter},
                  {"letter-landscape", QPageSize::Letter}};
    const CanvasPreset* preset = PresetOf(canvas);
    if (!preset || !preset->paper)
        return std::nullopt;
    for (const auto& row : papers) {
        if (QLatin1StringView(row.preset) == QLatin1StringView(preset->name))
            return row.paper;
    }
    // A paper preset without a row above also ends here, so a new one needs its row.
    return std::nullopt;
}
