#include "pipeline/justified_rows.h"

#include "imageio/pipeline_limits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// A picture in a row of several is at least this long and thick in real pixels: rounded edges a
// pixel apart or more never meet, so every picture keeps a pixel each way.
constexpr double kLeastSide = 1;
// The search for a target that fills a breadth (see RowHeightFilling). Its grid is finer for fewer
// pictures, whose rows are quick to choose and whose breadth jumps more between targets: about
// kGridWork / n targets from a quarter to four times the first one, within the bounds given. Then
// bisections where the breadth crosses the one wanted, at so many crossings.
constexpr double kGridWork = 64000;
constexpr int kLeastGridSteps = 32;
constexpr int kMostGridSteps = 400;
constexpr size_t kCrossingsRefined = 4;
constexpr int kBisections = 12;

// The aspects' running sums, so that any row's sum is one subtraction, the same in every function.
class Rows {
public:
    explicit Rows(const RowProblem& problem)
        : problem_(problem)
    {
        sums_.reserve(problem.aspects.size() + 1);
        sums_.push_back(0);
        for (double a : problem.aspects)
            sums_.push_back(sums_.back() + a);
    }

    int count() const { return int(problem_.aspects.size()); }

    // What the pictures first..last-1 leave of the row's length after its gaps.
    double room(int first, int last) const { return problem_.length - double(last - first - 1) * problem_.spacing; }

    double thickness(int first, int last) const { return room(first, last) / (sums_[last] - sums_[first]); }

    // Whether the row can be made: it has room left, and with several pictures each gets a pixel.
    bool possible(int first, int last, double thickness, double thinnestAspect) const
    {
        if (room(first, last) <= 0)
            return false;
        return last - first == 1 || (thickness >= kLeastSide && thinnestAspect * thickness >= kLeastSide);
    }

    // The cost of a row justified to `thickness`; a ragged last row too thick to justify stays at
    // the target and costs nothing.
    double cost(double thickness, double target, bool lastRow) const
    {
        if (lastRow && ragged(thickness, target))
            return 0;
        const double d = thickness - target;
        return d * d;
    }

    bool ragged(double thickness, double target) const
    {
        return problem_.lastRow == LastRow::Ragged && thickness > kRaggedLastRowStretch * target;
    }

private:
    const RowProblem& problem_;
    std::vector<double> sums_;
};

double Thinnest(const RowProblem& problem, int first, int last)
{
    return *std::min_element(problem.aspects.begin() + first, problem.aspects.begin() + last);
}

int RowEnd(const std::vector<int>& starts, size_t row, int count)
{
    return row + 1 < starts.size() ? starts[row + 1] : count;
}

// A row as it is drawn: justified, or a ragged last row at the target.
struct DrawnRow {
    int first = 0;
    int last = 0;
    double thickness = 0;
    bool ragged = false;
};

DrawnRow DrawnRowOf(const Rows& rows, const std::vector<int>& starts, size_t row, double target)
{
    DrawnRow drawn;
    drawn.first = starts[row];
    drawn.last = RowEnd(starts, row, rows.count());
    drawn.thickness = rows.thickness(drawn.first, drawn.last);
    drawn.ragged = drawn.last == rows.count() && rows.ragged(drawn.thickness, target);
    if (drawn.ragged)
        drawn.thickness = target;
    return drawn;
}

// How good a breadth is for the search, smaller being better.
using BreadthScore = double (*)(qint64 breadth, double wanted);

double FillingScore(qint64 breadth, double wanted)
{
    const double d = double(breadth) - wanted;
    return d <= 0 ? -d : 1e300 + d;  // any breadth that fits before any that does not
}

double NearestScore(qint64 breadth, double wanted)
{
    return std::abs(double(breadth) - wanted);
}

