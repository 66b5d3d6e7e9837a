#pragma once

#include <QSize>

// The preview's layout rules, for a window of a given inner size.

// Scroll area 21 lies at (5, 35) and leaves 5 pixels on the left, right and bottom of the window.
QSize PreviewAreaSize(QSize windowInner);

// Image view 22 is 20 pixels narrower and lower than the scroll area, leaving room for its scroll
// bars: 820 x 290 in the 850 x 350 wide window, 320 x 790 in the 350 x 850 tall one.
QSize PreviewViewSize(QSize windowInner);

// "Adjust to window": the smallest whole n >= 1 such that the strip with both sides divided by n
// (remainders dropped) fits within `view`. A side that cannot fit even one pixel counts as 1 pixel.
int PreviewScaleFactor(QSize strip, QSize view);

// The strip's size divided by `factor`, remainders dropped, each side at least 1 pixel (a very
// long, thin strip keeps a visible line instead of vanishing).
QSize ScaledPreviewSize(QSize strip, int factor);
