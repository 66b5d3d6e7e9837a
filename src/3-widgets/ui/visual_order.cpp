/*
 * Sorts indices rather than the gadgets, by a key of frame left edge, own top, then own left.
 */
#include "ui/visual_order.h"

#include <algorithm>
#include <numeric>
#include <tuple>

std::vector<int> VisualOrder(const std::vector<QRect>& frames, const std::vector<QRect>& gadgets)
{
    // Each gadget's frame, by that frame's left edge (its own where it lies in none).
    std::vector<int> frameLeft(gadgets.size());
    for (size_t i = 0; i < gadgets.size(); ++i) {
        frameLeft[i] = gadgets[i].left();
        for (const QRect& frame : frames) {
            if (frame.contains(gadgets[i])) {
                frameLeft[i] = frame.left();
                break;
            }
        }
    }
    std::vector<int> order(gadgets.size());
    std::iota(order.begin(), order.end(), 0);
    // With frames at 0 and 200, a gadget at (10, 90) precedes one at (210, 5), since the frame
    // edges decide before the tops; equal keys keep their input order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return std::tuple(frameLeft[size_t(a)], gadgets[size_t(a)].top(), gadgets[size_t(a)].left()) <
               std::tuple(frameLeft[size_t(b)], gadgets[size_t(b)].top(), gadgets[size_t(b)].left());
    });
    return order;
}
