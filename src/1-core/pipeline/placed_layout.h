#pragma once
// Where the layouts that size the pictures themselves (justified rows, filling a canvas) put each
// picture: what a plan takes from them and what a script reads back from the plan.
#include "imageio/result.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

// The layouts' defaults and limits, each stated once.
// The height a justified row aims at (the width a justified column aims at), in pixels.
inline constexpr double kDefaultRowHeight = 300;
// A last row (column) that would be more than this many times the target justified stays at the
// target, at the start of its line.
inline constexpr double kRaggedLastRowStretch = 1.5;
// How much of its width or height a picture filling a canvas may lose to a centred crop, percent.
inline constexpr int kDefaultMaxCropPercent = 10;
inline constexpr int kMaxCropPercentLimit = 50;

struct PlacedPicture {
    QRect inStrip;    // where it is drawn, in the strip's pixels
    QRect ofPicture;  // the part of the (edited) picture drawn there, in the picture's pixels
};

struct PlacedLayout {
    QSize canvas;  // the whole strip, margins included
    std::vector<PlacedPicture> pictures;  // in the pictures' order
    std::optional<Failure> failure;  // why no layout can be made of these pictures; nothing when it can

    bool ok() const { return !failure; }
};

// Why these pictures cannot be laid out (one of them has a side of 0 or less), or nothing.
std::optional<Failure> PlacedSizesProblem(const std::vector<QSize>& sizes);

// The rectangle between edges found in real numbers, each edge rounded to the nearest pixel: two
// neighbours whose real edges are a whole spacing apart stay exactly that spacing apart, and lines
// of them stay exactly as long as their real length rounds to. At least one pixel each way.
QRect RoundedRect(double left, double top, double right, double bottom);

// The centred part of a picture of size `picture` that has the shape of `cell`: the whole picture
// when their shapes agree to a pixel, otherwise its width or height cut, but never by more than
// maxCropPercent of it (the cell's shape is then followed as far as that allows).
QRect CentredPart(QSize picture, QSize cell, int maxCropPercent);

// Whether `part` of a picture drawn into `cell` keeps its shape to a pixel: one scale brings both
// its sides within a pixel of the cell's.
bool ShapeWithinPixel(QSize part, QSize cell);

// The rectangle with x and y (width and height) swapped: a layout of rows made into one of columns.
inline QRect Transposed(const QRect& r)
{
    return QRect(r.y(), r.x(), r.height(), r.width());
}
