#pragma once

#include <QtGlobal>

// The device pixels a logical pixel the built-in pictures, the zone placeholders and the
// thumbnails are drawn for: the highest of the screens' ratios (2 on a screen scaled to 200 %), so
// that they are sharp on the sharpest screen; on the others Qt scales them down. At least 1.
qreal ScreenPixelRatio();
