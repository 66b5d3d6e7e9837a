#pragma once

#include <QString>

// The one way a picture enters a zone, and its three callers: a dropped file, a file chosen with
// "Add File...", and the first command-line argument (declared in zone_gadgets.h).

struct ZoneLoadResult {
    QString error;  // why the picture could not be loaded; empty when it was
    QString statusText;  // what the status bar was given: "Image: <path> Loaded" or the error line
    bool ok() const { return error.isEmpty(); }
};

// Decodes `path` into a thumbnail (busy cursor meanwhile). On success zone `zone` takes the path,
// the picture's full size and the thumbnail, its tooltip becomes the path and the status bar says
// "Image: <path> Loaded". On failure the zone keeps everything it had (path, thumbnail, tooltip,
// size, caption) and the status bar says "Error - Can't load image <path>".
ZoneLoadResult LoadImageIntoZone(int zone, const QString& path);

// A file dropped on a zone, and a file chosen with "Add File...": both mark the work unsaved,
// whether or not the picture can be decoded.
ZoneLoadResult LoadDroppedFile(int zone, const QString& path);
ZoneLoadResult LoadFileIntoZone(int zone, const QString& path);
