/*
 * Draws soft shadows and rounded picture corners straight into a 32-bit image that holds a window
 * of the strip. Coordinates stay in strip pixels, and origin is subtracted only when a row or
 * column of the target is addressed, so the results do not depend on where the window was cut.
 * Rounding takes two passes: CornerPixels saves the background before a picture is drawn, and
 * RoundCorners blends it back afterwards. Both go through ForEachCornerPixel, whose fixed visiting
 * order is what pairs a saved pixel with its place.
 */
#include "pipeline/strip_looks.h"

#include <algorithm>
#include <cmath>

ShadowLook ShadowFor(QSize size, double scale)
{
    ShadowLook look;
    const double side = std::max(0, std::min(size.width(), size.height()));
    // The 2-pixel floor applies before the scale: 1200 x 800 at scale 0.5 gives 8 and then 4, but
    // 100 x 100 at 0.5 gives 2 and then 1.
    const double reach = std::max(2.0, std::round(side * 0.01));
    look.offset = reach * scale;
    look.blur = reach * scale;
    return look;
}

namespace {

// Black at alpha `a` (0-255) over the straight-alpha pixel `d`.
QRgb DarkenBy(QRgb d, unsigned a)
{
    // `a` must not exceed 255, or this unsigned subtraction wraps; DrawShadow caps it before
    // calling.
    const unsigned keep = 255 - a;
    const unsigned da = qAlpha(d);
    if (da == 255) {
        const auto mix = [keep](unsigned c) { return int((c * keep + 127) / 255); };
        return qRgb(mix(qRed(d)), mix(qGreen(d)), mix(qBlue(d)));
    }
    // Premultiplied: the colour's share keeps `keep` of what was there, the shadow adds black.
    const unsigned shown = da * keep;  // out of 255 * 255
    // With d at alpha 128 and a = 115, shown is 17920 and outA is 115 + 70 = 185; a channel of 200
    // becomes 76. A fully transparent d simply becomes black at alpha `a`.
    const unsigned outA = a + (shown + 127) / 255;
    if (outA == 0)
        return 0;
    const auto mix = [&](unsigned c) { return int(std::min<unsigned>(255, (c * shown + outA * 255 / 2) / (outA * 255))); };
    return qRgba(mix(qRed(d)), mix(qGreen(d)), mix(qBlue(d)), int(outA));
}

// The share of a Gaussian-blurred span [from, to) at the pixel centre `at`.
double BlurredSpan(double from, double to, double at, double sigma)
{
    // The share is the difference of two normal distribution functions, so it is about one half at
    // the edge of a wide span. sigma must be above zero because it divides here.
    const double k = 1 / (sigma * std::sqrt(2.0));
    return 0.5 * (std::erf((to - at) * k) - std::erf((from - at) * k));
}

// Calls `visit(pixel, x, y)` for each pixel of the four corner squares of `shape` on the target,
// in one fixed order: top-left, top-right, bottom-left, bottom-right, each row by row.
template <typename Visit>
void ForEachCornerPixel(QImage& target, QPoint origin, QRect shape, double radius, Visit visit)
{
    const double r = std::min({radius, shape.width() / 2.0, shape.height() / 2.0});
    if (r <= 0)
        return;
    // For a shape 5 wide with a large radius, r is 2.5 and side is 3: the near squares take
    // columns 0 to 2 and the far ones only 3 and 4.
    const int side = int(std::ceil(r));
    const QRect onTarget(origin, target.size());
    // The far squares start after the near ones, so no pixel is visited twice in a thin shape.
    const int farLeft = std::max(shape.left() + side, shape.right() - side + 1);
    const int farTop = std::max(shape.top() + side, shape.bottom() - side + 1);
    const int farWidth = shape.right() - farLeft + 1;
    const int farHeight = shape.bottom() - farTop + 1;
    const QRect squares[4] = {
        QRect(shape.left(), shape.top(), side, side),
        QRect(farLeft, shape.top(), farWidth, side),
        QRect(shape.left(), farTop, side, farHeight),
        QRect(farLeft, farTop, farWidth, farHeight),
    };
    for (const QRect& square : squares) {
        // A square wholly off the target gives an empty intersection, whose bottom lies above its
        // top, so the loops do not run.
        const QRect part = square.intersected(onTarget);
        for (int y = part.top(); y <= part.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(target.scanLine(y - origin.y()));
            for (int x = part.left(); x <= part.right(); ++x)
                visit(row[x - origin.x()], x, y);
        }
    }
}

}  // namespace

