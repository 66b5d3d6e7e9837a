#pragma once

#include "document/zone_reorder.h"

#include <Qt>
#include <QString>
#include <QStringList>

class QMimeData;

// What a drag onto a zone carries: a zone dragged from another zone (the program's own private
// type), or files from outside.

inline constexpr char kZoneDragMimeType[] = "application/x-pictanza-zone";

// The payload of a zone drag from zone `zone`: the private type, holding this process's id and the
// zone, so a zone dragged from another running copy of the program is not taken for one of ours.
QMimeData* ZoneDragMimeData(int zone);

// The zone a drag of ours started from (0 when it is none of ours).
int DraggedZone(const QMimeData* mime);

// Whether `mime` is a zone drag started in this process.
bool IsZoneDrag(const QMimeData* mime);

// The paths a file drop delivers, one per URL in the drop's order: the local path of a file URL,
// the URL's own text otherwise (it then fails to load and the user sees what was dropped).
QStringList DroppedPaths(const QMimeData* mime);

// What a zone drag dropped with `modifiers` held does: Shift swaps (with Ctrl too), Ctrl alone
// inserts, anything else replaces.
ZoneReorder ReorderOfDrop(Qt::KeyboardModifiers modifiers);

// The drop action a zone drag is taken with, so the cursor tells the three apart: copy for a plain
// drop, move for an insert, link for a swap; copy when the drag does not offer the one wanted.
Qt::DropAction DropActionOf(ZoneReorder how, Qt::DropActions offered);
