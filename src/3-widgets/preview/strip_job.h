#pragma once
// Long jobs on a planned strip (composing it, saving it) run off the window's thread, so the
// window goes on painting, moving and opening its menus while they run, and the user can stop them.
// Questions are asked before a job starts, on the window's thread; the job then works from its
// plan alone, the document as it was when the plan was made.
#include "jobs/running_job.h"
#include "pipeline/atomic_file.h"
#include "pipeline/encoders.h"
#include "pipeline/render_strip.h"
#include "pipeline/save_strip_bands.h"
#include "pipeline/strip_plan.h"

#include <QString>

#include <atomic>
#include <functional>

// What a job's work shares with the window: it reports how far it is (from any thread) and looks
// at `stop` between its bands or rows.
struct JobControl {
    StopFlag stop{false};
    std::atomic<int> done{0};
    std::atomic<int> total{0};

    void Report(int doneNow, int totalNow)
    {
        total.store(totalNow, std::memory_order_relaxed);
        done.store(doneNow, std::memory_order_relaxed);
    }
};

// The progress text for the status bar and the progress dialog: what is done, of how much.
using JobText = std::function<QString(int done, int total)>;

enum class JobEnd {
    Finished,  // the work ran to its end (it may still have failed: see its own result)
    Stopped,   // Cancel, or quitting: the work saw its stop flag
    Refused,   // another job was running: the work did not run
};

// Runs `work` on a thread of its own and returns once it has returned. Meanwhile the window's
// events are handled, except those that would change the document (see AvailableDuringJob; their
// commands are shown disabled), the busy cursor shows, status field 0 shows the progress text, and
// after kProgressDialogDelayMs (numbers.h) a progress dialog (object name "JobProgress") shows it too with a
// Cancel button, which sets the stop flag. Status field 0 gets its text back at the end.
JobEnd RunJob(JobKind kind, const JobText& text, const std::function<void(JobControl&)>& work);

// How a job draws a strip from its plan: RenderPlannedStrip, or another drawing of the same plan
// (at a smaller scale, say).
using StripRenderer = std::function<RenderResult(const StripPlan&, const RenderProgress&, const StopFlag*)>;

struct ComposeJobResult {
    JobEnd end = JobEnd::Refused;
    RenderResult render;  // the strip when the job finished and it could be made

    bool ok() const { return end == JobEnd::Finished && render.ok(); }
};

// Draws the planned strip with `render` in a job ("Composing image: 3 of 12 pictures"); a stopped job
// gives no strip, nothing half drawn.
ComposeJobResult ComposeInJob(const StripPlan& plan, const StripRenderer& render);

struct SaveJobResult {
    JobEnd end = JobEnd::Refused;
    BandSaveResult saved;

    bool ok() const { return end == JobEnd::Finished && saved.ok(); }
};

// Saves the planned strip through the band path of the command-line tool (SavePlannedStrip), in a
// job ("Saving image: 1200 of 3172 rows", counted over all its pages). A stopped save writes no
// file and leaves a file it would have replaced as it was.
SaveJobResult SaveInJob(const StripPlan& plan, const QString& path, StripFileType type,
                        const FileWriteHooks& hooks = {});
