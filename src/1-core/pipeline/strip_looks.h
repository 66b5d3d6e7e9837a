#pragma once
// Rounded corners and soft shadows, drawn onto a target holding some rows and columns of a strip.
// Every pixel they give is a function of its place in the strip alone (never of what the band
// around it holds), so a strip drawn band by band gets the bytes of the strip drawn whole.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <vector>

// A picture's shadow: offset down and right by `offset` pixels, blurred by a Gaussian reaching
// `blur` pixels (two standard deviations), black at `opacity` where it is whole.
struct ShadowLook {
    double offset = 2;
    double blur = 2;
    double opacity = 0.45;
};

// The shadow a picture of `size` casts: offset and blur 1 % of its shorter side, at least 2 pixels,
// so it looks the same at any size; drawn `scale` times smaller with the strip.
ShadowLook ShadowFor(QSize size, double scale = 1);

// Darkens the target's pixels in the reach of the shadow `look` casts from `casting` (strip
// coordinates; the target's top-left pixel is the strip's `origin`), except inside any of
// `covered` (the pictures, which are drawn over it): black blended over what is there by the
// shadow's alpha, so over a transparent background the shadow is part of the alpha.
void DrawShadow(QImage& target, QPoint origin, QRect casting, const ShadowLook& look,
                const std::vector<QRect>& covered);

// How much of the strip pixel (x, y) a rectangle with corners rounded by `radius` covers, in
// sixteenths (4 x 4 samples): 16 inside, 0 outside.
int RoundedCoverage(QRect shape, double radius, int x, int y);

// The pixels of the four corner squares of `shape` rounded by `radius` that lie on the target, in
// a fixed order: what RoundCorners mixes a picture's corners with. Reads the target only.
std::vector<QRgb> CornerPixels(QImage& target, QPoint origin, QRect shape, double radius);

// Rounds the corners of `shape` drawn on the target: each corner pixel becomes the drawn pixel and
// the one `under` holds (from CornerPixels, taken before the picture was drawn) mixed by the
// shape's coverage, alpha included.
void RoundCorners(QImage& target, QPoint origin, QRect shape, double radius, const std::vector<QRgb>& under);

// `p` over `q` mixed by k sixteenths of `p`, as straight-alpha colours (premultiplied while mixed).
QRgb MixStraight(QRgb p, QRgb q, int k);
