#pragma once

#include <QImage>
#include "imageio/result.h"

#include <QString>

#include <cstddef>
#include <span>
#include <vector>

class QIODevice;

// A buffered writer over a QIODevice for the strip encoders. It remembers the first failure: a
// device whose write() returns -1 or takes fewer bytes than offered has failed (a file only does
// that when the disk is full or broken), and nothing more is written after it.
class DeviceWriter {
public:
    explicit DeviceWriter(QIODevice& device, std::size_t bufferSize = 256 * 1024);

    bool write(const void* data, std::size_t size);
    bool flush();

    // For a library that fills an output buffer itself (libjpeg's destination manager): the free
    // part of the writer's buffer, emptied to the device first when the buffer is full (empty
    // after a failure); then commit() says how many of its first bytes were filled.
    std::span<char> freeSpace();
    bool commit(std::size_t size);

    bool failed() const { return failed_; }
    Failure failure() const;  // "Could not write the file: " + the device's reason

private:
    bool writeThrough(const char* data, std::size_t size);

    QIODevice& device_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;
};

// The failure of a device that refused bytes (CannotWrite, with its reason), used by every encoder.
Failure DeviceWriteFailure(const QIODevice& device);

// The strip as Format_RGB32: the image itself when it already is (no copy), else a converted copy.
QImage AsRgb32(const QImage& image);

// Row `y` of an RGB32 image as bytes blue, green, red, 255. Usually the scanline itself, with no
// copy: Qt keeps 0xFF in the unused byte of RGB32 pixels. An image built over foreign memory may
// not, so a row with any other value there is copied into `scratch` with the byte set to 255.
const uchar* OpaqueBgraRow(const QImage& rgb32, int y, std::vector<uchar>& scratch);

// How many rows the encoders hand to their library at once and report progress for: about 1 MiB
// of pixels, at least one row.
int RowsPerBatch(int width);
