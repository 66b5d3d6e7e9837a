#include "base/running_job.h"

#include "base/numbers.h"

#include <utility>
#include <vector>

namespace {

struct Running {
    JobKind kind;
    StopRequest request;
};

std::optional<Running> g_job;
std::vector<std::function<void()>> g_whenEnded;

// The menu items and toolbar buttons that change nothing in the document and start no job.
bool CommandAvailable(int command)
{
    switch (command) {
    case kMenuStayOnTop:
    case kToolTop:
    case kMenuQuit:
    case kToolExit:
    case kMenuOpenWebsite:
    case kMenuAbout:
    case kZoneMenuInformations:
        return true;
    default:
        return false;
    }
}

bool GadgetAvailable(const Event& event)
{
    switch (event.source) {
    case kGadgetViewAfterSave:  // window options, read when a save ends
    case kGadgetConfirmDrop:
    case kGadgetPreviewClose:
    case kGadgetPreviewAdjust:
    case kGadgetAboutOk:
        return true;
    default:
        // A zone's menu opens (its items are shown disabled); a zone drag would move pictures.
        return event.source >= kFirstZoneGadget && event.type == GadgetEventType::RightClick;
    }
}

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

bool AvailableDuringJob(const Event& event)
{
    switch (event.kind) {
    case EventKind::Menu:
        return CommandAvailable(event.source);
    case EventKind::Gadget:
        return GadgetAvailable(event);
    case EventKind::Drop:
        return false;
    case EventKind::WindowClose:  // the main window's close box quits, which waits for the job
    case EventKind::WindowSize:
        return true;
    }
    return false;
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
    g_job.reset();
    std::vector<std::function<void()>> callbacks = std::exchange(g_whenEnded, {});
    for (const std::function<void()>& then : callbacks)
        then();
}
