#pragma once

#include "base/strip_document.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The one way a picture enters a zone. Loading changes a copy of the document's state; the caller
// makes it an undo step (one for a whole drop of several files).

struct ZoneLoadResult {
    QString error;       // why the picture could not be loaded; empty when it was
    QString statusText;  // what the status bar was given: "Image: <path> Loaded" or the error line
    bool ok() const { return error.isEmpty(); }
};

// Decodes `path` into a thumbnail. On success zone `zone` of `state` takes the path, the picture's
// full size and the thumbnail (its caption stays), and the status bar says "Image: <path> Loaded".
// On failure the zone keeps everything it had and the status bar says
// "Error - Can't load image <path>".
ZoneLoadResult LoadIntoZone(DocumentState& state, int zone, const QString& path);

// A file planned for a zone (see zone_placement.h).
struct ZoneFile {
    int zone;
    QString path;
};

// The one way planned files enter their zones: each file is loaded into its zone, and the whole lot
// becomes one undo step named `stepName` ("Load Pictures", "Paste"). After several files the status
// bar keeps a failed load in sight ("Error - Can't load image <path> and 2 more"), or else the last
// load's "Image: <path> Loaded". Nothing happens for an empty list.
void LoadFilesIntoZones(StripDocument& document, const std::vector<ZoneFile>& files, const QString& stepName);

// The same for a pasted picture: its PNG bytes are kept in the zone, and it is drawn from a
// temporary file holding them.
ZoneLoadResult LoadPastedIntoZone(DocumentState& state, int zone, const QByteArray& png);

// The first command-line argument, loaded into zone 1 when it is a file of more than 0 bytes; the
// document starts from there, clean, with nothing to undo.
void LoadCommandLineFile(StripDocument& document, const QString& path);
