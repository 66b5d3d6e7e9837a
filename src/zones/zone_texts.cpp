/*
 * Builds the English strings shown for zones: display names, load results, menu titles, picture
 * details and questions. The functions keep no state and work only from their arguments, so equal
 * input gives equal text. ZoneMenuTitle shortens a path through FileNamePart, while the load,
 * information and delete texts show the name just as it is passed.
 */
#include "zones/zone_texts.h"

#include "base/strip_document.h"

#include <algorithm>

QString ZoneDisplayName(const DocumentZone& zone)
{
    return zone.isPasted() ? QString::fromLatin1(kPastedPictureName) : zone.file;
}

QString LoadedText(const QString& path)
{
    return QStringLiteral("Image: ") + path + QStringLiteral(" Loaded");
}

QString CantLoadText(const QString& path)
{
    return QStringLiteral("Error - Can't load image ") + path;
}

QString FileNamePart(const QString& path)
{
    // The later separator of either kind wins, so "C:/a\b.png" gives "b.png". Without one both
    // searches return -1, and mid(0) returns the whole string.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

QString ZoneMenuTitle(int zone, const QString& file, int width, int height)
{
    const QString number = QLatin1Char('#') + QString::number(zone) + QStringLiteral(" - ");
    // An empty file name means a free zone, and the size is then ignored: "#3 - Free" against "#3
    // - a.png (640x480)".
    if (file.isEmpty())
        return number + QStringLiteral("Free");
    return number + FileNamePart(file) + QStringLiteral(" (") + QString::number(width) + QLatin1Char('x') +
           QString::number(height) + QLatin1Char(')');
}

QString ZoneInformationText(int zone, int gadgetId, const QString& file, int width, int height,
                            const QString& caption, const QString& kept)
{
    QString text = QStringLiteral("Image #") + QString::number(zone) + QStringLiteral("(ID: ") +
                   QString::number(gadgetId) + QStringLiteral(")\r\nFile: ") + file + QStringLiteral("\r\nSize: ") +
                   QString::number(width) + QLatin1Char('x') + QString::number(height) +
                   QStringLiteral("\r\nCaption: ") + caption;
    if (!kept.isEmpty())
        text += QStringLiteral("\r\nStitched: ") + kept;
    return text;
}

QString DeleteQuestion(int zone, const QString& file)
{
    return QStringLiteral("Do you want to delete (from strip) image #") + QString::number(zone) +
           QStringLiteral("\r\n") + file + QStringLiteral(" ?");
}

QString LeftOutText(int count, int lastZone)
{
    // Only 1 takes the singular; 0 gives "0 files".
    const QString files = count == 1 ? QStringLiteral("1 file") : QString::number(count) + QStringLiteral(" files");
    return files + QStringLiteral(" left out: no zone after zone ") + QString::number(lastZone);
}
