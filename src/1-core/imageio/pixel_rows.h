#pragma once
// Drawing a decoded picture onto the strip canvas, clipped at every edge.
#include "imageio/orientation.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

// The part of a picture of `picture` size, drawn with its top-left corner at `at`, that lands on a
// canvas of `canvas` size, in the picture's own coordinates. Empty when nothing lands.
QRect VisiblePart(QSize picture, QPoint at, QSize canvas);

// Copies the colour channels of `picture` (RGB32 or ARGB32) onto `canvas` (RGB32 or ARGB32) with
// the picture's top-left corner at `at`. Alpha is ignored: the canvas stays opaque.
void CopyOpaqueOnto(QImage& canvas, QPoint at, const QImage& picture);

// The same for one row of `count` pixels.
void CopyOpaqueRow(QRgb* dst, const QRgb* src, int count);

// Blends `picture` (ARGB32, not premultiplied) over the opaque `canvas` by its alpha (source over),
// each channel becoming (s * a + c * (255 - a)) / 255 rounded to nearest; the canvas stays opaque.
void BlendOnto(QImage& canvas, QPoint at, const QImage& picture);
void BlendRow(QRgb* dst, const QRgb* src, int count);

// Copies the stored picture `picture` (32-bit) turned to `orientation` onto `canvas` (32-bit, the
// same layout), alpha included, with the shown picture's top-left corner at `at`.
void CopyOrientedOnto(QImage& canvas, QPoint at, const QImage& picture, PictureOrientation orientation);
