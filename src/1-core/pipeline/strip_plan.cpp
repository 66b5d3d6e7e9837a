#include "pipeline/strip_plan.h"

#include "imageio/decode.h"
#include "pipeline/stitch_pictures.h"

#include <QFileInfo>
#include <QFontMetrics>

#include <algorithm>

namespace {

// The page's extent across the pages' direction, and the longest a page can be along it.
QSize LargestPage(const StripPlan& plan, const StripLayout& layout)
{
    const bool down = PagesGoDown(plan);
    const qint64 length = down ? layout.height : layout.width;
    const qint64 along = plan.pageLength > 0 ? std::min<qint64>(length, plan.pageLength) : length;
    return down ? QSize(int(std::min<qint64>(layout.width, INT_MAX)), int(along))
                : QSize(int(along), int(std::min<qint64>(layout.height, INT_MAX)));
}

// Why no strip of this layout can exist: a whole strip is drawn on one canvas; a strip saved as
// pages is only ever drawn a band at a time, but its coordinates must stay within reach.
std::optional<Failure> LayoutProblem(const StripPlan& plan, const StripLayout& layout)
{
    if (plan.pageLength <= 0)
        return StripCanvasSizeProblem(layout.width, layout.height);
    if (layout.width <= 0 || layout.height <= 0)
        return Failure::Of(FailureKind::StripEmpty).sized(layout.width, layout.height);
    if (layout.width > kMaxSplitStripSide || layout.height > kMaxSplitStripSide)
        return Failure::Of(FailureKind::SplitStripSideOverLimit).sized(layout.width, layout.height).limited(kMaxSplitStripSide);
    return std::nullopt;  // each page is held against the limit of what it is saved as (StripLimitProblem)
}

int HeaderHeight(const StripSettings& settings)
{
    return settings.header.isEmpty() ? 0 : QFontMetrics(StripHeaderFont(settings)).height();
}

void LayOut(StripPlan& plan)
{
    plan.layout = ComputeStripLayout(plan.fileSizes, plan.settings, HeaderHeight(plan.settings));
    plan.failure = LayoutProblem(plan, plan.layout);
    plan.pages.assign(1, QRect(QPoint(0, 0), plan.size()));
}

}  // namespace

QFont StripCaptionFont(const StripSettings& settings)
{
    QFont font = settings.captionFont;
    if (settings.captionPixels > 0)
        font.setPixelSize(settings.captionPixels);
    return font;
}

QFont StripHeaderFont(const StripSettings& settings)
{
    QFont font = settings.captionFont;
    int pixels = settings.captionPixels;
    if (pixels <= 0)
        pixels = font.pixelSize() > 0 ? font.pixelSize() : kUiCaptionPixels;
    font.setPixelSize(2 * pixels);
    return font;
}

QString MadeCaption(const QString& file, int place, CaptionNames names)
{
    switch (names) {
    case CaptionNames::Off: return {};
    case CaptionNames::FileNames: return file.isEmpty() ? QString() : QFileInfo(file).completeBaseName();
    case CaptionNames::Numbers: return QString::number(place);
    }
    return {};
}

namespace {

// The sizes of the pictures whose headers read, and the others with the reason they are left out.
struct PictureSizes {
    std::vector<QSize> sizes;
    std::vector<int> drawn;
    std::vector<SkippedPicture> skipped;
};

PictureSizes SizesOf(const std::vector<StripPicture>& pictures, const std::vector<ImageSizeResult>& headers)
{
    PictureSizes result;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const ImageSizeResult& header = headers[i];
        if (!header.ok() || header->size.isEmpty()) {
            const Failure reason = header.ok() ? Failure::Of(FailureKind::PictureEmpty) : header.failure();
            result.skipped.push_back({int(i), pictures[i].file, reason});
            continue;
        }
        result.drawn.push_back(int(i));
        result.sizes.push_back(header->size);
    }
    return result;
}

}  // namespace

