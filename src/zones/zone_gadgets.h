#pragma once

// The zone table's gadgets and loading (filled in by the zones work).

// Draws the placeholder and creates the 25 zone gadgets in the zone area.
void CreateZones();

// Loads commandLineFile into zone 1 when that file is larger than 0 bytes.
void LoadCommandLineFile();
