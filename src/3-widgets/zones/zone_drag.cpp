/*
 * Writes a zone number into a drag's private data and reads it back, and maps the held keys to a
 * reorder and that to a drop action.
 */
#include "zones/zone_drag.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QUrl>

namespace {

QByteArray ProcessTag()
{
    return QByteArray::number(QCoreApplication::applicationPid());
}

}  // namespace

QMimeData* ZoneDragMimeData(int zone)
{
    auto* mime = new QMimeData;
    // Process 4120 dragging zone 7 carries "4120:7"; DraggedZone splits at the colon, so both must
    // change together.
    mime->setData(QString::fromLatin1(kZoneDragMimeType), ProcessTag() + ':' + QByteArray::number(zone));
    return mime;
}

int DraggedZone(const QMimeData* mime)
{
    const QString type = QString::fromLatin1(kZoneDragMimeType);
    if (!mime || !mime->hasFormat(type))
        return 0;
    const QList<QByteArray> parts = mime->data(type).split(':');
    if (parts.size() != 2 || parts[0] != ProcessTag())
        return 0;
    // Text that is no number gives 0, so it too counts as no zone drag.
    return parts[1].toInt();
}

bool IsZoneDrag(const QMimeData* mime)
{
    return DraggedZone(mime) != 0;
}

QStringList DroppedPaths(const QMimeData* mime)
{
    QStringList paths;
    if (!mime)
        return paths;
    for (const QUrl& url : mime->urls())
        paths << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    return paths;
}

ZoneReorder ReorderOfDrop(Qt::KeyboardModifiers modifiers)
{
    // Tested before Ctrl, or Ctrl+Shift would insert.
    if (modifiers & Qt::ShiftModifier)
        return ZoneReorder::Swap;
    if (modifiers & Qt::ControlModifier)
        return ZoneReorder::Insert;
    return ZoneReorder::Replace;
}

Qt::DropAction DropActionOf(ZoneReorder how, Qt::DropActions offered)
{
    Qt::DropAction wanted = Qt::CopyAction;
    switch (how) {
    case ZoneReorder::Replace: break;
    case ZoneReorder::Insert: wanted = Qt::MoveAction; break;
    case ZoneReorder::Swap: wanted = Qt::LinkAction; break;
    }
    // An insert offered just copy returns copy; the drop still inserts, as it reads the modifiers.
    return (offered & wanted) ? wanted : Qt::CopyAction;
}
