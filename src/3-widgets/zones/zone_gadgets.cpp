#include "zones/zone_gadgets.h"

#include "base/numbers.h"
#include "document/strip_document.h"
#include "ui/font_set.h"
#include "ui/gadget_events.h"
#include "ui/main_window.h"
#include "loading/screen_ratio.h"
#include "ui/zone_row_wheel.h"
#include "zones/zone_drop_gadget.h"
#include "document/zone_texts.h"

#include <QPainter>
#include <QScrollArea>
#include <QCoreApplication>

#include <cmath>

namespace {

constexpr QColor kOutlineColor(70, 130, 180);
constexpr QColor kTextColor(192, 192, 192);
constexpr QColor kMissingTextColor(180, 60, 60);

// A white zone drawn for the screen's pixels: ZoneSize logical pixels a side.
QImage BlankZone()
{
    const qreal ratio = ScreenPixelRatio();
    const int pixels = int(std::lround(ZoneSize * ratio));
    QImage image(pixels, pixels, QImage::Format_RGB32);  // opaque: shown as it is on any background
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(255, 255, 255));
    return image;
}

}  // namespace

void DrawPlaceholder(QImage& image)
{
    QPainter painter(&image);
    const int edge = ZoneSize;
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
    } lines[] = {{10, QT_TRANSLATE_NOOP("ZoneGadgets", "Drop Image Here")},
                 {25, QT_TRANSLATE_NOOP("ZoneGadgets", "Or")},
                 {40, QT_TRANSLATE_NOOP("ZoneGadgets", "Right Click")}};
    for (const auto& line : lines) {
        painter.drawText(QRect(10, line.y, edge, edge), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                         QCoreApplication::translate("ZoneGadgets", line.text));
    }
}

const QImage& PlaceholderImage()
{
    // Drawn on first use, once the UI font is loaded; it never changes afterwards.
    static const QImage placeholder = [] {
        QImage image = BlankZone();
        DrawPlaceholder(image);
        return image;
    }();
    return placeholder;
}

QImage MissingPicturePlaceholder(const QString& fileName)
{
    QImage image = PlaceholderImage().copy();
    QPainter painter(&image);
    painter.setFont(Font(FontName::Ui));
    painter.setPen(kMissingTextColor);
    const QRect room(6, 70, ZoneSize - 12, ZoneSize - 80);
    painter.drawText(room, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere,
                     QCoreApplication::translate("ZoneGadgets", "Not found:\n%1").arg(fileName));
    return image;
}

namespace {

// What a zone gadget signals reaches its window as events of its number; drops are posted, so
// they are handled once the drag that delivered them has ended. The gadget is the window's child:
// the window outlives the connections.
void ReportZoneEvents(ZoneDropGadget* gadget, MainWindow& window)
{
    ReportImageGadgetEvents(gadget, &window);
    const int number = gadget->gadgetNumber();
    const int zone = gadget->zone();
    QObject::connect(gadget, &ZoneDropGadget::commandKeyPressed, gadget,
                     [zone, &window](int command) { window.handle(MenuEvent(command, zone)); });
    QObject::connect(gadget, &ZoneDropGadget::menuKeyPressed, gadget,
                     [number, &window] { window.handle(GadgetEvent(number, GadgetEventType::MenuKey)); });
    QObject::connect(gadget, &ZoneDropGadget::filesDropped, gadget, [number, &window](const QStringList& paths) {
        window.post(Event{EventKind::Drop, number, GadgetEventType::Other, DropKind::Files, paths});
    });
    QObject::connect(gadget, &ZoneDropGadget::zoneDropped, gadget, [number, &window](int source, ZoneReorder how) {
        window.post(Event{EventKind::Drop, number, GadgetEventType::Other, DropKind::ZoneDrag, {}, source, how});
    });
}

}  // namespace

void CreateZones(MainWindow& window, int margin)
{
    QWidget* area = ZoneAreaInner(window);
    if (!area)
        return;
    for (int zone = 1; zone <= ZoneCount; ++zone) {
        auto* gadget = new ZoneDropGadget(zone, area);
        UseGadgetFont(gadget);
        gadget->showImage(PlaceholderImage());
        gadget->setToolTip(QCoreApplication::translate("ZoneGadgets", kZoneTooltip));
        gadget->setAccessibleName(ZoneAccessibleName(zone, DocumentZone{}));
        gadget->setAccessibleDescription(ZoneAccessibleDescription(DocumentZone{}));
        gadget->setGadgetNumber(kFirstZoneGadget + zone - 1);
        ReportZoneEvents(gadget, window);
        gadget->show();
        window.setZoneGadget(zone, gadget);
    }
    // The margin at start-up is the zones' gap for good: a later margin does not move them.
    PlaceZones(window, margin);
    // The row holds the window's first focus, unmarked until the keyboard moves it, so the window's
    // shortcuts (Ctrl+V among them) reach the window rather than the margin box's text.
    if (QWidget* first = window.zoneGadget(1))
        first->setFocus(Qt::ActiveWindowFocusReason);
    // The wheel and the scroll bar's arrows move the row one zone at a time.
    ScrollZoneRowByZones(window.gadgets().zoneArea, ZoneSize + margin);
}

int ZoneOfGadget(int gadget)
{
    const int zone = gadget - kFirstZoneGadget + 1;
    return zone >= 1 && zone <= ZoneCount ? zone : 0;
}

void ShowZones(const MainWindow& window, const StripDocument& document)
{
    for (int number = 1; number <= ZoneCount; ++number) {
        ImageGadget* gadget = window.zoneGadget(number);
        if (!gadget)
            continue;
        const DocumentZone& zone = document.zone(number);
        QImage shown;
        if (zone.isFree())
            shown = PlaceholderImage();
        else if (zone.thumbnail.isNull())
            shown = MissingPicturePlaceholder(FileNamePart(zone.file));
        else if (auto* zoneGadget = qobject_cast<ZoneDropGadget*>(gadget))
            shown = zoneGadget->editedThumbnail(zone.thumbnail, zone.size, zone.edits);
        else
            shown = zone.thumbnail;
        if (auto* zoneGadget = qobject_cast<ZoneDropGadget*>(gadget))
            zoneGadget->showPicture(shown, document.settings().background);
        else if (gadget->image().cacheKey() != shown.cacheKey())
            gadget->showImage(shown);
        QString tip = QCoreApplication::translate("ZoneGadgets", kZoneTooltip);
        if (!zone.isFree())
            tip = !zone.caption.isEmpty() ? zone.caption : ZoneDisplayName(zone);
        gadget->setToolTip(tip);
        // Set only when changed: each change is announced to assistive technology.
        if (const QString name = ZoneAccessibleName(number, zone); gadget->accessibleName() != name)
            gadget->setAccessibleName(name);
        if (const QString description = ZoneAccessibleDescription(zone); gadget->accessibleDescription() != description)
            gadget->setAccessibleDescription(description);
    }
}
