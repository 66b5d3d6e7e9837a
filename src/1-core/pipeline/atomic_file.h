#pragma once

#include "pipeline/encoders.h"

#include <QString>

#include <functional>
#include <sys/types.h>

class QIODevice;

// Stand-ins for the system calls that can fail while a file is written, so tests can make them
// fail at a chosen moment (a full disk after N bytes, a refused folder) even when run as root.
struct FileWriteHooks {
    // Opens the temporary file, as open(2) does: the unnamed O_TMPFILE one (the path is then the
    // folder) or the named one.
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, const void* data, size_t size)> write;
    // Puts the finished file in place of an existing target, as rename(2) does: the last step,
    // after which the old file is gone.
    std::function<int(const char* from, const char* to)> rename;
    // Writes through a named temporary file even where O_TMPFILE works, as on file systems
    // without it.
    bool namedTemporary = false;
};

// What saving a file gives back: done, or why not.
using SaveResult = Result<void>;

// The one place where an encoder's result becomes the save's: its reason passed on as it is.
SaveResult SaveResultOf(const EncodeResult& encoded);

// Writes the file's contents: the encoder, run on the file being written.
using FileContentWriter = std::function<EncodeResult(QIODevice& out)>;

// Writes a file so that it appears whole or not at all. `writeContents` fills an unnamed file
// (O_TMPFILE) in the target's folder, which is synced and then linked in place of the target with
// linkat() and rename(); a process killed at any moment leaves the old file or the whole new one.
// On file systems without O_TMPFILE a named ".pictanza-*.tmp" file in the same folder is used
// instead and removed when anything fails. A new file gets 0666 minus the umask; a replaced file
// keeps its mode (and, when allowed, its owner). A symbolic link as target has the file it points
// to replaced. The error is the reason for the user: the folder does not exist, permission denied,
// the disk is full, the target is a folder, or the content writer's own error.
SaveResult WriteFileAtomically(const QString& path, const FileContentWriter& writeContents,
                               const FileWriteHooks& hooks = {});

// Anything at the path: a file of any size, a directory, or a link (even a dangling one, which
// a save would replace). A save asks before replacing it.
bool SomethingExistsAt(const QString& path);

// The failure of a system call on `path` with `errorNumber` (the folder missing, the disk full, ...).
Failure FileErrorReason(int errorNumber, const QString& path);
