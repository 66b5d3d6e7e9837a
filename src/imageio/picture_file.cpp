#include "imageio/picture_file.h"

#include <QFileInfo>

PictureFileBytes ReadPictureFile(const QString& path)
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
    result.file = std::make_unique<QFile>(path);
    if (!result.file->open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("The file can't be opened: %1").arg(result.file->errorString());
        return result;
    }
    const qint64 size = result.file->size();
    if (size <= 0) {
        result.error = QStringLiteral("The file is empty");
        return result;
    }
    if (const uchar* mapped = result.file->map(0, size)) {
        result.bytes = std::as_bytes(std::span(mapped, size_t(size)));
        return result;
    }
    // Some file systems cannot map; reading costs a copy but works everywhere.
    result.copy = result.file->readAll();
    result.file.reset();
    if (result.copy.isEmpty()) {
        result.error = QStringLiteral("The file can't be read");
        return result;
    }
    result.bytes = std::as_bytes(std::span(result.copy.constData(), size_t(result.copy.size())));
    return result;
}
