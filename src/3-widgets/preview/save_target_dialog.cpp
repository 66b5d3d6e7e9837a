#include "preview/save_target_dialog.h"

#include "document/strip_document.h"
#include "pipeline/atomic_file.h"
#include "pipeline/file_naming.h"
#include "ui/dialog_owner.h"
#include "ui/pictures_folder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {

struct FileTypeChoice {
    const char* label;  // the name filter's label; HideNameFilterDetails shows only this
    StripFileType type;
};

QString Label(const FileTypeChoice& choice)
{
    return QCoreApplication::translate("SaveTargetDialog", choice.label);
}

// In the order of the dialog's list; "Fichier PNG" is preselected (it keeps alpha: it is offered
// whatever the background).
constexpr std::array kFileTypes = {
    FileTypeChoice{QT_TRANSLATE_NOOP("SaveTargetDialog", "Fichier JPG"), StripFileType::Jpeg},
    FileTypeChoice{QT_TRANSLATE_NOOP("SaveTargetDialog", "Fichier PNG"), StripFileType::Png},
    FileTypeChoice{QT_TRANSLATE_NOOP("SaveTargetDialog", "Fichier BMP"), StripFileType::Bmp},
    FileTypeChoice{QT_TRANSLATE_NOOP("SaveTargetDialog", "Fichier WEBP"), StripFileType::Webp},
    FileTypeChoice{QT_TRANSLATE_NOOP("SaveTargetDialog", "Fichier WEBP lossless"), StripFileType::WebpLossless},
    FileTypeChoice{QT_TRANSLATE_NOOP("SaveTargetDialog", "Fichier PDF"), StripFileType::Pdf},
};
constexpr StripFileType kPreselectedType = StripFileType::Png;

// The limits of "Limit size to ... MB".
constexpr double kMinLimitMegabytes = 0.01;
constexpr double kMaxLimitMegabytes = 100000;

bool Offered(StripFileType type, bool transparent)
{
    for (const FileTypeChoice& choice : kFileTypes) {
        if (choice.type == type)
            return !transparent || StripFileTypeOf(type).keepsAlpha;
    }
    return false;
}

QString NameFilter(StripFileType type)
{
    for (const FileTypeChoice& choice : kFileTypes) {
        if (choice.type == type)
            return Label(choice) + QStringLiteral(" (*") + StripFileExtension(choice.type) + QLatin1Char(')');
    }
    return {};
}

// The type of the filter the dialog reports. Some Qt versions report the label alone when the
// details are hidden, others the whole filter.
StripFileType ChosenType(const QString& selectedFilter)
{
    for (const FileTypeChoice& choice : kFileTypes) {
        if (selectedFilter == NameFilter(choice.type) || selectedFilter == Label(choice))
            return choice.type;
    }
    return kPreselectedType;
}

// Asked over the dialog, which stays open behind it.
bool ConfirmReplacing(const SaveTarget& target, QWidget* over)
{
    if (!SomethingExistsAt(target.path))
        return true;
    QMessageBox box(
        QMessageBox::Warning, QCoreApplication::translate("SaveTargetDialog", "Attention"),
        QCoreApplication::translate("SaveTargetDialog", "A file with this name exist in this folder. Overwrite?"),
        QMessageBox::Yes | QMessageBox::No, over);
    box.setTextFormat(Qt::PlainText);
    return RunDialog(box) == QMessageBox::Yes;
}

// Qt's dialog, asking about an existing file before it closes, so that No leaves the user in the
// dialog with the name, folder and type as they were. It adds no extension itself.
class SaveTargetDialog : public QFileDialog {
public:
    SaveTargetDialog(QWidget* parent, bool transparent)
        : QFileDialog(parent, QString()), transparent_(transparent)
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
        if (typed.isEmpty())
            return {};
        SaveTarget target = SaveTargetFor(typed, ChosenType(selectedNameFilter()), transparent_);
        if (quality_)
            target.quality = quality_->value();
        if (limited_ && limited_->isChecked())
            target.maxBytes = MegabytesToBytes(megabytes_->value());
        return target;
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

    // The save's options below the types: "Quality" for the lossy types (JPEG, WebP, PDF) and
    // "Limit size to ... MB", as `options` last had them. These fields are why the dialog is Qt's
    // own: a platform's file dialog could not show them (nor keep the user in it after No to
    // replacing a file).
    void AddSaveOptions(const WindowOptions& options)
    {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!grid)
            return;
        const int row = grid->rowCount();
        qualityLabel_ = new QLabel(QCoreApplication::translate("SaveTargetDialog", "Quality:"), this);
        quality_ = new QSpinBox(this);
        quality_->setObjectName(QStringLiteral("SaveQuality"));
        quality_->setRange(kMinQuality, kMaxQuality);
        quality_->setValue(std::clamp(options.saveQuality, kMinQuality, kMaxQuality));
        qualityLabel_->setBuddy(quality_);
        grid->addWidget(qualityLabel_, row, 0);
        grid->addWidget(quality_, row, 1, Qt::AlignLeft);

