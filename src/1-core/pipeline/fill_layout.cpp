#include "pipeline/fill_layout.h"

#include "pipeline/justified_rows.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The beam: an interval keeps one tree for every band of this width in the logarithm of its shape,
// and of those at most kKeptTrees (kKeptTreesOfLongLists for lists of more than
// kLongList pictures, whose work grows as their cube), spread over the shapes (the widest and the
// narrowest among them).
constexpr double kBandWidth = 0.09531017980432493;  // ln 1.1
constexpr size_t kKeptTrees = 6;
constexpr size_t kKeptTreesOfLongLists = 4;
constexpr int kLongList = 32;
// With this many pictures or fewer, every tree of fewer than all of them is kept (1,344 of six).
constexpr int kEveryTreeUpTo = 7;
// A part holding a share p of the pictures, all of even size, has a shape between p and 1/p times
// the canvas's (a band the canvas's height, or one its width); the beam keeps the shapes up to
// this factor beyond those, for pictures that cannot all be of one size.
constexpr double kShapeSlack = 2;
// The whole list's trees kept: bands of this width in the logarithm of how wide they stand at the
// canvas's height over the canvas's width, as far as this factor either way; at most
// kRootTrees of them, those nearest the canvas's shape, are placed exactly.
constexpr double kRootBandWidth = 0.01;
constexpr double kRootReach = 3;
constexpr size_t kRootTrees = 64;
constexpr size_t kLeastUncoveredTrees = 8;
// Layouts that cover the same to this share of the canvas, then crop the same to this share of a
// picture's side, are told apart by how even their pictures' sizes are: a few pixels more or less
// of background or crop are not worth pictures of very different sizes.
constexpr double kCoverTolerance = 0.001;
constexpr double kCropTolerance = 0.01;
// A picture is at least this long and high in real pixels, so that rounded it keeps a pixel.
constexpr double kLeastSide = 1;
constexpr int kCropBisections = 60;

enum class Cut : unsigned char {
    Leaf,
    Beside,  // two parts side by side, the first on the left
    Below,   // two parts one above the other, the first on top
};

// How wide a part exactly covered by its pictures is at a given height: width = alpha * height +
// beta.
struct Relation {
    double alpha = 0;
    double beta = 0;

    double widthAt(double height) const { return alpha * height + beta; }
    double heightAt(double width) const { return (width - beta) / alpha; }
};

// The relation of two parts side by side, or one above the other, `spacing` apart.
Relation Combined(const Relation& x, const Relation& y, Cut cut, int spacing)
{
    if (cut == Cut::Beside)
        return {x.alpha + y.alpha, x.beta + y.beta + spacing};
    const double alpha = x.alpha * y.alpha / (x.alpha + y.alpha);
    return {alpha, alpha * (x.beta / x.alpha + y.beta / y.alpha - spacing)};
}

// The inside of the canvas, and what the search knows of it.
struct Inside {
    double width = 0;
    double height = 0;
    int spacing = 0;
    int count = 0;  // pictures
    double crop = 0;  // the largest share of a side a crop may take
};

// A tree of consecutive pictures.
struct Part {
    Cut cut = Cut::Leaf;
    int first = 0;  // the first picture (Leaf: the picture)
    int count = 1;
    int left = -1;  // the first part's index in the arena, and the second's
    int right = -1;
    Relation natural;  // every picture whole
    Relation narrow;   // every picture cut on its width by the most allowed
    Relation wide;     // every picture cut on its height by the most allowed
    double logAlpha = 0;
    // The logarithms of the pictures' areas with the part drawn one pixel high and its gaps left
    // out, summed and their squares summed: how even the sizes are, composed from the parts up.
    double logSum = 0;
    double logSquares = 0;

    double unevenness() const
    {
        const double mean = logSum / count;
        return std::max(0.0, logSquares / count - mean * mean);
    }
};

Part Leaf(int picture, double aspect, const Inside& inside)
{
    Part p;
    p.first = picture;
    p.natural = {aspect, 0};
    p.narrow = {aspect * (1 - inside.crop), 0};
    p.wide = {aspect / (1 - inside.crop), 0};
    p.logAlpha = std::log(aspect);
    p.logSum = p.logAlpha;  // a picture one pixel high has its aspect as its area
    p.logSquares = p.logAlpha * p.logAlpha;
    return p;
}

