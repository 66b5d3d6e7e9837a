#pragma once
// Reading a file's bytes, and handing bytes to the decoders.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <span>

// The file's bytes; empty when it cannot be read.
QByteArray FileBytes(const QString& path);

// Writes `bytes` as the whole file at `path`, replacing what was there; false when it cannot.
bool WriteFileBytes(const QString& path, const QByteArray& bytes);

// The bytes of `data` as the decoders take them (no copy).
inline std::span<const std::byte> Bytes(const QByteArray& data)
{
    return std::as_bytes(std::span(data.constData(), std::size_t(data.size())));
}
