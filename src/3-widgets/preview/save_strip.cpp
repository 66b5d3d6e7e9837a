#include "preview/save_strip.h"

#include "document/strip_document.h"
#include "sentences/failure_sentence.h"
#include "base/numbers.h"
#include "pipeline/atomic_file.h"
#include "pipeline/encoders.h"
#include "pipeline/file_naming.h"
#include "pipeline/save_strip_bands.h"
#include "preview/compose_strip.h"
#include "preview/save_target_dialog.h"
#include "jobs/strip_job.h"
#include "preview/job_progress.h"
#include "ui/default_handler.h"
#include "ui/message_box.h"
#include "ui/status_bar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <QCoreApplication>

namespace {

SaveClock g_clock;
FileWriteHooks g_hooks;
QString g_createdText;  // the status text that named the file of the last save

QDateTime Now()
{
    return g_clock ? g_clock() : QDateTime::currentDateTime();
}

void ReportFailedSave(const QString& target, const QString& reason)
{
    SetStatusText(0, QCoreApplication::translate("SaveStrip", "Error - Can't save image %1").arg(target));
    ShowMessage(QCoreApplication::translate("SaveStrip", "Attention"),
                QCoreApplication::translate("SaveStrip", "Can't save image") + QStringLiteral("\r\n") +
                    QDir::toNativeSeparators(target) + QStringLiteral("\r\n\r\n") + reason,
                QMessageBox::Warning);
}

// The viewer for the saved file, when "View File after Save" is checked; the window says so when
// none can be started.
void ViewSavedFile(const StripDocument& document, const QString& file)
{
    if (!document.options().viewAfterSave || QFileInfo(file).size() <= 0)
        return;
    g_createdText = QCoreApplication::translate("SaveStrip", "File created: %1").arg(file);
    SetStatusText(0, g_createdText);
    if (!OpenWithDefaultHandler(QUrl::fromLocalFile(file))) {
        ShowMessage(QCoreApplication::translate("SaveStrip", "Attention"),
                    QCoreApplication::translate(
                        "SaveStrip", "The image is saved as\r\n%1\r\n\r\nbut no program to show it could be started.")
                        .arg(QDir::toNativeSeparators(file)),
                    QMessageBox::Warning);
    }
}

// Pictures that were loaded but could no longer be read when the strip was planned: the strip was
// saved without them, and the user hears which they are.
void NameLeftOutPictures(const std::vector<SkippedPicture>& skipped)
{
    if (skipped.empty())
        return;
    QString text = QCoreApplication::translate(
        "SaveStrip", "The image was saved without these pictures, which can no longer be read:");
    for (const SkippedPicture& picture : skipped) {
        text += QStringLiteral("\r\n") + QDir::toNativeSeparators(picture.file) + QStringLiteral(": ") +
                SentenceOf(FailureSentence(picture.reason));
    }
    ShowMessage(QCoreApplication::translate("SaveStrip", "Attention"), text, QMessageBox::Warning);
}

// What a save within a size limit came to: "Within 2000000 bytes: 1834221 bytes at quality 83,
// scale 100.0 %" (no quality for a lossless type), as the command-line tool says it.
QString SizeLimitText(const BandSaveResult& saved, qint64 limit)
{
    const QString quality = saved.quality >= 0
                                ? QCoreApplication::translate("SaveStrip", "quality %1, ").arg(saved.quality)
                                : QString();
    return QCoreApplication::translate("SaveStrip", "Within %1 bytes: %2 bytes at %3scale %4 %")
        .arg(limit)
        .arg(saved.bytes)
        .arg(quality, QString::number(saved.scale * 100, 'f', 1));
}

// What a save job's end means for the document: saved (marked so, the viewer started when asked),
// or not (refused or stopped: nothing written, an older file untouched, the work unsaved; failed:
// the user is told why).
bool Saved(StripDocument& document, const StripPlan& plan, const QString& target, StripFileType type,
           const EncodeOptions& options, const SaveJobResult& job)
{
    if (job.end != JobEnd::Finished)
        return false;
    const BandSaveResult& saved = job.saved;
    const int count = int(plan.pages.size());
    if (!saved.ok()) {
        const QString failed = saved.files.size() < size_t(count)
                                   ? SavedPageFile(target, int(saved.files.size()) + 1, count, type)
                                   : target;
        const QString reason = !saved.skipped.empty()
                                   ? QDir::toNativeSeparators(saved.skipped.front().file) + QStringLiteral(": ") +
                                         SentenceOf(FailureSentence(saved.skipped.front().reason))
                               : saved.failure ? SentenceOf(FailureSentence(*saved.failure))
                                                          : FailureSentence(saved.saved.failure());
        ReportFailedSave(failed, reason);
        return false;
    }
    document.MarkStripSaved();
    SetStatusText(0, FullSizeText(plan));
    NameLeftOutPictures(plan.skipped);
    if (!saved.files.empty())
        ViewSavedFile(document, saved.files.front());
    // Whatever the status says of the file, it also says what the limit made of it.
    if (options.maxBytes > 0)
        SetStatusText(0, StatusText(0) + QStringLiteral(" - ") + SizeLimitText(saved, options.maxBytes));
    return true;
}

// The save's options from the dialog's choices and the document's settings: the quality and the
// size limit; and a canvas's resolution, which the PDF's pages are sized by and PNG and JPEG files
// record, as the command-line tool does.
EncodeOptions SaveOptionsFor(const SaveTarget& chosen, const StripSettings& settings)
{
    EncodeOptions options;
    options.jpegQuality = chosen.quality;
    options.maxBytes = chosen.maxBytes;
    if (settings.canvas.dpi > 0) {
        options.dpi = settings.canvas.dpi;
        options.recordDpi = true;
    }
    return options;
}

// Saves the planned strip (one file, or its pages as target-1.ext, target-2.ext, ...) in a job,
// through the same band path as the command-line tool; `then` hears whether it was saved.
void SavePlanned(StripDocument& document, const StripPlan& plan, const QString& target, StripFileType type,
                 const EncodeOptions& options, const SavedThen& then)
{
    // The window leaves pictures that cannot be read out of the strip, and names them afterwards.
    StripPlan toSave = plan;
    toSave.skipped.clear();
    SaveInJob(toSave, target, type, options, g_hooks, WindowJobDisplay(),
              [document = QPointer<StripDocument>(&document), plan, target, type, options, then](SaveJobResult job) {
                  then(document && Saved(*document, plan, target, type, options, job));
              });
}

// The strip saved as its planned pages, with one question for all pages that would replace a file.
// A type that holds every page in one file writes the target, which the dialog asked about.
void SavePages(StripDocument& document, const StripPlan& plan, const QString& target, StripFileType type,
               const EncodeOptions& options, const SavedThen& then)
{
    const int count = int(plan.pages.size());
    bool replacing = false;
    for (int page = 1; page <= count && !StripFileTypeOf(type).pagesInOneFile; ++page)
        replacing = replacing || SomethingExistsAt(PageFileName(target, page, count));
    if (replacing &&
        !AskYesNo(QCoreApplication::translate("SaveStrip", "Attention"),
                  QCoreApplication::translate("SaveStrip",
                                              "Files with these names exist in this folder. Overwrite them all?"))) {
        then(false);
        return;
    }
    SavePlanned(document, plan, target, type, options, then);
}

}  // namespace