// The part's leaves' area logarithms with the part drawn `shift` larger (in log area).
void AddShifted(Part& to, const Part& from, double shift)
{
    to.logSum += from.logSum + from.count * shift;
    to.logSquares += from.logSquares + 2 * shift * from.logSum + from.count * shift * shift;
}

Part Joined(const std::vector<Part>& arena, int a, int b, Cut cut, int spacing)
{
    const Part& x = arena[size_t(a)];
    const Part& y = arena[size_t(b)];
    Part p;
    p.cut = cut;
    p.first = x.first;
    p.count = x.count + y.count;
    p.left = a;
    p.right = b;
    p.natural = Combined(x.natural, y.natural, cut, spacing);
    p.narrow = Combined(x.narrow, y.narrow, cut, spacing);
    p.wide = Combined(x.wide, y.wide, cut, spacing);
    p.logAlpha = std::log(p.natural.alpha);
    // One pixel high, side by side parts are one pixel high too; one above the other, each is as
    // wide as the whole, alpha.
    const bool beside = cut == Cut::Beside;
    AddShifted(p, x, beside ? 0 : 2 * (p.logAlpha - x.logAlpha));
    AddShifted(p, y, beside ? 0 : 2 * (p.logAlpha - y.logAlpha));
    return p;
}

// The share of the inside a part leaves uncovered at best with every picture's aspect changed by
// one factor within the crop allowed: none when the inside's width lies between its narrowest and
// its widest at the inside's height.
double LeastUncovered(const Part& p, const Inside& inside)
{
    const double widest = p.wide.widthAt(inside.height);
    if (widest < inside.width)
        return widest > 0 ? 1 - widest / inside.width : 1;
    if (p.narrow.widthAt(inside.height) <= inside.width)
        return 0;
    const double height = p.narrow.heightAt(inside.width);
    return height > 0 ? 1 - height / inside.height : 1;
}

// The log of a part's shape (width over height) at the area its share of the pictures would have.
double ExpectedLogShape(const Part& p, const Inside& inside)
{
    const double area = inside.width * inside.height * p.count / inside.count;
    const double alpha = p.natural.alpha;
    const double beta = p.natural.beta;
    const double root = std::sqrt(beta * beta + 4 * alpha * area);
    // The positive root of alpha h^2 + beta h = area, without cancelling.
    const double height = beta >= 0 ? 2 * area / (beta + root) : (root - beta) / (2 * alpha);
    return std::log(area) - 2 * std::log(height);
}

// Trees kept by bands of a key: for each band the one with the most even sizes, the first found
// among equals.
class Bands {
public:
    Bands(double low, double high, double width)
        : low_(low),
          high_(high),
          width_(width),
          slots_(size_t(std::ceil((high - low) / width)) + 1),
          filled_(slots_.size(), false)
    {
    }

    void add(double key, const Part& p)
    {
        if (!(key >= low_ && key < high_))
            return;
        const size_t slot = std::min(slots_.size() - 1, size_t((key - low_) / width_));
        if (!filled_[slot] || p.unevenness() < slots_[slot].unevenness()) {
            slots_[slot] = p;
            filled_[slot] = true;
        }
    }

    // At most `limit` of the trees kept: spread evenly over the bands filled (the outermost two
    // among them), or those of the bands nearest a key of 0, nearest first.
    std::vector<Part> take(size_t limit, bool spread) const
    {
        std::vector<size_t> filled;
        for (size_t slot = 0; slot < slots_.size(); ++slot) {
            if (filled_[slot])
                filled.push_back(slot);
        }
        if (!spread) {
            const auto distance = [this](size_t slot) { return std::abs(low_ + (double(slot) + 0.5) * width_); };
            std::stable_sort(filled.begin(), filled.end(),
                             [&](size_t a, size_t b) { return distance(a) < distance(b); });
        }
        const size_t keep = std::min(filled.size(), limit);
        std::vector<Part> parts;
        for (size_t k = 0; k < keep; ++k) {
            const size_t i = spread && keep > 1 ? (k * (filled.size() - 1) + (keep - 1) / 2) / (keep - 1) : k;
            parts.push_back(slots_[filled[i]]);
        }
        return parts;
    }

private:
    double low_;
    double high_;
    double width_;
    std::vector<Part> slots_;
    std::vector<bool> filled_;
};

