#include "pipeline/strip_layout.h"

#include "pipeline/placed_strip_layouts.h"
#include "pipeline/strip_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr qint64 kInt64Max = std::numeric_limits<qint64>::max();
constexpr qint64 kInt64Min = std::numeric_limits<qint64>::min();
constexpr qint64 kPositionLimit = qint64(1) << 30;
constexpr int kMinFrameMargin = 2;

// Sizes are ints and a strip holds far fewer than 2^31 pictures, so the sums cannot reach the
// 64-bit limits in practice; saturating keeps even an absurd call well defined.
qint64 SaturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? kInt64Max : kInt64Min;
    return sum;
}

int ClampPosition(qint64 v)
{
    return int(std::clamp(v, -kPositionLimit, kPositionLimit));
}

// A length scaled down by the fit, never below one pixel.
int Shrunk(int length, double scale)
{
    if (scale >= 1 || length <= 1)
        return length;
    return std::max(1, int(std::floor(double(length) * scale)));
}

// `length` in proportion to a thickness going from `from` to `to`, rounded, at least one pixel.
int Proportional(int length, int from, int to)
{
    const __int128 scaled = (__int128(length) * to * 2 + from) / (__int128(from) * 2);
    return int(std::max<__int128>(1, scaled));
}

// The size each picture is drawn at. Across a landscape strip the thickness is the height.
std::vector<QSize> DrawnSizes(const std::vector<QSize>& sizes, const StripSettings& settings, double fitScale)
{
    const bool across = settings.orientation == Orientation::Landscape;
    const auto thickness = [across](QSize s) { return across ? s.height() : s.width(); };
    const auto length = [across](QSize s) { return across ? s.width() : s.height(); };
    int thinnest = std::numeric_limits<int>::max();
    for (const QSize& size : sizes) {
        if (thickness(size) > 0)
            thinnest = std::min(thinnest, thickness(size));
    }

    std::vector<QSize> drawn;
    drawn.reserve(sizes.size());
    for (const QSize& size : sizes) {
        if (thickness(size) <= 0 || length(size) <= 0) {
            drawn.push_back(size);  // nothing to scale; the canvas check refuses what it must
        } else if (settings.sameSize) {
            const int thick = Shrunk(thinnest, fitScale);
            const int along = Proportional(length(size), thickness(size), thick);
            drawn.push_back(across ? QSize(along, thick) : QSize(thick, along));
        } else {
            drawn.push_back(QSize(Shrunk(size.width(), fitScale), Shrunk(size.height(), fitScale)));
        }
    }
    return drawn;
}

qint64 AlignmentShift(Alignment alignment, qint64 room)
{
    switch (alignment) {
    case Alignment::Start: return 0;
    case Alignment::Center: return room / 2;
    case Alignment::End: return room;
    }
    return 0;
}

int CeilProportion(int reference, int captionPixels)
{
    if (captionPixels <= 0)
        return reference;
    return int((qint64(reference) * captionPixels + kUiCaptionPixels - 1) / kUiCaptionPixels);
}

}  // namespace

int CaptionMarginNeeded(int captionPixels)
{
    return CeilProportion(kMinCaptionMargin, captionPixels);
}

int CaptionRise(int captionPixels)
{
    return CeilProportion(kCaptionRise, captionPixels);
}

bool CaptionsInSpacing(int count, const StripSettings& settings)
{
    // Justified rows and a filled canvas stand pictures below others wherever their breaks and
    // cuts fall, which only the plan knows: any two pictures may.
    if (settings.layout != StripLayoutKind::Strip)
        return !settings.header.isEmpty() || count > 1;
    const bool wrapped = settings.wrap > 0 && count > settings.wrap;
    const bool columnOfSeveral = settings.wrap != 1 && count > 1;
    return !settings.header.isEmpty()
           || (settings.orientation == Orientation::Landscape ? wrapped : columnOfSeveral);
}

