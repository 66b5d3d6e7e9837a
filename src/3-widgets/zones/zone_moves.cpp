// Dragging one zone onto another moves its picture there.
#include "document/strip_document.h"
#include "ui/main_window.h"
#include "ui/image_gadget.h"
#include "zones/zone_actions.h"
#include "zones/zone_drag.h"
#include "zones/zone_gadgets.h"

#include <QDrag>

#include <cmath>

#include <utility>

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
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void OnZoneDropped(StripDocument& document, int source, int target)
{
    if (source < 1 || source > ZoneCount || target < 1 || target > ZoneCount || source == target)
        return;
    if (document.options().confirmWhenDrop && !document.zone(target).isFree() && !AskOverwrite())
        return;
    MoveZone(document, source, target);
}

void MoveZone(StripDocument& document, int source, int target)
{
    if (source < 1 || source > ZoneCount || target < 1 || target > ZoneCount || source == target)
        return;
    DocumentState after = document.state();
    after.zone(target) = std::exchange(after.zone(source), DocumentZone{});
    document.Apply(QStringLiteral("Move"), after);
}
