#pragma once

#include <QPageLayout>
#include <QRect>
#include <QSize>

// Where a printed strip goes on its page.

// The page's orientation for a strip of this size: Landscape for a strip wider than it is tall,
// Portrait otherwise.
QPageLayout::Orientation PageOrientationFor(QSize strip);

// The strip's place on a page whose printable area is `page`: as large as fits, keeping the
// strip's shape, centred. An empty rectangle for an empty strip or page.
QRect FitOnPage(QSize strip, QRect page);
