#pragma once

#include <QPoint>
#include <QtCore/qnamespace.h>
#include <QSize>

// Where the 25 zones stand in the zone area. Where the area's view holds only one row of zones
// (the window at its smallest height) they stand in one row, scrolled sideways; where it holds
// several, they wrap into rows of as many zones as its width holds, scrolled up and down when
// they do not all fit. `gap` pixels lie around and between them.
struct ZoneGrid {
    int columns = 1;  // zones a row
    int rows = 1;
    int gap = 0;
    QSize inner;      // the area's inner widget: every zone and the gaps around them

    // The top-left corner of zone 1-25 in the inner widget.
    QPoint position(int zone) const;
};

// The grid for a zone area whose view is `view` large with no scroll bar shown, `scrollBar` the
// thickness of one: the view loses that much on the side where the grid needs a scroll bar.
ZoneGrid ZoneGridFor(QSize view, int gap, int scrollBar);

// The zone the arrow keys, Home and End move the focus to from `zone` in `grid`: Left and Right the
// zone before and after, Up and Down the zone above and below (before and after, in one row), Home
// and End the first and last; the same zone where there is none that way. 0 for any other key.
int ZoneAfterKey(int key, int zone, const ZoneGrid& grid);
