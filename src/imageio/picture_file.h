#pragma once
// The bytes of a picture file, read into memory. Never mapped: a mapped file that shrinks while it
// is decoded (another program rewrites it, a USB stick or network share goes away) kills the
// process with SIGBUS, while a read simply ends early and the decoder calls the picture truncated.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>
#include <span>

struct PictureFileBytes {
    QByteArray contents;
    std::span<const std::byte> bytes;  // over contents
    QString error;  // "The file does not exist", "The file is empty", ...
    bool cut = false;  // only the first bytes were asked for, and the file has more

    bool ok() const { return error.isEmpty(); }
};

// Opens `file` on `path` for reading, refusing a missing path, a folder and anything but a regular
// file, each with its own sentence (returned; empty when opened).
QString OpenPictureFile(const QString& path, QFile& file, QIODevice::OpenMode mode = QIODevice::ReadOnly);

// Refuses a missing path, a folder, anything but a regular file, and an empty file, each with its
// own sentence. With `maxBytes` at 0 or above, reads at most that many bytes from the start.
PictureFileBytes ReadPictureFile(const QString& path, qint64 maxBytes = -1);
