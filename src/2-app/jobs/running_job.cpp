/*
 * Keeps the one registered job and the callbacks waiting for its end in state shared by these
 * functions.
 */
#include "jobs/running_job.h"

#include <utility>
#include <vector>

namespace {

struct Running {
    JobKind kind;
    StopRequest request;
};

std::optional<Running> g_job;
std::vector<std::function<void()>> g_whenEnded;

}  // namespace

std::optional<JobKind> RunningJob()
{
    if (!g_job)
        return std::nullopt;
    return g_job->kind;
}

void StopRunningJob()
{
    if (g_job && g_job->request.stop)
        g_job->request.stop();
}

void WhenJobEnds(std::function<void()> then)
{
    if (!g_job) {
        then();
        return;
    }
    g_whenEnded.push_back(std::move(then));
}

bool RegisterRunningJob(JobKind kind, StopRequest request)
{
    if (g_job)
        return false;
    g_job = Running{kind, std::move(request)};
    return true;
}

void UnregisterRunningJob()
{
    // The job is cleared first, so a callback finds none running and may register the next one. It
    // may then queue callbacks for that job, which is why the list is taken out before the loop.
    g_job.reset();
    std::vector<std::function<void()>> callbacks = std::exchange(g_whenEnded, {});
    for (const std::function<void()>& then : callbacks)
        then();
}
