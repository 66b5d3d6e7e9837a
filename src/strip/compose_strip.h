#pragma once

#include "pipeline/strip_settings.h"

#include <QString>

#include <vector>

// Renders the strip from the filled zones with the window's settings: the orientation (options 5
// and 6), frames (check box 9), captions (check box 10), the margin and the background colour. The
// previous strip is released first; afterwards State().stripImage holds the new strip and status
// field 0 its size ("Full image size: W x H"), or there is no strip and the field reads "Can't create
// Preview Image". Every call decodes the zones' files again. Returns the text it put there.
QString ComposeStrip();

// What ComposeStrip hands to the renderer, read from the gadgets and AppState at the moment of the
// call: the filled zones in zone order and the settings.
std::vector<StripPicture> ZonePictures();
StripSettings CurrentStripSettings();
