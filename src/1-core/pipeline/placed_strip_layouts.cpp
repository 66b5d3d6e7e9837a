/*
 * Turns picture sizes and strip settings into a StripLayout, and adjusts one already made. The
 * justified and filling layouts set aside the header's room, have the pictures placed in what
 * remains, and share one conversion that moves them below the header or carries over the failure.
 * The adjusting functions work in place: one fits pictures to their cells, the other records how
 * the strip is scaled and centred on a canvas, leaving the positions in strip pixels.
 */
#include "pipeline/placed_strip_layouts.h"

#include "pipeline/fill_layout.h"
#include "pipeline/justified_rows.h"
#include "pipeline/strip_scale.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// The room a header takes above the pictures: its height and one spacing; 0 without a header.
int HeaderRoom(const StripSettings& settings, const StripRendering& rendering)
{
    return rendering.headerHeight > 0 ? rendering.headerHeight + StripSpacing(settings) : 0;
}

// The StripLayout of a placed layout, moved down by the header's room; its lines are the distinct
// rows (columns in Portrait) its pictures start on.
StripLayout FromPlaced(const PlacedLayout& placed, const StripSettings& settings, const StripRendering& rendering,
                       QSize canvas)
{
    StripLayout layout;
    if (!placed.ok()) {
        layout.failure = placed.failure;
        return layout;
    }
    const int room = HeaderRoom(settings, rendering);
    // Without a canvas the size follows from the pictures, so the header's room is added to the
    // height. A canvas is the final size: callers took the room out of it before placing, and
    // adding it again would make the strip too tall.
    layout.width = canvas.isEmpty() ? placed.canvas.width() : canvas.width();
    layout.height = canvas.isEmpty() ? qint64(placed.canvas.height()) + room : canvas.height();
    std::set<int> starts;
    const bool across = settings.orientation == Orientation::Landscape;
    for (const PlacedPicture& picture : placed.pictures) {
        layout.positions.push_back(picture.inStrip.topLeft() + QPoint(0, room));
        layout.sizes.push_back(picture.inStrip.size());
        layout.shown.push_back(picture.ofPicture);
        // Equal edges merge in the set: tops of 20, 20 and 340 make two lines.
        starts.insert(across ? picture.inStrip.top() : picture.inStrip.left());
    }
    layout.lines = int(starts.size());
    if (rendering.headerHeight > 0) {
        layout.headerTop = settings.margin;
        layout.headerHeight = rendering.headerHeight;
    }
    const bool several = placed.pictures.size() > 1;
    DecideDecorations(layout, settings, rendering, several || room > 0, room > 0 || (several && layout.lines > 1));
    return layout;
}

// The canvas less the header's room above the pictures.
QSize BelowHeader(QSize canvas, int room)
{
    return QSize(canvas.width(), std::max(canvas.height() - room, 0));
}

int ShrunkLength(int length, double scale)
{
    // Rounds down, but never below 1 when shrinking: 1001 at 0.5 gives 500.
    return scale >= 1 ? length : std::max(1, int(std::floor(length * scale)));
}

}  // namespace

LayoutNeed MissingForLayout(const StripSettings& settings, StripLayoutKind layout)
{
    const bool canvas = !settings.canvas.isNull();
    switch (layout) {
    case StripLayoutKind::Strip: return LayoutNeed::Nothing;
    // A canvas gives the lines their length too, so rowLength matters only without one.
    case StripLayoutKind::Justified: return canvas || settings.rowLength > 0 ? LayoutNeed::Nothing : LayoutNeed::Length;
    case StripLayoutKind::Fill: return canvas ? LayoutNeed::Nothing : LayoutNeed::Canvas;
    }
    return LayoutNeed::Nothing;
}

StripLayout JustifiedStripLayout(const std::vector<QSize>& sizes, const StripSettings& settings,
                                 const StripRendering& rendering)
{
    JustifiedOptions options;
    options.orientation = settings.orientation;
    options.margin = settings.margin;
    options.spacing = StripSpacing(settings);
    const int room = HeaderRoom(settings, rendering);
    const QSize canvas = settings.canvas.size;
    // The canvas decides the size here: rowLength, rowHeight and fitScale play no part.
    if (!canvas.isEmpty()) {
        const PlacedLayout placed = JustifiedRowsOnCanvas(sizes, BelowHeader(canvas, room), options);
        return FromPlaced(placed, settings, rendering, canvas);
    }
    if (MissingForLayout(settings, StripLayoutKind::Justified) != LayoutNeed::Nothing) {
        StripLayout layout;
        layout.failure = Failure::Of(settings.orientation == Orientation::Landscape ? FailureKind::RowsWithoutWidth
                                                                                     : FailureKind::ColumnsWithoutHeight);
        return layout;
    }
    // In Portrait the header stands above the columns, within the height given.
    const int given = settings.rowLength - 2 * settings.margin - (settings.orientation == Orientation::Portrait ? room : 0);
    options.length = ShrunkLength(given, rendering.fitScale);
    // The target shrinks with the length, so that lines break much as at full size. In Landscape a
    // rowLength of 2000 with margins of 20 leaves 1960; a fitScale of 0.5 makes that 980 and a
    // target of 300 into 150. Margins and spacing are not scaled.
    options.rowHeight = std::max(1.0, settings.rowHeight * std::min(rendering.fitScale, 1.0));
    return FromPlaced(JustifiedRows(sizes, options), settings, rendering, QSize());
}

