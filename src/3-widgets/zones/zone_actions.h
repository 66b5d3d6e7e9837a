#pragma once

#include "document/zone_reorder.h"
#include "zones/zone_placement.h"

#include <QString>
#include <QStringList>

class MainWindow;
class StripDocument;

// The actions on zones, reached through the dispatch table with the main window's document: file
// drops and New Image (zone_actions.cpp), zone drags (zone_moves.cpp), the zone menu with its
// commands (zone_menu.cpp) and Paste (zone_paste.cpp). Each changes the document as one undo step
// and does nothing for a zone number that names no zone.

// The zone menu: "Informations" (16), "Add File..." (19), "Paste" (18), "Caption" (17), the
// picture's edits ("Rotate Right" 80 to "Reset Edits" 85), "Move Left" (86), "Move Right" (87),
// "Delete" (20). Its commands carry the zone whose menu it is.
void CreateZoneMenu(MainWindow& window);

// Empties every zone (asking first while the work is unsaved); captions and recorded sizes stay.
void NewStrip(StripDocument& document);

void ShowZoneInformation(MainWindow& window, const StripDocument& document, int zone);
void EditZoneCaption(StripDocument& document, int zone);
// "Add File...": the open dialog of picture_open_dialog.h; one file replaces the zone's picture
// without a question, several go into the zone and the following ones as a drop of them does.
void AddFileToZone(const MainWindow& window, StripDocument& document, int zone);
void DeleteZoneImage(StripDocument& document, int zone);
// "Crop...": the crop editor over the zone's picture; its OK is one undo step "Crop" (zone_crop.cpp).
// The turns, flips and Reset Edits are the document's own (document/picture_edit_steps.h).
void CropZoneInEditor(StripDocument& document, int zone);

// A left-button drag left zone `zone` (0: not a zone): starts a zone drag with the copy action.
void OnZoneDragStart(const MainWindow& window, int zone);

// A right click on zone `zone` (0: not a zone): rewrites the menu's first item and shows the menu.
void OnZoneRightClick(MainWindow& window, const StripDocument& document, int zone);

// The Menu key on zone `zone` while it has the focus: the same menu, shown at the zone.
void OnZoneMenuKey(MainWindow& window, const StripDocument& document, int zone);

// A zone drag from zone `source` was dropped on zone `target`, as `how` says (the keys held at the
// drop): a plain drop moves the picture there, asking first when it would replace one while
// Confirm when Drop is on; Ctrl inserts it there and Shift swaps the two, losing nothing and
// asking nothing.
void OnZoneDropped(StripDocument& document, int source, int target, ZoneReorder how = ZoneReorder::Replace);

// "Move Left" (`step` -1) and "Move Right" (+1), also Ctrl+Left and Ctrl+Right on the focused
// zone: the picture trades places with its neighbour, free or filled; the focus follows it.
void MoveZonePicture(MainWindow& window, StripDocument& document, int zone, int step);

// Files were dropped on zone `first`; `paths` holds their full paths in order. The first file goes
// into that zone, the next ones into the following zones, with the overwrite question at each
// filled one while Confirm when Drop is on; files beyond the last zone are left out and the status
// bar says how many. The whole drop is one undo step.
void OnFilesDropped(const MainWindow& window, StripDocument& document, int first, const QStringList& paths);

// Ctrl+V: the clipboard's files each into the next free zone, or its picture into the first free
// zone. The zone menu's "Paste": into that zone (the files after the first into the next free
// zones).
void PasteIntoFreeZones(const MainWindow& window, StripDocument& document);
void PasteIntoZone(const MainWindow& window, StripDocument& document, int zone);

// "Destination zone contain Image: Overwrite ?"; true for Yes.
bool AskOverwrite();

// The same question before a file replaces zone `zone`'s picture, once the zone is scrolled into
// view: Yes or No for a single file; Yes, Yes to All, No or Cancel for one of several (Escape and
// the close box then answer Cancel).
OverwriteAnswer AskOverwriteZone(const MainWindow& window, int zone, bool several);

// Plans `paths` from zone `first` (see zone_placement.h), asking at filled zones while Confirm when
// Drop is on, and loads them as one undo step named `stepName` (empty: "Load Picture" or "Load
// Pictures"). Returns the plan, for the caller to report what was left out.
FilePlacement PlaceAndLoadFiles(const MainWindow& window, StripDocument& document, int first, NextZone next, const QStringList& paths,
                                const QString& stepName = {});
QString LoadStepName(int files);

// Scrolls the zone area to zones `first` to `last`, just given pictures (a drop, Add Pictures, a
// paste): `first` in view, and as many after it as the view holds.
void ShowAddedZones(const MainWindow& window, int first, int last);

// "Every zone is filled: these files were left out:" and the files, one a line; nothing when none.
void ReportFilesWithoutFreeZone(const QStringList& files);

// "Add Pictures..." (File menu, Ctrl+Shift+O): the open dialog of Add File, its files into the first
// free zones; the files that find none are named in one message.
void AddPicturesToFreeZones(const MainWindow& window, StripDocument& document);
