#include "zones/zone_actions.h"

// The zones work fills these in.
void CreateZoneMenu() {}
void NewStrip() {}
void ShowZoneInformation() {}
void EditZoneCaption() {}
void AddFileToZone() {}
void DeleteZoneImage() {}
void OnZoneDragStart(int) {}
void OnZoneRightClick(int) {}
void OnZoneDropped() {}
void OnFilesDropped(int, const QString&) {}
