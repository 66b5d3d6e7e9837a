/*
 * Turns probed pictures into a StripPlan and answers whether that plan fits a size limit.
 * PlanStrip sorts the pictures into drawn and skipped, gives captions and lays the strip out;
 * FitPlan and SplitPlan change one rendering value and lay out again by the same route, so layout,
 * failure and pages agree. PageLengthWithin and FitPlannedStrip try sizes on separate plans and
 * leave the caller's as it was.
 */
#include "pipeline/strip_plan.h"

#include "pipeline/stitch_pictures.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// The page's extent across the pages' direction, and the longest a page can be along it.
QSize LargestPage(const StripPlan& plan, const StripLayout& layout)
{
    // PagesGoDown reads the line count from `plan.layout`, so the plan must already hold the
    // layout passed beside it.
    const bool down = PagesGoDown(plan);
    const qint64 length = down ? layout.height : layout.width;
    const int pageLength = plan.rendering.pageLength;
    // With pages of 1000, a strip 2500 long gives 1000 and one 600 long gives 600; a page length
    // of 0 means the whole length.
    const qint64 along = pageLength > 0 ? std::min<qint64>(length, pageLength) : length;
    return down ? QSize(int(std::min<qint64>(layout.width, INT_MAX)), int(along))
                : QSize(int(along), int(std::min<qint64>(layout.height, INT_MAX)));
}

// Why no strip of this layout can exist: a whole strip is drawn on one canvas; a strip saved as
// pages is only ever drawn a band at a time, but its coordinates must stay within reach.
std::optional<Failure> LayoutProblem(const StripPlan& plan, const StripLayout& layout)
{
    if (layout.failure)
        return layout.failure;
    // A strip placed on a canvas is only ever drawn scaled, but its coordinates must stay within reach.
    if (layout.placement && (layout.placement->strip.width() > kMaxSplitStripSide
                             || layout.placement->strip.height() > kMaxSplitStripSide))
        return Failure::Of(FailureKind::PlacedStripSideOverLimit)
            .sized(layout.placement->strip.width(), layout.placement->strip.height())
            .limited(kMaxSplitStripSide);
    if (plan.rendering.pageLength <= 0)
        return StripCanvasSizeProblem(layout.width, layout.height);
    if (layout.width <= 0 || layout.height <= 0)
        return Failure::Of(FailureKind::StripEmpty).sized(layout.width, layout.height);
    if (layout.width > kMaxSplitStripSide || layout.height > kMaxSplitStripSide)
        return Failure::Of(FailureKind::SplitStripSideOverLimit).sized(layout.width, layout.height).limited(kMaxSplitStripSide);
    return std::nullopt;  // each page is held against the limit of what it is saved as (StripLimitProblem)
}

void LayOut(StripPlan& plan)
{
    // The layout must come first: the failure and the page rectangle are both worked out from it.
    // The pages go back to one rectangle, dropping earlier cuts.
    plan.layout = ComputeStripLayout(plan.fileSizes, plan.settings, plan.rendering);
    plan.failure = LayoutProblem(plan, plan.layout);
    plan.pages.assign(1, QRect(QPoint(0, 0), plan.size()));
}

}  // namespace

QString MadeCaption(const QString& file, int place, CaptionNames names)
{
    switch (names) {
    case CaptionNames::Off: return {};
    // Only the last extension goes: "shot.v2.png" gives "shot.v2".
    case CaptionNames::FileNames: return file.isEmpty() ? QString() : QFileInfo(file).completeBaseName();
    case CaptionNames::Numbers: return QString::number(place);
    }
    return {};
}

StripPlan PlanStrip(ProbedStrip probed, const StripSettings& settings, const StripRendering& rendering)
{
    StripPlan plan;
    plan.settings = settings;
    plan.rendering = rendering;
    // A negative length becomes 0, which the checks here read as one uncut file.
    plan.rendering.pageLength = std::max(rendering.pageLength, 0);
    plan.pictures.reserve(probed.pictures.size());
    for (size_t i = 0; i < probed.pictures.size(); ++i) {
        ProbedPicture& picture = probed.pictures[i];
        if (picture.readable()) {
            // `drawn` and `fileSizes` grow together, so entry k of both is the same picture.
            plan.drawn.push_back(int(i));
            plan.fileSizes.push_back(picture.size);
        } else {
            // The file name is read here because the picture is moved into the plan just below. A
            // header read without error but with an empty size is reported as PictureEmpty.
            plan.skipped.push_back({int(i), picture.picture.file,
                                    picture.error ? *picture.error : Failure::Of(FailureKind::PictureEmpty)});
        }
        plan.pictures.push_back(std::move(picture.picture));
    }
    // Places count drawn pictures only: if the second of three is unreadable, the third gets
    // number 2. A picture with its own caption still uses up its number.
    for (size_t k = 0; k < plan.drawn.size(); ++k) {
        StripPicture& picture = plan.pictures[size_t(plan.drawn[k])];
        if (picture.caption.isEmpty())
            picture.caption = MadeCaption(picture.file, int(k) + 1, settings.captionNames);
    }
    LayOut(plan);
    if (probed.stitching) {
        // The rows kept with the canvas come to at most the memory the stitching saves on it.
        const qint64 budget = probed.keptRowsBudget;
        // At 4 bytes a pixel, a budget from a 1000 x 10000 strip is 40,000,000 bytes; a stitched
        // canvas of 1000 x 7000 takes 28,000,000 and leaves 12,000,000 for kept rows. A failed
        // plan counts as using the whole budget, so nothing is left.
        const qint64 canvasBytes = !plan.failure ? plan.layout.width * plan.layout.height * 4 : budget;
        if (KeptRowBytes(plan.pictures) > budget - canvasBytes)
            KeepRowBytesWithin(plan.pictures, std::max<qint64>(budget - canvasBytes, 0));
        plan.stitching = std::move(probed.stitching);
    }
    return plan;
}

