// Dragging one zone onto another moves its picture there.
#include "app/app_state.h"
#include "ui/image_gadget.h"
#include "zones/zone_actions.h"
#include "zones/zone_drag.h"
#include "zones/zone_gadgets.h"

#include <QDrag>

#include <utility>

namespace {

constexpr int kDragPictureEdge = 64;

}  // namespace

void OnZoneDragStart(int zone)
{
    ImageGadget* gadget = ZoneGadgetOf(zone);
    if (!gadget)
        return;
    State().activeZoneGadget = State().zones[zone].gadget;

    // Owned by the gadget; Qt deletes it once the drag is over. Its outcome is not used: a drop on
    // a zone arrives later as its own event.
    auto* drag = new QDrag(gadget);
    drag->setMimeData(ZoneDragMimeData());
    const QImage& shown = gadget->image();
    if (!shown.isNull()) {
        drag->setPixmap(QPixmap::fromImage(
            shown.scaled(kDragPictureEdge, kDragPictureEdge, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void OnZoneDropped()
{
    const AppState& state = State();
    const int source = ZoneOfGadget(state.activeZoneGadget);
    const int target = ZoneOfGadget(state.dropTargetGadget);
    if (source == 0 || target == 0 || source == target)
        return;
    if (ConfirmWhenDrop() && !state.zones[target].file.isEmpty() && !AskOverwrite())
        return;
    MoveZone(source, target);
}

void MoveZone(int source, int target)
{
    ImageGadget* from = ZoneGadgetOf(source);
    ImageGadget* to = ZoneGadgetOf(target);
    if (!from || !to || source == target)
        return;
    to->showImage(from->image());
    from->showImage(State().placeholderImage);

    Zone& s = State().zones[source];
    Zone& t = State().zones[target];
    t.file = std::exchange(s.file, QString());
    t.caption = std::exchange(s.caption, QString());
    t.width = std::exchange(s.width, 0);
    t.height = std::exchange(s.height, 0);
}
