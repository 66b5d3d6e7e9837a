#include "ui/zone_row_wheel.h"

#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdlib>

namespace {

constexpr int kNotch = 120;  // angle units of one wheel notch

// Takes the wheel events of the zone area's view and scroll bars: the one row of zones moves
// sideways, rows of zones up and down.
class ZoneRowWheel : public QObject {
public:
    ZoneRowWheel(QScrollArea* area, int zonePitch)
        : QObject(area->horizontalScrollBar())
        , area_(area)
        , pitch_(zonePitch)
    {
    }

    void setPitch(int zonePitch) { pitch_ = zonePitch; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel || !area_)
            return QObject::eventFilter(watched, event);
        QScrollBar* across = area_->horizontalScrollBar();
        QScrollBar* bar = across->maximum() > 0 ? across : area_->verticalScrollBar();
        const auto* wheel = static_cast<QWheelEvent*>(event);
        bar->setValue(bar->value() + ZoneRowWheelPixels(wheel->angleDelta(), pitch_));
        return true;
    }

private:
    QPointer<QScrollArea> area_;
    int pitch_;
};

}  // namespace

int ZoneRowWheelPixels(QPoint angleDelta, int zonePitch)
{
    const int delta = std::abs(angleDelta.x()) > std::abs(angleDelta.y()) ? angleDelta.x() : angleDelta.y();
    // Turning the wheel away from the user (a positive angle) goes back towards zone 1, as in
    // every scrolled view.
    return -delta * zonePitch / kNotch;
}

void ScrollZoneRowByZones(QScrollArea* area, int zonePitch)
{
    if (!area || zonePitch <= 0)
        return;
    QScrollBar* bar = area->horizontalScrollBar();
    bar->setSingleStep(zonePitch);
    if (auto* wheel = bar->findChild<ZoneRowWheel*>(QString(), Qt::FindDirectChildrenOnly)) {
        wheel->setPitch(zonePitch);
        return;
    }
    auto* wheel = new ZoneRowWheel(area, zonePitch);
    area->viewport()->installEventFilter(wheel);
    bar->installEventFilter(wheel);
    area->verticalScrollBar()->installEventFilter(wheel);
}
