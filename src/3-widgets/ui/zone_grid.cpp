#include "ui/zone_grid.h"

#include "document/strip_document.h"  // ZoneCount
#include "imageio/thumbnail_rule.h"   // ZoneSize

#include <algorithm>

namespace {

// How many zones and their gaps fit into `length` pixels, at least one.
int Fitting(int length, int gap)
{
    return std::max(1, (length - gap) / (ZoneSize + gap));
}

int Extent(int count, int gap)
{
    return gap + count * (ZoneSize + gap);
}

}  // namespace

QPoint ZoneGrid::position(int zone) const
{
    const int index = std::clamp(zone, 1, ZoneCount) - 1;
    return {gap + (index % columns) * (ZoneSize + gap), gap + (index / columns) * (ZoneSize + gap)};
}

ZoneGrid ZoneGridFor(QSize view, int gap, int scrollBar)
{
    ZoneGrid grid;
    grid.gap = gap;
    // A view lower than two rows shows today's one row, scrolled sideways.
    if (Fitting(view.height(), gap) < 2) {
        grid.columns = ZoneCount;
    } else {
        grid.columns = std::min(ZoneCount, Fitting(view.width(), gap));
        // Rows taller than the view need the scroll bar beside them, which takes from the width.
        const int rows = (ZoneCount + grid.columns - 1) / grid.columns;
        if (Extent(rows, gap) > view.height())
            grid.columns = std::min(ZoneCount, Fitting(view.width() - scrollBar, gap));
    }
    grid.rows = (ZoneCount + grid.columns - 1) / grid.columns;
    grid.inner = QSize(Extent(grid.columns, gap), Extent(grid.rows, gap));
    return grid;
}

int ZoneAfterKey(int key, int zone, const ZoneGrid& grid)
{
    const bool oneRow = grid.rows <= 1;
    switch (key) {
    case Qt::Key_Left: return std::max(zone - 1, 1);
    case Qt::Key_Right: return std::min(zone + 1, ZoneCount);
    case Qt::Key_Up: return oneRow ? std::max(zone - 1, 1) : (zone - grid.columns >= 1 ? zone - grid.columns : zone);
    case Qt::Key_Down:
        return oneRow ? std::min(zone + 1, ZoneCount) : (zone + grid.columns <= ZoneCount ? zone + grid.columns : zone);
    case Qt::Key_Home: return 1;
    case Qt::Key_End: return ZoneCount;
    default: return 0;
    }
}
