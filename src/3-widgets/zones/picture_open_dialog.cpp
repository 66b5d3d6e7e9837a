#include "zones/picture_open_dialog.h"

#include "imageio/picture_formats.h"
#include "ui/dialog_owner.h"
#include "ui/pictures_folder.h"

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

QStringList AskForPictures()
{
    const QStringList filters = PictureOpenFilters();
    QFileDialog dialog(DialogOwner());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);  // the labels alone, as "Fichier PNG"
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Takes a typed name of a file that does not exist, without a question; loading it then fails
    // with the usual message. ExistingFiles would refuse such a name, so the lists are made to take
    // several files themselves (after the file mode, which sets their selection mode).
    dialog.setFileMode(QFileDialog::AnyFile);
    if (auto* list = dialog.findChild<QListView*>(QStringLiteral("listView")))
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
        details->setSelectionMode(QAbstractItemView::ExtendedSelection);
    dialog.setDirectory(PicturesFolderOrHome());
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
    // Last: the accept and file modes put Qt's default title back.
    dialog.setWindowTitle(QString());
    if (RunDialog(dialog) != QDialog::Accepted)
        return {};
    // A folder chosen with files in the list is no picture: it is left aside. (One chosen alone is
    // opened by the dialog itself.)
    QStringList files;
    for (const QString& file : dialog.selectedFiles()) {
        if (!file.isEmpty() && !QFileInfo(file).isDir())
            files << file;
    }
    return files;
}