// Trees over every interval of the pictures, a few kept for each, shortest intervals first.
class Beam {
public:
    Beam(const std::vector<double>& aspects, const Inside& inside)
        : inside_(inside),
          n_(int(aspects.size())),
          kept_(size_t(n_) * size_t(n_ + 1))
    {
        for (int i = 0; i < n_; ++i) {
            arena_.push_back(Leaf(i, aspects[size_t(i)], inside));
            kept(i, 1).push_back(i);
        }
        const double canvasShape = std::log(inside.width / inside.height);
        for (int count = 2; count < n_; ++count) {
            const double spread = std::log(double(n_) / count) + std::log(kShapeSlack);
            for (int first = 0; first + count <= n_; ++first) {
                if (n_ <= kEveryTreeUpTo) {
                    ForEachJoined(first, count, [&](const Part& p) { Add(first, count, p); });
                    continue;
                }
                Bands bands(canvasShape - spread, canvasShape + spread, kBandWidth);
                ForEachJoined(first, count, [&](const Part& p) { bands.add(ExpectedLogShape(p, inside_), p); });
                for (const Part& p : bands.take(n_ > kLongList ? kKeptTreesOfLongLists : kKeptTrees, true))
                    Add(first, count, p);
            }
        }
        if (n_ >= 2)
            KeepWhole();
    }

    std::vector<Part>& arena() { return arena_; }
    const std::vector<int>& whole() { return kept(0, n_); }

private:
    std::vector<int>& kept(int first, int count) { return kept_[size_t(first) * size_t(n_ + 1) + size_t(count)]; }

    void Add(int first, int count, const Part& p)
    {
        kept(first, count).push_back(int(arena_.size()));
        arena_.push_back(p);
    }

    // Every tree of the interval that two kept trees make, side by side or one above the other.
    template <class Visit>
    void ForEachJoined(int first, int count, const Visit& visit)
    {
        for (int split = 1; split < count; ++split) {
            for (int a : kept(first, split)) {
                for (int b : kept(first + split, count - split)) {
                    for (Cut cut : {Cut::Beside, Cut::Below})
                        visit(Joined(arena_, a, b, cut, inside_.spacing));
                }
            }
        }
    }

    // The whole list's trees: by bands of how wide each stands at the inside's height, as a share
    // of its width, the kRootTrees nearest it; and the kLeastUncoveredTrees that leave least of
    // the inside uncovered, for when none covers it.
    void KeepWhole()
    {
        Bands bands(-std::log(kRootReach), std::log(kRootReach), kRootBandWidth);
        std::vector<std::pair<double, Part>> least;  // by the share uncovered, the first found first
        ForEachJoined(0, n_, [&](const Part& p) {
            const double width = p.natural.widthAt(inside_.height);
            if (width > 0)
                bands.add(std::log(width / inside_.width), p);
            const double uncovered = LeastUncovered(p, inside_);
            if (uncovered > 0 && (least.size() < kLeastUncoveredTrees || uncovered < least.back().first)) {
                const auto at = std::upper_bound(least.begin(), least.end(), uncovered,
                                                 [](double u, const auto& e) { return u < e.first; });
                least.insert(at, {uncovered, p});
                if (least.size() > kLeastUncoveredTrees)
                    least.pop_back();
            }
        });
        for (const Part& p : bands.take(kRootTrees, false))
            Add(0, n_, p);
        for (const auto& [uncovered, p] : least)
            Add(0, n_, p);
    }

    Inside inside_;
    int n_ = 0;
    std::vector<Part> arena_;
    std::vector<std::vector<int>> kept_;  // by first picture and count
};

