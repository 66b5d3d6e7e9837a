#include "zones/zone_drop_gadget.h"

#include "ui/main_window.h"

#include "base/events.h"
#include "base/numbers.h"
#include "document/edited_thumbnail.h"
#include "document/strip_document.h"
#include "zones/zone_backdrop.h"
#include "zones/zone_drag.h"
#include "zones/zone_gadgets.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>

namespace {

DropKind KindOf(const QDropEvent* event)
{
    if (!(event->possibleActions() & Qt::CopyAction))
        return DropKind::None;
    const QMimeData* mime = event->mimeData();
    if (IsZoneDrag(mime))
        return DropKind::ZoneDrag;
    if (mime && mime->hasUrls())
        return DropKind::Files;
    return DropKind::None;
}

// Takes what a zone takes: files always as a copy (they stay where they are), a zone drag with the
// action that tells what its drop does.
bool AcceptDrop(QDropEvent* event)
{
    const DropKind kind = KindOf(event);
    if (kind == DropKind::None) {
        event->ignore();
        return false;
    }
    event->setDropAction(kind == DropKind::ZoneDrag
                             ? DropActionOf(ReorderOfDrop(event->modifiers()), event->possibleActions())
                             : Qt::CopyAction);
    event->accept();
    return true;
}

// The zone command a key stands for, or -1. Keys with Ctrl, Alt or Meta are left to others, but
// for the picture's edits (Ctrl+R, Ctrl+Shift+R and Ctrl+Shift+X) and the moves (Ctrl+Left,
// Ctrl+Right).
int ZoneCommandOf(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier) {
        switch (key->key()) {
        case Qt::Key_R: return kZoneMenuRotateRight;
        case Qt::Key_Left: return kZoneMenuMoveLeft;
        case Qt::Key_Right: return kZoneMenuMoveRight;
        default: return -1;
        }
    }
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        if (key->key() == Qt::Key_R)
            return kZoneMenuRotateLeft;
        if (key->key() == Qt::Key_X)
            return kZoneMenuCrop;
    }
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier))
        return -1;
    switch (key->key()) {
    case Qt::Key_Delete: return kZoneMenuDelete;
    case Qt::Key_F2: return kZoneMenuCaption;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kZoneMenuInformations;
    default: return -1;
    }
}

bool IsMenuKey(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

// The zone an arrow, Home or End key moves the focus to from `zone` along the window's rows of
// zones (the same zone at their ends), or 0 for any other key.
int ZoneAfterKey(const QKeyEvent* key, int zone, const QWidget* gadget)
{
    if (key->modifiers() & ~Qt::KeypadModifier)
        return 0;
    const MainWindow* window = OwningMainWindow(const_cast<QWidget*>(gadget));
    return ZoneAfterKey(key->key(), zone, window ? window->zoneGrid() : ZoneGrid{ZoneCount, 1, 0, {}});
}

bool IsZoneKey(const QKeyEvent* key)
{
    return ZoneCommandOf(key) >= 0 || IsMenuKey(key);
}

QScrollArea* ScrollAreaAround(QWidget* widget)
{
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up))
            return area;
    }
    return nullptr;
}

}  // namespace

ZoneDropGadget::ZoneDropGadget(int zone, QWidget* parent)
    : ImageGadget(parent)
    , zone_(zone)
{
    setAcceptDrops(true);
    // One zone is the row's Tab stop; the others take the focus from the arrows and a click.
    setFocusPolicy(zone == 1 ? Qt::StrongFocus : Qt::ClickFocus);
}

