#pragma once

#include "document/strip_document.h"
#include "loading/zone_pictures.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

// How pictures enter zones. The window's loads read their pictures on worker threads: the window
// goes on painting and taking commands, each zone fills when its thumbnail is ready, and the zone
// takes the picture planned for it whichever file finishes first. A load is an undo step when its
// thumbnail arrives; the arrivals of one call merge into one step while nothing else comes between
// them, so a drop of several files is undone at once.

// One file planned for one zone.
struct ZoneFile {
    int zone;
    QString path;
};

// Loads each file into its zone (the drops, Add File, the paste of files). A file for a zone that
// is still loading replaces that load, whose result is dropped; a change of a loading zone by
// anything else (undo, redo, Delete, a move) cancels its load. A failed load leaves its zone as it
// was and the status bar says "Error - Can't load image <path>"; once every file of the call is
// done, the failed ones are listed with their reasons in one message box. The arrivals are undo
// steps named `stepName`.
void LoadFilesIntoZones(StripDocument& document, const std::vector<ZoneFile>& files, const QString& stepName);

// The same, for a call whose status text, once every file is done, ends with `statusSuffix`
// (" - " between): a drop that left files out says so after what the loads said.
void LoadFilesIntoZones(StripDocument& document, const std::vector<ZoneFile>& files, const QString& stepName,
                        const QString& statusSuffix);

// A pasted picture: its PNG bytes are kept in the zone, and it is drawn from a temporary file
// holding them. The step is "Paste".
void LoadPastedPictureIntoZone(StripDocument& document, int zone, const QByteArray& png);

// The first command-line argument, loaded into zone 1 when it is a file of more than 0 bytes. While
// nothing else has changed the document when it arrives, the document starts from there, clean,
// with nothing to undo. A failure says so in the status bar only: no box over the starting window.
void LoadCommandLineFile(StripDocument& document, const QString& path);

// Drops every load still running (New Image, quitting; opening a project, or anything else that
// resets the document, drops them too).
void CancelZoneLoads(StripDocument& document);

// Calls `then` once every load of `document` has ended and been reported (at once when none
// runs): what makes a strip or a project of the document (Preview, Save, Copy Image, Save Project)
// never takes half a drop, and quitting asks about a drop whose pictures were still on their way.
// Meanwhile the window shows the busy cursor and refuses what would change the document, as during
// a job (the wait is one, see WindowJobDisplay); stopped, `then` is not called.
void AfterZoneLoads(StripDocument& document, const std::function<void(StripDocument&)>& then);

// Whether any load, or a load into zone `zone`, is still running.
bool ZonesLoading(const StripDocument& document);
bool ZoneLoading(const StripDocument& document, int zone);

// The first zone from `from` on that is free and not loading, or 0: where a paste puts its files.
int FirstZoneFreeToLoad(const StripDocument& document, int from = 1);
