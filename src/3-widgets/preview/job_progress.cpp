#include "preview/job_progress.h"

#include "base/events.h"
#include "base/numbers.h"
#include "document/strip_document.h"
#include "ui/busy_cursor.h"
#include "ui/command_lock.h"
#include "ui/dialog_owner.h"
#include "ui/main_window.h"
#include "ui/main_window_commands.h"
#include "ui/status_bar.h"

#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

class WindowDisplay final : public JobDisplay {
public:
    void JobStarted(const JobText& text, std::function<void()> cancel) override
    {
        text_ = text;
        cancel_ = std::move(cancel);
        shown_.clear();
        statusBefore_ = StatusText(0);
        // The rest of the command is called later, once the job has ended, in the command's scope.
        continuation_ = LaterInThisHandler();
        if (const MainWindow* window = TheMainWindow())
            lock_.emplace(*window);
        busy_.emplace(Qt::BusyCursor);
        delay_ = std::make_unique<QTimer>();
        delay_->setSingleShot(true);
        // A coarse timer may fire 5 % early: the dialog waits the whole delay.
        delay_->setTimerType(Qt::PreciseTimer);
        QObject::connect(delay_.get(), &QTimer::timeout, [this] { OpenDialog(); });
        delay_->start(kProgressDialogDelayMs);
    }

    void JobProgressed(int done, int total) override
    {
        done_ = done;
        total_ = total;
        const QString now = total > 0 ? text_(done, total) : QString();
        if (!now.isEmpty() && now != shown_) {
            shown_ = now;
            SetStatusText(0, now);
        }
        ShowInDialog();
    }

    void JobEnded(std::function<void()> rest) override
    {
        delay_.reset();
        delete dialog_.data();
        busy_.reset();
        lock_.reset();
        SetStatusText(0, statusBefore_);
        // The commands come back as the document is now.
        if (MainWindow* window = TheMainWindow(); StripDocument* document = DocumentOf(window))
            ShowSettings(*window, *document);
        cancel_ = {};
        std::exchange(continuation_, {})(std::move(rest));
    }

private:
    void OpenDialog()
    {
        // Owned by the window it opens over, which may close meanwhile (the preview) and take it along.
        dialog_ =
            new QProgressDialog(shown_, QCoreApplication::translate("JobProgress", "Cancel"), 0, 0, DialogOwner());
        dialog_->setObjectName(QStringLiteral("JobProgress"));
        dialog_->setWindowTitle(QStringLiteral("Pictanza"));
        // Not modal: the window behind goes on painting and showing its menus. Shown without taking
        // the keyboard from it, so its menus and shortcuts stay at hand (a click reaches Cancel, and
        // the desktop's window switching its keyboard).
        dialog_->setWindowModality(Qt::NonModal);
        dialog_->setAttribute(Qt::WA_ShowWithoutActivating);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->setMinimumDuration(0);
        QObject::connect(dialog_, &QProgressDialog::canceled, dialog_, [this] {
            stopped_ = true;
            if (cancel_)
                cancel_();
        });
        stopped_ = false;
        ShowInDialog();
        dialog_->show();
        // Where the platform activates a window shown all the same, the keyboard goes back.
        if (QWidget* owner = dialog_->parentWidget(); owner && owner->isVisible())
            owner->activateWindow();
    }

    void ShowInDialog()
    {
        if (!dialog_ || stopped_)
            return;
        dialog_->setLabelText(shown_);
        dialog_->setMaximum(std::max(total_, 0));
        dialog_->setValue(std::clamp(done_, 0, std::max(total_, 0)));
    }

    JobText text_;
    std::function<void()> cancel_;
    HandlerContinuation continuation_;
    QString shown_;
    QString statusBefore_;
    int done_ = 0;
    int total_ = 0;
    bool stopped_ = false;
    std::optional<DocumentCommandsLock> lock_;
    std::optional<BusyCursor> busy_;
    std::unique_ptr<QTimer> delay_;
    QPointer<QProgressDialog> dialog_;
};

}  // namespace

JobDisplay& WindowJobDisplay()
{
    static WindowDisplay display;
    return display;
}