double SearchRowHeight(const RowProblem& problem, double wanted, BreadthScore score)
{
    const int n = int(problem.aspects.size());
    if (n == 0 || !(problem.length >= 1) || !(wanted >= 1))
        return kDefaultRowHeight;
    double aspectSum = 0;
    double thinnest = kInfinity;
    for (double a : problem.aspects) {
        aspectSum += a;
        thinnest = std::min(thinnest, a);
    }
    // The target at which the pictures' area would fill length x breadth exactly, gaps left out.
    const double start = std::max(1.0, std::sqrt(problem.length * wanted / aspectSum));
    // Beyond these the breadth no longer changes: every picture a row of its own, or all in one.
    const double highest = 2 * problem.length / thinnest + 2 * wanted;
    const double lowest = 0.5 * std::max(1e-9, Rows(problem).thickness(0, n));

    struct Tried {
        double target;
        qint64 breadth;
    };
    std::vector<Tried> tried;  // in increasing target
    double best = start;
    double bestScore = kInfinity;
    const auto tryTarget = [&](double target) {
        const qint64 breadth = RowsBreadth(problem, ChooseRowBreaks(problem, target), target);
        const double s = score(breadth, wanted);
        if (s < bestScore) {
            bestScore = s;
            best = target;
        }
        return Tried{target, breadth};
    };
    const int steps = std::clamp(int(kGridWork / n / 2), kLeastGridSteps, kMostGridSteps);
    const double ratio = std::pow(4.0, 1.0 / steps);
    for (int k = -steps; k <= steps; ++k)
        tried.push_back(tryTarget(start * std::pow(ratio, k)));
    // Further out while the breadth stays on one side of the one wanted, as far again at most
    // (the grid then goes from a sixteenth to sixteen times the first target).
    for (int k = steps + 1; k <= 2 * steps && tried.back().breadth <= wanted && tried.back().target < highest; ++k)
        tried.push_back(tryTarget(start * std::pow(ratio, k)));
    for (int k = steps + 1; k <= 2 * steps && tried.front().breadth > wanted && tried.front().target > lowest; ++k)
        tried.insert(tried.begin(), tryTarget(start / std::pow(ratio, k)));

    // Bisection wherever the breadth crosses the one wanted, the crossings nearest the best first.
    std::vector<int> crossings;
    for (int i = 0; i + 1 < int(tried.size()); ++i) {
        if (tried[i].breadth <= wanted && tried[i + 1].breadth > wanted)
            crossings.push_back(i);
    }
    const auto distance = [&](int i) { return std::abs(std::log(tried[size_t(i)].target / best)); };
    std::stable_sort(crossings.begin(), crossings.end(), [&](int a, int b) { return distance(a) < distance(b); });
    if (crossings.size() > kCrossingsRefined)
        crossings.resize(kCrossingsRefined);
    for (int i : crossings) {
        double fits = tried[size_t(i)].target;
        double over = tried[size_t(i) + 1].target;
        for (int step = 0; step < kBisections; ++step) {
            const double middle = std::sqrt(fits * over);
            (tryTarget(middle).breadth <= wanted ? fits : over) = middle;
        }
    }
    return best;
}

}  // namespace

RowProblem RowProblemOf(const std::vector<QSize>& sizes, Orientation orientation, double length, int spacing,
                        LastRow lastRow)
{
    RowProblem problem;
    problem.length = length;
    problem.spacing = spacing;
    problem.lastRow = lastRow;
    problem.aspects.reserve(sizes.size());
    const bool across = orientation == Orientation::Landscape;
    for (QSize s : sizes)
        problem.aspects.push_back(across ? double(s.width()) / s.height() : double(s.height()) / s.width());
    return problem;
}

double JustifiedThickness(const RowProblem& problem, int first, int last)
{
    return Rows(problem).thickness(first, last);
}

