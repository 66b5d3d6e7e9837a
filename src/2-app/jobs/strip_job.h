#pragma once
// Long jobs on a planned strip (composing it, saving it) run off the window's thread, so the
// window goes on painting, moving and opening its menus while they run, and the user can stop them.
// Questions are asked before a job starts, on the window's thread; the job then works from its
// plan alone, the document as it was when the plan was made.
//
// A job is a QFuture of the job pool's one thread, its QPromise carrying the progress and the
// cancel: the window's thread starts it and returns to its event loop at once, a QFutureWatcher
// hands the progress to the job's display as it comes, and hands the end to the command that
// started the job, which goes on from there. Nothing waits on the window's thread.
#include "jobs/running_job.h"
#include "pipeline/atomic_file.h"
#include "pipeline/encoders.h"
#include "pipeline/render_strip.h"
#include "pipeline/save_strip_bands.h"
#include "pipeline/strip_plan.h"

#include <QPromise>
#include <QString>

#include <atomic>
#include <functional>

// What a job's work shares with the window: it reports how far it is and looks at `stop` between
// its bands or rows. `stop` is set when the job's future is cancelled (Cancel, quitting), for the
// pipeline's drawing and encoders, which look at a flag.
class JobControl {
public:
    JobControl(QPromise<void>& promise, StopFlag& stop) : stop(stop), promise_(promise) {}

    StopFlag& stop;

    // `done` of `total` steps: called from the work's threads, in order of `done`.
    void Report(int done, int total);

private:
    QPromise<void>& promise_;
    std::atomic<int> total_{-1};
};

// The progress text for the status bar and the progress dialog: what is done, of how much.
using JobText = std::function<QString(int done, int total)>;

enum class JobEnd {
    Finished,  // the work ran to its end (it may still have failed: see its own result)
    Stopped,   // Cancel, or quitting: the work saw its stop flag
    Refused,   // another job was running: the work did not run
};

// What the window shows of a running job (the widgets' WindowJobDisplay: the busy cursor, the
// commands that would change the document disabled, the progress in the status bar and, after a
// while, in a dialog with Cancel). Called on the window's thread.
class JobDisplay {
public:
    virtual ~JobDisplay() = default;
    // The job has started; `cancel` stops it (Cancel in the dialog).
    virtual void JobStarted(const JobText& text, std::function<void()> cancel) = 0;
    virtual void JobProgressed(int done, int total) = 0;
    // The work has returned: the display gives the window back, then calls `rest`, the rest of the
    // command that started the job.
    virtual void JobEnded(std::function<void()> rest) = 0;
};

// Starts `work` on the job pool and returns at once. `ended` is called on the window's thread once
// the work has returned and `display` has given the window back: Finished, or Stopped when the job
// was asked to stop (StopRunningJob, or the display's cancel). While another job runs nothing
// starts, and `ended` is called at once with Refused.
void StartJob(JobKind kind, const JobText& text, JobDisplay& display, std::function<void(JobControl&)> work,
              std::function<void(JobEnd)> ended);

// How a job draws a strip from its plan: RenderPlannedStrip, or another drawing of the same plan
// (at a smaller scale, say).
using StripRenderer = std::function<RenderResult(const StripPlan&, const RenderProgress&, const StopFlag*)>;

struct ComposeJobResult {
    JobEnd end = JobEnd::Refused;
    RenderResult render;  // the strip when the job finished and it could be made

    bool ok() const { return end == JobEnd::Finished && render.ok(); }
};

// Draws the planned strip with `render` in a job ("Composing image: 3 of 12 pictures"); a stopped job
// gives no strip, nothing half drawn. The plan is copied: the job owns what it works from.
void ComposeInJob(const StripPlan& plan, StripRenderer render, JobDisplay& display,
                  std::function<void(ComposeJobResult)> ended);

struct SaveJobResult {
    JobEnd end = JobEnd::Refused;
    BandSaveResult saved;

    bool ok() const { return end == JobEnd::Finished && saved.ok(); }
};

// Saves the planned strip through the band path of the command-line tool (SavePlannedStrip), in a
// job ("Saving image: 1200 of 3172 rows", counted over all its pages), with `options`' quality,
// size limit and resolution (their progress and stop are the job's own). A stopped save writes no
// file and leaves a file it would have replaced as it was.
void SaveInJob(const StripPlan& plan, const QString& path, StripFileType type, const EncodeOptions& options,
               const FileWriteHooks& hooks, JobDisplay& display, std::function<void(SaveJobResult)> ended);
