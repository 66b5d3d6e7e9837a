/*
 * Turns the strip document into a project file and back, with the dialogs, questions and status
 * texts around both. Saving goes from the document's state through ProjectOf to WriteProjectFile.
 * OpenProject and OpenRecentProject first ask about unsaved work and then meet in OpenProjectFile,
 * which asks nothing itself and replaces the document's state. A successful save or open is passed
 * to the recent projects, and that list in turn supplies the dialogs' start folder and the menu's
 * entries.
 */
#include "projects/project_commands.h"
#include "sentences/failure_sentence.h"

#include "base/events.h"
#include "base/numbers.h"
#include "base/strip_document.h"
#include "imageio/pipeline_limits.h"
#include "imageio/reduced_picture_cache.h"
#include "imageio/thumbnail_loader.h"
#include "pipeline/atomic_file.h"
#include "pipeline/project_file.h"
#include "pipeline/worker_threads.h"
#include "projects/recent_projects.h"
#include "ui/busy_cursor.h"
#include "ui/dialog_owner.h"
#include "ui/message_box.h"
#include "ui/pictures_folder.h"
#include "ui/screen_ratio.h"
#include "ui/status_bar.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <vector>

namespace {

QString ProjectFilter()
{
    return QStringLiteral("Pictanza project (*%1)").arg(QLatin1String(kProjectFileExtension));
}

// Free zones are left out, so each entry carries its own zone number: with only zones 2 and 5
// filled, the project has two entries, numbered 2 and 5.
StripProject ProjectOf(const DocumentState& state)
{
    StripProject project;
    project.settings = state.settings;
    for (int number = 1; number <= ZoneCount; ++number) {
        const DocumentZone& zone = state.zone(number);
        if (zone.isFree())
            continue;
        // A pasted picture travels as its PNG bytes with an empty path; DocumentOfProject makes a
        // file from those bytes again.
        project.zones.push_back({number, zone.isPasted() ? QString() : zone.file, zone.caption, zone.pastedPng});
    }
    return project;
}

// The document a project describes. Every picture is read again for its thumbnail and size, on
// the loading threads while the window waits; one that cannot be read keeps its path and caption,
// and is named in `problems`.
DocumentState DocumentOfProject(const StripProject& project, QStringList& problems)
{
    DocumentState state;
    state.settings = project.settings;
    BusyCursor busy;
    std::vector<int> read;  // the zones whose pictures are read
    for (const ProjectZone& entry : project.zones) {
        DocumentZone& zone = state.zone(entry.zone);
        zone.caption = entry.caption;
        zone.pastedPng = entry.pastedPng;
        // The PNG bytes decide: when an entry has them, its stored path is ignored.
        zone.file = entry.pastedPng.isEmpty() ? entry.file : PastedPictureFile(entry.pastedPng);
        if (zone.file.isEmpty()) {
            problems << QStringLiteral("Can't keep the pasted picture of zone %1").arg(entry.zone);
            zone.file = QStringLiteral("zone-%1-pasted.png").arg(entry.zone);
            continue;
        }
        read.push_back(entry.zone);
    }
    // Indexed by zone number, with slot 0 unused. Each worker fills only its own zone's slot, so
    // no lock is needed; this relies on zone numbers from 1 to ZoneCount that do not repeat.
    std::vector<std::optional<LoadedThumbnail>> loaded(size_t(ZoneCount) + 1);
    QThreadPool pool;
    pool.setMaxThreadCount(WorkerThreads::CountFor(kMaxZoneLoadsAtOnce));
    // The screen's ratio is read here, on the window's thread: the workers only decode. The pictures
    // decoded for the thumbnails are kept, as for every zone load, so that the first preview draws
    // them small without reading the files again.
    const qreal pixelRatio = ScreenPixelRatio();
    // Returns only when every picture has been tried, which is why the workers may hold references
    // to these locals and the loop below may dereference each slot unchecked.
    QtConcurrent::blockingMap(&pool, read, [&state, &loaded, pixelRatio](int number) {
        loaded[size_t(number)] = LoadThumbnail(state.zone(number).file, pixelRatio, &SharedReducedPictures());
    });
    // Walked in the project's order, so the problems found here do not depend on which worker
    // finished first.
    for (int number : read) {
        DocumentZone& zone = state.zone(number);
        const LoadedThumbnail& picture = *loaded[size_t(number)];
        if (picture.ok()) {
            zone.thumbnail = picture->thumbnail;
            zone.size = picture->fullSize;
        } else if (!QFileInfo::exists(zone.file)) {
            problems << QStringLiteral("Not found: ") + QDir::toNativeSeparators(zone.file);
        } else {
            problems << QStringLiteral("Can't load: ") + QDir::toNativeSeparators(zone.file) + QStringLiteral(" (") +
                            FailureSentence(picture.failure()) + QLatin1Char(')');
        }
    }
    return state;
}

bool MayReplaceDocument(const StripDocument& document)
{
    return !document.unsaved() ||
           AskYesNo(QStringLiteral("Attention"),
                    QStringLiteral("Previous image was not saved\r\nContinue without save actual image ?"));
}

// The folder of the first project in the recent list, or the pictures folder while the list is
// empty.
QString StartFolder()
{
    const QStringList recent = RecentProjects();
    return recent.isEmpty() ? PicturesFolderOrHome() : QFileInfo(recent.first()).absolutePath();
}

}  // namespace

