#pragma once

#include "pipeline/encoders.h"
#include "pipeline/strip_plan.h"
#include "pipeline/strip_settings.h"

#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

struct DocumentState;

// A composed strip, handed back to whoever asked for it.
struct ComposedStrip {
    std::optional<QImage> image;  // none when the strip could not be made or the user declined
    QString statusText;           // what status field 0 was given
    // Instead of an image: the strip planned as the pages the user chose to split it into, saved
    // from the files in bands (see SavePlannedStrip).
    std::shared_ptr<const StripPlan> pages = nullptr;
    // Why there is no strip, as a sentence ("the strip would be ..."); empty when there is one, or
    // when the user declined the offer to scale it down.
    QString failure;
    // The plan the image was drawn from, to draw it again at another scale (ComposePlannedStrip),
    // its size the strip's own; and the scale the image was drawn at (1: the full strip).
    std::shared_ptr<const StripPlan> plan = nullptr;
    double displayScale = 1;

    bool ok() const { return image.has_value(); }
};

// Renders the strip from the document's filled zones and settings. Status field 0 then says its
// size ("Full image size: W x H"), or "Can't create Preview Image". Every call decodes the zones'
// files again.
//
// The strip's size is known from the files' headers before anything is decoded. When it is more
// than a strip may be (or, given the file type it is for, more than that type holds), the user is
// told and offered the strip scaled down to fit: Yes composes that, No gives no strip. For a file
// type, when pages of the strip would fit it, the offer has a third answer, "Split into N files":
// then nothing is composed and `pages` holds the plan cut into its N pages.
//
// With a `displayScale` below 1 the image is the strip drawn that much smaller (every picture,
// frame, caption and margin; see RenderPlannedStrip), as a preview shows it; the status still
// gives the full strip's size.
ComposedStrip ComposeStrip(const DocumentState& document, std::optional<StripFileType> forType = std::nullopt,
                           double displayScale = 1);
// Draws a plan ComposeStrip made again, at another scale, asking nothing.
ComposedStrip ComposePlannedStrip(std::shared_ptr<const StripPlan> plan, double displayScale);

// The strip of the document as ComposeStrip plans it, from the files' headers: what the preview
// takes its window's size from before anything is drawn.
StripPlan PlanDocumentStrip(const DocumentState& document);

// What ComposeStrip hands to the renderer: the filled zones in zone order, and the document's
// settings with the caption font of the window.
std::vector<StripPicture> ZonePictures(const DocumentState& document);
StripSettings StripSettingsOf(const DocumentState& document);
