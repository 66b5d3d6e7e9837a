#pragma once

#include "base/strip_document.h"

#include <QByteArray>
#include <QString>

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

// The same for a pasted picture: its PNG bytes are kept in the zone, and it is drawn from a
// temporary file holding them.
ZoneLoadResult LoadPastedIntoZone(DocumentState& state, int zone, const QByteArray& png);

// The first command-line argument, loaded into zone 1 when it is a file of more than 0 bytes; the
// document starts from there, clean, with nothing to undo.
void LoadCommandLineFile(StripDocument& document, const QString& path);
