#pragma once

#include <QString>

#include <chrono>
#include <cstdio>
#include <mutex>

// The progress line of a long job, e.g. "Decoded 7 of 12 pictures, written 45%". The percentage is
// rounded down, so 100% means every row is written.
QString StripProgressLine(int picturesDecoded, int picturesTotal, int rowsWritten, int rowsTotal);

// Whether to show progress on `stream` at all: only on a terminal, where a person watches, and
// not when told to be quiet. Scripts and pipes see nothing.
bool StripProgressWanted(std::FILE* stream, bool quiet);

// Keeps the progress line on `stream` up to date, redrawn in place with a carriage return. It
// shows nothing unless `enabled`, nor before `delay` has passed, so short jobs stay silent. The
// callbacks may come from any thread.
class StripProgress {
public:
    StripProgress(std::FILE* stream, bool enabled,
                  std::chrono::milliseconds delay = std::chrono::milliseconds(500));
    ~StripProgress();
    StripProgress(const StripProgress&) = delete;
    StripProgress& operator=(const StripProgress&) = delete;

    void Pictures(int decoded, int total);
    void Rows(int written, int total);
    // Wipes the line, if one is shown: before any other message, and at the end.
    void Clear();

private:
    void Show();  // with the mutex held

    std::FILE* const stream_;
    const bool enabled_;
    const std::chrono::steady_clock::time_point showFrom_;
    std::mutex mutex_;
    int picturesDecoded_ = 0;
    int picturesTotal_ = 0;
    int rowsWritten_ = 0;
    int rowsTotal_ = 0;
    QString shown_;  // the line on the terminal now; empty when there is none
};
