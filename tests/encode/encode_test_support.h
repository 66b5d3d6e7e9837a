#pragma once

// Pictures, devices and file checks shared by the encoder and saving tests.

#include "support/failure_text.h"
#include "pipeline/encoders.h"
#include "support/file_bytes.h"
#include "support/picture_files.h"

#include <QBuffer>
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QImage>
#include <QStringList>

#include <cstdint>

// An opaque RGB32 strip with smooth gradients (for JPEG) plus a little per-pixel noise, so that an
// encoder that swaps channels, drops a row or writes rows in the wrong order shows it.
inline QImage TestStrip(int width, int height, int noise = 12)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::uint32_t hash = (std::uint32_t(x) * 73856093u) ^ (std::uint32_t(y) * 19349663u);
            const int jitter = noise > 0 ? int(hash % std::uint32_t(noise)) : 0;
            row[x] = qRgb((x * 255 / std::max(width - 1, 1) + jitter) & 0xFF,
                          (y * 255 / std::max(height - 1, 1) + jitter) & 0xFF,
                          ((x + y) * 255 / std::max(width + height - 2, 1) + jitter) & 0xFF);
        }
    }
    return image;
}

// The file EncodeStrip writes; empty (with a warning) when it fails.
inline QByteArray Encode(const QImage& image, StripFileType type, const EncodeOptions& options = {})
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const EncodeResult result = EncodeStrip(image, type, buffer, options);
    if (!result.ok())
        qWarning("encoding failed: %s", qPrintable(ErrorOf(result)));
    return result.ok() ? bytes : QByteArray();
}

inline QByteArray Sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// Every name in a folder, hidden ones included: a leftover temporary file shows here.
inline QStringList FolderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A device that takes `limit` bytes and then fails: write() returns -1, or, with `shortWrites`,
// takes what still fits and then 0 bytes. It counts the writes offered after the failure.
class FailingDevice : public QIODevice {
public:
    FailingDevice(qint64 limit, bool shortWrites) : limit_(limit), shortWrites_(shortWrites)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    const QByteArray& received() const { return received_; }
    int writesAfterFailure() const { return writesAfterFailure_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (failed_)
            ++writesAfterFailure_;
        const qint64 room = limit_ - received_.size();
        if (size <= room) {
            received_.append(data, size);
            return size;
        }
        failed_ = true;
        setErrorString(QStringLiteral("No space left on device"));
        if (!shortWrites_)
            return -1;
        received_.append(data, room);
        return room;
    }

private:
    qint64 limit_;
    bool shortWrites_;
    bool failed_ = false;
    int writesAfterFailure_ = 0;
    QByteArray received_;
};
