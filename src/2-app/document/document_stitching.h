#pragma once
// What "Stitch Overlaps" makes of the document's zones, for the window's texts: the same search
// the strip's plan runs (StitchPicturesRemembered on the filled zones in zone order), so a zone
// names exactly the rows the preview and the saved strip show.
#include "pipeline/stitch_pictures.h"

#include <QString>

#include <optional>
#include <vector>

struct DocumentState;

// The pictures of the filled zones in zone order, as the strip is made of them, and each one's
// zone number.
struct ZonePictureList {
    std::vector<StripPicture> pictures;
    std::vector<int> zones;
};
ZonePictureList FilledZonePictures(const DocumentState& document);

// What the picture of `zone` keeps in its stitched run: "rows 97–2231 kept" (columns for
// Landscape), counted from 1, reading the zones' files unless the search's answer for them is
// remembered; empty while stitching is off, for a free zone, and for a picture that joins nothing.
QString ZoneKeptText(const DocumentState& document, int zone);

// For the status bar, the pairs of zones whose overlap matched at two offsets: "Zones 2 and 3
// match by 300 rows and by 120: the larger overlap is used", pairs joined by "; ". `zones` are the
// zone numbers of the pictures given to the search. Empty without such pairs.
QString StitchTiesText(const StitchedPictures& stitched, const std::vector<int>& zones);