bool ZoneDropGadget::event(QEvent* event)
{
    // The zone's keys win over any shortcut of the window on the same key.
    if (event->type() == QEvent::ShortcutOverride && IsZoneKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return ImageGadget::event(event);
}

void ZoneDropGadget::keyPressEvent(QKeyEvent* event)
{
    if (const int command = ZoneCommandOf(event); command >= 0) {
        event->accept();
        emit commandKeyPressed(command);
        return;
    }
    if (IsMenuKey(event)) {
        event->accept();
        emit menuKeyPressed();
        return;
    }
    if (const int next = ZoneAfterKey(event, zone_, this)) {
        // Accepted also at the row's ends, where the scroll area would otherwise move the row.
        event->accept();
        if (next != zone_)
            focusZone(next);
        return;
    }
    ImageGadget::keyPressEvent(event);
}

QImage ZoneDropGadget::editedThumbnail(const QImage& thumbnail, QSize fullSize, const PictureEdits& edits)
{
    if (edits.isEmpty())
        return thumbnail;
    if (thumbnail.cacheKey() != editedFrom_ || fullSize != editedFullSize_ || edits != editedBy_ || edited_.isNull()) {
        edited_ = EditedThumbnail(thumbnail, fullSize, edits);
        editedFrom_ = thumbnail.cacheKey();
        editedFullSize_ = fullSize;
        editedBy_ = edits;
    }
    return edited_;
}

// The zones are siblings in the zone area's row.
void ZoneDropGadget::focusZone(int zone)
{
    QWidget* row = parentWidget();
    if (!row)
        return;
    for (auto* gadget : row->findChildren<ZoneDropGadget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (gadget->zone() == zone)
            gadget->setFocus(Qt::OtherFocusReason);
    }
}

void ZoneDropGadget::focusInEvent(QFocusEvent* event)
{
    ImageGadget::focusInEvent(event);
    // The window coming back or a closed menu keeps the mark as it was.
    if (event->reason() == Qt::MouseFocusReason)
        keyboardFocus_ = false;
    else if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        keyboardFocus_ = true;
    // This zone becomes the row's Tab stop.
    if (QWidget* row = parentWidget()) {
        for (auto* gadget : row->findChildren<ZoneDropGadget*>(QString(), Qt::FindDirectChildrenOnly))
            gadget->setFocusPolicy(gadget == this ? Qt::StrongFocus : Qt::ClickFocus);
    }
    // A zone reached by the keyboard comes into view with the gap around it; a clicked one is not
    // moved under the mouse.
    if (keyboardFocus_) {
        const MainWindow* window = OwningMainWindow(this);
        const int gap = window ? window->zoneGrid().gap : 0;
        if (QScrollArea* area = ScrollAreaAround(this))
            area->ensureWidgetVisible(this, gap, gap);
    }
    update();
}

void ZoneDropGadget::focusOutEvent(QFocusEvent* event)
{
    ImageGadget::focusOutEvent(event);
    update();
}

void ZoneDropGadget::showPicture(const QImage& picture, QRgb background)
{
    // An opaque picture looks the same on every background.
    const QRgb shownOn = picture.hasAlphaChannel() ? background : 0;
    if (shownPicture_ == picture.cacheKey() && shownBackground_ == shownOn && !image().isNull())
        return;
    shownPicture_ = picture.cacheKey();
    shownBackground_ = shownOn;
    showImage(ThumbnailOverBackground(picture, background));
}

void ZoneDropGadget::paintEvent(QPaintEvent* event)
{
    ImageGadget::paintEvent(event);
    if (dropMark_ != DropMark::None) {
        QPainter painter(this);
        paintDropMark(painter);
    }
    if (!showsFocusMark())
        return;
    // Two pixels of the highlight colour inside the zone's edge, over the picture.
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void ZoneDropGadget::dragEnterEvent(QDragEnterEvent* event)
{
    AcceptDrop(event);
    showDropMark(event);
}

void ZoneDropGadget::dragMoveEvent(QDragMoveEvent* event)
{
    // Each move brings the keys held now: Ctrl or Shift pressed on the way changes the mark.
    AcceptDrop(event);
    showDropMark(event);
}

void ZoneDropGadget::dragLeaveEvent(QDragLeaveEvent* event)
{
    ImageGadget::dragLeaveEvent(event);
    showDropMark(nullptr);
}

void ZoneDropGadget::dropEvent(QDropEvent* event)
{
    const DropKind kind = KindOf(event);
    showDropMark(nullptr);
    if (!AcceptDrop(event))
        return;
    if (kind == DropKind::Files)
        emit filesDropped(DroppedPaths(event->mimeData()));
    else
        emit zoneDropped(DraggedZone(event->mimeData()), ReorderOfDrop(event->modifiers()));
}

void ZoneDropGadget::showDropMark(const QDropEvent* event)
{
    DropMark mark = DropMark::None;
    const int source = event && KindOf(event) == DropKind::ZoneDrag ? DraggedZone(event->mimeData()) : 0;
    if (source && source != zone_) {
        switch (ReorderOfDrop(event->modifiers())) {
        case ZoneReorder::Replace: break;
        // The dragged picture comes before this zone's one when it comes from the right, after
        // it when it comes from the left (this one moves toward the zone it leaves).
        case ZoneReorder::Insert: mark = source > zone_ ? DropMark::InsertBefore : DropMark::InsertAfter; break;
        case ZoneReorder::Swap: mark = DropMark::Swap; break;
        }
    }
    if (mark == dropMark_)
        return;
    dropMark_ = mark;
    update();
}

void ZoneDropGadget::paintDropMark(QPainter& painter) const
{
    const QColor highlight = palette().color(QPalette::Highlight);
    constexpr int kBar = 4;
    switch (dropMark_) {
    case DropMark::None: return;
    case DropMark::InsertBefore: painter.fillRect(0, 0, kBar, height(), highlight); return;
    case DropMark::InsertAfter: painter.fillRect(width() - kBar, 0, kBar, height(), highlight); return;
    case DropMark::Swap: break;
    }
    // Two arrows, one each way, on a highlight badge in the middle.
    const QPointF middle = QRectF(rect()).center();
    const QRectF badge(middle - QPointF(20, 14), QSizeF(40, 28));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(highlight);
    painter.drawRoundedRect(badge, 6, 6);
    QPen pen(palette().color(QPalette::HighlightedText), 2.5);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const qreal reach = 12;
    const qreal head = 5;
    for (const qreal side : {-1.0, 1.0}) {
        // The upper arrow points right, the lower one left.
        const qreal y = middle.y() + side * 5;
        const qreal tip = middle.x() - side * reach;
        painter.drawLine(QPointF(middle.x() + side * reach, y), QPointF(tip, y));
        painter.drawLine(QPointF(tip, y), QPointF(tip + side * head, y - head));
        painter.drawLine(QPointF(tip, y), QPointF(tip + side * head, y + head));
    }
    painter.restore();
}
