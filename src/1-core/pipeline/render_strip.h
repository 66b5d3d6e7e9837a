#pragma once

#include "imageio/pipeline_limits.h"
#include "pipeline/encoders.h"
#include "pipeline/strip_painter.h"
#include "pipeline/strip_settings.h"

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

struct RenderResult {
    QImage strip;        // Format_RGB32, opaque everywhere (Format_ARGB32 on a transparent background); null on failure
    qint64 width = 0;    // the strip's size as laid out (as drawn, at a scale), also when it could not be made
    qint64 height = 0;
    std::optional<Failure> failure;  // why there is no strip (canvas size, memory, stopped)
    std::vector<SkippedPicture> skipped;  // the window ignores these; the command line refuses them
    bool stopped = false;  // the stop flag was set: no strip, and nothing half drawn handed back

    bool ok() const { return !strip.isNull(); }  // a strip was drawn (pictures may be skipped)
};

// Called between pictures: how many of the strip's pictures are drawn so far, out of how many.
using RenderProgress = std::function<void(int done, int total)>;

// Renders the strip from the pictures in order. Sizes come from the files' headers in a first pass;
// the second pass decodes the pictures straight onto the canvas, several at once on worker threads
// when their places do not overlap; `progress` is called on the calling thread. Pictures that cannot be
// read take no part (no space, caption or frame). Captions are in DefaultCaptionFont (see
// RenderingFor).
RenderResult RenderStrip(const std::vector<StripPicture>& pictures, const StripSettings& settings,
                         const RenderProgress& progress = {});
// The same from a plan made already (see PlanStrip): the whole strip on one canvas, its pages
// and their limits aside. With a `scale` below 1 the canvas is the strip drawn that much smaller
// (ScaledStripSize), every picture decoded and resized straight to its small place (JPEGs decoded
// at 1/2, 1/4 or 1/8 first), frames, captions and margins scaled with it: what a preview shows,
// never the full strip scaled afterwards. Once `stop` is set the drawing ends within a few rows and
// gives no strip.
RenderResult RenderPlannedStrip(const StripPlan& plan, const RenderProgress& progress = {}, double scale = 1,
                                const StopFlag* stop = nullptr);