StripPlan PlanStrip(const std::vector<StripPicture>& given, const StripSettings& settings, int pageLength,
                    StitchDrawing drawing)
{
    // Each header is read once, for the strip without stitching, the stitch search and the plan.
    std::vector<ImageSizeResult> headers;
    headers.reserve(given.size());
    for (const StripPicture& picture : given)
        headers.push_back(ReadStripPictureSize(picture));
    // Stitch joins come first: the strip lays out the pictures they make (one for each run that
    // continues itself) like any others, with Same Size, rows and the fit check after.
    std::optional<StitchedPictures> stitching;
    qint64 plainCanvasBytes = 0;  // onto a canvas: what the strip without stitching would take
    if (settings.stitch && drawing == StitchDrawing::OntoCanvas) {
        StripSettings plain = settings;
        plain.stitch = false;
        const StripPlan unstitched = PlanStripOfSizes({}, SizesOf(given, headers).sizes, plain, pageLength);
        if (!unstitched.failure)
            plainCanvasBytes = unstitched.layout.width * unstitched.layout.height * 4;
    }
    if (settings.stitch) {
        stitching = StitchPicturesRemembered(given, settings.orientation, plainCanvasBytes, headers);
        // A stitched picture has the size of its run, and the header of its first shot otherwise.
        std::vector<ImageSizeResult> joined;
        for (size_t i = 0; i < stitching->pictures.size(); ++i) {
            ImageSizeResult header = headers[size_t(stitching->firstOf[i])];
            if (header.ok() && stitching->pictures[i].stitched)
                header->size = stitching->pictures[i].stitched->size;
            joined.push_back(header);
        }
        headers = std::move(joined);
    }
    const std::vector<StripPicture>& pictures = stitching ? stitching->pictures : given;
    PictureSizes known = SizesOf(pictures, headers);
    StripPlan plan = PlanStripOfSizes({}, known.sizes, settings, pageLength);
    plan.pictures = pictures;
    if (stitching) {
        // The rows kept with the canvas come to at most the memory the stitching saves on it.
        const qint64 canvasBytes = !plan.failure ? plan.layout.width * plan.layout.height * 4 : plainCanvasBytes;
        if (KeptRowBytes(plan.pictures) > plainCanvasBytes - canvasBytes)
            KeepRowBytesWithin(plan.pictures, std::max<qint64>(plainCanvasBytes - canvasBytes, 0));
        plan.stitching = std::move(stitching);
        plan.stitching->pictures.clear();
    }
    plan.drawn = std::move(known.drawn);
    plan.skipped = std::move(known.skipped);
    if (settings.captionNames != CaptionNames::Off) {
        for (size_t k = 0; k < plan.drawn.size(); ++k) {
            StripPicture& picture = plan.pictures[size_t(plan.drawn[k])];
            if (picture.caption.isEmpty())
                picture.caption = MadeCaption(picture.file, int(k) + 1, settings.captionNames);
        }
    }
    return plan;
}

StripPlan PlanStripOfSizes(const std::vector<StripPicture>& pictures, const std::vector<QSize>& sizes,
                           const StripSettings& settings, int pageLength)
{
    StripPlan plan;
    plan.pictures = pictures;
    plan.settings = settings;
    plan.fileSizes = sizes;
    plan.pageLength = std::max(pageLength, 0);
    for (size_t k = 0; k < pictures.size(); ++k) {
        plan.drawn.push_back(int(k));
        StripPicture& picture = plan.pictures[k];
        if (picture.caption.isEmpty())
            picture.caption = MadeCaption(picture.file, int(k) + 1, settings.captionNames);
    }
    LayOut(plan);
    return plan;
}

void FitPlan(StripPlan& plan, double fitScale)
{
    plan.settings.fitScale = fitScale;
    LayOut(plan);
}

void SplitPlan(StripPlan& plan, int pageLength)
{
    plan.pageLength = std::max(pageLength, 0);
    LayOut(plan);
}

std::optional<int> PageLengthWithin(const StripPlan& plan, StripSizeLimit limit)
{
    if (plan.layout.width <= 0 || plan.layout.height <= 0 || StripFits(plan.layout.width, plan.layout.height, limit))
        return std::nullopt;
    const bool down = PagesGoDown(plan);
    const qint64 across = down ? plan.layout.width : plan.layout.height;
    const qint64 length = std::min({limit.maxSide, limit.maxPixels / across, qint64(kMaxStripSide)});
    if (across > limit.maxSide || length < 1)
        return std::nullopt;
    StripPlan split = plan;
    SplitPlan(split, int(length));
    if (StripLimitProblem(split, limit))
        return std::nullopt;
    return int(length);
}

bool PagesGoDown(const StripPlan& plan)
{
    const bool portrait = plan.settings.orientation == Orientation::Portrait;
    return portrait == (plan.layout.lines <= 1);
}

std::optional<Failure> StripLimitProblem(const StripPlan& plan, StripSizeLimit limit)
{
    const qint64 width = plan.layout.width;
    const qint64 height = plan.layout.height;
    if (plan.failure)
        return plan.failure;
    if (plan.pageLength > 0) {
        const QSize page = LargestPage(plan, plan.layout);
        if (StripFits(page.width(), page.height(), limit))
            return std::nullopt;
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
    return FitStripScaleTo(plan.fileSizes, plan.settings, HeaderHeight(plan.settings),
                           [&](const StripLayout& layout) {
                               if (plan.pageLength <= 0)
                                   return StripFits(layout.width, layout.height, tighter);
                               StripPlan trial;
                               trial.settings = plan.settings;
                               trial.pageLength = plan.pageLength;
                               trial.layout = layout;
                               const QSize page = LargestPage(trial, layout);
                               return !LayoutProblem(trial, layout)
                                      && StripFits(page.width(), page.height(), tighter);
                           });
}
