/*
 * Turns a planned strip into page rectangles. PlanPages starts from one page over the whole strip,
 * then passes the gaps between the occupied areas to PageEnds, along with a callback that draws a
 * stretch through LineVariations and picks its quietest line. A drawing error is kept in `error`
 * and ends the planning with that single page still in place.
 */
#include "pipeline/strip_pages.h"

#include "pipeline/page_cuts.h"
#include "pipeline/save_strip_bands.h"
#include "pipeline/strip_painter.h"

#include <algorithm>

namespace {

// The variation of every line in [from, to) along the pages' direction, drawn in bands: rows of
// the strip when pages go down, columns when they go across. Empty, with `error` set, when a
// picture fails.
std::vector<quint64> LineVariations(const StripPlan& plan, bool down, qint64 from, qint64 to, std::optional<Failure>& error)
{
    // Across, the view is a window `to - from` columns wide that runs down the strip's full
    // height; down, it is full width and covers only the rows asked for.
    const int width = down ? plan.size().width() : int(to - from);
    const int height = plan.size().height();
    const int first = down ? int(from) : 0;
    const int last = down ? int(to) : height;
    const int left = down ? 0 : int(from);
    const int bandRows = DefaultBandRows(width);
    std::vector<quint64> variations(size_t(to - from), 0);
    std::vector<QRgb> previousRow;  // across: the row above the band, for the columns' variation
    StripPainter painter(plan, StripPainter::Target::Bands);
    for (int top = first; top < last; top += bandRows) {
        QImage view(width, std::min(bandRows, last - top), QImage::Format_RGB32);
        if (view.isNull()) {
            error = Failure::Of(FailureKind::PageCutOutOfMemory);
            return {};
        }
        // Workers may still be drawing into `view` until FinishBand returns, so its pixels are
        // read only after that.
        painter.StartBand(view, top, left);
        painter.FinishBand();
        if (!painter.failures().empty()) {
            error = painter.failures().front().reason;
            return {};
        }
        for (int y = 0; y < view.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(view.constScanLine(y));
            if (down) {
                variations[size_t(top + y - first)] = LineVariation(row, width);
                continue;
            }
            if (!previousRow.empty()) {
                for (int x = 0; x < width; ++x) {
                    const QRgb pair[2] = {previousRow[size_t(x)], row[x]};
                    variations[size_t(x)] += LineVariation(pair, 2);
                }
            }
            // Kept across bands, so a band's first row is compared with the last row of the band
            // above and the sums don't depend on the band height.
            previousRow.assign(row, row + width);
        }
    }
    return variations;
}

}  // namespace

std::optional<Failure> PlanPages(StripPlan& plan)
{
    const QSize size = plan.size();
    plan.pages.assign(1, QRect(QPoint(0, 0), size));
    const bool down = PagesGoDown(plan);
    const qint64 length = down ? size.height() : size.width();
    if (plan.rendering.pageLength <= 0 || length <= plan.rendering.pageLength || plan.failure)
        return {};

    std::vector<Span> occupied;
    for (const QRect& area : StripOccupiedAreas(plan)) {
        // QRect's bottom() and right() are inclusive, hence the + 1: rows 10 to 19 become the span
        // 10 to 20.
        if (!area.isEmpty())
            occupied.push_back(down ? Span(area.top(), qint64(area.bottom()) + 1)
                                    : Span(area.left(), qint64(area.right()) + 1));
    }
    std::optional<Failure> error;
    const std::vector<qint64> ends =
        PageEnds(length, plan.rendering.pageLength, GapCuts(occupied), [&](qint64 from, qint64 to) -> qint64 {
            // After a failure nothing more is drawn; the line returned only has to lie in the
            // range, as the ends are dropped below.
            if (error)
                return to - 1;
            const std::vector<quint64> variations = LineVariations(plan, down, from, to, error);
            return variations.empty() ? to - 1 : from + QuietestLine(variations);
        });
    if (error)
        return error;
    plan.pages.clear();
    qint64 start = 0;
    // Each page starts where the one before ended: ends 900 and 1700 give lengths 900 and 800.
    for (qint64 end : ends) {
        plan.pages.push_back(down ? QRect(0, int(start), size.width(), int(end - start))
                                  : QRect(int(start), 0, int(end - start), size.height()));
        start = end;
    }
    return {};
}