// Looks only at the end of the name, in any letter case; the file need not exist. StartUp uses
// this to choose between opening a project and loading a picture.
bool IsProjectFileName(const QString& path)
{
    return path.endsWith(QLatin1String(kProjectFileExtension), Qt::CaseInsensitive);
}

// False when the dialog is cancelled, the overwrite is refused or the write fails; none of these
// marks the document saved.
bool SaveProject(StripDocument& document)
{
    QFileDialog dialog(DialogOwner(), QString());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog's own overwrite question is off because the extension may still be added after it
    // closes. The question below is asked about the final path.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({ProjectFilter()});
    dialog.setDirectory(StartFolder());
    dialog.selectFile(QStringLiteral("Strip") + QLatin1String(kProjectFileExtension));
    dialog.setWindowTitle(QStringLiteral("Save Project"));
    if (RunDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    QString path = dialog.selectedFiles().constFirst();
    if (!IsProjectFileName(path))
        path += QLatin1String(kProjectFileExtension);
    if (SomethingExistsAt(path) &&
        !AskYesNo(QStringLiteral("Attention"), QStringLiteral("A file with this name exist in this folder. Overwrite?")))
        return false;

    const SaveResult saved = WriteProjectFile(ProjectOf(document.state()), path);
    if (!saved.ok()) {
        SetStatusText(0, QStringLiteral("Error - Can't save project ") + path);
        ShowMessage(QStringLiteral("Attention"),
                    QStringLiteral("Can't save project\r\n") + QDir::toNativeSeparators(path) +
                        QStringLiteral("\r\n\r\n") + FailureSentence(saved.failure()),
                    QMessageBox::Warning);
        return false;
    }
    document.MarkSaved();
    RememberRecentProject(path);
    SetStatusText(0, QStringLiteral("Project saved: ") + path);
    return true;
}

// The question about unsaved work comes before the dialog, so nobody picks a file only to be
// stopped afterwards.
void OpenProject(StripDocument& document)
{
    if (!MayReplaceDocument(document))
        return;
    QFileDialog dialog(DialogOwner(), QString());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({ProjectFilter()});
    dialog.setDirectory(StartFolder());
    dialog.setWindowTitle(QStringLiteral("Open Project"));
    if (RunDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    OpenProjectFile(document, dialog.selectedFiles().constFirst());
}

// Callers settle the question of unsaved work first. A project that cannot be read leaves the
// document untouched and returns false; pictures that cannot be read only lead to a warning, and
// the result is still true.
bool OpenProjectFile(StripDocument& document, const QString& path)
{
    const ProjectReadResult read = ReadProjectFile(path);
    if (!read.ok()) {
        ShowMessage(QStringLiteral("Attention"), FailureSentence(read.failure()), QMessageBox::Warning);
        return false;
    }
    QStringList problems;
    const DocumentState state = DocumentOfProject(*read, problems);
    document.Reset(state);
    RememberRecentProject(path);
    SetStatusText(0, QStringLiteral("Project: ") + path);
    if (!problems.isEmpty()) {
        ShowMessage(QStringLiteral("Attention"),
                    QStringLiteral("Some pictures of the project cannot be shown; their zones keep them:\r\n") +
                        problems.join(QStringLiteral("\r\n")),
                    QMessageBox::Warning);
    }
    return true;
}

void OpenRecentProject(StripDocument& document, int index)
{
    const QStringList recent = RecentProjects();
    // The index counts from 0 in the list as it is now, not as it was when the menu was filled. It
    // is checked first, so an entry that no longer exists raises no question.
    if (index < 0 || index >= recent.size() || !MayReplaceDocument(document))
        return;
    OpenProjectFile(document, recent[index]);
}

void ShowRecentProjects(QMenu* menu)
{
    menu->clear();
    const QStringList recent = RecentProjects();
    if (recent.isEmpty()) {
        menu->addAction(QStringLiteral("(none)"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < recent.size(); ++i) {
        // The first entry reads "&1 " and the file name, which makes 1 its access key. The name is
        // inserted last, so a percent sign in it is not taken for a placeholder.
        QAction* item = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(recent[i]).fileName()));
        item->setToolTip(recent[i]);
        const int command = kMenuRecentProject + i;
        // The item carries a number, not a path: the third entry posts kMenuRecentProject + 2. The
        // number is captured by value because the loop variable is gone when the item is clicked.
        QObject::connect(item, &QAction::triggered, [command] { PostEvent(MenuEvent(command)); });
    }
}
