#include "pipeline/file_naming.h"

#include <QFileInfo>

#include <algorithm>

QString DefaultStripName(const QDateTime& localTime)
{
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    // The middle date field is the two-digit year, not the day: the name has always been made so.
    return QStringLiteral("Image_%1-%2-%3_%4%5%6")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year() % 100, 2, 10, QLatin1Char('0'))
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'));
}

QString StripFileExtension(StripFileType type)
{
    switch (type) {
    case StripFileType::Jpeg: return QStringLiteral(".jpg");
    case StripFileType::Png: return QStringLiteral(".png");
    case StripFileType::Bmp: return QStringLiteral(".bmp");
    case StripFileType::Webp:
    case StripFileType::WebpLossless: return QStringLiteral(".webp");
    }
    return {};
}

QString AppendStripExtension(const QString& path, StripFileType type)
{
    return path + StripFileExtension(type);
}

std::optional<StripFileType> StripFileTypeFromPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return StripFileType::Jpeg;
    if (suffix == QLatin1String("png"))
        return StripFileType::Png;
    if (suffix == QLatin1String("bmp"))
        return StripFileType::Bmp;
    if (suffix == QLatin1String("webp"))
        return StripFileType::Webp;
    return std::nullopt;
}

QString PageFileName(const QString& path, int number, int count)
{
    const int digits = int(QString::number(std::max(count, 1)).size());
    const QString suffix = QStringLiteral("-%1").arg(number, digits, 10, QLatin1Char('0'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot that starts the file's name (".png") is no extension.
    if (dot <= slash + 1)
        return path + suffix;
    return path.left(dot) + suffix + path.mid(dot);
}
