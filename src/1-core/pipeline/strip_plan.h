#pragma once
// The one description of a strip every path draws and saves from: the pictures with their
// captions, the settings it is laid out at (the fitted scale included), every rectangle, and the
// pages it is saved as. It is made once from the files' headers (or from sizes known already),
// checked once against the limit of what it is for, then drawn or saved in bands.
#include "imageio/pipeline_limits.h"
#include "pipeline/stitch_pictures.h"
#include "pipeline/strip_layout.h"
#include "pipeline/strip_settings.h"

#include <QFont>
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
    // The pictures as given (with settings.stitch, as stitched), a caption made from the file's
    // name or place where the settings ask for one and the picture has none of its own.
    std::vector<StripPicture> pictures;
    // With settings.stitch: what the overlap search made of the pictures given, found on their
    // full-size rows. Its own `pictures` are empty: they are the plan's. Every drawing of the plan
    // (at any scale) shows the lines `kept` says.
    std::optional<StitchedPictures> stitching;
    StripSettings settings;  // fitScale included
    std::vector<int> drawn;  // indices into the pictures, in order; layout entry k is drawn[k]
    std::vector<QSize> fileSizes;  // their own sizes, as the headers give them
    StripLayout layout;
    // 0: the strip is one file. Otherwise it is saved as pages no longer than this in the
    // direction it grows (see PagesGoDown), cut where PlanPages decides.
    int pageLength = 0;
    // The parts of the strip saved as files, in order; put one after the other they are the strip.
    // One rectangle, the whole strip, until PlanPages cuts it.
    std::vector<QRect> pages;
    std::vector<SkippedPicture> skipped;
    std::optional<Failure> failure;  // why no strip of this size can be made at all; nothing when it can

    QSize size() const { return QSize(int(layout.width), int(layout.height)); }
};

// How a stitched strip will be drawn. Saved in bands it takes little memory of its own, and its
// shots are decoded again from their files. Drawn onto a canvas of the whole strip, the search may
// keep the rows it decoded for drawing within what the canvas of the strip without stitching
// would have taken more: the peak stays that strip's, and those shots are decoded once.
enum class StitchDrawing { FromFiles, OntoCanvas };

// The first pass over the pictures: with settings.stitch the overlaps of neighbouring pictures
// (see StitchPicturesRemembered), then their sizes from the headers, then the plan. A picture that
// cannot be read takes no part (it is in `skipped`).
StripPlan PlanStrip(const std::vector<StripPicture>& pictures, const StripSettings& settings, int pageLength = 0,
                    StitchDrawing drawing = StitchDrawing::FromFiles);
// The plan of pictures whose sizes are known already (a picture stitched in memory is one entry).
StripPlan PlanStripOfSizes(const std::vector<StripPicture>& pictures, const std::vector<QSize>& sizes,
                           const StripSettings& settings, int pageLength = 0);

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

// The caption's font as drawn, and the header's: the same font at twice the caption's size.
QFont StripCaptionFont(const StripSettings& settings);
QFont StripHeaderFont(const StripSettings& settings);

// The caption a picture without one of its own gets: its file's name without the extension, or
// its place in the strip counted from 1; empty when the settings ask for none.
QString MadeCaption(const QString& file, int place, CaptionNames names);
