#include "pipeline/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using WriteFunction = std::function<ssize_t(int fd, const void* data, size_t size)>;
using OpenFunction = std::function<int(const char* path, int flags, mode_t mode)>;
using RenameFunction = std::function<int(const char* from, const char* to)>;

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// Removes a temporary name from the folder unless the save got through.
class RemoveUnlessKept {
public:
    explicit RemoveUnlessKept(QByteArray path) : path_(std::move(path)) {}
    RemoveUnlessKept(const RemoveUnlessKept&) = delete;
    RemoveUnlessKept& operator=(const RemoveUnlessKept&) = delete;
    ~RemoveUnlessKept()
    {
        if (!path_.isEmpty())
            ::unlink(path_.constData());
    }
    void keep() { path_.clear(); }

private:
    QByteArray path_;
};

// A write-only QIODevice over a file descriptor that keeps the errno of a failed write, so the
// user hears "the disk is full" rather than a generic failure.
class DescriptorDevice : public QIODevice {
public:
    DescriptorDevice(int fd, const WriteFunction& write) : fd_(fd), write_(write)
    {
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    int failedErrno() const { return errno_; }

    // The BMP encoder writes its bands bottom-up, each at its own offset.
    bool seek(qint64 position) override
    {
        if (::lseek(fd_, off_t(position), SEEK_SET) != off_t(position)) {
            errno_ = errno;
            setErrorString(qt_error_string(errno_));
            return false;
        }
        return QIODevice::seek(position);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        qint64 done = 0;
        while (done < size) {
            const ssize_t written = write_(fd_, data + done, size_t(size - done));
            if (written > 0) {
                done += written;
                continue;
            }
            if (written < 0 && errno == EINTR)
                continue;
            // A regular file that takes nothing without an error is as good as full.
            errno_ = written < 0 ? errno : ENOSPC;
            setErrorString(qt_error_string(errno_));
            return -1;
        }
        return done;
    }

private:
    int fd_;
    const WriteFunction& write_;
    int errno_ = 0;
};

// The file to create or replace.
struct Target {
    QString path;       // as given, for the messages
    QByteArray file;    // the file to create or replace, symbolic links followed
    QByteArray folder;  // the folder it is in
    bool exists = false;
    struct stat status {};
};

SaveResult Fail(int errorNumber, const QString& path)
{
    return FileErrorReason(errorNumber, path);
}

SaveResult ResolveTarget(const QString& path, Target& target)
{
    target.path = path;
    if (path.isEmpty())
        return Failure::Of(FailureKind::NoFileName);
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QByteArray file = QFile::encodeName(absolute);

    struct stat status {};
    if (::lstat(file.constData(), &status) == 0 && S_ISLNK(status.st_mode)) {
        // Saving over a link replaces the file it points to, not the link.
        if (char* resolved = ::realpath(file.constData(), nullptr)) {
            file = resolved;
            std::free(resolved);
        }
    }
    if (::stat(file.constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return Fail(EISDIR, path);
        target.exists = true;
        target.status = status;
    } else if (errno != ENOENT) {
        return Fail(errno, path);
    } else if (path.endsWith(QLatin1Char('/'))) {
        return Fail(ENOENT, path);  // a folder name that names no folder
    }

    const int slash = file.lastIndexOf('/');
    target.folder = slash <= 0 ? QByteArray("/") : file.left(slash);
    target.file = file;
    struct stat folderStatus {};
    if (::stat(target.folder.constData(), &folderStatus) != 0)
        return Fail(errno, path);
    if (!S_ISDIR(folderStatus.st_mode))
        return Fail(ENOTDIR, path);
    return {};
}

// A fresh name in the target's folder; short, so a 250-character target name still leaves room.
QByteArray TemporaryName(const Target& target)
{
    const quint64 random = QRandomGenerator::global()->generate64();
    return target.folder + "/.pictanza-" + QByteArray::number(random, 36) + ".tmp";
}

void SyncFolder(const Target& target)
{
    // Makes the new name durable; a failure here loses nothing that is already written.
    const int fd = ::open(target.folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Gives the new file the replaced file's owner and mode, writes the contents and syncs them.
SaveResult FillAndSync(int fd, const Target& target, const WriteFunction& write,
                       const FileContentWriter& writeContents)
{
    if (target.exists) {
        // Only root may give a file away; for others the owner stays theirs, which is fine.
        [[maybe_unused]] const int ignored =
            ::fchown(fd, target.status.st_uid, target.status.st_gid);
        ::fchmod(fd, target.status.st_mode & 07777);
    }
    DescriptorDevice device(fd, write);
    const EncodeResult written = writeContents(device);
    if (device.failedErrno() != 0)
        return Fail(device.failedErrno(), target.path);
    if (!written.ok())
        return SaveResultOf(written);
    if (::fsync(fd) != 0)
        return Fail(errno, target.path);
    return {};
}

// Puts the synced file open as `fd` (or named `temporaryName`) at the target name in one
// rename(); a name created by linking is removed if that fails.
SaveResult RenameOver(const QByteArray& temporaryName, const Target& target, const RenameFunction& rename)
{
    RemoveUnlessKept temporary(temporaryName);
    if (rename(temporaryName.constData(), target.file.constData()) != 0)
        return Fail(errno, target.path);
    temporary.keep();
    SyncFolder(target);
    return {};
}

SaveResult WriteThroughUnnamedFile(int fd, const Target& target, const WriteFunction& write,
                                   const RenameFunction& rename, const FileContentWriter& writeContents)
{
    FileDescriptor file(fd);
    if (SaveResult filled = FillAndSync(fd, target, write, writeContents); !filled.ok())
        return filled;  // closing the descriptor frees the unnamed file
    const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(fd);

    if (!target.exists) {
        // A new file gets its name in one step: there is no moment with a temporary name.
        if (::linkat(AT_FDCWD, procPath.constData(), AT_FDCWD, target.file.constData(),
                     AT_SYMLINK_FOLLOW) == 0) {
            SyncFolder(target);
            return {};
        }
        if (errno != EEXIST)
            return Fail(errno, target.path);
        // Someone created the target meanwhile: replace it as an existing file.
    }
    // linkat() cannot replace a name, so the file gets a temporary name and is renamed over the
    // target. Only a kill between these two calls leaves the temporary name behind.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray temporaryName = TemporaryName(target);
        if (::linkat(AT_FDCWD, procPath.constData(), AT_FDCWD, temporaryName.constData(),
                     AT_SYMLINK_FOLLOW) == 0)
            return RenameOver(temporaryName, target, rename);
        if (errno != EEXIST)
            return Fail(errno, target.path);
    }
    return Fail(EEXIST, target.path);
}

SaveResult WriteThroughNamedFile(const Target& target, const OpenFunction& open, const WriteFunction& write,
                                 const RenameFunction& rename, const FileContentWriter& writeContents)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray temporaryName = TemporaryName(target);
        const int fd = open(temporaryName.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return Fail(errno, target.path);
        RemoveUnlessKept temporary(temporaryName);
        FileDescriptor file(fd);
        if (SaveResult filled = FillAndSync(fd, target, write, writeContents); !filled.ok())
            return filled;
        temporary.keep();
        return RenameOver(temporaryName, target, rename);
    }
    return Fail(EEXIST, target.path);
}

}  // namespace

SaveResult SaveResultOf(const EncodeResult& encoded)
{
    return encoded;
}

SaveResult WriteFileAtomically(const QString& path, const FileContentWriter& writeContents,
                               const FileWriteHooks& hooks)
{
    Target target;
    if (SaveResult resolved = ResolveTarget(path, target); !resolved.ok())
        return resolved;
    const OpenFunction open = hooks.open ? hooks.open : [](const char* name, int flags, mode_t mode) {
        return ::open(name, flags, mode);
    };
    const WriteFunction write = hooks.write ? hooks.write : [](int fd, const void* data, size_t size) {
        return ::write(fd, data, size);
    };
    const RenameFunction rename = hooks.rename ? hooks.rename : [](const char* from, const char* to) {
        return ::rename(from, to);
    };

    // The unnamed file needs /proc to be given a name (linkat through /proc/self/fd/N).
    if (!hooks.namedTemporary && ::access("/proc/self/fd", X_OK) == 0) {
        const int fd = open(target.folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0)
            return WriteThroughUnnamedFile(fd, target, write, rename, writeContents);
        // EOPNOTSUPP: the file system has no O_TMPFILE; EISDIR: the kernel does not know it.
        if (errno != EOPNOTSUPP && errno != EISDIR)
            return Fail(errno, path);
    }
    return WriteThroughNamedFile(target, open, write, rename, writeContents);
}

Failure FileErrorReason(int errorNumber, const QString& path)
{
    const auto of = [&path](FailureKind kind) { return Failure::Of(kind).inFile(path); };
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR: return of(FailureKind::FolderMissing);
    case EACCES:
    case EPERM: return of(FailureKind::PermissionDenied);
    case EROFS: return of(FailureKind::ReadOnlyDisk);
    case ENOSPC: return of(FailureKind::DiskFull);
    case EDQUOT: return of(FailureKind::QuotaUsedUp);
    case EFBIG: return of(FailureKind::FileTooLargeForDisk);
    case EISDIR: return of(FailureKind::TargetIsFolder);
    case ENAMETOOLONG: return of(FailureKind::NameTooLong);
    default: return of(FailureKind::CannotSave).said(qt_error_string(errorNumber));
    }
}

bool SomethingExistsAt(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}