std::vector<int> ChooseRowBreaks(const RowProblem& problem, double target)
{
    const Rows rows(problem);
    const int n = rows.count();
    if (n == 0 || !(problem.length >= kLeastSide))
        return {};
    // With a spacing of 0 or more a row only gets thinner, and has less room, with each picture
    // put before it: once it is thinner than the target and costs more than the best way found,
    // or cannot be made, no longer row is looked at. (A negative spacing gives rows more room
    // with every picture, and every row is looked at.)
    const bool thinning = problem.spacing >= 0;
    std::vector<double> least(size_t(n) + 1, kInfinity);  // least cost of the rows before picture j
    std::vector<int> from(size_t(n) + 1, -1);             // where the last of those rows starts
    least[0] = 0;
    for (int j = 1; j <= n; ++j) {
        const bool lastRow = j == n;
        double thinnest = kInfinity;
        for (int i = j - 1; i >= 0; --i) {
            thinnest = std::min(thinnest, problem.aspects[size_t(i)]);
            const double t = rows.thickness(i, j);
            if (!rows.possible(i, j, t, thinnest)) {
                if (thinning)
                    break;
                continue;
            }
            const double c = rows.cost(t, target, lastRow);
            if (least[size_t(i)] + c < least[size_t(j)]) {
                least[size_t(j)] = least[size_t(i)] + c;
                from[size_t(j)] = i;
            }
            if (thinning && t < target && c >= least[size_t(j)])
                break;
        }
    }
    if (from[size_t(n)] < 0)
        return {};
    std::vector<int> starts;
    for (int j = n; j > 0; j = from[size_t(j)])
        starts.push_back(from[size_t(j)]);
    std::reverse(starts.begin(), starts.end());
    return starts;
}

double RowBreaksCost(const RowProblem& problem, const std::vector<int>& starts, double target)
{
    const Rows rows(problem);
    double cost = 0;
    for (size_t r = 0; r < starts.size(); ++r) {
        const int first = starts[r];
        const int last = RowEnd(starts, r, rows.count());
        const double t = rows.thickness(first, last);
        if (!rows.possible(first, last, t, Thinnest(problem, first, last)))
            return kInfinity;
        cost += rows.cost(t, target, last == rows.count());
    }
    return cost;
}

std::vector<double> RowThicknesses(const RowProblem& problem, const std::vector<int>& starts, double target)
{
    const Rows rows(problem);
    std::vector<double> thicknesses;
    thicknesses.reserve(starts.size());
    for (size_t r = 0; r < starts.size(); ++r)
        thicknesses.push_back(DrawnRowOf(rows, starts, r, target).thickness);
    return thicknesses;
}

qint64 RowsBreadth(const RowProblem& problem, const std::vector<int>& starts, double target)
{
    if (starts.empty())
        return 0;
    double breadth = double(starts.size() - 1) * problem.spacing;
    for (double t : RowThicknesses(problem, starts, target))
        breadth += double(std::max<qint64>(1, std::llround(std::min(t, 1e18))));
    return qint64(std::min(breadth, 1e18));
}

double RowHeightFilling(const RowProblem& problem, double breadth)
{
    return SearchRowHeight(problem, breadth, FillingScore);
}

double RowHeightNearest(const RowProblem& problem, double breadth)
{
    return SearchRowHeight(problem, breadth, NearestScore);
}

namespace {

// The pictures in rows, in the rows' own coordinates (x along a row, y across the rows), the first
// row starting at `along`, `across`.
std::vector<QRect> PlaceRows(const RowProblem& problem, const std::vector<int>& starts, double target, double along,
                             qint64 across)
{
    const Rows rows(problem);
    std::vector<QRect> rects;
    rects.reserve(problem.aspects.size());
    double top = double(across);
    for (size_t r = 0; r < starts.size(); ++r) {
        const DrawnRow row = DrawnRowOf(rows, starts, r, target);
        const double bottom = top + double(std::max<qint64>(1, std::llround(row.thickness)));
        double x = along;
        for (int k = row.first; k < row.last; ++k) {
            // A justified row's last picture ends exactly where the row does, whatever the sum's
            // rounding.
            const double right = !row.ragged && k + 1 == row.last ? along + problem.length
                                                                  : x + problem.aspects[size_t(k)] * row.thickness;
            rects.push_back(RoundedRect(x, top, right, bottom));
            x = right + problem.spacing;
        }
        top = bottom + problem.spacing;
    }
    return rects;
}

PlacedLayout Placed(const std::vector<QSize>& sizes, std::vector<QRect> rects, Orientation orientation,
                    qint64 length, qint64 breadth)
{
    const bool across = orientation == Orientation::Landscape;
    PlacedLayout layout;
    layout.canvas = across ? QSize(int(length), int(breadth)) : QSize(int(breadth), int(length));
    layout.pictures.reserve(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i)
        layout.pictures.push_back({across ? rects[i] : Transposed(rects[i]), QRect(QPoint(0, 0), sizes[i])});
    return layout;
}

Failure TooLongProblem(qint64 breadth)
{
    return Failure::Of(FailureKind::RowsTooLong).counted(breadth).limited(kMaxSplitStripSide);
}

}  // namespace

