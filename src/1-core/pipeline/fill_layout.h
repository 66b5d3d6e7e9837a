#pragma once
// Filling a canvas: the pictures, in order, in a slicing layout (the canvas cut in two, across or
// down, and each part cut again, until every part is one picture), one spacing between the parts
// and one margin around, chosen so that every picture keeps its shape and together they cover the
// canvas. Where no such layout covers it exactly, each picture may lose up to maxCropPercent of its
// width or of its height to a centred crop; what is still not covered is background around the
// pictures, as much on either side.
//
// A slicing layout is a tree: a leaf is a picture, a node two parts side by side or one above the
// other. With the spacing s, every part exactly covered by its pictures has a width that is an
// affine function of its height, width = alpha * height + beta: a picture a (its aspect) and 0;
// two parts side by side alpha1 + alpha2 and beta1 + beta2 + s; one above the other
// 1 / (1/alpha1 + 1/alpha2) and alpha (beta1/alpha1 + beta2/alpha2 - s). So the shape of a whole
// tree is found from its leaves up, with no search.
//
// The search is over trees whose leaves are the pictures in order: every part holds consecutive
// pictures, so the parts are intervals and the trees are found by dynamic programming over them,
// shortest first. With up to 7 pictures every tree of every shorter interval is kept (all 1,344
// trees of six pictures); beyond, each interval keeps a few of its trees (a beam): one for every
// band of shapes 10% apart that a part of its share of the canvas can have (between that share
// and its inverse times the canvas's shape, and twice beyond, at the size its share of the canvas
// would give it), the one with the most even picture sizes within the band, and of those six
// (four in lists of more than 32), spread over the shapes. Of the whole list's trees (every pair
// of kept trees of two intervals that make it, side by side and one above the other), these are
// placed exactly: the 64 whose width at the canvas's height is nearest its width (one per band 1%
// apart, the most even) and the 8 that leave least uncovered at the crop allowed; and besides,
// the best justified rows and the best justified columns of the pictures across the canvas. The
// one that covers most, then crops least, then has the most even sizes is kept: covering within
// 0.1% of the canvas and cropping within 1% of a side counting as equal. Lists longer than
// kMostPicturesSearched are filled by the rows or the columns alone.
//
// Work: the beam makes at most 2 x 6 x 6 trees for each of the n^3 / 6 pairs of an interval and a
// cut in it, each in a few arithmetic operations, a square root and three logarithms; placing a
// tree exactly is O(n) for each of 60 bisections of the crop factor. The rows and columns cost
// what RowHeightNearest costs.
#include "pipeline/placed_layout.h"

#include <QSize>

#include <vector>

struct FillOptions {
    QSize canvas;
    int margin = 0;
    int spacing = 0;
    int maxCropPercent = kDefaultMaxCropPercent;  // from 0 to kMaxCropPercentLimit
};

// Lists longer than this are filled by justified rows or columns, whose planning grows with the
// list's length rather than its cube.
inline constexpr int kMostPicturesSearched = 40;

// The pictures, of these sizes, filling the canvas. Deterministic: the same sizes and options give
// the same layout. Each picture's ofPicture is the centred part of it drawn.
PlacedLayout FillCanvas(const std::vector<QSize>& sizes, const FillOptions& options);
