/*
 * Checks that the reported Pictures path is an existing folder, since Qt may name one that was
 * never created.
 */
#include "ui/pictures_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString PicturesFolderOrHome()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}
