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

std::optional<Failure> OpenPictureFile(const QString& path, QFile& file, QIODevice::OpenMode mode)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return Failure::Of(FailureKind::NotFound).inFile(path);
    if (info.isDir())
        return Failure::Of(FailureKind::Folder).inFile(path);
    // Opening a pipe or a device for reading could block or never end.
    if (!info.isFile())
        return Failure::Of(FailureKind::NotRegularFile).inFile(path);
    file.setFileName(path);
    if (!file.open(mode))
        return Failure::Of(FailureKind::CannotOpen).inFile(path).said(file.errorString());
    return std::nullopt;
}

Result<PictureFileBytes> ReadPictureFile(const QString& path, qint64 maxBytes)
{
    PictureFileBytes result;
    QFile file;
    if (std::optional<Failure> refused = OpenPictureFile(path, file))
        return *refused;
    // readAll reads until the end of the file as it is now, so a file shortened meanwhile gives
    // fewer bytes rather than a fault.
    if (maxBytes >= 0) {
        result.contents = file.read(maxBytes);
        result.cut = file.error() == QFileDevice::NoError && !file.atEnd() && !file.read(1).isEmpty();
    } else {
        result.contents = file.readAll();
    }
    if (file.error() != QFileDevice::NoError)
        return Failure::Of(FailureKind::CannotRead).inFile(path).said(file.errorString());
    if (result.contents.isEmpty())
        return Failure::Of(FailureKind::EmptyFile).inFile(path);
    result.bytes = std::as_bytes(std::span(result.contents.constData(), size_t(result.contents.size())));
    return result;
}
