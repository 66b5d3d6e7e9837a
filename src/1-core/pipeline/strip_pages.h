#pragma once
// Cutting a planned strip into its pages: in the gaps between pictures where one lies within a
// page's length, otherwise at the quietest line of the page's last quarter, found by drawing it.
#include "pipeline/strip_plan.h"

#include <QString>

// Sets plan.pages from plan.rendering.pageLength (one page, the whole strip, when it is 0 or the
// strip fits). Only a cut that finds no gap draws the pictures, a quarter page at a time: the
// one step of planning that may read the files. The error of a picture that fails while drawn
// for that, or nothing.
std::optional<Failure> PlanPages(StripPlan& plan);
