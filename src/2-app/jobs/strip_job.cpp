/*
 * Runs a long job on the job pool and brings its progress and end back to the thread that started
 * it. StartJob claims the running-job slot, connects a watcher, then launches the work; the end
 * travels through the display, whose callback frees the slot and tells the caller. ComposeInJob
 * and SaveInJob build on it, each sharing one result object that the work fills and the end step
 * adjusts before handing it over.
 */
#include "jobs/strip_job.h"

#include "jobs/job_pool.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

// total_ starts at -1, so the first report sends its range: Report(0, 12) sets 0 to 12, and
// Report(3, 12) then moves only the value.
void JobControl::Report(int done, int total)
{
    // The range is sent only when it changes: setting it starts the progress again from 0.
    if (total_.exchange(total, std::memory_order_relaxed) != total)
        promise_.setProgressRange(0, total);
    promise_.setProgressValue(done);
}

void StartJob(JobKind kind, const JobText& text, JobDisplay& display, std::function<void(JobControl&)> work,
              std::function<void(JobEnd)> ended)
{
    // Shared by the work, the stop request and the end: whichever lives longest.
    auto stop = std::make_shared<StopFlag>(false);
    auto* watcher = new QFutureWatcher<void>;
    const auto cancel = [stop, watcher] {
        // Cancelling a future does not interrupt a function already running, so the flag is what
        // the work sees; the cancel keeps a job not yet begun from running.
        stop->store(true);
        watcher->future().cancel();
    };
    // Claimed before anything is connected or shown, so a refused job never reaches the display,
    // and `ended` runs before StartJob returns.
    if (!RegisterRunningJob(kind, {cancel})) {
        delete watcher;
        ended(JobEnd::Refused);
        return;
    }
    QObject::connect(watcher, &QFutureWatcherBase::progressRangeChanged, watcher,
                     [&display, watcher](int, int maximum) { display.JobProgressed(watcher->progressValue(), maximum); });
    QObject::connect(watcher, &QFutureWatcherBase::progressValueChanged, watcher,
                     [&display, watcher](int value) { display.JobProgressed(value, watcher->progressMaximum()); });
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [&display, watcher, stop, ended] {
        watcher->deleteLater();
        const JobEnd end = stop->load() ? JobEnd::Stopped : JobEnd::Finished;
        display.JobEnded([end, ended] {
            // Freed before `ended` runs, so that the caller can start its next job from there
            // without being refused.
            UnregisterRunningJob();
            ended(end);
        });
    });
    display.JobStarted(text, StopRunningJob);
    // Set last: the connections and JobStarted must be in place before the future can signal.
    watcher->setFuture(QtConcurrent::run(&JobPool(), [work = std::move(work), stop](QPromise<void>& promise) {
        JobControl control(promise, *stop);
        work(control);
    }));
}

void ComposeInJob(const StripPlan& plan, StripRenderer render, JobDisplay& display,
                  std::function<void(ComposeJobResult)> ended)
{
    auto result = std::make_shared<ComposeJobResult>();
    const auto text = [](int done, int total) {
        return QCoreApplication::translate("StripJobs", "Composing image: %1 of %2 pictures").arg(done).arg(total);
    };
    StartJob(
        JobKind::Compose, text, display,
        [result, plan, render = std::move(render)](JobControl& control) {
            const RenderProgress progress = [&control](int done, int total) { control.Report(done, total); };
            result->render = render(plan, progress, &control.stop);
        },
        [result, ended = std::move(ended)](JobEnd end) {
            result->end = end;
            // A stop asked for after the last picture was drawn still counts, and the complete
            // strip is dropped too.
            if (result->end == JobEnd::Stopped || result->render.stopped) {
                result->end = JobEnd::Stopped;
                result->render.strip = QImage();  // nothing half drawn is handed on
            }
            ended(std::move(*result));
        });
}

void SaveInJob(const StripPlan& plan, const QString& path, StripFileType type, const EncodeOptions& options,
               const FileWriteHooks& hooks, JobDisplay& display, std::function<void(SaveJobResult)> ended)
{
    auto result = std::make_shared<SaveJobResult>();
    // Rows are counted over all the pages, which the encoder counts each from its own top.
    qint64 allRows = 0;
    for (const QRect& page : plan.pages)
        allRows += page.height();
    // Summed in 64 bits and capped, since progress counts in int.
    const int total = int(std::min<qint64>(allRows, std::numeric_limits<int>::max()));
    const auto text = [](int done, int total) {
        return QCoreApplication::translate("StripJobs", "Saving image: %1 of %2 rows").arg(done).arg(total);
    };
    StartJob(
        JobKind::Save, text, display,
        [result, plan, path, type, chosen = options, hooks, total](JobControl& control) {
            control.Report(0, total);
            qint64 pagesDone = 0;  // rows of the pages written already
            int lastRows = 0;
            EncodeOptions options = chosen;
            options.stop = &control.stop;
            options.progress = [&](int rows, int pageRows) {
                // Rows falling back mark a new page: with pages of 1000 and 500 rows, 1000
                // followed by 100 makes pagesDone 1000 and reports 1100 of 1500.
                if (rows < lastRows)
                    pagesDone += lastRows;  // a new page has begun
                lastRows = rows;
                Q_UNUSED(pageRows);
                control.Report(int(std::min<qint64>(pagesDone + rows, total)), total);
            };
            result->saved = SavePlannedStrip(plan, path, type, options, 0, hooks);
        },
        [result, ended = std::move(ended)](JobEnd end) {
            result->end = end;
            // The save's own word comes first; a failed save that was also asked to stop remains
            // Stopped.
            if (result->saved.stopped)
                result->end = JobEnd::Stopped;
            else if (result->end == JobEnd::Stopped && result->saved.ok())
                result->end = JobEnd::Finished;  // stopped too late: the file is written whole
            ended(std::move(*result));
        });
}
