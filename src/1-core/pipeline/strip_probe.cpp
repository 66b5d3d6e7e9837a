#include "pipeline/strip_probe.h"

#include "imageio/decode.h"
#include "pipeline/strip_plan.h"

namespace {

std::vector<ProbedPicture> ProbedOf(const std::vector<StripPicture>& pictures,
                                    const std::vector<ImageSizeResult>& headers)
{
    std::vector<ProbedPicture> probed;
    probed.reserve(pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i)
        probed.push_back({pictures[i], headers[i].ok() ? headers[i]->size : QSize(),
                          headers[i].ok() ? std::nullopt : std::optional<Failure>(headers[i].failure())});
    return probed;
}

}  // namespace

ProbedStrip ProbeStrip(const std::vector<StripPicture>& given, const StripSettings& settings,
                       const StripRendering& rendering, StitchDrawing drawing)
{
    // Each header is read once, for the strip without stitching, the stitch search and the plan.
    std::vector<ImageSizeResult> headers;
    headers.reserve(given.size());
    for (const StripPicture& picture : given)
        headers.push_back(ReadStripPictureSize(picture));
    ProbedStrip probed;
    probed.pictures = ProbedOf(given, headers);
    if (!settings.stitch)
        return probed;

    // Stitch joins come first: the strip lays out the pictures they make (one for each run that
    // continues itself) like any others, with Same Size, rows and the fit check after.
    if (drawing == StitchDrawing::OntoCanvas) {
        StripSettings plain = settings;
        plain.stitch = false;
        const StripPlan unstitched = PlanStrip(probed, plain, rendering);
        if (!unstitched.failure)
            probed.keptRowsBudget = unstitched.layout.width * unstitched.layout.height * 4;
    }
    StitchedPictures stitching =
        StitchPicturesRemembered(given, settings.orientation, probed.keptRowsBudget, headers);
    // A stitched picture has the size of its run, and the header of its first shot otherwise.
    std::vector<ImageSizeResult> joined;
    for (size_t i = 0; i < stitching.pictures.size(); ++i) {
        ImageSizeResult header = headers[size_t(stitching.firstOf[i])];
        if (header.ok() && stitching.pictures[i].stitched)
            header->size = stitching.pictures[i].stitched->size;
        joined.push_back(header);
    }
    probed.pictures = ProbedOf(stitching.pictures, joined);
    stitching.pictures.clear();
    probed.stitching = std::move(stitching);
    return probed;
}

ProbedStrip ProbedStripOfSizes(const std::vector<StripPicture>& pictures, const std::vector<QSize>& sizes)
{
    ProbedStrip probed;
    for (size_t k = 0; k < sizes.size(); ++k) {
        const StripPicture picture = k < pictures.size() ? pictures[k] : StripPicture();
        probed.pictures.push_back({picture, sizes[k], std::nullopt});
    }
    return probed;
}