// The best justified rows (or, transposed, columns) of the pictures across the inside, as a tree:
// the pictures of a row side by side, the rows one above the other.
int RowsTree(std::vector<Part>& arena, const std::vector<QSize>& sizes, const Inside& inside, bool columns)
{
    const double length = columns ? inside.height : inside.width;
    const double breadth = columns ? inside.width : inside.height;
    const RowProblem problem = RowProblemOf(sizes, columns ? Orientation::Portrait : Orientation::Landscape, length,
                                            inside.spacing, LastRow::Justified);
    const std::vector<int> starts = ChooseRowBreaks(problem, RowHeightNearest(problem, breadth));
    if (starts.empty())
        return -1;
    const Cut along = columns ? Cut::Below : Cut::Beside;
    const Cut across = columns ? Cut::Beside : Cut::Below;
    const int n = int(sizes.size());
    int lines = -1;
    for (size_t r = 0; r < starts.size(); ++r) {
        const int last = r + 1 < starts.size() ? starts[r + 1] : n;
        int line = starts[r];  // the leaves are the arena's first entries
        for (int k = starts[r] + 1; k < last; ++k) {
            arena.push_back(Joined(arena, line, k, along, inside.spacing));
            line = int(arena.size()) - 1;
        }
        if (lines < 0) {
            lines = line;
        } else {
            arena.push_back(Joined(arena, lines, line, across, inside.spacing));
            lines = int(arena.size()) - 1;
        }
    }
    return lines;
}

// A tree laid out flat, its parts in post-order (every part after its two), for placing it with
// every picture's aspect changed by one factor.
struct FlatPart {
    Cut cut = Cut::Leaf;
    int picture = 0;
    int left = -1;  // positions in the flat tree
    int right = -1;
};

std::vector<FlatPart> Flatten(const std::vector<Part>& arena, int root)
{
    std::vector<FlatPart> flat;
    // A part to flatten: first its two parts (expanded), then itself.
    struct Pending {
        int part;
        bool expanded;
    };
    std::vector<Pending> stack{{root, false}};
    std::vector<int> done;  // positions of finished parts, in order
    while (!stack.empty()) {
        Pending top = stack.back();
        stack.pop_back();
        const Part& p = arena[size_t(top.part)];
        if (p.cut == Cut::Leaf) {
            flat.push_back({Cut::Leaf, p.first, -1, -1});
            done.push_back(int(flat.size()) - 1);
        } else if (!top.expanded) {
            stack.push_back({top.part, true});
            stack.push_back({p.right, false});
            stack.push_back({p.left, false});
        } else {
            const int second = done.back();
            done.pop_back();
            const int firstPart = done.back();
            done.pop_back();
            flat.push_back({p.cut, 0, firstPart, second});
            done.push_back(int(flat.size()) - 1);
        }
    }
    return flat;
}

// Every part's relation with each picture's aspect times `factor`.
void Relations(const std::vector<FlatPart>& flat, const std::vector<double>& aspects, double factor, int spacing,
               std::vector<Relation>& relations)
{
    relations.resize(flat.size());
    for (size_t k = 0; k < flat.size(); ++k) {
        const FlatPart& f = flat[k];
        relations[k] = f.cut == Cut::Leaf ? Relation{aspects[size_t(f.picture)] * factor, 0}
                                          : Combined(relations[size_t(f.left)], relations[size_t(f.right)], f.cut, spacing);
    }
}

struct Box {
    double left, top, right, bottom;
};

struct Placement {
    bool valid = false;
    double uncovered = 1;  // share of the inside
    double crop = 0;       // share of a side each picture loses
    double unevenness = 0;
    std::vector<Box> boxes;  // by picture
};