void DrawShadow(QImage& target, QPoint origin, QRect casting, const ShadowLook& look,
                const std::vector<QRect>& covered)
{
    if (casting.isEmpty() || look.opacity <= 0)
        return;
    // The lower bound keeps a blur of zero from dividing by zero in BlurredSpan.
    const double sigma = std::max(look.blur / 2, 0.25);
    const double x0 = casting.left() + look.offset;
    const double x1 = x0 + casting.width();
    const double y0 = casting.top() + look.offset;
    const double y1 = y0 + casting.height();
    const QRect reach(QPoint(int(std::floor(x0 - look.blur)), int(std::floor(y0 - look.blur))),
                      QPoint(int(std::ceil(x1 + look.blur)), int(std::ceil(y1 + look.blur))));
    const QRect part = reach.intersected(QRect(origin, target.size()));
    if (part.isEmpty())
        return;
    std::vector<QRect> under;  // the covered places this shadow reaches
    for (const QRect& c : covered) {
        if (c.intersects(part))
            under.push_back(c);
    }
    // A Gaussian blur of a rectangle is the product of its two one-dimensional blurs, so the
    // column shares are computed once and multiplied by each row's share.
    std::vector<double> across(size_t(part.width()));
    for (int x = part.left(); x <= part.right(); ++x)
        across[size_t(x - part.left())] = BlurredSpan(x0, x1, x + 0.5, sigma);
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const double down = look.opacity * BlurredSpan(y0, y1, y + 0.5, sigma) * 255;
        auto* row = reinterpret_cast<QRgb*>(target.scanLine(y - origin.y()));
        // The picture casting it covers its own shadow: its rows are only walked beside it.
        const bool besideOnly = y >= casting.top() && y <= casting.bottom();
        for (int x = part.left(); x <= part.right(); ++x) {
            // The jump lands on the first column right of the picture and that pixel is handled in
            // this same pass, hence the bounds check that follows.
            if (besideOnly && x >= casting.left() && x <= casting.right())
                x = casting.right() + 1;
            if (x > part.right())
                break;
            const auto a = unsigned(std::lround(down * across[size_t(x - part.left())]));
            if (a == 0)
                continue;
            const QPoint at(x, y);
            if (std::any_of(under.begin(), under.end(), [&](const QRect& c) { return c.contains(at); }))
                continue;
            QRgb& pixel = row[x - origin.x()];
            pixel = DarkenBy(pixel, std::min(a, 255u));
        }
    }
}

int RoundedCoverage(QRect shape, double radius, int x, int y)
{
    const double r = std::min({radius, shape.width() / 2.0, shape.height() / 2.0});
    if (r <= 0)
        return shape.contains(x, y) ? 16 : 0;
    // The arcs' centres; between them the edges are straight.
    const double left = shape.left() + r;
    const double right = shape.left() + shape.width() - r;
    const double top = shape.top() + r;
    const double bottom = shape.top() + shape.height() - r;
    int inside = 0;
    for (int j = 0; j < 4; ++j) {
        const double sy = y + (j + 0.5) / 4;
        if (sy < shape.top() || sy > shape.top() + shape.height())
            continue;
        // Distance past the arc centres' band, zero between them, so along a straight edge only
        // the other axis counts.
        const double dy = std::max({top - sy, 0.0, sy - bottom});
        for (int i = 0; i < 4; ++i) {
            const double sx = x + (i + 0.5) / 4;
            if (sx < shape.left() || sx > shape.left() + shape.width())
                continue;
            const double dx = std::max({left - sx, 0.0, sx - right});
            // For a 10 x 10 shape with radius 2, the corner pixel has 6 of its 16 samples within
            // the arc.
            if (dx * dx + dy * dy <= r * r)
                ++inside;
        }
    }
    return inside;
}

QRgb MixStraight(QRgb p, QRgb q, int k)
{
    // Full and zero coverage return the input untouched, which also keeps k within 1 to 15 for the
    // unsigned arithmetic below.
    if (k >= 16)
        return p;
    if (k <= 0)
        return q;
    const unsigned kp = unsigned(k);
    const unsigned kq = 16 - kp;
    if (qAlpha(p) == 255 && qAlpha(q) == 255) {
        const auto mix = [&](unsigned a, unsigned b) { return int((a * kp + b * kq + 8) / 16); };
        return qRgb(mix(qRed(p), qRed(q)), mix(qGreen(p), qGreen(q)), mix(qBlue(p), qBlue(q)));
    }
    // Weighting by alpha keeps a transparent pixel's colour out of the mix: opaque 200 over full
    // transparency at k = 6 stays 200, with alpha 96.
    const unsigned wp = qAlpha(p) * kp;
    const unsigned wq = qAlpha(q) * kq;
    const unsigned weight = wp + wq;  // the alpha, in sixteenths
    if (weight == 0)
        return 0;
    const auto mix = [&](unsigned a, unsigned b) { return int((a * wp + b * wq + weight / 2) / weight); };
    return qRgba(mix(qRed(p), qRed(q)), mix(qGreen(p), qGreen(q)), mix(qBlue(p), qBlue(q)), int((weight + 8) / 16));
}

std::vector<QRgb> CornerPixels(QImage& target, QPoint origin, QRect shape, double radius)
{
    std::vector<QRgb> pixels;
    ForEachCornerPixel(target, origin, shape, radius,
                       [&](QRgb& pixel, int, int) { pixels.push_back(pixel); });
    return pixels;
}

void RoundCorners(QImage& target, QPoint origin, QRect shape, double radius, const std::vector<QRgb>& under)
{
    size_t next = 0;
    ForEachCornerPixel(target, origin, shape, radius, [&](QRgb& pixel, int x, int y) {
        // When fewer pixels were saved than are visited, the rest keep what was drawn. The pairing
        // holds only if target size, origin, shape and radius match the CornerPixels call.
        if (next >= under.size())
            return;
        const QRgb below = under[next++];
        pixel = MixStraight(pixel, below, RoundedCoverage(shape, radius, x, y));
    });
}
