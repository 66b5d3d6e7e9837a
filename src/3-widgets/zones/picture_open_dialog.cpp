#include "zones/picture_open_dialog.h"

#include "imageio/picture_formats.h"
#include "settings/program_settings.h"
#include "ui/dialog_owner.h"
#include "ui/pictures_folder.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QListView>
#include <QTreeView>
#include <QCoreApplication>

namespace {

// The name filters of the dialog, in its order.
QStringList PictureOpenFilters()
{
    return {QCoreApplication::translate("PictureOpenDialog", "All pictures") + QStringLiteral(" (") +
                ReadablePictureNamePatterns().join(QLatin1Char(' ')) + QLatin1Char(')'),
            QCoreApplication::translate("PictureOpenDialog", "Fichier JPG") + QStringLiteral(" (*.jpg)"),
            QCoreApplication::translate("PictureOpenDialog", "Fichier PNG") + QStringLiteral(" (*.png)"),
            QCoreApplication::translate("PictureOpenDialog", "Fichier BMP") + QStringLiteral(" (*.bmp)")};
}

}  // namespace

QStringList AskForPictures(WindowOptions& options, const QString& title)
{
    const QStringList filters = PictureOpenFilters();
    QFileDialog dialog(DialogOwner());
    dialog.setOption(QFileDialog::HideNameFilterDetails);  // the labels alone, as "Fichier PNG"
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Qt's own dialog (there is no system one) has built its lists by now. It takes a typed name of
    // a file that does not exist, without a question; loading it then fails with the usual message.
    // ExistingFiles would refuse such a name, so its lists are made to take several files themselves
    // (after the file mode, which sets their selection mode). A system dialog chooses existing files.
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    dialog.setFileMode(list ? QFileDialog::AnyFile : QFileDialog::ExistingFiles);
    if (list)
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (details)
        details->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const QString folder = options.pictureFolder;
    dialog.setDirectory(!folder.isEmpty() && QFileInfo(folder).isDir() ? folder : PicturesFolderOrHome());
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
    // Last: the accept and file modes put Qt's default title back.
    dialog.setWindowTitle(title);
    if (RunDialog(dialog) != QDialog::Accepted)
        return {};
    // A folder chosen with files in the list is no picture: it is left aside. (One chosen alone is
    // opened by the dialog itself.)
    QStringList files;
    for (const QString& file : dialog.selectedFiles()) {
        if (!file.isEmpty() && !QFileInfo(file).isDir())
            files << file;
    }
    if (!files.isEmpty()) {
        options.pictureFolder = QFileInfo(files.first()).absolutePath();
        RememberOptions(options);
    }
    return files;
}
