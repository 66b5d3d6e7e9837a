#include "preview/save_target_dialog.h"

#include "document/strip_document.h"
#include "pipeline/atomic_file.h"
#include "pipeline/file_naming.h"
#include "ui/dialog_owner.h"
#include "ui/pictures_folder.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <array>
#include <memory>

namespace {

struct FileTypeChoice {
    const char* label;  // the name filter's label; HideNameFilterDetails shows only this
    StripFileType type;
};

// In the order of the dialog's list; "Fichier PNG" is preselected.
constexpr std::array kFileTypes = {
    FileTypeChoice{"Fichier JPG", StripFileType::Jpeg},
    FileTypeChoice{"Fichier PNG", StripFileType::Png},
    FileTypeChoice{"Fichier BMP", StripFileType::Bmp},
    FileTypeChoice{"Fichier WEBP", StripFileType::Webp},
    FileTypeChoice{"Fichier WEBP lossless", StripFileType::WebpLossless},
};
constexpr size_t kPreselectedType = 1;

bool Offered(StripFileType type)
{
    for (const FileTypeChoice& choice : kFileTypes) {
        if (choice.type == type)
            return true;
    }
    return false;
}

QString NameFilter(StripFileType type)
{
    for (const FileTypeChoice& choice : kFileTypes) {
        if (choice.type == type)
            return QString::fromLatin1(choice.label) + QStringLiteral(" (*") + StripFileExtension(choice.type) +
                   QLatin1Char(')');
    }
    return {};
}

// The type of the filter the dialog reports. Some Qt versions report the label alone when the
// details are hidden, others the whole filter.
StripFileType ChosenType(const QString& selectedFilter)
{
    for (const FileTypeChoice& choice : kFileTypes) {
        if (selectedFilter == NameFilter(choice.type) || selectedFilter == QLatin1String(choice.label))
            return choice.type;
    }
    return kFileTypes[kPreselectedType].type;
}

// Asked over the dialog, which stays open behind it.
bool ConfirmReplacing(const SaveTarget& target, QWidget* over)
{
    if (!SomethingExistsAt(target.path))
        return true;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Attention"),
                    QStringLiteral("A file with this name exist in this folder. Overwrite?"),
                    QMessageBox::Yes | QMessageBox::No, over);
    box.setTextFormat(Qt::PlainText);
    return RunDialog(box) == QMessageBox::Yes;
}

// Qt's dialog, asking about an existing file before it closes, so that No leaves the user in the
// dialog with the name, folder and type as they were. It adds no extension itself.
class SaveTargetDialog : public QFileDialog {
public:
    explicit SaveTargetDialog(QWidget* parent)
        : QFileDialog(parent, QString())
    {
    }

    // The target confirmed by the last accept(), if any.
    SaveTarget confirmed;

    SaveTarget Typed() const
    {
        // The name as typed (see TrackTypedName), against the dialog's folder.
        QString typed = QDir::fromNativeSeparators(typed_);
        if (typed.isEmpty()) {
            const QStringList files = selectedFiles();
            typed = files.isEmpty() ? QString() : files.constFirst();
        } else {
            if (typed == QLatin1String("~") || typed.startsWith(QLatin1String("~/")))
                typed = QDir::homePath() + typed.mid(1);
            typed = QDir::cleanPath(directory().absoluteFilePath(typed));
        }
        return typed.isEmpty() ? SaveTarget{} : SaveTargetFor(typed, ChosenType(selectedNameFilter()));
    }

    void accept() override
    {
        confirmed = {};
        if (asking_)
            return;
        const QStringList files = selectedFiles();
        // A folder's name opens the folder (the dialog's own accept does that): nothing to ask.
        if (files.isEmpty() || QFileInfo(files.constFirst()).isDir()) {
            QFileDialog::accept();
            return;
        }
        const SaveTarget target = Typed();
        if (!SomethingExistsAt(target.path)) {
            confirmed = target;
            QFileDialog::accept();
            return;
        }
        // Asked from the dialog's own loop once the click or key that got here is over, not from
        // inside it.
        asking_ = true;
        QTimer::singleShot(0, this, [this, target] {
            const bool replace = ConfirmReplacing(target, this);
            asking_ = false;
            if (!replace)
                return;  // back in the dialog, everything as it was
            confirmed = target;
            QFileDialog::accept();
        });
    }

