#include "preview/save_strip.h"

#include "base/strip_document.h"
#include "base/numbers.h"
#include "pipeline/encoders.h"
#include "pipeline/file_naming.h"
#include "pipeline/save_strip_bands.h"
#include "pipeline/save_strip_image.h"
#include "preview/compose_strip.h"
#include "preview/long_work.h"
#include "preview/save_target_dialog.h"
#include "ui/busy_cursor.h"
#include "ui/default_handler.h"
#include "ui/message_box.h"
#include "ui/status_bar.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

SaveClock g_clock;

QDateTime Now()
{
    return g_clock ? g_clock() : QDateTime::currentDateTime();
}

// Anything at the path: a file of any size, a directory, or a link (even a dangling one, which
// the save would replace).
bool SomethingExistsAt(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

void ReportFailedSave(const QString& target, const QString& reason)
{
    SetStatusText(0, QStringLiteral("Error - Can't save image ") + target);
    ShowMessage(QStringLiteral("Attention"),
                QStringLiteral("Can't save image\r\n") + QDir::toNativeSeparators(target) +
                    QStringLiteral("\r\n\r\n") + reason,
                QMessageBox::Warning);
}

// The strip saved as its planned pages, drawn from the files in bands: target-1.ext, target-2.ext,
// ..., with one question for all pages that would replace a file.
bool SavePages(StripDocument& document, const StripPlan& plan, const QString& target, StripFileType type)
{
    const int count = int(plan.pages.size());
    bool replacing = false;
    for (int page = 1; page <= count; ++page)
        replacing = replacing || SomethingExistsAt(PageFileName(target, page, count));
    if (replacing && !AskYesNo(QStringLiteral("Attention"),
                               QStringLiteral("Files with these names exist in this folder. Overwrite them all?")))
        return false;
    BandSaveResult saved;
    {
        BusyCursor busy;
        EncodeOptions options;
        options.progress = PercentProgress(QStringLiteral("Saving image: "));
        saved = SavePlannedStrip(plan, target, type, options);
    }
    if (!saved.ok()) {
        const QString failed = saved.files.size() < size_t(count) ? PageFileName(target, int(saved.files.size()) + 1, count)
                                                                   : target;
        const QString reason = !saved.skipped.empty() ? saved.skipped.front().reason
                               : !saved.failure.isEmpty() ? saved.failure : saved.saved.error;
        ReportFailedSave(failed, reason);
        return false;
    }
    document.MarkSaved();
    SetStatusText(0, QStringLiteral("Full image size: %1 x %2").arg(plan.layout.width).arg(plan.layout.height));
    if (document.options().viewAfterSave && !saved.files.empty() && QFileInfo(saved.files.front()).size() > 0) {
        SetStatusText(0, QStringLiteral("File created: ") + saved.files.front());
        OpenWithDefaultHandler(QUrl::fromLocalFile(saved.files.front()));
    }
    return true;
}

}  // namespace

SaveClock ReplaceSaveClock(SaveClock clock)
{
    std::swap(clock, g_clock);
    return clock;
}

bool SaveStrip(StripDocument& document)
{
    // The name, the type, and Yes to replacing what is there.
    const SaveTarget chosen = AskForSaveTarget(document, DefaultStripName(Now()));
    if (!chosen.chosen())
        return false;  // Cancel: nothing composed, written or shown
    const QString target = chosen.path;
    const StripFileType type = chosen.type;

    const ComposedStrip strip = ComposeStrip(document.state(), type);
    if (strip.pages)
        return SavePages(document, *strip.pages, target, type);
    if (!strip.ok())
        return false;  // the status bar already reads "Can't create Preview Image"; nothing is written

    SaveResult result;
    {
        BusyCursor busy;
        EncodeOptions options;
        options.progress = PercentProgress(QStringLiteral("Saving image: "));
        result = SaveStripImage(*strip.image, target, type, options);
    }
    if (!result.ok()) {
        // An older file at the target stays (saving is atomic), and the work stays unsaved.
        ReportFailedSave(target, result.error);
        return false;
    }
    document.MarkSaved();
    SetStatusText(0, strip.statusText);  // the strip's size, replacing the progress text
    if (document.options().viewAfterSave && QFileInfo(target).size() > 0) {
        SetStatusText(0, QStringLiteral("File created: ") + target);
        OpenWithDefaultHandler(QUrl::fromLocalFile(target));
    }
    return true;
}