namespace {

// The Strip layout (see ComputeStripLayout), before any canvas.
StripLayout StripRowsLayout(const std::vector<QSize>& sizes, const StripSettings& settings,
                            const StripRendering& rendering)
{
    const int headerHeight = rendering.headerHeight;
    const bool across = settings.orientation == Orientation::Landscape;
    const qint64 m = settings.margin;
    const qint64 gap = StripSpacing(settings);
    const size_t count = sizes.size();
    const size_t perLine = settings.wrap > 0 ? size_t(settings.wrap) : std::max<size_t>(count, 1);

    StripLayout layout;
    const bool tiled = !settings.tile.isEmpty();
    if (tiled) {
        const QSize cell(Shrunk(settings.tile.width(), rendering.fitScale), Shrunk(settings.tile.height(), rendering.fitScale));
        layout.sizes.assign(count, cell);
    } else {
        layout.sizes = DrawnSizes(sizes, settings, rendering.fitScale);
    }
    layout.positions.reserve(count);
    qint64 longest = count == 0 ? m : kInt64Min;  // the longest line, its margins included
    qint64 lineStart = m;  // y of the current row across, x of the current column down
    qint64 lineEnd = m;
    for (size_t first = 0; first < count; first += perLine) {
        const size_t last = std::min(count, first + perLine);
        qint64 thickest = 0;  // the row's tallest picture, the column's widest
        for (size_t k = first; k < last; ++k)
            thickest = std::max<qint64>(thickest, across ? layout.sizes[k].height() : layout.sizes[k].width());
        if (first > 0)
            lineStart = SaturatingAdd(lineEnd, gap);
        qint64 cursor = m;  // x across, y down
        for (size_t k = first; k < last; ++k) {
            const QSize size = layout.sizes[k];
            const qint64 along = across ? size.width() : size.height();
            const qint64 thickness = across ? size.height() : size.width();
            const int lead = ClampPosition(cursor);
            // The other coordinate: the line's start plus the alignment's share of the room left.
            const int side =
                ClampPosition(SaturatingAdd(lineStart, AlignmentShift(settings.alignment, thickest - thickness)));
            layout.positions.push_back(across ? QPoint(lead, side) : QPoint(side, lead));
            cursor = SaturatingAdd(cursor, SaturatingAdd(along, k + 1 < last ? gap : m));
        }
        longest = std::max(longest, cursor);
        lineEnd = SaturatingAdd(lineStart, thickest);
        ++layout.lines;
    }
    const qint64 length = longest;
    const qint64 breadth = SaturatingAdd(lineEnd, m);
    layout.width = across ? length : breadth;
    layout.height = across ? breadth : length;

    // A header moves everything below it down by its height and one gap.
    if (headerHeight > 0) {
        layout.headerTop = ClampPosition(m);
        layout.headerHeight = headerHeight;
        const qint64 shift = SaturatingAdd(headerHeight, gap);
        for (QPoint& at : layout.positions)
            at.setY(ClampPosition(SaturatingAdd(at.y(), shift)));
        layout.height = SaturatingAdd(layout.height, shift);
    }

    if (tiled)
        FitPicturesToCells(layout, sizes, settings.tileMode);

    // Frames lie two pixels outside their picture, captions above it: in the margin at the strip's
    // edges, in the gap beside another picture, a row before it or the header.
    const bool gapBeside = count > 1 || headerHeight > 0;
    const bool gapAbove = headerHeight > 0 || (across ? layout.lines > 1 : perLine > 1 && count > 1);
    DecideDecorations(layout, settings, rendering, gapBeside, gapAbove);
    return layout;
}

}  // namespace

void DecideDecorations(StripLayout& layout, const StripSettings& settings, const StripRendering& rendering,
                       bool gapBeside, bool gapAbove)
{
    const qint64 m = settings.margin;
    const qint64 gap = StripSpacing(settings);
    const int captionRoom = CaptionMarginNeeded(rendering.captionPixels);
    layout.frames = settings.frames && m >= kMinFrameMargin && (!gapBeside || gap >= kMinFrameMargin);
    layout.captions = settings.captions && m >= captionRoom && (!gapAbove || gap >= captionRoom);
    // The text cell starts two pixels left of the picture.
    layout.captionOffset = QPoint(-2, -CaptionRise(rendering.captionPixels));
}