        limited_ = new QCheckBox(QCoreApplication::translate("SaveTargetDialog", "Limit size to"), this);
        limited_->setObjectName(QStringLiteral("SaveSizeLimited"));
        limited_->setChecked(options.limitSize);
        megabytes_ = new QDoubleSpinBox(this);
        megabytes_->setObjectName(QStringLiteral("SaveSizeLimit"));
        megabytes_->setDecimals(2);
        megabytes_->setRange(kMinLimitMegabytes, kMaxLimitMegabytes);
        megabytes_->setValue(std::clamp(options.limitMegabytes, kMinLimitMegabytes, kMaxLimitMegabytes));
        megabytes_->setSuffix(QCoreApplication::translate("SaveTargetDialog", " MB"));
        megabytes_->setAccessibleName(QCoreApplication::translate("SaveTargetDialog", "Size limit in megabytes"));
        megabytes_->setEnabled(limited_->isChecked());
        connect(limited_, &QCheckBox::toggled, megabytes_, &QWidget::setEnabled);
        grid->addWidget(limited_, row + 1, 0);
        grid->addWidget(megabytes_, row + 1, 1, Qt::AlignLeft);

        if (auto* types = findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            connect(types, &QComboBox::currentIndexChanged, this, [this] { ShowQualityForType(); });
        ShowQualityForType();
    }

    // What the fields say, for the next save of the run.
    void KeepSaveOptions(WindowOptions& options) const
    {
        if (quality_)
            options.saveQuality = quality_->value();
        if (limited_) {
            options.limitSize = limited_->isChecked();
            options.limitMegabytes = megabytes_->value();
        }
    }

    // The quality shows only for a type that has one.
    void ShowQualityForType()
    {
        const bool lossy = !StripFileTypeOf(ChosenType(selectedNameFilter())).lossless;
        qualityLabel_->setVisible(lossy);
        quality_->setVisible(lossy);
    }

private:
    bool asking_ = false;
    bool transparent_ = false;
    QString typed_;
    QLabel* qualityLabel_ = nullptr;
    QSpinBox* quality_ = nullptr;
    QCheckBox* limited_ = nullptr;
    QDoubleSpinBox* megabytes_ = nullptr;
};

// Makes the chosen type follow the name as it is typed: "x.jpg" chooses "Fichier JPG". The typed
// text stays exactly as typed (the dialog would otherwise rewrite its extension to the type's).
void FollowTypedExtension(QFileDialog& dialog, bool transparent)
{
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit)
        return;
    auto following = std::make_shared<bool>(false);
    QObject::connect(edit, &QLineEdit::textChanged, &dialog, [&dialog, edit, following, transparent](const QString& text) {
        if (*following)
            return;
        const StripFileType selected = ChosenType(dialog.selectedNameFilter());
        const std::optional<StripFileType> typed = TypeOfTypedName(text, selected, transparent);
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

std::vector<StripFileType> OfferedSaveTypes(bool transparent)
{
    std::vector<StripFileType> types;
    for (const FileTypeChoice& choice : kFileTypes) {
        if (Offered(choice.type, transparent))
            types.push_back(choice.type);
    }
    return types;
}

std::optional<StripFileType> TypeOfTypedName(const QString& name, StripFileType selected, bool transparent)
{
    const std::optional<StripFileType> named = StripFileTypeFromPath(name);
    if (!named || !Offered(*named, transparent))
        return std::nullopt;
    if (StripFileExtension(*named) == StripFileExtension(selected))
        return selected;
    return named;
}

SaveTarget SaveTargetFor(const QString& typed, StripFileType selected, bool transparent)
{
    if (typed.isEmpty())
        return {};
    if (const std::optional<StripFileType> type = TypeOfTypedName(typed, selected, transparent))
        return {typed, *type};
    return {AppendStripExtension(typed, selected), selected};
}

qint64 MegabytesToBytes(double megabytes)
{
    return std::max<qint64>(1, std::llround(megabytes * 1e6));
}

SaveTarget AskForSaveTarget(StripDocument& document, const QString& defaultName)
{
    const bool transparent = TransparentBackground(document.settings());
    SaveTargetDialog dialog(DialogOwner(), transparent);
    // Qt's own dialog on every desktop: it keeps the user in it after No to replacing a file, and
    // holds the quality and size-limit fields, which a platform's dialog cannot show.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // asked by accept(), with our own words
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString());
    QStringList filters;
    for (StripFileType type : OfferedSaveTypes(transparent))
        filters << NameFilter(type);
    dialog.setNameFilters(filters);
    // The type of the last save, while it is offered (a transparent strip offers no JPEG).
    const std::optional<StripFileType> lastType = document.options().saveType;
    dialog.selectNameFilter(NameFilter(lastType && Offered(*lastType, transparent) ? *lastType : kPreselectedType));
    const QString lastFolder = document.options().lastSaveFolder;
    dialog.setDirectory(!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir() ? lastFolder : PicturesFolderOrHome());
    dialog.selectFile(defaultName);
    dialog.TrackTypedName();
    FollowTypedExtension(dialog, transparent);
    dialog.AddSaveOptions(document.options());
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
        dialog.KeepSaveOptions(document.options());
        return target;
    }
}
