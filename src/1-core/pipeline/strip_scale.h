#pragma once
// A planned strip drawn smaller, as a preview shows it: every rectangle of the full strip's plan
// (pictures, frames, captions, the header and the margins between them) scaled by one factor, so
// the small strip looks like the full one scaled down while its pictures are decoded and resized
// straight to their small size.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTransform>

// The size of a strip of `width` x `height` pixels drawn at `scale`, each side rounded, at least
// one pixel.
QSize ScaledStripSize(qint64 width, qint64 height, double scale);

// Where a rectangle of the full strip lies in the strip drawn at `scale`: each edge rounded to the
// nearest pixel, so rectangles that meet in the full strip meet in the small one and never
// overlap; at least one pixel each way, so no picture vanishes.
QRect ScaledStripRect(QPoint at, QSize size, double scale);

// Maps the full strip's coordinates around a picture at `at` of `size` onto the strip drawn small,
// the picture's own rectangle exactly onto `scaled` (its ScaledStripRect): what its frame and caption
// are drawn through, so they stay where they are in the full strip against the picture.
QTransform PictureScaleTransform(QPoint at, QSize size, const QRect& scaled);
