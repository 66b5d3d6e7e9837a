#include "zones/zone_gadgets.h"

#include "app/app_state.h"
#include "app/gadgets.h"
#include "app/numbers.h"
#include "ui/font_set.h"
#include "ui/main_window.h"
#include "ui/zone_row_wheel.h"
#include "zones/zone_drop_gadget.h"

#include <QPainter>
#include <QScrollArea>

namespace {

constexpr QColor kOutlineColor(70, 130, 180);
constexpr QColor kTextColor(192, 192, 192);

}  // namespace

void DrawPlaceholder(QImage& image)
{
    QPainter painter(&image);
    const int edge = State().ZoneSize;
    // Width and height edge - 2 cover pixels 0 to edge - 2: a 1-pixel outline is drawn one pixel
    // beyond the rectangle's size, which leaves the last column and row white.
    painter.setPen(kOutlineColor);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, edge - 2, edge - 2);

    // Each text's position is its top-left corner; only the glyphs are painted.
    painter.setFont(Font(FontName::Ui));
    painter.setPen(kTextColor);
    painter.setBackgroundMode(Qt::TransparentMode);
    const struct {
        int y;
        const char* text;
    } lines[] = {{10, "Drop Image Here"}, {25, "Or"}, {40, "Right Click"}};
    for (const auto& line : lines) {
        painter.drawText(QRect(10, line.y, edge, edge), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                         QString::fromLatin1(line.text));
    }
}

void CreateZones()
{
    AppState& state = State();
    DrawPlaceholder(state.placeholderImage);

    QWidget* area = ZoneAreaInner();
    if (!area)
        return;
    const int m = state.margin;
    for (int zone = 1; zone <= state.ZoneCount; ++zone) {
        auto* gadget = new ZoneDropGadget(area);
        UseGadgetFont(gadget);
        gadget->move(m + (zone - 1) * (state.ZoneSize + m), m);
        gadget->showImage(state.placeholderImage);
        gadget->setToolTip(QString::fromLatin1(kZoneTooltip));
        const int id = RegisterZoneGadget(gadget);
        gadget->setGadgetNumber(id);
        state.zones[zone].gadget = id;
        gadget->show();
    }
    // The wheel and the scroll bar's arrows move the row one zone at a time.
    ScrollZoneRowByZones(GadgetAs<QScrollArea>(kGadgetZoneArea), state.ZoneSize + m);
}

ImageGadget* ZoneGadgetOf(int zone)
{
    const AppState& state = State();
    if (zone < 1 || zone > state.ZoneCount)
        return nullptr;
    return qobject_cast<ImageGadget*>(Gadget(state.zones[zone].gadget));
}

void ShowPlaceholder(int zone)
{
    if (ImageGadget* gadget = ZoneGadgetOf(zone))
        gadget->showImage(State().placeholderImage);
}
