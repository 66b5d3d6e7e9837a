#pragma once

#include <QString>
#include <QStringList>

// The actions on zones, reached through the dispatch table: file drops and New Image
// (zone_actions.cpp), zone drags (zone_moves.cpp) and the zone menu with its four commands
// (zone_menu.cpp). Every handler finds its zone by gadget and does nothing when none matches.

// The zone menu: "Informations" (16), "Add File..." (19), "Caption" (17), "Delete" (20).
void CreateZoneMenu();

// Empties every zone (asking first while the work is unsaved); captions, recorded sizes and
// tooltips stay.
void NewStrip();

void ShowZoneInformation();
void EditZoneCaption();
void AddFileToZone();
void DeleteZoneImage();

// A left-button drag left zone `zone` (0: not a zone): starts a zone drag with the copy action.
void OnZoneDragStart(int zone);

// A right click on zone `zone` (0: not a zone): rewrites the menu's first item and shows the menu.
void OnZoneRightClick(int zone);

// A zone drag was dropped on the zone of State().dropTargetGadget: moves the dragged zone there.
void OnZoneDropped();

// Moves the content of zone `source` (its picture, path, caption and size) to zone `target`;
// `source` becomes free. Tooltips stay where they are.
void MoveZone(int source, int target);

// Files were dropped on `gadget`; `paths` holds their full paths in order. The first file
// goes into that zone, the next ones into the following zones; files beyond the last zone are left
// out and the status bar says how many.
void OnFilesDropped(int gadget, const QStringList& paths);

// Whether the main window's "Confirm when Drop" box is checked (asks when the box is gone).
bool ConfirmWhenDrop();

// "Destination zone contain Image: Overwrite ?"; true for Yes.
bool AskOverwrite();
