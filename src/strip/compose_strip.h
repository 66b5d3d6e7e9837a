#pragma once

#include "pipeline/encoders.h"
#include "pipeline/strip_settings.h"

#include <QString>

#include <optional>
#include <vector>

// Renders the strip from the filled zones with the window's settings: the orientation (options 5
// and 6), frames (check box 9), captions (check box 10), the margin and the background colour. The
// previous strip is released first; afterwards State().stripImage holds the new strip and status
// field 0 its size ("Full image size: W x H"), or there is no strip and the field reads "Can't create
// Preview Image". Every call decodes the zones' files again. Returns the text it put there.
//
// The strip's size is known from the files' headers before anything is decoded. When it is more
// than a strip may be (or, given the file type it is for, more than that type holds), the user is
// told and offered the strip scaled down to fit: Yes composes that, No leaves no strip.
QString ComposeStrip(std::optional<StripFileType> forType = std::nullopt);

// What ComposeStrip hands to the renderer, read from the gadgets, the "&Image" menu's sizing items
// and AppState at the moment of the call: the filled zones in zone order and the settings.
std::vector<StripPicture> ZonePictures();
StripSettings CurrentStripSettings();
