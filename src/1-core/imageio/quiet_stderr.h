#pragma once
// Silences the process's standard error while a library that prints its own traces runs: Debian's
// libjxl writes a line to stderr for every failure it meets in a damaged file, which would add
// lines to the command-line tool's one-line refusal. Nested and concurrent silences share one
// redirection, undone when the last one ends. Output of other threads in that time is lost, so it
// is held only around a decode. Builds for fuzzing keep stderr, where sanitizer reports go.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
};
