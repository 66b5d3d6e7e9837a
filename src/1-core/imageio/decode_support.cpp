#include "imageio/decode_support.h"
#include "imageio/memory_budget.h"

#include <QStringList>

#include <cmath>

QString PictureSizeError(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0)
        return QStringLiteral("The picture has no pixels: %1 x %2").arg(width).arg(height);
    // Sides first: within them the product fits 64 bits with room to spare.
    if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels)
        return TooLargeError(width, height);
    return QString();
}

QString TooLargeError(qint64 width, qint64 height)
{
    return QStringLiteral("The picture is too large: %1 x %2 pixels").arg(width).arg(height);
}

QImage AllocatePicture(int width, int height, bool hasAlpha)
{
    return QImage(width, height, hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QString OutOfMemoryError(int width, int height)
{
    return QStringLiteral("Not enough memory for a picture of %1 x %2 pixels").arg(width).arg(height);
}

QString OneLine(const QString& text)
{
    // Libraries end their messages with a newline, and some put several lines in one.
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    return lines.join(QStringLiteral("; "));
}

QString UnreadableFileError(ImageFormat format, const QString& detail)
{
    return QStringLiteral("The %1 file can't be read: %2").arg(ImageFormatName(format), OneLine(detail));
}

QString TruncatedFileError(ImageFormat format)
{
    return QStringLiteral("The %1 file is truncated").arg(ImageFormatName(format));
}

QString OverBudgetError(ImageFormat format, double neededBytes, qint64 budgetBytes)
{
    // Whole MiB, rounded so that the need never looks as small as the budget; GiB when large.
    const double neededMib = std::ceil(neededBytes / (1024.0 * 1024.0));
    const QString needed = neededMib < 10240 ? QStringLiteral("%1 MiB").arg(neededMib, 0, 'f', 0)
                                             : QStringLiteral("%1 GiB").arg(std::ceil(neededMib / 1024), 0, 'f', 0);
    return UnreadableFileError(format, QStringLiteral("needs more memory than allowed: %1, at most %2 MiB")
                                           .arg(needed).arg(budgetBytes / (1024 * 1024)));
}
