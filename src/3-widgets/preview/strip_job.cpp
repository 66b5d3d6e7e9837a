/*
 * Runs long composing and saving work on a thread of its own while the calling function waits in a
 * nested event loop, so the window keeps painting. RunJob registers the job, starts the work and
 * polls the atomic counters of a JobControl, which lives on its stack and which the work fills;
 * stopping only sets a flag there that the work has to notice. ComposeInJob and SaveInJob wrap it
 * and settle what a stop means for their result.
 */
#include "preview/strip_job.h"

#include "base/numbers.h"
#include "document/strip_document.h"
#include "ui/busy_cursor.h"
#include "ui/command_lock.h"
#include "ui/dialog_owner.h"
#include "ui/main_window_commands.h"
#include "ui/status_bar.h"

#include "ui/main_window.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

namespace {

// How often the window looks at the job's progress.
constexpr std::chrono::milliseconds kProgressPoll{50};

QProgressDialog* OpenProgressDialog(const QString& text, JobControl& control)
{
    // The range 0 to 0 shows a busy bar until a total is known.
    auto* dialog = new QProgressDialog(text, QStringLiteral("Cancel"), 0, 0, DialogOwner());
    dialog->setObjectName(QStringLiteral("JobProgress"));
    dialog->setWindowTitle(QStringLiteral("Pictanza"));
    // Not modal: the window behind goes on painting and showing its menus.
    dialog->setWindowModality(Qt::NonModal);
    // Otherwise reaching the maximum would reset and hide the dialog while the work is still
    // finishing.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(0);
    QObject::connect(dialog, &QProgressDialog::canceled, dialog, [&control] { control.stop.store(true); });
    dialog->show();
    return dialog;
}

}  // namespace

JobEnd RunJob(JobKind kind, const JobText& text, const std::function<void(JobControl&)>& work)
{
    JobControl control;
    // A refused job returns here, before the work is called. The registered callback points at the
    // local `control`, so the job must be unregistered before this function returns.
    if (!RegisterRunningJob(kind, {[&control] { control.stop.store(true); }}))
        return JobEnd::Refused;
    const QString statusBefore = StatusText(0);
    QEventLoop loop;
    std::atomic_bool finished{false};
    // Owned by the window it opened over, which may close meanwhile (the preview) and take it along.
    QPointer<QProgressDialog> dialog;
    {
        const DocumentCommandsLock lock;
        const BusyCursor busy(Qt::BusyCursor);
        std::thread thread([&] {
            work(control);
            finished.store(true);
            // Queued, so the quit runs on the loop's own thread. If the work ends between the
            // check of `finished` and exec(), the quit waits in the queue and still ends the loop.
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });

        QElapsedTimer clock;
        clock.start();
        QString shown;
        QTimer poll;
        poll.setInterval(kProgressPoll);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            const int total = control.total.load(std::memory_order_relaxed);
            const int done = control.done.load(std::memory_order_relaxed);
            const QString now = total > 0 ? text(done, total) : QString();
            if (!now.isEmpty() && now != shown) {
                shown = now;
                SetStatusText(0, now);
            }
            // The pointer turns null when the owner takes the dialog along, and the next tick then
            // opens another.
            if (!dialog && clock.elapsed() >= kProgressDialogDelayMs && !finished.load())
                dialog = OpenProgressDialog(shown, control);
            if (dialog && !control.stop.load()) {
                dialog->setLabelText(shown);
                dialog->setMaximum(std::max(total, 0));
                dialog->setValue(std::clamp(done, 0, std::max(total, 0)));
            }
        });
        poll.start();
        if (!finished.load())
            loop.exec();
        // The thread uses `loop` and `control` until its last statement, so it must end before
        // they go.
        thread.join();
        poll.stop();
        delete dialog.data();
    }
    SetStatusText(0, statusBefore);
    // Says only that a stop was asked for; the work may have finished all the same.
    const bool stopped = control.stop.load();
    // The commands come back as the document is now.
    if (StripDocument* document = DocumentOf(TheMainWindow()))
        ShowSettings(*document);
    UnregisterRunningJob();
    return stopped ? JobEnd::Stopped : JobEnd::Finished;
}

ComposeJobResult ComposeInJob(const StripPlan& plan, const StripRenderer& render)
{
    ComposeJobResult result;
    const auto text = [](int done, int total) {
        return QStringLiteral("Composing image: %1 of %2 pictures").arg(done).arg(total);
    };
    result.end = RunJob(JobKind::Compose, text, [&](JobControl& control) {
        const RenderProgress progress = [&control](int done, int total) { control.Report(done, total); };
        result.render = render(plan, progress, &control.stop);
    });
    // A stop counts even if it came after the last picture was drawn.
    if (result.end == JobEnd::Stopped || result.render.stopped) {
        result.end = JobEnd::Stopped;
        result.render.strip = QImage();  // nothing half drawn is handed on
    }
    return result;
}

SaveJobResult SaveInJob(const StripPlan& plan, const QString& path, StripFileType type, const FileWriteHooks& hooks)
{
    SaveJobResult result;
    // Rows are counted over all the pages, which the encoder counts each from its own top.
    qint64 allRows = 0;
    for (const QRect& page : plan.pages)
        allRows += page.height();
    // Progress is reported in int, so a larger sum is capped.
    const int total = int(std::min<qint64>(allRows, std::numeric_limits<int>::max()));
    const auto text = [](int done, int total) {
        return QStringLiteral("Saving image: %1 of %2 rows").arg(done).arg(total);
    };
    result.end = RunJob(JobKind::Save, text, [&](JobControl& control) {
        control.Report(0, total);
        qint64 pagesDone = 0;  // rows of the pages written already
        int lastRows = 0;
        EncodeOptions options;
        options.stop = &control.stop;
        options.progress = [&](int rows, int pageRows) {
            // With pages of 100 and 50 rows, a report of 10 after 100 adds 100 to pagesDone and
            // shows 110 of 150.
            if (rows < lastRows)
                pagesDone += lastRows;  // a new page has begun
            lastRows = rows;
            Q_UNUSED(pageRows);
            control.Report(int(std::min<qint64>(pagesDone + rows, total)), total);
        };
        result.saved = SavePlannedStrip(plan, path, type, options, 0, hooks);
    });
    // The writer's result outranks the flag; a write that failed otherwise after a stop stays
    // Stopped.
    if (result.saved.stopped)
        result.end = JobEnd::Stopped;
    else if (result.end == JobEnd::Stopped && result.saved.ok())
        result.end = JobEnd::Finished;  // stopped too late: the file is written whole
    return result;
}