StripLayout FilledStripLayout(const std::vector<QSize>& sizes, const StripSettings& settings,
                              const StripRendering& rendering)
{
    const QSize canvas = settings.canvas.size;
    // Checked before the header's room is taken, or a missing canvas would be reported below as
    // one the header fills.
    if (MissingForLayout(settings, StripLayoutKind::Fill) != LayoutNeed::Nothing) {
        StripLayout layout;
        layout.failure = Failure::Of(FailureKind::FillWithoutCanvas);
        return layout;
    }
    FillOptions options;
    options.canvas = BelowHeader(canvas, HeaderRoom(settings, rendering));
    options.margin = settings.margin;
    options.spacing = StripSpacing(settings);
    options.maxCropPercent = std::clamp(settings.maxCrop, 0, kMaxCropPercentLimit);
    if (options.canvas.isEmpty()) {
        StripLayout layout;
        layout.failure = Failure::Of(FailureKind::HeaderFillsCanvas).sized(canvas.width(), canvas.height());
        return layout;
    }
    return FromPlaced(FillCanvas(sizes, options), settings, rendering, canvas);
}

QSize FittedInside(QSize picture, QSize cell)
{
    if (picture.isEmpty() || cell.isEmpty())
        return cell;
    // Compared as products, so that a picture of the cell's shape fills it exactly.
    const qint64 wider = qint64(picture.width()) * cell.height() - qint64(picture.height()) * cell.width();
    if (wider >= 0) {
        // Doubling both sides rounds to nearest: 400x300 in a 100x100 cell is 60400 / 800, so 75
        // high. A very flat picture, 1000x1, would round to 0, hence the least of 1.
        const qint64 height = (qint64(picture.height()) * cell.width() * 2 + picture.width()) / (qint64(picture.width()) * 2);
        return QSize(cell.width(), int(std::clamp<qint64>(height, 1, cell.height())));
    }
    const qint64 width = (qint64(picture.width()) * cell.height() * 2 + picture.height()) / (qint64(picture.height()) * 2);
    return QSize(int(std::clamp<qint64>(width, 1, cell.width())), cell.height());
}

void FitPicturesToCells(StripLayout& layout, const std::vector<QSize>& sizes, TileMode mode)
{
    // The loop checks both lists of sizes but not the positions, which must be as many as the
    // layout's sizes.
    layout.shown.assign(sizes.size(), QRect());
    for (size_t k = 0; k < sizes.size() && k < layout.sizes.size(); ++k) {
        const QSize cell = layout.sizes[k];
        if (sizes[k].isEmpty())
            continue;  // nothing to fit; the plan refuses a picture without pixels
        if (mode == TileMode::Fill) {
            // A limit of 100 lets the crop go as far as the cell's shape asks: of 400x300 in a
            // 100x100 cell the middle 300x300 is shown, and the cell keeps its place and size.
            layout.shown[k] = CentredPart(sizes[k], cell, 100);
            continue;
        }
        const QSize drawn = FittedInside(sizes[k], cell);
        // An odd pixel left over goes right or below: 75 rows in a cell of 100 move down 12 and
        // leave 13 under them.
        layout.positions[k] += QPoint((cell.width() - drawn.width()) / 2, (cell.height() - drawn.height()) / 2);
        layout.sizes[k] = drawn;
    }
}

void PlaceOnCanvas(StripLayout& layout, QSize canvas)
{
    if (layout.width <= 0 || layout.height <= 0 || canvas.isEmpty())
        return;  // no strip to place: its own size says why
    CanvasPlacement placement;
    placement.strip = QSize(int(std::min<qint64>(layout.width, INT_MAX)), int(std::min<qint64>(layout.height, INT_MAX)));
    // The smaller ratio makes both sides fit: 1000x4000 on 1000x1000 takes 0.25, not 1. It may
    // exceed 1, so a small strip is enlarged.
    placement.scale = std::min(double(canvas.width()) / double(layout.width), double(canvas.height()) / double(layout.height));
    // Bounding by the canvas keeps the offsets from going negative should the scaled size round
    // past it.
    const QSize drawn = ScaledStripSize(layout.width, layout.height, placement.scale).boundedTo(canvas);
    placement.offset = QPoint((canvas.width() - drawn.width()) / 2, (canvas.height() - drawn.height()) / 2);
    layout.placement = placement;
    // Overwritten last, since the placement is worked out from the strip's own size; a second call
    // would take the canvas for the strip.
    layout.width = canvas.width();
    layout.height = canvas.height();
}
