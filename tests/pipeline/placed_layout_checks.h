#pragma once
// Checks of a placed layout made from its rectangles alone, as a script reading the plan would
// make them, without the layout's own arithmetic.
#include "pipeline/placed_layout.h"

#include <QRect>
#include <QString>

#include <algorithm>
#include <vector>

namespace placed_checks {

// Whether `part` of a picture drawn into `rect` keeps its shape to a pixel: some one scale brings
// both its sides within a pixel of the rectangle's.
inline bool ShapeKept(QSize part, QRect rect)
{
    const double low = std::max(double(rect.width() - 1) / part.width(), double(rect.height() - 1) / part.height());
    const double high = std::min(double(rect.width() + 1) / part.width(), double(rect.height() + 1) / part.height());
    return low <= high + 1e-12;
}

inline QRect Bounds(const std::vector<QRect>& rects)
{
    QRect box;
    for (const QRect& r : rects)
        box = box.united(r);
    return box;
}

inline bool Near(int a, int b)
{
    return std::abs(a - b) <= 1;
}

// Why the rectangles, in their order, are not a slicing layout with gaps of `spacing` (to a
// pixel): the rectangles first..last-1 must be one rectangle, or be cut by a line across their
// bounds into those before some k (left or above) and those from k on (right or below), the two
// groups' bounds `spacing` apart and together as large as the whole, and so on within each group.
// That also means no two overlap and, gaps aside, they cover their bounds. Empty when they are.
inline QString SlicingProblem(const std::vector<QRect>& rects, int spacing)
{
    struct Group {
        size_t first, last;
    };
    std::vector<Group> groups{{0, rects.size()}};
    std::vector<QRect> before, after;
    while (!groups.empty()) {
        const Group g = groups.back();
        groups.pop_back();
        if (g.last - g.first <= 1)
            continue;
        // The bounds of the rectangles before each k, and from each k on.
        before.assign(g.last - g.first + 1, QRect());
        after.assign(g.last - g.first + 1, QRect());
        for (size_t i = g.first; i < g.last; ++i)
            before[i - g.first + 1] = i == g.first ? rects[i] : before[i - g.first].united(rects[i]);
        for (size_t i = g.last; i-- > g.first;)
            after[i - g.first] = i + 1 == g.last ? rects[i] : after[i - g.first + 1].united(rects[i]);
        const QRect whole = after[0];
        bool cut = false;
        for (size_t k = g.first + 1; k < g.last && !cut; ++k) {
            const QRect a = before[k - g.first];
            const QRect b = after[k - g.first];
            const bool beside = a.left() == whole.left() && b.right() == whole.right() && Near(a.top(), whole.top())
                                && Near(b.top(), whole.top()) && Near(a.bottom(), whole.bottom())
                                && Near(b.bottom(), whole.bottom()) && Near(b.left() - a.right() - 1, spacing);
            const bool below = a.top() == whole.top() && b.bottom() == whole.bottom() && Near(a.left(), whole.left())
                               && Near(b.left(), whole.left()) && Near(a.right(), whole.right())
                               && Near(b.right(), whole.right()) && Near(b.top() - a.bottom() - 1, spacing);
            if (beside || below) {
                groups.push_back({g.first, k});
                groups.push_back({k, g.last});
                cut = true;
            }
        }
        if (!cut)
            return QStringLiteral("pictures %1 to %2 are not cut in two, in order, by one line")
                .arg(g.first + 1)
                .arg(g.last);
    }
    return {};
}

inline std::vector<QRect> InStrip(const PlacedLayout& layout)
{
    std::vector<QRect> rects;
    for (const PlacedPicture& p : layout.pictures)
        rects.push_back(p.inStrip);
    return rects;
}

}  // namespace placed_checks
