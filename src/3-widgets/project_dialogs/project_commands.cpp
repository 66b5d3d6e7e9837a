/*
 * Saves the strip document as a project file and opens a project in its place, with the dialogs
 * and questions around both. Both ways of saving end in WriteProject, which updates the document
 * only after the file is written. Opening goes from the question over unsaved work to the choice
 * of a file, then to OpenProjectFile, which reads the project and leaves its pictures to a job;
 * the document is replaced when that job has finished. OpenProjectFile does not ask about unsaved
 * work itself, so a caller must get a yes from MayReplaceDocument first. Saving and opening both
 * feed the recent list, whose first entry sets the folder the dialogs start in.
 */
#include "project_dialogs/project_commands.h"

#include "sentences/failure_sentence.h"

#include "document/strip_document.h"
#include "pipeline/atomic_file.h"
#include "pipeline/project_file.h"
#include "preview/job_progress.h"
#include "projects/project_opening.h"
#include "projects/recent_projects.h"
#include "ui/dialog_owner.h"
#include "ui/message_box.h"
#include "ui/pictures_folder.h"
#include "loading/screen_ratio.h"
#include "ui/status_bar.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QCoreApplication>

namespace {

// The extension is put in after translation, so a translated text must keep %1: with ".pictanza"
// the pattern becomes "*.pictanza".
QString ProjectFilter()
{
    return QCoreApplication::translate("ProjectCommands", "Pictanza project (*%1)")
        .arg(QLatin1String(kProjectFileExtension));
}

QString StartFolder()
{
    // The first entry's folder is used without checking that it still exists; the pictures folder
    // serves only while the list is empty.
    const QStringList recent = RecentProjects();
    return recent.isEmpty() ? PicturesFolderOrHome() : QFileInfo(recent.first()).absolutePath();
}

// Writes the document as the project at `path`; the work is then that project, saved.
bool WriteProject(StripDocument& document, const QString& path)
{
    const SaveResult saved = WriteProjectFile(ProjectOf(document.state()), path);
    if (!saved.ok()) {
        SetStatusText(0, QCoreApplication::translate("ProjectCommands", "Error - Can't save project %1").arg(path));
        ShowMessage(QCoreApplication::translate("ProjectCommands", "Attention"),
                    QCoreApplication::translate("ProjectCommands", "Can't save project") + QStringLiteral("\r\n") +
                        QDir::toNativeSeparators(path) + QStringLiteral("\r\n\r\n") + FailureSentence(saved.failure()),
                    QMessageBox::Warning);
        return false;
    }
    // Reached only after a successful write: a failed save keeps the old project path and recent
    // list, and the work still counts as unsaved.
    document.SetProjectPath(path);
    document.MarkSaved();
    RememberRecentProject(path);
    SetStatusText(0, QCoreApplication::translate("ProjectCommands", "Project saved: %1").arg(path));
    return true;
}

}  // namespace

bool IsProjectFileName(const QString& path)
{
    return path.endsWith(QLatin1String(kProjectFileExtension), Qt::CaseInsensitive);
}

