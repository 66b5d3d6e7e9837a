#include "imageio/decode_support.h"
#include "imageio/memory_budget.h"

#include <QStringList>

std::optional<Failure> PictureSizeError(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0)
        return Failure::Of(FailureKind::NoPixels).sized(width, height);
    // Sides first: within them the product fits 64 bits with room to spare.
    if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels)
        return TooLargeError(width, height);
    return std::nullopt;
}

Failure TooLargeError(qint64 width, qint64 height)
{
    return Failure::Of(FailureKind::TooLarge).sized(width, height);
}

QImage AllocatePicture(int width, int height, bool hasAlpha)
{
    return QImage(width, height, hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

Failure OutOfMemoryError(int width, int height)
{
    return Failure::Of(FailureKind::OutOfMemory).sized(width, height);
}

QString OneLine(const QString& text)
{
    // Libraries end their messages with a newline, some put several lines in one, and libheif
    // writes a number it found in the file as a character (a construction method of 13 is a
    // carriage return): line breaks join the lines, other control characters become spaces.
    QString flat;
    flat.reserve(text.size());
    for (const QChar c : text)
        flat += c == QLatin1Char('\r') ? QLatin1Char('\n') : c.unicode() < 0x20 || c.unicode() == 0x7f ? QLatin1Char(' ') : c;
    QStringList lines = flat.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    return lines.join(QStringLiteral("; "));
}

Failure UnreadableFileError(ImageFormat format, const QString& detail)
{
    return Failure::Of(FailureKind::Unreadable, format).said(OneLine(detail));
}

Failure TruncatedFileError(ImageFormat format)
{
    return Failure::Of(FailureKind::Truncated, format);
}

Failure OverBudgetError(ImageFormat format, double neededBytes, qint64 budgetBytes)
{
    Failure failure = Failure::Of(FailureKind::OverBudget, format).limited(budgetBytes);
    failure.amount = neededBytes;
    return failure;
}
