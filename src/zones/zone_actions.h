#pragma once

#include <QString>
#include <QStringList>

class StripDocument;

// The actions on zones, reached through the dispatch table with the main window's document: file
// drops and New Image (zone_actions.cpp), zone drags (zone_moves.cpp), the zone menu with its
// commands (zone_menu.cpp) and Paste (zone_paste.cpp). Each changes the document as one undo step
// and does nothing for a zone number that names no zone.

// The zone menu: "Informations" (16), "Add File..." (19), "Paste" (18), "Caption" (17),
// "Delete" (20). Its commands carry the zone whose menu it is.
void CreateZoneMenu();

// Empties every zone (asking first while the work is unsaved); captions and recorded sizes stay.
void NewStrip(StripDocument& document);

void ShowZoneInformation(const StripDocument& document, int zone);
void EditZoneCaption(StripDocument& document, int zone);
void AddFileToZone(StripDocument& document, int zone);
void DeleteZoneImage(StripDocument& document, int zone);

// A left-button drag left zone `zone` (0: not a zone): starts a zone drag with the copy action.
void OnZoneDragStart(const StripDocument& document, int zone);

// A right click on zone `zone` (0: not a zone): rewrites the menu's first item and shows the menu.
void OnZoneRightClick(const StripDocument& document, int zone);

// The Menu key on zone `zone` while it has the focus: the same menu, shown at the zone.
void OnZoneMenuKey(const StripDocument& document, int zone);

// A zone drag from zone `source` was dropped on zone `target`: moves the picture there.
void OnZoneDropped(StripDocument& document, int source, int target);

// Moves the content of zone `source` (its picture, path, caption and size) to zone `target`;
// `source` becomes free.
void MoveZone(StripDocument& document, int source, int target);

// Files were dropped on zone `first`; `paths` holds their full paths in order. The first file goes
// into that zone, the next ones into the following zones; files beyond the last zone are left out
// and the status bar says how many. The whole drop is one undo step.
void OnFilesDropped(StripDocument& document, int first, const QStringList& paths);

// Ctrl+V: the clipboard's files each into the next free zone, or its picture into the first free
// zone. The zone menu's "Paste": into that zone (the files after the first into the next free
// zones).
void PasteIntoFreeZones(StripDocument& document);
void PasteIntoZone(StripDocument& document, int zone);

// "Destination zone contain Image: Overwrite ?"; true for Yes.
bool AskOverwrite();