bool SaveProject(StripDocument& document)
{
    QFileDialog dialog(DialogOwner(), QString());
    // The dialog would check the name as typed, before the extension is added: "Trip" may be free
    // while "Trip.pictanza" exists. The question is asked below instead, about the final path.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({ProjectFilter()});
    dialog.setDirectory(StartFolder());
    dialog.selectFile(QStringLiteral("Strip") + QLatin1String(kProjectFileExtension));
    dialog.setWindowTitle(QCoreApplication::translate("ProjectCommands", "Save Project"));
    if (RunDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    QString path = dialog.selectedFiles().constFirst();
    // "Trip.PICTANZA" stays as it is, since case is ignored; "Trip.png" becomes
    // "Trip.png.pictanza".
    if (!IsProjectFileName(path))
        path += QLatin1String(kProjectFileExtension);
    if (SomethingExistsAt(path) &&
        !AskYesNo(
            QCoreApplication::translate("ProjectCommands", "Attention"),
            QCoreApplication::translate("ProjectCommands", "A file with this name exist in this folder. Overwrite?")))
        return false;

    return WriteProject(document, path);
}

// Overwrites without a dialog or a question, so the document must already have a project path;
// MayReplaceDocument checks that before calling.
bool SaveProjectInPlace(StripDocument& document)
{
    return WriteProject(document, document.projectPath());
}

bool MayReplaceDocument(StripDocument& document)
{
    if (!document.unsaved())
        return true;
    // With no project path there is nowhere to save to directly, so the choice is only to drop the
    // work or to stay.
    if (document.projectPath().isEmpty())
        return AskYesNo(QCoreApplication::translate("ProjectCommands", "Attention"),
                        QCoreApplication::translate(
                            "ProjectCommands", "Previous image was not saved\r\nContinue without save actual image ?"));
    switch (AskYesNoOrCancel(
        QCoreApplication::translate("ProjectCommands", "Attention"),
        QCoreApplication::translate("ProjectCommands",
                                    "Previous image was not saved\r\nSave the project before continue ?"))) {
    case Answer::Yes:
        // A failed save gives false, which keeps the unsaved work open instead of replacing it.
        return SaveProjectInPlace(document);
    case Answer::No:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

void OpenProject(StripDocument& document)
{
    // Answering Yes here writes the current project at once, even if the file dialog is then
    // cancelled.
    if (!MayReplaceDocument(document))
        return;
    QFileDialog dialog(DialogOwner(), QString());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({ProjectFilter()});
    dialog.setDirectory(StartFolder());
    dialog.setWindowTitle(QCoreApplication::translate("ProjectCommands", "Open Project"));
    if (RunDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    OpenProjectFile(document, dialog.selectedFiles().constFirst());
}

void OpenProjectFile(StripDocument& document, const QString& path)
{
    const ProjectReadResult read = ReadProjectFile(path);
    if (!read.ok()) {
        ShowMessage(QCoreApplication::translate("ProjectCommands", "Attention"), FailureSentence(read.failure()),
                    QMessageBox::Warning);
        return;
    }
    // The screen's ratio is read here, on the window's thread: the job only reads the pictures.
    OpenProjectInJob(*read, ScreenPixelRatio(), WindowJobDisplay(),
                     [document = QPointer<StripDocument>(&document), path](OpenedProject opened) {
                         // The QPointer turns null if the document is destroyed before the job
                         // ends; `path` is captured as a copy because the caller's string may be
                         // gone by then.
                         if (!document || opened.end != JobEnd::Finished)
                             return;  // stopped (Cancel, quitting) or refused: the document stays
                         document->Reset(opened.state);
                         document->SetProjectPath(path);
                         RememberRecentProject(path);
                         SetStatusText(0, QCoreApplication::translate("ProjectCommands", "Project: %1").arg(path));
                         // Unreadable pictures do not undo the opening: the document is already
                         // replaced when the message lists them.
                         if (!opened.problems.isEmpty()) {
                             ShowMessage(QCoreApplication::translate("ProjectCommands", "Attention"),
                                         QCoreApplication::translate("ProjectCommands",
                                                                     "Some pictures of the project cannot be shown; "
                                                                     "their zones keep them:") +
                                             QStringLiteral("\r\n") + opened.problems.join(QStringLiteral("\r\n")),
                                         QMessageBox::Warning);
                         }
                     });
}

void OpenRecentProject(StripDocument& document, int index)
{
    // This copy is taken before the question, because saving from there calls
    // RememberRecentProject; `index` still means the entry the user picked.
    const QStringList recent = RecentProjects();
    // The range is tested first, so a bad index, such as 3 in a list of three, ends here without
    // asking about unsaved work.
    if (index < 0 || index >= recent.size() || !MayReplaceDocument(document))
        return;
    OpenProjectFile(document, recent[index]);
}
