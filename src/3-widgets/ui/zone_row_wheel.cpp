#include "ui/zone_row_wheel.h"

#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdlib>

namespace {

constexpr int kNotch = 120;  // angle units of one wheel notch

// Takes the wheel events of the zone area's view and horizontal scroll bar.
class ZoneRowWheel : public QObject {
public:
    ZoneRowWheel(QScrollBar* bar, int zonePitch)
        : QObject(bar)
        , bar_(bar)
        , pitch_(zonePitch)
    {
    }

    void setPitch(int zonePitch) { pitch_ = zonePitch; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel || !bar_)
            return QObject::eventFilter(watched, event);
        const auto* wheel = static_cast<QWheelEvent*>(event);
        bar_->setValue(bar_->value() + ZoneRowWheelPixels(wheel->angleDelta(), pitch_));
        return true;
    }

private:
    QPointer<QScrollBar> bar_;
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
    auto* wheel = new ZoneRowWheel(bar, zonePitch);
    area->viewport()->installEventFilter(wheel);
    bar->installEventFilter(wheel);
}
