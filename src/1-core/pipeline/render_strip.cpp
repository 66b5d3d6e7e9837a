#include "pipeline/render_strip.h"

#include "pipeline/strip_layout.h"
#include "pipeline/strip_scale.h"

#include <algorithm>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// A strip canvas runs to hundreds of megabytes, and touching it page by page for the first time
// can cost more than decoding the photographs (about 0.5 s for 200 MB on a virtual machine).
// Transparent huge pages cut those page faults 512-fold where the kernel allows them on request
// (THP "madvise" mode, Debian's default).
void AdviseHugePages(QImage& canvas)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (canvas.sizeInBytes() < (qsizetype(8) << 20))
        return;
    const auto page = quintptr(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<quintptr>(canvas.bits());
    const quintptr first = (begin + page - 1) & ~(page - 1);
    const quintptr last = (begin + quintptr(canvas.sizeInBytes())) & ~(page - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);  // a hint only
#else
    Q_UNUSED(canvas);
#endif
}

}  // namespace

RenderResult RenderStrip(const std::vector<StripPicture>& pictures, const StripSettings& settings,
                         const RenderProgress& progress)
{
    // First pass: sizes from the headers. A picture that cannot be read takes no part at all.
    return RenderPlannedStrip(ProbeAndPlanStrip(pictures, settings), progress);
}

RenderResult RenderPlannedStrip(const StripPlan& plan, const RenderProgress& progress, double scale,
                                const StopFlag* stop)
{
    RenderResult result;
    result.skipped = plan.skipped;
    const StripLayout& layout = plan.layout;
    if (!(scale > 0 && scale < 1))
        scale = 1;
    if (scale < 1 && (layout.width <= 0 || layout.height <= 0))
        scale = 1;  // nothing to scale: the full strip's own failure
    result.width = layout.width;
    result.height = layout.height;
    if (scale < 1) {
        const QSize small = ScaledStripSize(layout.width, layout.height, scale);
        result.width = small.width();
        result.height = small.height();
    }
    // The canvas holds the whole strip, pages or not.
    result.failure = StripCanvasSizeProblem(result.width, result.height);
    QImage canvas;
    if (!result.failure) {
        canvas = QImage(int(result.width), int(result.height),
                        TransparentBackground(plan.settings) ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (canvas.isNull())
            result.failure = Failure::Of(FailureKind::StripOutOfMemory).sized(result.width, result.height);
    }
    if (result.failure)
        return result;
    AdviseHugePages(canvas);

    // Second pass: the pictures decoded straight onto the canvas, then their captions and frames in
    // the pictures' order, so a later picture's caption lies over an earlier one's. A picture that
    // fails now (the file changed between the passes) leaves its slot as background.
    const int total = int(plan.drawn.size());
    int done = 0;
    if (progress)
        progress(0, total);
    {
        StripPainter painter(plan, StripPainter::Target::Canvas, scale);
        painter.SetStop(stop);
        painter.StartBand(canvas, 0);
        painter.FinishBand([&] {
            if (progress)
                progress(++done, total);
        });
        result.skipped.insert(result.skipped.end(), painter.failures().begin(), painter.failures().end());
    }
    if (StopRequested(stop)) {
        result.stopped = true;
        result.failure = StoppedReason();
        return result;
    }
    std::sort(result.skipped.begin(), result.skipped.end(),
              [](const SkippedPicture& a, const SkippedPicture& b) { return a.index < b.index; });

    result.strip = std::move(canvas);
    return result;
}
