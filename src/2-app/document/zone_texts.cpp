#include "document/zone_texts.h"

#include "document/picture_edit_steps.h"
#include "document/strip_document.h"

#include <QDir>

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

QString LoadFailureLine(const QString& path, const QString& reason)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
}

QString LoadFailuresText(const QStringList& lines)
{
    const QString head = lines.size() == 1 ? QStringLiteral("This picture could not be loaded; its zone is unchanged:")
                                           : QStringLiteral("These pictures could not be loaded; their zones are unchanged:");
    return head + QStringLiteral("\r\n") + lines.join(QStringLiteral("\r\n"));
}

QString FileNamePart(const QString& path)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

QString ZoneMenuTitle(int zone, const QString& file, int width, int height)
{
    const QString number = QLatin1Char('#') + QString::number(zone) + QStringLiteral(" - ");
    if (file.isEmpty())
        return number + QStringLiteral("Free");
    return number + FileNamePart(file) + QStringLiteral(" (") + QString::number(width) + QLatin1Char('x') +
           QString::number(height) + QLatin1Char(')');
}

QString ZoneInformationText(int zone, int gadgetId, const QString& file, int width, int height,
                            const QString& caption, const QString& kept, const QString& edits)
{
    QString text = QStringLiteral("Image #") + QString::number(zone) + QStringLiteral("(ID: ") +
                   QString::number(gadgetId) + QStringLiteral(")\r\nFile: ") + file + QStringLiteral("\r\nSize: ") +
                   QString::number(width) + QLatin1Char('x') + QString::number(height) +
                   QStringLiteral("\r\nCaption: ") + caption;
    if (!edits.isEmpty())
        text += QStringLiteral("\r\n") + edits;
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
    const QString files = count == 1 ? QStringLiteral("1 file") : QString::number(count) + QStringLiteral(" files");
    return files + QStringLiteral(" left out: no zone after zone ") + QString::number(lastZone);
}

QString ZoneAccessibleName(int zone, const DocumentZone& record)
{
    QString name = QStringLiteral("Zone ") + QString::number(zone) + QStringLiteral(": ");
    if (record.isFree()) {
        name += QStringLiteral("free");
    } else {
        name += record.isPasted() ? QString::fromLatin1(kPastedPictureName) : FileNamePart(record.file);
        if (record.thumbnail.isNull())
            name += QStringLiteral(", not found");
        else if (!record.size.isEmpty())
            name += QStringLiteral(", %1 \u00d7 %2").arg(record.size.width()).arg(record.size.height());
    }
    // A free zone keeps its caption for the next picture.
    if (!record.caption.isEmpty())
        name += QStringLiteral(", caption \"") + record.caption + QLatin1Char('"');
    return name;
}

QString ZoneAccessibleDescription(const DocumentZone& record)
{
    if (record.isFree())
        return QStringLiteral("Drop an image file here, or press the Menu key for the zone menu.");
    QString origin = record.isPasted() ? QStringLiteral("Pasted from the clipboard.")
                                       : QStringLiteral("File: ") + record.file + QLatin1Char('.');
    if (const QString edits = PictureEditsText(record.edits, record.size); !edits.isEmpty())
        origin += QLatin1Char(' ') + edits + QLatin1Char('.');
    return origin + QStringLiteral(" Delete takes it out of the strip, F2 edits its caption, Return shows its "
                                   "informations, the Menu key opens the zone menu.");
}
