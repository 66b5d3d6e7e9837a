#pragma once
// The bytes of a picture file, mapped into memory when the system allows and read otherwise.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>
#include <memory>
#include <span>

struct PictureFileBytes {
    std::unique_ptr<QFile> file;  // stays open while its mapping is in use
    QByteArray copy;              // the contents when the file could not be mapped
    std::span<const std::byte> bytes;
    QString error;  // "The file does not exist", "The file is empty", ...

    bool ok() const { return error.isEmpty(); }
};

// Refuses a missing path, a folder, anything but a regular file, and an empty file, each with its
// own sentence.
PictureFileBytes ReadPictureFile(const QString& path);
