#pragma once
// The one long job (composing or saving a strip) that may run off the window's thread at a time,
// as the rest of the program sees it: whether one runs, what it is, asking it to stop, and which
// events the window still handles meanwhile.

#include "base/events.h"

#include <functional>
#include <optional>

enum class JobKind {
    Compose,  // a strip drawn to be shown, copied or printed: thrown away when stopped
    Save,     // a strip written to a file: what keeps the user's work
};

// The kind of the job running now; none when the window is idle.
std::optional<JobKind> RunningJob();

// Asks the running job to stop, as its Cancel button does; nothing happens when none runs.
void StopRunningJob();

// Calls `then` on the window's thread once the running job has ended (at once when none runs).
void WhenJobEnds(std::function<void()> then);

// Whether `event` is handled while a job runs. The job works on the document as it was when it
// started, so nothing that changes the document (or starts a second job) is: only what shows
// things, the window options that are not part of the document, window sizes, and quitting
// (which waits for the job or stops it).
bool AvailableDuringJob(const Event& event);

// What the job runner keeps up to date while its job runs: `stop` is what StopRunningJob sets.
// Registering a job while another runs is refused (false).
struct StopRequest {
    std::function<void()> stop;
};
bool RegisterRunningJob(JobKind kind, StopRequest request);
// The job has ended: its end callbacks run, in the order they were given.
void UnregisterRunningJob();
