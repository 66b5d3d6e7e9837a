#include "imageio/picture_file.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

qint64 Nanoseconds(const timespec& time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

}  // namespace

FileStamp StampOfFile(const QString& path)
{
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    return {qint64(status.st_size), Nanoseconds(status.st_mtim), Nanoseconds(status.st_ctim)};
}

QString OpenPictureFile(const QString& path, QFile& file, QIODevice::OpenMode mode)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return QStringLiteral("The file does not exist");
    if (info.isDir())
        return QStringLiteral("This is a folder, not a picture file");
    // Opening a pipe or a device for reading could block or never end.
    if (!info.isFile())
        return QStringLiteral("This is not a regular file");
    file.setFileName(path);
    if (!file.open(mode))
        return QStringLiteral("The file can't be opened: %1").arg(file.errorString());
    return {};
}

PictureFileBytes ReadPictureFile(const QString& path, qint64 maxBytes)
{
    PictureFileBytes result;
    QFile file;
    result.error = OpenPictureFile(path, file);
    if (!result.ok())
        return result;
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
