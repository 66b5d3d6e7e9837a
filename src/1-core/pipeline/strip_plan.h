#pragma once
// The one description of a strip every path draws and saves from: the pictures with their
// captions, the user's choices it is laid out by and what this rendering derived from them (the
// fitted scale included), every rectangle, and the pages it is saved as. Planning takes what the
// probe read from the files (ProbedStrip) and touches no file: the same probed values and choices
// always give the same plan. A plan is made once, checked once against the limit of what it is
// for, then drawn or saved in bands.
#include "imageio/pipeline_limits.h"
#include "pipeline/stitch_pictures.h"
#include "pipeline/strip_layout.h"
#include "pipeline/strip_probe.h"
#include "pipeline/strip_rendering.h"
#include "pipeline/strip_settings.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

// A picture that took no part in the strip (unreadable in the first pass) or left its slot as
// background (it failed in the drawing pass, after its size had been read).
struct SkippedPicture {
    int index = 0;  // into the plan's pictures
    QString file;
    Failure reason;
};

struct StripPlan {
    // The pictures as probed (with settings.stitch, as stitched), a caption made from the file's
    // name or place where the settings ask for one and the picture has none of its own.
    std::vector<StripPicture> pictures;
    // With settings.stitch: what the overlap search made of the pictures given, found on their
    // full-size rows. Its own `pictures` are empty: they are the plan's. Every drawing of the plan
    // (at any scale) shows the lines `kept` says.
    std::optional<StitchedPictures> stitching;
    StripSettings settings;    // the user's choices
    StripRendering rendering;  // derived for this rendering: fitScale and pageLength included
    std::vector<int> drawn;  // indices into the pictures, in order; layout entry k is drawn[k]
    std::vector<QSize> fileSizes;  // their own sizes, as the headers give them
    StripLayout layout;
    // The parts of the strip saved as files, in order; put one after the other they are the strip.
    // One rectangle, the whole strip, until PlanPages cuts it at rendering.pageLength.
    std::vector<QRect> pages;
    std::vector<SkippedPicture> skipped;
    std::optional<Failure> failure;  // why no strip of this size can be made at all; nothing when it can

    QSize size() const { return QSize(int(layout.width), int(layout.height)); }
};

// Lays out the probed pictures by the user's choices and the rendering. A picture the probe could
// not read takes no part (it is in `skipped`). Stitched pictures keep their decoded rows only
// within what the probe's budget leaves beside this strip's canvas. Reads no file.
StripPlan PlanStrip(ProbedStrip probed, const StripSettings& settings, const StripRendering& rendering = {});

// ProbeStrip then PlanStrip: the whole first pass over the files.
StripPlan ProbeAndPlanStrip(const std::vector<StripPicture>& pictures, const StripSettings& settings,
                            const StripRendering& rendering, StitchDrawing drawing = StitchDrawing::FromFiles);
// The same in DefaultCaptionFont, as one file at full size (see RenderingFor).
StripPlan ProbeAndPlanStrip(const std::vector<StripPicture>& pictures, const StripSettings& settings);

// The strip drawn with every picture this much smaller (see FitStripScale), its pages uncut.
void FitPlan(StripPlan& plan, double fitScale);

// The strip saved as pages no longer than `pageLength` (0: one file), its pages uncut.
void SplitPlan(StripPlan& plan, int pageLength);
// The longest pages within `limit` that the planned strip can be split into: none when the strip
// fits whole, or when no page can fit (the strip is too wide across its pages' direction).
std::optional<int> PageLengthWithin(const StripPlan& plan, StripSizeLimit limit);

// Why the planned strip cannot be made within `limit` (the canvas limit, tightened by a file
// type's; see FileTypeSizeLimit): its size and the limit, for the user. Split into pages, each page
// must be within the limit. Nothing when it can.
std::optional<Failure> StripLimitProblem(const StripPlan& plan, StripSizeLimit limit);

// The fitScale at which the planned strip (or each of its pages) fits `limit` and the canvas; none
// when no scale makes it fit.
std::optional<double> FitPlannedStrip(const StripPlan& plan, StripSizeLimit limit);

// Whether the pages of this plan are cut across its height (rows: a column of pictures, or rows of
// them) rather than across its width (one row, or columns side by side).
bool PagesGoDown(const StripPlan& plan);

// The caption a picture without one of its own gets: its file's name without the extension, or
// its place in the strip counted from 1; empty when the settings ask for none.
QString MadeCaption(const QString& file, int place, CaptionNames names);
