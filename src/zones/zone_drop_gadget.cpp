/*
 * Filters drags over a zone by content and offered actions, then turns an accepted drop into a
 * posted event.
 */
#include "zones/zone_drop_gadget.h"

#include "base/events.h"
#include "zones/zone_drag.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

namespace {

DropKind KindOf(const QDropEvent* event)
{
    // A source that does not offer copying is refused, whatever it carries.
    if (!(event->possibleActions() & Qt::CopyAction))
        return DropKind::None;
    const QMimeData* mime = event->mimeData();
    if (IsZoneDrag(mime))
        return DropKind::ZoneDrag;
    if (mime && mime->hasUrls())
        return DropKind::Files;
    return DropKind::None;
}

// Takes what a zone takes, always as a copy: the files stay where they are.
bool AcceptCopy(QDropEvent* event)
{
    if (KindOf(event) == DropKind::None) {
        event->ignore();
        return false;
    }
    // The action is set before accepting, since a source told that its files were moved may delete
    // the originals.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

}  // namespace

ZoneDropGadget::ZoneDropGadget(int zone, QWidget* parent)
    : ImageGadget(parent)
    , m_zone(zone)
{
    setAcceptDrops(true);
}

void ZoneDropGadget::dragEnterEvent(QDragEnterEvent* event)
{
    AcceptCopy(event);
}

void ZoneDropGadget::dragMoveEvent(QDragMoveEvent* event)
{
    AcceptCopy(event);
}

void ZoneDropGadget::dropEvent(QDropEvent* event)
{
    const DropKind kind = KindOf(event);
    if (!AcceptCopy(event))
        return;
    // The gadget number names the target. For a zone drag the event's zone field holds the source,
    // and for files that field stays as initialised.
    Event drop{EventKind::Drop, gadgetNumber(), GadgetEventType::Other, kind, {}};
    if (kind == DropKind::Files)
        drop.dropFiles = DroppedPaths(event->mimeData());
    else
        drop.zone = DraggedZone(event->mimeData());
    PostEvent(drop);
}
