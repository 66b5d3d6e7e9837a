#pragma once

#include <QString>

// The actions on zones, reached through the dispatch table (filled in by the zones work).

void CreateZoneMenu();
void NewStrip();
void ShowZoneInformation();
void EditZoneCaption();
void AddFileToZone();
void DeleteZoneImage();
void OnZoneDragStart(int zone);
void OnZoneRightClick(int zone);
void OnZoneDropped();  // the target is in State().dropTargetGadget
void OnFilesDropped(int gadget, const QString& dropText);
