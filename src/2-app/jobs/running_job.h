#pragma once
// The one long job (composing or saving a strip, opening a project) that may run off the window's thread at a time,
// as the rest of the program sees it: whether one runs, what it is, and asking it to stop (which
// commands the window still takes meanwhile is the widgets' to say: see AvailableDuringJob).

#include <functional>
#include <optional>

enum class JobKind {
    Compose,  // a strip drawn to be shown, copied or printed: thrown away when stopped
    Save,     // a strip written to a file: what keeps the user's work
    Open,     // a project's pictures read to be shown: thrown away when stopped
};

// The kind of the job running now; none when the window is idle.
std::optional<JobKind> RunningJob();

// Asks the running job to stop, as its Cancel button does; nothing happens when none runs.
void StopRunningJob();

// Calls `then` on the window's thread once the running job has ended (at once when none runs).
void WhenJobEnds(std::function<void()> then);

// What the job runner keeps up to date while its job runs: `stop` is what StopRunningJob sets.
// Registering a job while another runs is refused (false).
struct StopRequest {
    std::function<void()> stop;
};
bool RegisterRunningJob(JobKind kind, StopRequest request);
// The job has ended: its end callbacks run, in the order they were given.
void UnregisterRunningJob();