StripLayout ComputeStripLayout(const std::vector<QSize>& sizes, const StripSettings& settings,
                               const StripRendering& rendering)
{
    if (!sizes.empty() && settings.layout == StripLayoutKind::Justified)
        return JustifiedStripLayout(sizes, settings, rendering);
    if (!sizes.empty() && settings.layout == StripLayoutKind::Fill)
        return FilledStripLayout(sizes, settings, rendering);
    StripLayout layout = StripRowsLayout(sizes, settings, rendering);
    if (!settings.canvas.isNull())
        PlaceOnCanvas(layout, settings.canvas.size);
    return layout;
}

QRect PlacedRect(const StripLayout& layout, size_t k)
{
    const QRect place(layout.positions[k], layout.sizes[k]);
    if (!layout.placement)
        return place;
    return ScaledStripRect(place.topLeft(), place.size(), layout.placement->scale).translated(layout.placement->offset);
}

QRect ShownPart(const StripLayout& layout, size_t k, QSize pictureSize)
{
    if (k < layout.shown.size() && !layout.shown[k].isNull())
        return layout.shown[k];
    return QRect(QPoint(0, 0), pictureSize);
}

StripLayout ComputeStripLayout(const std::vector<QSize>& sizes, Orientation orientation, int margin)
{
    StripSettings settings;
    settings.orientation = orientation;
    settings.margin = margin;
    return ComputeStripLayout(sizes, settings);
}

std::optional<Failure> StripCanvasSizeProblem(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0)
        return Failure::Of(FailureKind::StripEmpty).sized(width, height);
    if (width > kMaxStripSide || height > kMaxStripSide)
        return Failure::Of(FailureKind::StripSideOverLimit).sized(width, height).limited(kMaxStripSide);
    if (width * height > kMaxCanvasBytes / 4)
        return Failure::Of(FailureKind::StripOverMemoryLimit).sized(width, height).limited(kMaxCanvasBytes);
    return std::nullopt;
}

bool StripFits(qint64 width, qint64 height, StripSizeLimit limit)
{
    if (width <= 0 || height <= 0 || width > limit.maxSide || height > limit.maxSide)
        return false;
    qint64 pixels = 0;
    return !__builtin_mul_overflow(width, height, &pixels) && pixels <= limit.maxPixels;
}

StripSizeLimit TighterLimit(StripSizeLimit a, StripSizeLimit b)
{
    return {std::min(a.maxSide, b.maxSide), std::min(a.maxPixels, b.maxPixels)};
}

std::optional<double> FitStripScale(const std::vector<QSize>& sizes, const StripSettings& settings,
                                    StripSizeLimit limit, const StripRendering& rendering)
{
    return FitStripScaleTo(sizes, settings, rendering,
                           [limit](const StripLayout& layout) { return StripFits(layout.width, layout.height, limit); });
}

std::optional<double> FitStripScaleTo(const std::vector<QSize>& sizes, const StripSettings& settings,
                                      const StripRendering& rendering,
                                      const std::function<bool(const StripLayout&)>& holds)
{
    StripRendering trial = rendering;
    const auto fitsAt = [&](double scale) {
        trial.fitScale = scale;
        return holds(ComputeStripLayout(sizes, settings, trial));
    };
    if (fitsAt(1))
        return 1.0;
    // At the smallest scale every picture is drawn one pixel thin: only the margins are left.
    constexpr double kSmallest = 1e-9;
    if (!fitsAt(kSmallest))
        return std::nullopt;
    // Every drawn side grows with the scale, so the sizes that fit form one range: halve the gap
    // between a scale that fits and one that does not until it is far below a pixel.
    double fits = kSmallest;
    double fails = 1;
    for (int step = 0; step < 60; ++step) {
        const double middle = (fits + fails) / 2;
        (fitsAt(middle) ? fits : fails) = middle;
    }
    return fits;
}