// The tree placed in the inside: every picture's aspect changed by the one factor within the crop
// allowed that brings the tree's shape nearest the inside's, the tree as large as fits, centred.
Placement Place(const std::vector<FlatPart>& flat, const std::vector<double>& aspects, const Inside& inside,
                double originX, double originY)
{
    std::vector<Relation> relations;
    const auto widthAt = [&](double factor) {
        Relations(flat, aspects, factor, inside.spacing, relations);
        return relations.back().widthAt(inside.height);
    };
    // A wider picture (at one height) makes every part holding it wider: the width grows with
    // the factor, and bisection finds the factor that gives the inside's width.
    const double narrowest = 1 - inside.crop;
    const double widest = 1 / (1 - inside.crop);
    double factor = 1;
    const double natural = widthAt(1);
    if (natural < inside.width) {
        factor = widest;
        if (widthAt(widest) > inside.width) {
            double low = 1;
            for (int i = 0; i < kCropBisections; ++i) {
                const double middle = (low + factor) / 2;
                (widthAt(middle) < inside.width ? low : factor) = middle;
            }
        }
    } else if (natural > inside.width) {
        factor = narrowest;
        if (widthAt(narrowest) < inside.width) {
            double high = 1;
            for (int i = 0; i < kCropBisections; ++i) {
                const double middle = (factor + high) / 2;
                (widthAt(middle) > inside.width ? high : factor) = middle;
            }
        }
    }
    const double width = widthAt(factor);
    Box whole;
    if (width > inside.width) {  // too wide even cropped: the inside's width, less high
        const double height = relations.back().heightAt(inside.width);
        whole = {0, (inside.height - height) / 2, inside.width, (inside.height + height) / 2};
    } else {
        whole = {(inside.width - width) / 2, 0, (inside.width + width) / 2, inside.height};
    }
    whole.left += originX;
    whole.right += originX;
    whole.top += originY;
    whole.bottom += originY;

    Placement placement;
    placement.crop = factor < 1 ? 1 - factor : 1 - 1 / factor;
    placement.uncovered =
        1 - (whole.right - whole.left) * (whole.bottom - whole.top) / (inside.width * inside.height);
    placement.boxes.resize(aspects.size());
    std::vector<Box> boxes(flat.size());
    boxes.back() = whole;
    bool valid = whole.right - whole.left >= kLeastSide && whole.bottom - whole.top >= kLeastSide;
    double logSum = 0;
    double logSquares = 0;
    // Parents before their parts: post-order backwards.
    for (size_t k = flat.size(); k-- > 0;) {
        const FlatPart& f = flat[k];
        const Box b = boxes[k];
        if (f.cut == Cut::Leaf) {
            const double w = b.right - b.left;
            const double h = b.bottom - b.top;
            valid = valid && w >= kLeastSide && h >= kLeastSide;
            const double logArea = valid ? std::log(w * h) : 0;
            logSum += logArea;
            logSquares += logArea * logArea;
            placement.boxes[size_t(f.picture)] = b;
            continue;
        }
        const Relation& first = relations[size_t(f.left)];
        // The second part ends where its parent does, so that rounding leaves no seam at the edge.
        if (f.cut == Cut::Beside) {
            const double split = b.left + first.widthAt(b.bottom - b.top);
            boxes[size_t(f.left)] = {b.left, b.top, split, b.bottom};
            boxes[size_t(f.right)] = {split + inside.spacing, b.top, b.right, b.bottom};
        } else {
            const double split = b.top + first.heightAt(b.right - b.left);
            boxes[size_t(f.left)] = {b.left, b.top, b.right, split};
            boxes[size_t(f.right)] = {b.left, split + inside.spacing, b.right, b.bottom};
        }
    }
    const double n = double(aspects.size());
    placement.valid = valid && std::isfinite(placement.uncovered);
    placement.unevenness = std::max(0.0, logSquares / n - (logSum / n) * (logSum / n));
    return placement;
}

// Whether a is better than b on a measure where less is better, values within `tolerance` of the
// least there is counting as equal: 1, 0 (equal) or -1.
int Compared(double a, double b, double least, double tolerance)
{
    const bool aLeast = a <= least + tolerance;
    const bool bLeast = b <= least + tolerance;
    if (aLeast && bLeast)
        return 0;
    if (aLeast != bLeast)
        return aLeast ? 1 : -1;
    return a < b ? 1 : a > b ? -1 : 0;
}

// Whether a covers more, then crops less, then is more even than b (see kCoverTolerance).
bool Better(const Placement& a, const Placement& b, double leastUncovered, double leastCrop)
{
    if (const int c = Compared(a.uncovered, b.uncovered, leastUncovered, kCoverTolerance))
        return c > 0;
    if (const int c = Compared(a.crop, b.crop, leastCrop, kCropTolerance))
        return c > 0;
    return a.unevenness < b.unevenness;
}

std::vector<PlacedPicture> Pictures(const Placement& placement, const std::vector<QSize>& sizes, int maxCropPercent)
{
    std::vector<PlacedPicture> pictures;
    pictures.reserve(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        const Box& b = placement.boxes[i];
        const QRect rect = RoundedRect(b.left, b.top, b.right, b.bottom);
        pictures.push_back({rect, CentredPart(sizes[i], rect.size(), maxCropPercent)});
    }
    return pictures;
}

