/*
 * Points file descriptor 2 at /dev/null while at least one object lives; a count under a mutex
 * lets the first constructor redirect and the last destructor restore.
 */
#include "imageio/quiet_stderr.h"

#include <cstdio>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::mutex quietMutex;
int quietCount = 0;
int savedStderr = -1;

}  // namespace

QuietStderr::QuietStderr()
{
#ifndef PICTANZA_KEEP_LIBRARY_STDERR
    const std::lock_guard lock(quietMutex);
    if (quietCount++ > 0)
        return;
    // Text already buffered must still reach the real stderr.
    std::fflush(stderr);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0)
        return;
    savedStderr = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (savedStderr >= 0)
        ::dup2(null, STDERR_FILENO);
    ::close(null);
#endif
}

QuietStderr::~QuietStderr()
{
#ifndef PICTANZA_KEEP_LIBRARY_STDERR
    const std::lock_guard lock(quietMutex);
    if (--quietCount > 0 || savedStderr < 0)
        return;
    // Flushed before restoring, so leftover buffered text goes to /dev/null.
    std::fflush(stderr);
    ::dup2(savedStderr, STDERR_FILENO);
    ::close(savedStderr);
    savedStderr = -1;
#endif
}
