#pragma once
// The first step of making a strip: what the files say, read once into plain values that
// planning (PlanStrip) lays out without touching a file. Each picture's header gives its size
// upright (after its EXIF or TIFF orientation) or why it cannot be read; with stitching on, the
// overlap search joins the screenshots that continue each other, within the memory it may keep.
#include "pipeline/stitch_pictures.h"
#include "pipeline/strip_rendering.h"
#include "pipeline/strip_settings.h"

#include <QSize>
#include <QString>

#include <optional>
#include <vector>

// One picture as its file (or its stitched run of files) describes it.
struct ProbedPicture {
    StripPicture picture;  // as given, or the stitched picture standing for its run
    QSize size;            // upright; a stitched picture's is its run's
    std::optional<Failure> error;  // why it cannot be read; nothing when its header was read

    // Read, with at least one pixel: laid out. Otherwise the plan leaves it out.
    bool readable() const { return !error && !size.isEmpty(); }
};

struct ProbedStrip {
    std::vector<ProbedPicture> pictures;  // in the strip's order
    // With stitching: what the overlap search made of the pictures given. Its own `pictures` are
    // empty: they are the probed ones.
    std::optional<StitchedPictures> stitching;
    // Drawn onto a canvas, the rows the search decoded may be kept for drawing within what the
    // canvas of the strip without stitching would have taken more: this is that canvas's bytes
    // (0: none are kept; see StitchDrawing).
    qint64 keptRowsBudget = 0;
};

// How a stitched strip will be drawn. Saved in bands it takes little memory of its own, and its
// shots are decoded again from their files. Drawn onto a canvas of the whole strip, the search may
// keep the rows it decoded for drawing within what the canvas of the strip without stitching
// would have taken more: the peak stays that strip's, and those shots are decoded once.
enum class StitchDrawing { FromFiles, OntoCanvas };

// Reads each picture's header once, and with settings.stitch runs the overlap search (see
// StitchPicturesRemembered) on them. The rendering sizes the strip without stitching, whose canvas
// is the budget of the rows kept when drawing OntoCanvas.
ProbedStrip ProbeStrip(const std::vector<StripPicture>& pictures, const StripSettings& settings,
                       const StripRendering& rendering = {}, StitchDrawing drawing = StitchDrawing::FromFiles);

// The probe of pictures whose sizes are known already (a picture stitched in memory is one entry).
ProbedStrip ProbedStripOfSizes(const std::vector<StripPicture>& pictures, const std::vector<QSize>& sizes);
