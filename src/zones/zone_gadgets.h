#pragma once

#include <QImage>

class ImageGadget;

// The zone table's gadgets: the placeholder every free zone shows and the 25 picture gadgets in
// the zone area, one per zone.

inline constexpr char kZoneTooltip[] = "Drop an image file here, or Right Click";

// Draws the placeholder's outline and texts on `image` (ZoneSize x ZoneSize, white): a 149 x 149
// outline, so column and row 149 stay white, and three grey lines of text in the UI font.
void DrawPlaceholder(QImage& image);

// Draws the placeholder and creates the 25 zone gadgets in the zone area, spaced by the margin of
// the moment (their positions never change afterwards).
void CreateZones();

// The picture gadget of zone 1-25, or nullptr (no such zone, or the zones are gone).
ImageGadget* ZoneGadgetOf(int zone);

// Zone `zone`'s gadget shows the shared placeholder.
void ShowPlaceholder(int zone);

// Loads commandLineFile into zone 1 when that file is larger than 0 bytes (defined with the
// loading routines in zone_loading.cpp).
void LoadCommandLineFile();
