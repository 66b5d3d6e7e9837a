#pragma once

#include "pipeline/encoders.h"
#include "pipeline/strip_plan.h"
#include "pipeline/strip_settings.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct DocumentState;

// A composed strip, handed back to whoever asked for it.
struct ComposedStrip {
    std::optional<QImage> image;  // none when the strip could not be made or the user declined
    QString statusText;           // what status field 0 was given
    // Why the strip could not be made, as a sentence ("the strip would be ..."), told the user
    // already; empty when there is one, or when the user declined the offer to scale it down.
    QString failure;
    bool stopped = false;  // the user stopped the composing
    // The plan the image was drawn from, to draw it again at another scale (ComposePlannedStrip),
    // its size the strip's own; and the scale the image was drawn at (1: the full strip).
    std::shared_ptr<const StripPlan> plan = nullptr;
    double displayScale = 1;

    bool ok() const { return image.has_value(); }
};

// The strip planned from the document, checked against the limit of what it is for, with the
// user's answer where it is too large.
struct PlannedStrip {
    std::optional<StripPlan> plan;  // none: no strip (it cannot be made, or the user declined)
    bool split = false;             // the user chose to save the strip as the plan's pages
    QString failure;                // why no strip can be made: its size and the limit; empty when declined

    bool ok() const { return plan.has_value(); }
};

// Plans the strip from the document's filled zones (sizes from the files' headers, nothing
// decoded but what stitching and the pages' cuts read) and checks it. When it is more than a strip
// may be (or, given the file type it is for, more than that type holds), the user is offered it
// scaled down to fit, and for a file type, when pages of it would fit, split into N files. The
// files are read in a job off the window's thread; the questions are asked on the window's thread
// once it has ended, before any drawing starts, and `then` gets the plan.
using PlannedThen = std::function<void(PlannedStrip)>;
void PlanDocumentStrip(const DocumentState& document, std::optional<StripFileType> forType, PlannedThen then);

// Renders the strip from the document's filled zones and settings, planned by PlanDocumentStrip
// and drawn in a job (see ComposeInJob), which the user can stop. Status field 0 then says its
// size ("Full image size: W x H"), or "Can't create Preview Image"; a strip that cannot be made
// also says why in a message box, one the user declined or stopped does not. Every call decodes
// the zones' files again.
//
// The strip's size is known from the files' headers before anything is decoded. When it is more
// than a strip may be (or, given the file type it is for, more than that type holds), the user is
// told and offered the strip scaled down to fit: Yes composes that, No gives no strip. For a file
// type, when pages of the strip would fit it, the offer has a third answer, "Split into N files":
// then nothing is composed, and the status gives the full strip's size.
//
// With `scaleFor`, the image is the strip drawn at the scale it gives for the planned strip's size
// (below 1: every picture, frame, caption and margin that much smaller; see RenderPlannedStrip), as
// a preview shows it; the status still gives the full strip's size.
using DisplayScaleFor = std::function<double(QSize strip)>;
// The composing goes on in a job after ComposeStrip has returned; `then` is given the strip, on
// the window's thread, once it is made (or at once, when none is: nothing could be made, the user
// declined, another job runs).
using ComposedThen = std::function<void(ComposedStrip)>;
void ComposeStrip(const DocumentState& document, ComposedThen then, std::optional<StripFileType> forType = std::nullopt,
                  const DisplayScaleFor& scaleFor = {});
// Draws a plan ComposeStrip made (again, at another scale) in a job, asking nothing; a failure says
// why in a message box, as ComposeStrip's do.
void ComposePlannedStrip(std::shared_ptr<const StripPlan> plan, double displayScale, ComposedThen then);

// What ComposeStrip hands to the planner: the filled zones in zone order, and what the document's
// settings give in the caption font of the window.
std::vector<StripPicture> ZonePictures(const DocumentState& document);
StripRendering StripRenderingOf(const DocumentState& document);

// A reason from the pipeline ("the strip would be ...") as a sentence for a message box.
QString SentenceOf(const QString& reason);

// What the status bar says of a strip made or saved: "Full image size: W x H", the full strip's
// size whatever the scale it was drawn at.
QString FullSizeText(const StripPlan& plan);
