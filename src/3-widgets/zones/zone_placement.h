#pragma once

#include "zones/zone_loading.h"

#include <QStringList>

#include <functional>
#include <vector>

// Which zone each file of a drop, an Add File or a paste goes to, decided before anything is
// loaded: the plan is then handed to LoadFilesIntoZones as one undo step.

// The answers to the question before a file replaces a zone's picture. A single file (or a moved
// zone) can be answered Yes or No; several files also Yes to All and Cancel.
enum class OverwriteAnswer { Yes, YesToAll, No, Cancel };

// Where the files after the first go.
enum class NextZone {
    Following,  // the zone after the previous one, filled or not (a drop, Add File)
    Free,       // the next free zone after the previous one (Paste, Add Pictures)
};

struct PlacementRequest {
    QStringList paths;                  // in the order the user gave them
    int first = 1;                      // the first file's zone; 0: none is free
    NextZone next = NextZone::Following;
    std::function<bool(int zone)> filled;  // whether a zone holds a picture now
    bool confirm = true;                // "Confirm when Drop": ask before replacing a picture
    // Asked for each filled zone a file would go to, while `confirm` is on and no Yes to All was
    // given; `several` tells whether the question may offer Yes to All and Cancel.
    std::function<OverwriteAnswer(int zone, bool several)> ask;
};

struct FilePlacement {
    std::vector<ZoneFile> files;  // the files to load and their zones, in the order given
    QStringList noZone;           // files after the last zone (or with no free zone left): left out
    int declined = 0;             // files left out because No kept their zone's picture
    int cancelled = 0;            // files not placed because of Cancel
};

// Lays the files out from `first`: each filled zone a file would go to is asked about first (while
// `confirm` is on). Yes replaces the picture; Yes to All replaces it and every later one of this
// request without asking; No keeps the picture and leaves that file out, the next file still going
// to the next zone, where the user counted on it; Cancel places nothing more and keeps the files
// placed before it. Files that find no zone are left out.
FilePlacement PlaceFiles(const PlacementRequest& request);
