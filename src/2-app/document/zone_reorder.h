#pragma once

// How a zone dragged onto another one lands there (see ReorderedZones in zone_order.h): a plain
// drop replaces the target's picture, Ctrl inserts the dragged one there, Shift swaps the two.
enum class ZoneReorder { Replace, Insert, Swap };
