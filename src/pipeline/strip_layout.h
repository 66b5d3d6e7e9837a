#pragma once

#include "pipeline/strip_settings.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

struct StripLayout {
    qint64 width = 0;   // M + sum(w + M) across, or max w + 2M
    qint64 height = 0;
    // The top-left corner of each picture, in order. A coordinate beyond +/-2^30 is clamped there:
    // such a picture lies far outside any canvas the composer accepts, and drawing code can add a
    // picture's size to it without overflowing an int.
    std::vector<QPoint> positions;
    // The size each picture is drawn at, in order: what drawing, frames and captions go by.
    std::vector<QSize> sizes;
};

// Canvas size and picture positions for pictures of the given sizes: one margin on every side and
// between neighbours, pictures top-aligned (landscape) or left-aligned (portrait). Computed in
// 64 bits, so no margin or size can overflow; the caller decides whether the canvas can exist.
StripLayout ComputeStripLayout(const std::vector<QSize>& sizes, Orientation orientation, int margin);

// Why a canvas of this size cannot be made (a side of 0 or less, a side over kMaxStripSide, more
// than kMaxCanvasBytes of 32-bit pixels), or an empty text when it may be allocated.
QString StripCanvasSizeProblem(qint64 width, qint64 height);