SaveClock ReplaceSaveClock(SaveClock clock)
{
    std::swap(clock, g_clock);
    return clock;
}

void SaveStrip(StripDocument& document, SavedThen then)
{
    if (!then)
        then = [](bool) {};
    // The last save's "File created" is no news about this one, which may yet be cancelled.
    if (!g_createdText.isEmpty() && StatusText(0) == g_createdText)
        SetStatusText(0, QString());
    // The name, the type, and Yes to replacing what is there.
    const SaveTarget chosen = AskForSaveTarget(document, DefaultStripName(Now()));
    if (!chosen.chosen()) {
        then(false);  // Cancel: nothing composed, written or shown
        return;
    }
    const QString target = chosen.path;
    const StripFileType type = chosen.type;
    const EncodeOptions options = SaveOptionsFor(chosen, document.settings());
    // The next save, in this run or the next, proposes this folder and this type.
    document.options().saveType = type;
    RememberOptions(document.options());

    // Planned (in a job), and asked about when too large; then drawn and written in a job.
    PlanDocumentStrip(document.state(), type,
                      [document = QPointer<StripDocument>(&document), target, type, options, then](PlannedStrip planned) {
                          if (!planned.ok() || !document) {
                              if (!planned.failure.isEmpty())
                                  ReportFailedSave(target, SentenceOf(planned.failure));
                              then(false);  // declined: nothing is written, quietly
                              return;
                          }
                          if (planned.split)
                              SavePages(*document, *planned.plan, target, type, options, then);
                          else
                              SavePlanned(*document, *planned.plan, target, type, options, then);
                      });
}

FileWriteHooks ReplaceSaveWriteHooks(FileWriteHooks hooks)
{
    std::swap(hooks, g_hooks);
    return hooks;
}