bool ShapesKept(const std::vector<PlacedPicture>& pictures)
{
    return std::all_of(pictures.begin(), pictures.end(),
                       [](const PlacedPicture& p) { return ShapeWithinPixel(p.ofPicture.size(), p.inStrip.size()); });
}

Failure InsideProblem(const FillOptions& options)
{
    return Failure::Of(FailureKind::NoRoomInsideMargins)
        .sized(options.canvas.width(), options.canvas.height())
        .spaced(options.margin, options.spacing);
}

}  // namespace

PlacedLayout FillCanvas(const std::vector<QSize>& sizes, const FillOptions& options)
{
    PlacedLayout layout;
    layout.canvas = options.canvas;
    const qint64 m = options.margin;
    Inside inside;
    inside.width = double(qint64(options.canvas.width()) - 2 * m);
    inside.height = double(qint64(options.canvas.height()) - 2 * m);
    inside.spacing = options.spacing;
    inside.count = int(sizes.size());
    inside.crop = options.maxCropPercent / 100.0;
    layout.failure = PlacedSizesProblem(sizes);
    if (options.maxCropPercent < 0 || options.maxCropPercent > kMaxCropPercentLimit)
        layout.failure = Failure::Of(FailureKind::CropOutOfRange).counted(options.maxCropPercent).limited(kMaxCropPercentLimit);
    if (inside.width < 1 || inside.height < 1)
        layout.failure = InsideProblem(options);
    if (!layout.ok() || sizes.empty())
        return layout;

    std::vector<double> aspects;
    aspects.reserve(sizes.size());
    for (QSize s : sizes)
        aspects.push_back(double(s.width()) / s.height());

    std::vector<Part> leaves;
    for (int i = 0; i < inside.count; ++i)
        leaves.push_back(Leaf(i, aspects[size_t(i)], inside));
    std::vector<Part> rowsArena = leaves;
    std::vector<std::vector<FlatPart>> trees;
    if (inside.count <= kMostPicturesSearched) {
        Beam beam(aspects, inside);
        for (int root : beam.whole())
            trees.push_back(Flatten(beam.arena(), root));
    }
    for (bool columns : {false, true}) {
        const int root = RowsTree(rowsArena, sizes, inside, columns);
        if (root >= 0)
            trees.push_back(Flatten(rowsArena, root));
    }

    std::vector<Placement> placements;
    placements.reserve(trees.size());
    double leastUncovered = kInfinity;
    for (const auto& tree : trees) {
        placements.push_back(Place(tree, aspects, inside, double(m), double(m)));
        if (placements.back().valid)
            leastUncovered = std::min(leastUncovered, placements.back().uncovered);
    }
    double leastCrop = kInfinity;
    for (const Placement& p : placements) {
        if (p.valid && p.uncovered <= leastUncovered + kCoverTolerance)
            leastCrop = std::min(leastCrop, p.crop);
    }
    const Placement* best = nullptr;
    for (const Placement& p : placements) {
        if (p.valid && (!best || Better(p, *best, leastUncovered, leastCrop)))
            best = &p;
    }
    if (!best) {
        layout.failure = Failure::Of(FailureKind::CannotFillCanvas)
                             .counted(qint64(sizes.size()))
                             .sized(options.canvas.width(), options.canvas.height())
                             .spaced(options.margin, options.spacing);
        return layout;
    }
    // A picture drawn larger than it is cannot always lose exactly the crop its rounded cell asks
    // for, and kept within the crop allowed its shape could then be off by more than a pixel: the
    // same tree is placed again allowed a little less crop, until every shape is kept.
    const std::vector<FlatPart>& tree = trees[size_t(best - placements.data())];
    layout.pictures = Pictures(*best, sizes, options.maxCropPercent);
    for (double less = 0.001; !ShapesKept(layout.pictures) && inside.crop > 0; less *= 2) {
        Inside narrower = inside;
        narrower.crop = std::max(0.0, inside.crop - less);
        const Placement again = Place(tree, aspects, narrower, double(m), double(m));
        if (!again.valid)
            break;
        layout.pictures = Pictures(again, sizes, options.maxCropPercent);
        if (narrower.crop == 0)
            break;
    }
    return layout;
}
