/*
 * Saves test pictures; the one-colour kind is built in memory and then takes the same path as the
 * others.
 */
#include "support/picture_files.h"

#include <QDir>

QString WritePicture(const QString& dir, const QString& name, const QImage& image)
{
    const QString path = QDir(dir).filePath(name);
    if (!image.save(path))
        qFatal("could not write %s", qPrintable(path));
    return path;
}

QString WriteSolidPicture(const QString& dir, const QString& name, QSize size, const QColor& colour)
{
    // A new QImage has uninitialised pixels, hence the fill before saving.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return WritePicture(dir, name, image);
}
