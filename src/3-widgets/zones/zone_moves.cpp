// Dragging one zone onto another moves its picture there (replacing, inserting or swapping), and
// Move Left and Move Right move it one zone along.
#include "document/strip_document.h"
#include "ui/main_window.h"
#include "ui/image_gadget.h"
#include "zones/zone_actions.h"
#include "zones/zone_drag.h"
#include "zones/zone_gadgets.h"

#include <QDrag>
#include <QCoreApplication>

#include <cmath>

namespace {

constexpr int kDragPictureEdge = 64;

}  // namespace

void OnZoneDragStart(const MainWindow& window, int zone)
{
    ImageGadget* gadget = window.zoneGadget(zone);
    if (!gadget)
        return;
    // Owned by the gadget; Qt deletes it once the drag is over. Its outcome is not used: a drop on
    // a zone arrives later as its own event, naming the zone it came from.
    auto* drag = new QDrag(gadget);
    drag->setMimeData(ZoneDragMimeData(zone));
    const QImage& shown = gadget->image();
    if (!shown.isNull()) {
        // As many pixels as the zone's picture has for each logical one.
        const qreal ratio = shown.devicePixelRatio();
        const int edge = int(std::lround(kDragPictureEdge * ratio));
        QImage picture = shown.scaled(edge, edge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        picture.setDevicePixelRatio(ratio);
        drag->setPixmap(QPixmap::fromImage(picture));
    }
    // Copy for a plain drop (as zone drags always were), Move for an insert, Link for a swap: the
    // target chooses by the keys held, and the cursor shows its choice.
    drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
}

void OnZoneDropped(StripDocument& document, int source, int target, ZoneReorder how)
{
    if (source < 1 || source > ZoneCount || target < 1 || target > ZoneCount || source == target)
        return;
    // Only a plain drop loses the picture it lands on; an insert or a swap keeps every one.
    if (how == ZoneReorder::Replace && document.options().confirmWhenDrop && !document.zone(target).isFree() &&
        !AskOverwrite())
        return;
    document.ReorderZones(how, source, target);
}

void MoveZonePicture(MainWindow& window, StripDocument& document, int zone, int step)
{
    const ImageGadget* from = window.zoneGadget(zone);
    const bool focused = from && from->hasFocus();
    const int now = document.MoveZoneBy(zone, step);
    if (!now || !focused)
        return;
    if (ImageGadget* to = window.zoneGadget(now))
        to->setFocus(Qt::OtherFocusReason);
}
