/*
 * Builds the translated texts that describe zones, from the short menu title to the full
 * description for assistive technology. The functions read what they are given and change nothing,
 * and the translation is looked up at each call. Text from the user, such as paths and captions,
 * may itself hold "%1", so the way arguments are filled in matters throughout.
 */
#include "document/zone_texts.h"

#include "document/picture_edit_steps.h"
#include "document/strip_document.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

QString ZoneDisplayName(const DocumentZone& zone)
{
    // A pasted picture does have a path, but it is that of a temporary file, so the pasted check
    // comes first.
    return zone.isPasted() ? QCoreApplication::translate("ZoneTexts", kPastedPictureName) : zone.file;
}

QString LoadedText(const QString& path)
{
    return QCoreApplication::translate("ZoneTexts", "Image: %1 Loaded").arg(path);
}

QString CantLoadText(const QString& path)
{
    return QCoreApplication::translate("ZoneTexts", "Error - Can't load image %1").arg(path);
}

QString LoadFailureLine(const QString& path, const QString& reason)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
}

QString LoadFailuresText(const QStringList& lines)
{
    // The heading depends only on the number of lines: exactly one gives the singular, and an
    // empty list would get the plural with nothing below it.
    const QString head = lines.size() == 1
        ? QCoreApplication::translate("ZoneTexts", "This picture could not be loaded; its zone is unchanged:")
        : QCoreApplication::translate("ZoneTexts", "These pictures could not be loaded; their zones are unchanged:");
    return head + QStringLiteral("\r\n") + lines.join(QStringLiteral("\r\n"));
}

QString FileNamePart(const QString& path)
{
    // Either separator may come last, and a missing one gives -1. In "C:\a/b.jpg" the later one is
    // at 4, so the name starts at 5; with neither, -1 + 1 is 0 and the whole text is kept.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

QString ZoneMenuTitle(int zone, const QString& file, int width, int height)
{
    if (file.isEmpty())
        return QCoreApplication::translate("ZoneTexts", "#%1 - Free").arg(zone);
    // Giving all the strings to one arg call fills the places in a single pass, so a file name
    // holding "%3" is not taken for the width.
    return QStringLiteral("#%1 - %2 (%3x%4)")
        .arg(QString::number(zone), FileNamePart(file), QString::number(width), QString::number(height));
}

QString ZoneInformationText(int zone, int gadgetId, const QString& file, int width, int height,
                            const QString& caption, const QString& kept, const QString& edits)
{
    // One argument at a time: a file name or caption holding "%2" stays as it is.
    QString text = QCoreApplication::translate("ZoneTexts", "Image #%1(ID: %2)").arg(zone).arg(gadgetId) +
        QStringLiteral("\r\n") + QCoreApplication::translate("ZoneTexts", "File: %1").arg(file) +
        QStringLiteral("\r\n") + QCoreApplication::translate("ZoneTexts", "Size: %1x%2").arg(width).arg(height) +
        QStringLiteral("\r\n") + QCoreApplication::translate("ZoneTexts", "Caption: %1").arg(caption);
    // The edits line comes before the stitched line, although `kept` precedes `edits` in the
    // parameters; both are QString, so the compiler will not notice a swap.
    if (!edits.isEmpty())
        text += QStringLiteral("\r\n") + edits;
    if (!kept.isEmpty())
        text += QStringLiteral("\r\n") + QCoreApplication::translate("ZoneTexts", "Stitched: %1").arg(kept);
    return text;
}

QString DeleteQuestion(int zone, const QString& file)
{
    return QCoreApplication::translate("ZoneTexts", "Do you want to delete (from strip) image #%1\r\n%2 ?")
        .arg(QString::number(zone), file);
}

QString LeftOutText(int count, int lastZone)
{
    // The two texts number their places differently: %1 is the zone in the singular, but the count
    // in the plural.
    if (count == 1)
        return QCoreApplication::translate("ZoneTexts", "1 file left out: no zone after zone %1").arg(lastZone);
    return QCoreApplication::translate("ZoneTexts", "%1 files left out: no zone after zone %2")
        .arg(count)
        .arg(lastZone);
}

QString ZoneAccessibleName(int zone, const DocumentZone& record)
{
    QString name;
    if (record.isFree()) {
        name = QCoreApplication::translate("ZoneTexts", "Zone %1: free").arg(zone);
    } else {
        name = QCoreApplication::translate("ZoneTexts", "Zone %1: %2")
                   .arg(QString::number(zone),
                        record.isPasted() ? QCoreApplication::translate("ZoneTexts", kPastedPictureName)
                                          : FileNamePart(record.file));
        // A null thumbnail decides first, so a picture that cannot be read is called not found
        // even when its size is still recorded. Each suffix is filled in before it is appended,
        // which leaves any "%" in the file name alone.
        if (record.thumbnail.isNull())
            name += QCoreApplication::translate("ZoneTexts", ", not found");
        else if (!record.size.isEmpty())
            name += QStringLiteral(", %1 \u00d7 %2").arg(record.size.width()).arg(record.size.height());
    }
    // A free zone keeps its caption for the next picture.
    if (!record.caption.isEmpty())
        name += QCoreApplication::translate("ZoneTexts", ", caption \"%1\"").arg(record.caption);
    return name;
}

QString ZoneAccessibleDescription(const DocumentZone& record)
{
    if (record.isFree())
        return QCoreApplication::translate("ZoneTexts",
                                           "Drop an image file here, or press the Menu key for the zone menu.");
    QString origin = record.isPasted() ? QCoreApplication::translate("ZoneTexts", "Pasted from the clipboard.")
                                       : QCoreApplication::translate("ZoneTexts", "File: %1.").arg(record.file);
    // PictureEditsText takes the upright size and turns it itself, so record.size goes in
    // unchanged. Its text has no full stop, which is added here to keep the sentences apart when
    // read aloud.
    if (const QString edits = PictureEditsText(record.edits, record.size); !edits.isEmpty())
        origin += QLatin1Char(' ') + edits + QLatin1Char('.');
    return origin + QLatin1Char(' ') +
        QCoreApplication::translate("ZoneTexts",
                                    "Delete takes it out of the strip, F2 edits its caption, Return shows "
                                    "its informations, the Menu key opens the zone menu.");
}
