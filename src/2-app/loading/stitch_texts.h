#pragma once

#include "document/strip_document.h"

#include <QFuture>
#include <QString>

// What the picture of `zone` keeps in its stitched run (ZoneKeptText), found on the reading pool:
// the search may read the zones' files, which is never done on the window's thread. The state is
// copied: the future owns what it reads.
QFuture<QString> FindZoneKeptText(const DocumentState& state, int zone);