StripPlan ProbeAndPlanStrip(const std::vector<StripPicture>& pictures, const StripSettings& settings,
                            const StripRendering& rendering, StitchDrawing drawing)
{
    return PlanStrip(ProbeStrip(pictures, settings, rendering, drawing), settings, rendering);
}

StripPlan ProbeAndPlanStrip(const std::vector<StripPicture>& pictures, const StripSettings& settings)
{
    return ProbeAndPlanStrip(pictures, settings, RenderingFor(settings));
}

void FitPlan(StripPlan& plan, double fitScale)
{
    // Captions, `drawn`, `skipped` and the kept rows stay as PlanStrip left them.
    plan.rendering.fitScale = fitScale;
    LayOut(plan);
}

void SplitPlan(StripPlan& plan, int pageLength)
{
    plan.rendering.pageLength = std::max(pageLength, 0);
    LayOut(plan);
}

std::optional<int> PageLengthWithin(const StripPlan& plan, StripSizeLimit limit)
{
    // The check for empty sides also keeps the division below from dividing by zero.
    if (plan.layout.width <= 0 || plan.layout.height <= 0 || StripFits(plan.layout.width, plan.layout.height, limit))
        return std::nullopt;
    const bool down = PagesGoDown(plan);
    const qint64 across = down ? plan.layout.width : plan.layout.height;
    // With 20,000,000 pixels allowed, a strip 1000 across can have pages 20000 long, unless a side
    // limit is lower.
    const qint64 length = std::min({limit.maxSide, limit.maxPixels / across, qint64(kMaxStripSide)});
    // A strip with more pixels across than a page may hold divides to 0, which SplitPlan would
    // take as "do not split".
    if (across > limit.maxSide || length < 1)
        return std::nullopt;
    // The rendering is an input to the layout, so the length is tried on a copy laid out anew and
    // then checked.
    StripPlan split = plan;
    SplitPlan(split, int(length));
    if (StripLimitProblem(split, limit))
        return std::nullopt;
    return int(length);
}

bool PagesGoDown(const StripPlan& plan)
{
    const bool portrait = plan.settings.orientation == Orientation::Portrait;
    // Portrait with one line, or landscape with several, is cut down its height; portrait with
    // several lines, or landscape with one, across its width.
    return portrait == (plan.layout.lines <= 1);
}

std::optional<Failure> StripLimitProblem(const StripPlan& plan, StripSizeLimit limit)
{
    const qint64 width = plan.layout.width;
    const qint64 height = plan.layout.height;
    if (plan.failure)
        return plan.failure;
    if (plan.rendering.pageLength > 0) {
        const QSize page = LargestPage(plan, plan.layout);
        if (StripFits(page.width(), page.height(), limit))
            return std::nullopt;
        // Sides are tested before pixels, so a page over both limits is reported by its side.
        if (page.width() > limit.maxSide || page.height() > limit.maxSide)
            return Failure::Of(FailureKind::PageSideOverFileType).sized(page.width(), page.height()).limited(limit.maxSide);
        return Failure::Of(FailureKind::PagePixelsOverFileType).sized(page.width(), page.height()).limited(limit.maxPixels);
    }
    if (StripFits(width, height, limit))
        return std::nullopt;
    if (width > limit.maxSide || height > limit.maxSide)
        return Failure::Of(FailureKind::StripSideOverFileType).sized(width, height).limited(limit.maxSide);
    return Failure::Of(FailureKind::StripPixelsOverFileType).sized(width, height).limited(limit.maxPixels);
}

std::optional<double> FitPlannedStrip(const StripPlan& plan, StripSizeLimit limit)
{
    const StripSizeLimit tighter = TighterLimit(limit, kCanvasSizeLimit);
    return FitStripScaleTo(plan.fileSizes, plan.settings, plan.rendering,
                           [&](const StripLayout& layout) {
                               if (plan.rendering.pageLength <= 0)
                                   return StripFits(layout.width, layout.height, tighter);
                               // LargestPage and LayoutProblem read only the settings, rendering
                               // and layout, so the trial goes without pictures. If either comes
                               // to read more, it must be filled in here.
                               StripPlan trial;
                               trial.settings = plan.settings;
                               trial.rendering = plan.rendering;
                               trial.layout = layout;
                               const QSize page = LargestPage(trial, layout);
                               // Pages that fit are not enough: the whole strip's coordinates must
                               // stay within the split limit too.
                               return !LayoutProblem(trial, layout)
                                      && StripFits(page.width(), page.height(), tighter);
                           });
}
