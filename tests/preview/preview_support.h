#pragma once

// What the preview and save tests share: answering the save dialog, pictures in the zones, and the
// main window's settings. Answering the other dialogs, starting the program and writing pictures
// and reading files come from the shared test support.

#include "support/file_bytes.h"
#include "support/modal_answers.h"
#include "support/picture_files.h"
#include "support/program_test.h"
#include "support/running_program.h"

#include "preview/save_strip.h"
#include "ui/default_handler.h"
#include "ui/status_bar.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <vector>

// What the save dialog showed when it came up.
struct SeenSaveDialog {
    QString title;
    QString directory;
    QString fileName;  // the text of the file-name field
    QString selectedType;
    QStringList types;
    bool native = true;
    bool confirmsOverwrite = true;
    QString defaultSuffix;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
};

// Chooses a type in the save dialog's list (empty: keep the one selected), types `name` into its
// file-name field (empty: keep the proposed name) and presses its Save button, as a user would.
inline ModalAnswers::Answer SaveAs(const QString& name, const QString& type = {}, SeenSaveDialog* seen = nullptr)
{
    return [name, type, seen](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY2(files, "the save dialog was expected");
        auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* types = files->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* buttons = files->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(edit && types && buttons);
        if (seen) {
            seen->title = files->windowTitle();
            seen->directory = files->directory().absolutePath();
            seen->fileName = edit->text();
            seen->selectedType = types->currentText();
            seen->types.clear();
            for (int i = 0; i < types->count(); ++i)
                seen->types << types->itemText(i);
            seen->native = !files->testOption(QFileDialog::DontUseNativeDialog);
            seen->confirmsOverwrite = !files->testOption(QFileDialog::DontConfirmOverwrite);
            seen->defaultSuffix = files->defaultSuffix();
            seen->mode = files->acceptMode();
        }
        if (!type.isEmpty()) {
            const int index = types->findText(type);
            QVERIFY2(index >= 0, qPrintable(type));
            // Picking an entry in the list, as the mouse would.
            types->setCurrentIndex(index);
            emit types->activated(index);
        }
        if (!name.isEmpty()) {
            // Pasted whole: typed key by key into a field without the focus (offscreen), a path
            // would leave the folders along it selected in the dialog's list.
            edit->setText(name);
        }
        QAbstractButton* save = buttons->button(QDialogButtonBox::Save);
        QVERIFY(save && save->isEnabled());
        save->click();

    };
}

inline ModalAnswers::Answer CancelDialog()
{
    return [](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY2(files, "the save dialog was expected");
        files->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Cancel)->click();
    };
}

// Fills zones 1, 2, ... with the files, as loading them would (the zones' own loading is tested with
// the zones), as one undo step that leaves the work unsaved.
inline void FillZones(const QStringList& files, const QStringList& captions = {})
{
    StripDocument& document = MainDocument();
    DocumentState after = document.state();
    for (int i = 0; i < files.size(); ++i) {
        DocumentZone& zone = after.zone(i + 1);
        zone.file = files[i];
        zone.caption = captions.value(i);
        const QImage picture(files[i]);
        zone.size = picture.size();
        zone.thumbnail = picture.scaled(32, 32);
    }
    document.Apply(QStringLiteral("Load Pictures"), after);
}

// Empties every zone, as one undo step.
inline void ClearZones()
{
    StripDocument& document = MainDocument();
    DocumentState after = document.state();
    for (DocumentZone& zone : after.zones)
        zone = DocumentZone{};
    document.Apply(QStringLiteral("Delete"), after);
}

// Makes `colour` the background, as one undo step, as the colour chooser would.
inline void SetBackground(const QColor& colour)
{
    StripDocument& document = MainDocument();
    DocumentState after = document.state();
    after.settings.background = colour.rgb();
    document.Apply(QStringLiteral("Background"), after);
}

inline void SetChecked(int gadget, bool checked)
{
    auto* button = FindGadgetAs<QAbstractButton>(gadget);
    QVERIFY(button);
    if (button->isChecked() != checked)
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
    QCOMPARE(button->isChecked(), checked);
}

// Types a margin into the margin box, as the user would.
inline void TypeMargin(int margin)
{
    QWidget* box = FindGadget(kGadgetMarginBox);
    QVERIFY(box);
    auto* edit = box->findChild<QLineEdit*>();
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, QString::number(margin));
    QCOMPARE(MainDocument().settings().margin, margin);
}

// The main window, active again: keyboard shortcuts reach only the active window, and the
// activation comes back from a closed dialog through the event loop.
inline QWidget* ActiveMainWindow()
{
    QWidget* main = TheMainWindow();
    if (main && !main->isActiveWindow()) {
        main->activateWindow();
        if (!QTest::qWaitForWindowActive(main))
            qWarning("the main window did not become active");
    }
    return main;
}

// Field 0 of the main window's status bar, the label itself.
inline QLabel* StatusField0()
{
    auto* window = qobject_cast<QMainWindow*>(TheMainWindow());
    if (!window)
        return nullptr;
    for (QLabel* label : window->statusBar()->findChildren<QLabel*>()) {
        if (label->width() == 500 || label->minimumWidth() == 500)
            return label;
    }
    return nullptr;
}

// Records what the default handler is given instead of starting a viewer, while it lives.
class RecordedOpener {
public:
    RecordedOpener()
    {
        m_previous = ReplaceDefaultHandlerOpener([this](const QUrl& url) {
            opened.push_back(url);
            return starts;
        });
    }
    ~RecordedOpener() { ReplaceDefaultHandlerOpener(m_previous); }
    RecordedOpener(const RecordedOpener&) = delete;
    RecordedOpener& operator=(const RecordedOpener&) = delete;

    bool starts = true;  // false: as when no viewer can be started

    std::vector<QUrl> opened;

private:
    DefaultHandlerOpener m_previous;
};

// Dates the default file name with a fixed time while it lives.
class FixedSaveClock {
public:
    explicit FixedSaveClock(QDateTime time)
    {
        m_previous = ReplaceSaveClock([time] { return time; });
    }
    ~FixedSaveClock() { ReplaceSaveClock(m_previous); }
    FixedSaveClock(const FixedSaveClock&) = delete;
    FixedSaveClock& operator=(const FixedSaveClock&) = delete;

private:
    SaveClock m_previous;
};

// Points HOME at `home` so that the Pictures folder is `home`/Pictures (created here) and nothing
// the dialogs do touches the real one.
inline QString UseHome(const QTemporaryDir& home)
{
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    const QString pictures = home.filePath(QStringLiteral("Pictures"));
    QDir().mkpath(pictures);
    return pictures;
}
