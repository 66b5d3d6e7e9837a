#pragma once
// Justified rows: the pictures, in order, in rows of one height each, every row exactly as wide as
// the strip's inside, the breaks between rows chosen as Knuth and Plass choose the breaks between
// lines of a paragraph: the break set, among all of them, whose rows are closest to a target
// height. In Portrait the same with columns, each exactly as tall as the strip's inside.
//
// The rows are written across (a row's pictures side by side along it) and down (row after row);
// Portrait swaps the two at the end. A picture's aspect here is its length along its row over its
// thickness across it: width / height in Landscape, height / width in Portrait.
#include "pipeline/placed_layout.h"
#include "pipeline/strip_settings.h"

#include <QSize>

#include <vector>

// Whether the last row is justified like the others, or kept at the target height at the start
// of its line when justifying it would make it more than kRaggedLastRowStretch times the target.
enum class LastRow { Ragged, Justified };

struct RowProblem {
    std::vector<double> aspects;  // every picture's length along the rows over its thickness
    double length = 0;            // what every justified row spans, in pixels
    int spacing = 0;              // between neighbours in a row, and between rows
    LastRow lastRow = LastRow::Ragged;
};

// The row problem of pictures of these sizes in this orientation.
RowProblem RowProblemOf(const std::vector<QSize>& sizes, Orientation orientation, double length, int spacing,
                        LastRow lastRow);

// The thickness the pictures first..last-1 take justified as one row: the row's length less its
// gaps over the sum of their aspects. 0 or less when the gaps alone fill the row.
double JustifiedThickness(const RowProblem& problem, int first, int last);

// The first picture of every row (0 first), of the break set with the least cost (see
// RowBreaksCost) for this target thickness. Dynamic programming over the break points: the least
// cost of the rows before each picture, from the least costs before it; exact, O(n x row length).
// Empty without pictures, or when no row of them can be made (the length is under one pixel).
std::vector<int> ChooseRowBreaks(const RowProblem& problem, double target);

// The sum, over the rows these breaks make, of (thickness - target)^2, each row at the thickness
// it is drawn at: a ragged last row that stays at the target adds nothing, as the last line of a
// paragraph adds nothing for being short. A row whose pictures cannot all have a pixel (too many
// for its length) costs infinity.
double RowBreaksCost(const RowProblem& problem, const std::vector<int>& starts, double target);

// The thickness every row of these breaks is drawn at (a ragged last row at the target).
std::vector<double> RowThicknesses(const RowProblem& problem, const std::vector<int>& starts, double target);
// The rows' breadth as drawn: their thicknesses rounded to whole pixels, and the gaps between.
qint64 RowsBreadth(const RowProblem& problem, const std::vector<int>& starts, double target);

// The target thickness at which the rows best fill `breadth` pixels across: the greatest breadth
// that fits it, or when none fits the least. Each target tried is one ChooseRowBreaks. The breadth
// grows with the target, but in steps and not always: the targets tried go from the one at which
// the pictures' area would fill length x breadth exactly, on a geometric grid from a quarter to four
// times it (further while all fit or none does), its steps 0.35% for up to 80 pictures and growing
// to 4.4% for a thousand, then by bisection between neighbouring two that fit and do not (the four
// crossings nearest the best found).
double RowHeightFilling(const RowProblem& problem, double breadth);
// The same target with a breadth as close to `breadth` as it can be, above or below.
double RowHeightNearest(const RowProblem& problem, double breadth);

struct JustifiedOptions {
    Orientation orientation = Orientation::Landscape;
    // The width inside the margins that rows span (Portrait: the height columns span).
    int length = 0;
    int margin = 0;
    int spacing = 0;
    double rowHeight = kDefaultRowHeight;  // the target (Portrait: the target column width)
};

// The pictures, of these sizes, justified: rows `length` wide starting one margin in, one spacing
// apart, the strip one margin larger on every side. Each picture shown whole, its shape kept to a
// pixel; every row exactly `length` long (a ragged last row shorter, at the start).
PlacedLayout JustifiedRows(const std::vector<QSize>& sizes, const JustifiedOptions& options);

// Justified rows on a canvas: rows as wide as the canvas inside its margins (Portrait: columns as
// tall), at the target at which they best fill its height (Portrait: its width), centred across
// (see RowHeightFilling); options.length and options.rowHeight are not used. When even the
// thinnest rows these pictures make are too thick for it, the rows are made shorter until they
// fit, and centred along too.
PlacedLayout JustifiedRowsOnCanvas(const std::vector<QSize>& sizes, QSize canvas, const JustifiedOptions& options);