    // Follows the name field. A full path to a file that exists in another folder is put into the
    // field by Qt as the file's name alone (it selects the file in its list), and selectedFiles()
    // then puts that name into the dialog's own folder: a file there would be written, or replaced,
    // instead of the one typed. So the path typed is kept while the field shows its name.
    void TrackTypedName()
    {
        auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!edit)
            return;
        typed_ = edit->text();
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
            const QString previous = QDir::fromNativeSeparators(typed_);
            if (previous.contains(QLatin1Char('/')) && !text.contains(QLatin1Char('/')) &&
                QFileInfo(previous).fileName() == text)
                return;  // the same file, shown by its name
            typed_ = text;
        });
    }

private:
    bool asking_ = false;
    QString typed_;
};

// Makes the chosen type follow the name as it is typed: "x.jpg" chooses "Fichier JPG". The typed
// text stays exactly as typed (the dialog would otherwise rewrite its extension to the type's).
void FollowTypedExtension(QFileDialog& dialog)
{
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit)
        return;
    auto following = std::make_shared<bool>(false);
    QObject::connect(edit, &QLineEdit::textChanged, &dialog, [&dialog, edit, following](const QString& text) {
        if (*following)
            return;
        const StripFileType selected = ChosenType(dialog.selectedNameFilter());
        const std::optional<StripFileType> typed = TypeOfTypedName(text, selected);
        if (!typed || *typed == selected)
            return;
        *following = true;
        const int cursor = edit->cursorPosition();
        dialog.selectNameFilter(NameFilter(*typed));
        if (edit->text() != text) {
            edit->setText(text);
            edit->setCursorPosition(cursor);
        }
        *following = false;
    });
}

}  // namespace

std::optional<StripFileType> TypeOfTypedName(const QString& name, StripFileType selected)
{
    const std::optional<StripFileType> named = StripFileTypeFromPath(name);
    if (!named || !Offered(*named))
        return std::nullopt;
    if (StripFileExtension(*named) == StripFileExtension(selected))
        return selected;
    return named;
}

SaveTarget SaveTargetFor(const QString& typed, StripFileType selected)
{
    if (typed.isEmpty())
        return {};
    if (const std::optional<StripFileType> type = TypeOfTypedName(typed, selected))
        return {typed, *type};
    return {AppendStripExtension(typed, selected), selected};
}

SaveTarget AskForSaveTarget(StripDocument& document, const QString& defaultName)
{
    SaveTargetDialog dialog(DialogOwner());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // asked by accept(), with our own words
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString());
    QStringList filters;
    for (const FileTypeChoice& choice : kFileTypes)
        filters << NameFilter(choice.type);
    dialog.setNameFilters(filters);
    const std::optional<StripFileType> lastType = document.options().saveType;
    dialog.selectNameFilter(lastType && Offered(*lastType) ? NameFilter(*lastType) : filters[kPreselectedType]);
    const QString lastFolder = document.options().lastSaveFolder;
    dialog.setDirectory(!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir() ? lastFolder : PicturesFolderOrHome());
    dialog.selectFile(defaultName);
    dialog.TrackTypedName();
    FollowTypedExtension(dialog);
    // Set last: the accept mode puts Qt's own "Save As" back.
    dialog.setWindowTitle(QCoreApplication::translate("SaveTargetDialog", "Save Strip"));

    for (;;) {
        if (RunDialog(dialog) != QDialog::Accepted)
            return {};
        SaveTarget target = dialog.confirmed;
        // Accepted without its accept() (a test's dialog runner): asked now, and No shows the
        // dialog again as it was.
        if (!target.chosen()) {
            target = dialog.Typed();
            if (!target.chosen())
                return {};
            if (!ConfirmReplacing(target, DialogOwner()))
                continue;
        }
        document.options().lastSaveFolder = QFileInfo(target.path).absolutePath();
        return target;
    }
}
