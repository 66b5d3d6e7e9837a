/*
 * Turns save types into file extensions and back, and builds the names of saved strips and their
 * pages. Both directions read the same table, kStripFileTypes, so a new row there reaches the
 * lookup and the list shown to the user alike. The functions only compute strings: none checks
 * whether a file exists.
 */
#include "pipeline/file_naming.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

QString DefaultStripName(const QDateTime& localTime)
{
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    return QStringLiteral("Image_%1-%2-%3_%4%5%6")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'));
}

QString StripFileExtension(StripFileType type)
{
    return QLatin1String(StripFileTypeOf(type).extension);
}

QString AppendStripExtension(const QString& path, StripFileType type)
{
    return path + StripFileExtension(type);
}

std::optional<StripFileType> StripFileTypeFromPath(const QString& path)
{
    // Only the text after the last dot counts; a path without one gives a bare ".", which matches
    // no row and ends in nullopt.
    const QString suffix = QLatin1Char('.') + QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String(".jpeg"))
        return StripFileType::Jpeg;
    // The first type with the extension: the lossy one where two share it.
    for (const StripFileTypeRow& row : kStripFileTypes) {
        if (suffix == QLatin1String(row.extension))
            return row.type;
    }
    return std::nullopt;
}

QString StripFileExtensionList()
{
    QStringList extensions;
    for (const StripFileTypeRow& row : kStripFileTypes) {
        const QString extension = QLatin1String(row.extension);
        if (!extensions.contains(extension))
            extensions << extension;
        // The table has one extension per row, so this second spelling is added here, matching the
        // special case in StripFileTypeFromPath.
        if (row.type == StripFileType::Jpeg)
            extensions << QStringLiteral(".jpeg");
    }
    // Needs a non-empty list, so the table must have a row.
    const QString last = extensions.takeLast();
    return extensions.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

QString PageFileName(const QString& path, int number, int count)
{
    const int digits = int(QString::number(std::max(count, 1)).size());
    const QString suffix = QStringLiteral("-%1").arg(number, digits, 10, QLatin1Char('0'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // With no slash, slash + 1 is 0; a dot in a folder's name, as in a.b/c, lies before the slash
    // and so is not split at.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot that starts the file's name (".png") is no extension.
    if (dot <= slash + 1)
        return path + suffix;
    return path.left(dot) + suffix + path.mid(dot);
}

QString SavedPageFile(const QString& path, int number, int count, StripFileType type)
{
    return count <= 1 || StripFileTypeOf(type).pagesInOneFile ? path : PageFileName(path, number, count);
}
