#pragma once

#include "imageio/pipeline_limits.h"

#include <QImage>
#include <QString>

#include <functional>

class QIODevice;

enum class StripFileType { Jpeg, Png, Bmp };

struct SaveResult {
    QString error;  // empty on success; otherwise the reason, for the user

    bool ok() const { return error.isEmpty(); }
};

// Called while encoding: rows written so far, out of the image's height.
using EncodeProgress = std::function<void(int rowsDone, int rowsTotal)>;

struct EncodeOptions {
    int jpegQuality = kDefaultJpegQuality;
    EncodeProgress progress;
};

// The encoders write an opaque Format_RGB32 strip to a device:
// JPEG: libjpeg defaults, 3 components, quality 70 unless told otherwise.
// PNG: 8-bit RGBA, no interlace, filter None on every row, zlib level 9, only IHDR, IDAT, IEND.
// BMP: the 54-byte header (BITMAPINFOHEADER, 32 bits) and bottom-up BGRA rows with alpha 255.
SaveResult EncodeJpeg(const QImage& strip, QIODevice& out, const EncodeOptions& options = {});
SaveResult EncodePng(const QImage& strip, QIODevice& out, const EncodeOptions& options = {});
SaveResult EncodeBmp(const QImage& strip, QIODevice& out, const EncodeOptions& options = {});

// The encoder of `type`.
SaveResult EncodeStrip(const QImage& strip, StripFileType type, QIODevice& out,
                       const EncodeOptions& options = {});

// Whether `type` can hold a strip of `size`, checked before any file is touched: a JPEG side is at
// most 65,500 pixels; a BMP's file size must fit its 32-bit field; an empty picture is refused.
SaveResult CheckStripSize(QSize size, StripFileType type);
SaveResult CheckStripEncodable(const QImage& strip, StripFileType type);

// Writes the strip to `path` atomically: the file appears whole or not at all, and when replacing
// an existing file fails, the old file keeps its bytes. The error names the reason (permission,
// full disk, the path is a directory, a side too large for JPEG).
SaveResult SaveStripImage(const QImage& strip, const QString& path, StripFileType type,
                          const EncodeOptions& options = {});
