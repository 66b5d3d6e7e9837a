/*
 * Tags a zone drag with the process id, so that a drag from another running instance isn't taken
 * for one of this program's own, and turns dropped URLs into paths.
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

QMimeData* ZoneDragMimeData()
{
    // Has no parent, so the caller owns it until a QDrag takes it over.
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kZoneDragMimeType), ProcessTag());
    return mime;
}

bool IsZoneDrag(const QMimeData* mime)
{
    const QString type = QString::fromLatin1(kZoneDragMimeType);
    return mime && mime->hasFormat(type) && mime->data(type) == ProcessTag();
}

QStringList DroppedPaths(const QMimeData* mime)
{
    QStringList paths;
    if (!mime)
        return paths;
    // A URL that isn't a local file keeps its full text, so the list stays in step with the URLs.
    for (const QUrl& url : mime->urls())
        paths << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    return paths;
}
