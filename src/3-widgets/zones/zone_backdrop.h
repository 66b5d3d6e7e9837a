#pragma once

#include <QImage>
#include <QRgb>

// A zone's thumbnail as the zone shows it: a picture with alpha blended over the strip's
// background as the strip blends it (source over, rounded to nearest), or over the window's
// checkerboard while the background is transparent; an opaque thumbnail as it is. The result keeps
// the thumbnail's size and device pixel ratio.
QImage ThumbnailOverBackground(const QImage& thumbnail, QRgb background);
