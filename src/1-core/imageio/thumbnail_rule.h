#pragma once

#include <QSize>

inline constexpr int ZoneSize = 150;  // edge of a zone and longer side of a thumbnail, in pixels

struct ThumbnailSize {
    float factor = 1.0f;  // the picture's longer side divided by ZoneSize, held in 32 bits
    bool resize = false;  // false when the longer side is already exactly ZoneSize
    QSize size;           // the thumbnail's size (the picture's own size when resize is false)
};

// The thumbnail rule: the longer side becomes ZoneSize and the other keeps the proportion.
// The factor is rounded to a 32-bit float before dividing, so 640 x 480 gives 150 x 112 while
// 4000 x 3000 gives 150 x 113. A side that would round to 0 becomes 1 pixel.
ThumbnailSize ComputeThumbnailSize(int width, int height);

// A screen's device pixels per logical pixel as a thumbnail is drawn for it: from 1 (never fewer
// pixels than the zone shows logically) to kMaxThumbnailPixelRatio; a ratio that is no number
// counts as 1.
qreal ThumbnailPixelRatio(qreal pixelRatio);

// The pixels of a thumbnail of logical size `logical` (from ComputeThumbnailSize) drawn for
// `pixelRatio`: each side times ThumbnailPixelRatio(pixelRatio), rounded, at least 1 pixel.
QSize ThumbnailPixelSize(QSize logical, qreal pixelRatio);