PlacedLayout JustifiedRows(const std::vector<QSize>& sizes, const JustifiedOptions& options)
{
    PlacedLayout layout;
    layout.failure = PlacedSizesProblem(sizes);
    if (options.length < 1)
        layout.failure = Failure::Of(FailureKind::RowsWithoutLength).counted(options.length);
    if (!(options.rowHeight >= 1))
        layout.failure = Failure::Of(FailureKind::RowHeightTooSmall);
    if (!layout.ok())
        return layout;
    const RowProblem problem = RowProblemOf(sizes, options.orientation, options.length, options.spacing, LastRow::Ragged);
    const std::vector<int> starts = ChooseRowBreaks(problem, options.rowHeight);
    const qint64 breadth = RowsBreadth(problem, starts, options.rowHeight) + 2 * qint64(options.margin);
    const qint64 length = qint64(options.length) + 2 * qint64(options.margin);
    if (std::max(breadth, length) > kMaxSplitStripSide) {
        layout.failure = TooLongProblem(std::max(breadth, length));
        return layout;
    }
    // A negative margin larger than the rows leaves no strip; the canvas check says so.
    return Placed(sizes, PlaceRows(problem, starts, options.rowHeight, options.margin, options.margin),
                  options.orientation, std::max<qint64>(0, length), std::max<qint64>(0, breadth));
}

PlacedLayout JustifiedRowsOnCanvas(const std::vector<QSize>& sizes, QSize canvas, const JustifiedOptions& options)
{
    PlacedLayout layout;
    const bool across = options.orientation == Orientation::Landscape;
    const qint64 m = options.margin;
    const qint64 length = (across ? canvas.width() : canvas.height()) - 2 * m;
    const qint64 breadth = (across ? canvas.height() : canvas.width()) - 2 * m;
    layout.failure = PlacedSizesProblem(sizes);
    if (length < 1 || breadth < 1)
        layout.failure = Failure::Of(FailureKind::NoRoomInsideMargins)
                             .sized(canvas.width(), canvas.height())
                             .spaced(options.margin, options.spacing);
    if (!layout.ok())
        return layout;
    RowProblem problem = RowProblemOf(sizes, options.orientation, double(length), options.spacing, LastRow::Ragged);
    const double target = RowHeightFilling(problem, double(breadth));
    const std::vector<int> starts = ChooseRowBreaks(problem, target);
    // Rows too thick for the canvas even at their thinnest: shorter rows, the longest that fit. The
    // breadth grows with the length but for a ragged last row becoming justified, so the bisection
    // may stop short of the longest; what it returns fits.
    qint64 shortened = length;
    if (RowsBreadth(problem, starts, target) > breadth) {
        qint64 fits = 0;
        qint64 over = length;
        while (over - fits > 1) {
            const qint64 middle = fits + (over - fits) / 2;
            problem.length = double(middle);
            (RowsBreadth(problem, starts, target) <= breadth ? fits : over) = middle;
        }
        problem.length = double(fits);
        if (fits < 1 || RowsBreadth(problem, starts, target) > breadth) {
            layout.failure = Failure::Of(FailureKind::RowsCannotFitCanvas)
                                 .counted(qint64(starts.size()))
                                 .sized(canvas.width(), canvas.height())
                                 .spaced(options.margin, options.spacing);
            return layout;
        }
        shortened = fits;
    }
    const qint64 used = RowsBreadth(problem, starts, target);
    std::vector<QRect> rects = PlaceRows(problem, starts, target, double(m + (length - shortened) / 2),
                                         m + (breadth - used) / 2);
    layout = Placed(sizes, std::move(rects), options.orientation, length + 2 * m, breadth + 2 * m);
    return layout;
}
