#pragma once

#include <QRect>

#include <vector>

// The order the eye takes through gadgets grouped in frames side by side (the main window's
// settings): frame after frame from left to right, and within a frame line by line from the top,
// left to right along a line. A gadget in no frame stands as a frame of its own. Returns the
// gadgets' indices in that order.
std::vector<int> VisualOrder(const std::vector<QRect>& frames, const std::vector<QRect>& gadgets);
