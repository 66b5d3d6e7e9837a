#pragma once

#include "document/strip_document.h"

// The rules that reorder the zone list without losing a picture: a zone dragged onto another
// with Ctrl (insert) or Shift (swap), or moved one zone along (Move Left, Move Right). A zone is
// carried whole: its picture, path, size, caption and the picture's edits. Zone numbers run from
// 1 to ZoneCount; a number that names no zone changes nothing.

using ZoneList = std::array<DocumentZone, ZoneCount>;

// The zones after zone `source` was dragged onto zone `target` as `how` says:
// - Replace: `source` takes `target`'s place and becomes free (`target`'s picture is gone).
// - Insert: `source` lands at `target`, and the pictures from `target` on move one zone along,
//   toward `source`, into the first free zone on the way: the zone `source` left at the latest, so
//   none is lost and the zones past that free zone keep their places. A free `target` simply
//   takes the picture; a free `source` has no picture to insert and changes nothing.
// - Swap: the two zones trade places (a free `target` takes the picture, and `source` the free
//   zone).
ZoneList ReorderedZones(const ZoneList& zones, ZoneReorder how, int source, int target);

// The zone Move Left (`step` -1) or Move Right (+1) takes zone `zone`'s picture to: its neighbour,
// free or filled (the two trade places, so a picture crosses a hole one zone at a time); 0 when
// the zone is free or has no neighbour on that side.
int MoveTarget(const ZoneList& zones, int zone, int step);
