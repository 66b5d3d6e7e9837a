#pragma once

#include "strip/strip_settings.h"

#include <QPoint>
#include <QSize>

#include <optional>
#include <vector>

struct StripLayout {
    qint64 width = 0;   // M + sum(w + M) across, or max w + 2M
    qint64 height = 0;
    std::vector<QPoint> positions;  // the top-left corner of each picture, in order
};

// Canvas size and picture positions for pictures of the given sizes: one margin on every side and
// between neighbours, pictures top-aligned (landscape) or left-aligned (portrait). Computed in
// 64 bits, so no margin or size can overflow; the caller decides whether the canvas can exist.
StripLayout ComputeStripLayout(const std::vector<QSize>& sizes, Orientation orientation, int margin);
