#pragma once
// The bytes of a picture file, read into memory. Never mapped: a mapped file that shrinks while it
// is decoded (another program rewrites it, a USB stick or network share goes away) kills the
// process with SIGBUS, while a read simply ends early and the decoder calls the picture truncated.
#include "imageio/result.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>
#include <span>

struct PictureFileBytes {
    QByteArray contents;
    std::span<const std::byte> bytes;  // over contents, never empty
    bool cut = false;  // only the first bytes were asked for, and the file has more
};

// What tells one version of a file from another: its size and its modification and status-change
// times to the nanosecond. A file rewritten in place, or replaced and given its old modification
// time back, gets a new status-change time, so it never matches what was kept of the old one.
struct FileStamp {
    qint64 size = -1;  // -1: the file could not be looked at
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    bool valid() const { return size >= 0; }
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// An invalid stamp for a path that is not a regular file.
FileStamp StampOfFile(const QString& path);

// Opens `file` on `path` for reading, refusing a missing path, a folder and anything but a regular
// file, each with its own failure (returned; nothing when opened).
std::optional<Failure> OpenPictureFile(const QString& path, QFile& file, QIODevice::OpenMode mode = QIODevice::ReadOnly);

// Refuses a missing path, a folder, anything but a regular file, and an empty file, each with its
// own failure. With `maxBytes` at 0 or above, reads at most that many bytes from the start.
Result<PictureFileBytes> ReadPictureFile(const QString& path, qint64 maxBytes = -1);
