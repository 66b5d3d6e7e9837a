#pragma once

#include "pipeline/atomic_file.h"
#include "pipeline/encoders.h"

// SaveStripImage with the file system's failing calls replaceable (see FileWriteHooks); tests
// use it to make the disk fill up in the middle of an encoding.
SaveResult SaveStripImageWith(const QImage& strip, const QString& path, StripFileType type,
                              const EncodeOptions& options, const FileWriteHooks& hooks);
