#pragma once

#include "pipeline/atomic_file.h"
#include "pipeline/encoders.h"

// Writes the strip to `path` atomically: the file appears whole or not at all, and when replacing
// an existing file fails, the old file keeps its bytes. The error names the reason (permission,
// full disk, the path is a directory, a side too large for JPEG).
SaveResult SaveStripImage(const QImage& strip, const QString& path, StripFileType type,
                          const EncodeOptions& options = {});

// SaveStripImage with the file system's failing calls replaceable (see FileWriteHooks); tests
// use it to make the disk fill up in the middle of an encoding.
SaveResult SaveStripImageWith(const QImage& strip, const QString& path, StripFileType type,
                              const EncodeOptions& options, const FileWriteHooks& hooks);
