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
        , m_bar(bar)
        , m_pitch(zonePitch)
    {
    }

    void setPitch(int zonePitch) { m_pitch = zonePitch; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel || !m_bar)
            return QObject::eventFilter(watched, event);
        const auto* wheel = static_cast<QWheelEvent*>(event);
        m_bar->setValue(m_bar->value() + ZoneRowWheelPixels(wheel->angleDelta(), m_pitch));
        return true;
    }

private:
    QPointer<QScrollBar> m_bar;
    int m_pitch;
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
