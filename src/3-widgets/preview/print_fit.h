#pragma once

#include "pipeline/strip_settings.h"

#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QSize>

#include <optional>

// Where a printed strip goes on its page.

// The page's orientation for a strip of this size: Landscape for a strip wider than it is tall,
// Portrait otherwise.
QPageLayout::Orientation PageOrientationFor(QSize strip);

// The strip's place on a page whose printable area is `page`: as large as fits, keeping the
// strip's shape, centred. An empty rectangle for an empty strip or page.
QRect FitOnPage(QSize strip, QRect page);

// The paper a canvas of a paper size is printed on (A4 for "A4" and "A4 landscape" at any
// resolution, Letter for the Letter ones); none for any other canvas, which the printer's own
// paper takes.
std::optional<QPageSize::PageSizeId> PaperFor(const CanvasSize& canvas);
