#include "imageio/picture_file.h"

#include <QFile>
#include <QFileInfo>

PictureFileBytes ReadPictureFile(const QString& path, qint64 maxBytes)
{
    PictureFileBytes result;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        result.error = QStringLiteral("The file does not exist");
        return result;
    }
    if (info.isDir()) {
        result.error = QStringLiteral("This is a folder, not a picture file");
        return result;
    }
    // Opening a pipe or a device for reading could block or never end.
    if (!info.isFile()) {
        result.error = QStringLiteral("This is not a regular file");
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("The file can't be opened: %1").arg(file.errorString());
        return result;
    }
    // readAll reads until the end of the file as it is now, so a file shortened meanwhile gives
    // fewer bytes rather than a fault.
    if (maxBytes >= 0) {
        result.contents = file.read(maxBytes);
        result.cut = file.error() == QFileDevice::NoError && !file.atEnd() && !file.read(1).isEmpty();
    } else {
        result.contents = file.readAll();
    }
    if (file.error() != QFileDevice::NoError) {
        result.error = QStringLiteral("The file can't be read: %1").arg(file.errorString());
        return result;
    }
    if (result.contents.isEmpty()) {
        result.error = QStringLiteral("The file is empty");
        return result;
    }
    result.bytes = std::as_bytes(std::span(result.contents.constData(), size_t(result.contents.size())));
    return result;
}
