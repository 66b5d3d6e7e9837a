/*
 * Carries out the main window's setting and option commands and brings its widgets back in line
 * with the document. Strip settings go through ChangeSettings, which edits a copy of the
 * document's state and applies it as an undo step; window options are flipped in place and passed
 * to RememberOptions, so they make no undo step. The commands that ask something first change the
 * document only if the dialog is not cancelled. ShowSettings works in the other direction, from
 * document to widgets, so it has to run after a change.
 */
#include "ui/main_window_commands.h"

#include "about/about_text.h"
#include "base/numbers.h"
#include "document/strip_document.h"
#include "pipeline/margin_text.h"
#include "ui/colour_choice.h"
#include "ui/default_handler.h"
#include "ui/dialog_owner.h"
#include "ui/main_window.h"
#include "ui/margin_box.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <QRadioButton>
#include <QToolButton>
#include <QCoreApplication>

namespace {

// A row of as many pictures as there are zones is one row.
constexpr int kWrapLimit = ZoneCount;

// Tolerates a gadget that is not there, and leaves a button alone that already shows the state, so
// refreshing the window sets off no needless toggle signals.
void SetChecked(QAbstractButton* button, bool checked)
{
    if (button && button->isChecked() != checked)
        button->setChecked(checked);
}

void NameAlignmentItems(const MainWindow& window, Orientation orientation)
{
    // Alignment works across the direction the strip runs in, so the same three commands read Top,
    // Center, Bottom for Landscape and Left, Center, Right for Portrait.
    const bool down = orientation == Orientation::Portrait;
    const struct {
        int command;
        const char* across;
        const char* down;
        // Their own context: "Top" is also the toolbar's Stay on Top.
    } names[] = {
        {kMenuAlignStart, QT_TRANSLATE_NOOP("AlignItems", "Top"), QT_TRANSLATE_NOOP("AlignItems", "Left")},
        {kMenuAlignCenter, QT_TRANSLATE_NOOP("AlignItems", "Center"), QT_TRANSLATE_NOOP("AlignItems", "Center")},
        {kMenuAlignEnd, QT_TRANSLATE_NOOP("AlignItems", "Bottom"), QT_TRANSLATE_NOOP("AlignItems", "Right")}};
    for (const auto& name : names) {
        // The table holds only marked source texts; the lookup happens here on each call, and its
        // context must stay "AlignItems" to match the marks.
        if (QAction* item = window.action(name.command))
            item->setText(QCoreApplication::translate("AlignItems", down ? name.down : name.across));
    }
}

// "Undo Delete\tControl + Z": the step's name between the verb and the shortcut's label. `verb` is
// the item without a step ("Undo"), `named` the item with one ("Undo %1").
void NameStepItem(const MainWindow& window, int command, const QString& verb, const QString& named, const QString& step,
                  const QString& keys, bool enabled)
{
    // An empty step name means there is no step to name: the item then reads "Undo" alone, where a
    // step "Margin" gives "Undo Margin".
    const QString text = step.isEmpty() ? verb : named.arg(step);
    if (QAction* item = window.action(command)) {
        // A menu shows what follows the tab in its shortcut column, so the label has to be put
        // back each time the text changes.
        item->setText(text + QLatin1Char('\t') + keys);
        item->setEnabled(enabled);
    }
}

}  // namespace

void ReadMargin(const MainWindow& window, StripDocument& document)
{
    MarginBox* box = window.gadgets().marginBox;
    if (!box)
        return;
    const int margin = ParseMarginText(box->text());
    // kMarginStepId lets successive edits merge: typing 1 and then 2 passes through margins 1 and
    // 12 but is undone as one step.
    ChangeSettings(
        document, QCoreApplication::translate("UndoSteps", "Margin"),
        [margin](DocumentState& s) { s.settings.margin = margin; }, kMarginStepId);
}

void SetMargin(StripDocument& document, int margin)
{
    // Without a merge id this step stays apart from the typing steps of ReadMargin, so undoing it
    // does not take typed edits along.
    ChangeSettings(document, QCoreApplication::translate("UndoSteps", "Margin"),
                   [margin](DocumentState& s) { s.settings.margin = margin; });
}

void ChooseBackgroundColor(StripDocument& document)
{
    // A transparent background preselects white, the colour a strip starts with.
    const StripSettings& settings = document.settings();
    // QColor built from a QRgb drops the alpha and is opaque, which is why transparency has to be
    // tested separately beforehand.
    const QColor initial = TransparentBackground(settings) ? QColor(Qt::white) : QColor(settings.background);
    const ColourChoice choice =
        AskColour(initial, QCoreApplication::translate("MainWindowCommands", "Background Color"),
                  QCoreApplication::translate("MainWindowCommands", "Transparent"), "TransparentBackground");
    if (choice.kind == ColourChoice::Kind::Cancelled)
        return;
    // Kind::Other is the dialog's extra "Transparent" button. A picked colour is stored through
    // rgb(), which sets full alpha, so it cannot be mistaken for a transparent one.
    const QRgb background = choice.kind == ColourChoice::Kind::Other ? kNoBackground : choice.colour.rgb();
    ChangeSettings(document, QCoreApplication::translate("UndoSteps", "Background Color"),
                   [background](DocumentState& s) { s.settings.background = background; });
}

void ToggleStayOnTop(MainWindow& window, StripDocument& document)
{
    // The option is flipped first because the three calls after it all read the new value: the
    // window flag, the remembered options and the check marks.
    document.options().stayOnTop = !document.options().stayOnTop;
    SetStayOnTop(&window, document.options().stayOnTop);
    RememberOptions(document.options());
    ShowSettings(window, document);
}

QString StayOnTopToolTip(const QString& platformName, const QString& toolTip)
{
    // Only the beginning is compared, so "wayland-egl" counts as well as "wayland".
    if (!platformName.startsWith(QLatin1String("wayland")))
        return toolTip;
    return toolTip + QLatin1Char('\n') +
           QCoreApplication::translate("MainWindowCommands",
                                       "Under Wayland the compositor decides whether a window stays on top.");
}

void ExplainStayOnTop(const MainWindow& window)
{
    // The sentence is added to the tooltip the action has at that moment, so the action needs its
    // own tooltip first, and this should run once: a second call under Wayland would add the
    // sentence again.
    if (QAction* action = window.action(kMenuStayOnTop))
        action->setToolTip(StayOnTopToolTip(QGuiApplication::platformName(), action->toolTip()));
}

void OpenWebsite()
{
    OpenWithDefaultHandler(QUrl(QString::fromLatin1(kMakerWebsite)));
}

void ChooseOrientation(const MainWindow& window, StripDocument& document, Orientation orientation)
{
    ChangeSettings(document, QCoreApplication::translate("UndoSteps", "Orientation"),
                   [orientation](DocumentState& s) { s.settings.orientation = orientation; });
    ShowSettings(window, document);  // a click on the chosen option changes nothing, and shows it chosen
}

void SwitchOrientation(const MainWindow& window, StripDocument& document)
{
    // Going through ChooseOrientation gives the switch the same undo step name and the same
    // refresh as a click on one of the two options.
    ChooseOrientation(window, document, document.settings().orientation == Orientation::Landscape ? Orientation::Portrait
                                                                                          : Orientation::Landscape);
}

void FocusMarginBox(const MainWindow& window)
{
    if (MarginBox* box = window.gadgets().marginBox) {
        // With the focus in the box and its whole text selected, the next typed digits replace the
        // old margin instead of being added to it.
        box->setFocus(Qt::ShortcutFocusReason);
        box->selectAll();
    }
}

void TogglePrintFrames(StripDocument& document)
{
    // The new value comes from the copied state and not from the widget that was clicked, so the
    // menu item and the check box can share this command whatever either of them shows at the
    // time.
    ChangeSettings(document, QCoreApplication::translate("UndoSteps", "Frames"),
                   [](DocumentState& s) { s.settings.frames = !s.settings.frames; });
}

void TogglePrintCaptions(StripDocument& document)
{
    ChangeSettings(document, QCoreApplication::translate("UndoSteps", "Captions"),
                   [](DocumentState& s) { s.settings.captions = !s.settings.captions; });
}

void ToggleViewAfterSave(const MainWindow& window, StripDocument& document)
{
    // An option is not part of DocumentState here: it changes directly, and Undo does not bring
    // the old value back.
    document.options().viewAfterSave = !document.options().viewAfterSave;
    RememberOptions(document.options());
    ShowSettings(window, document);
}

void ToggleConfirmWhenDrop(const MainWindow& window, StripDocument& document)
{
    document.options().confirmWhenDrop = !document.options().confirmWhenDrop;
    RememberOptions(document.options());
    ShowSettings(window, document);
}

void ToggleSameSize(StripDocument& document)
{
    ChangeSettings(document, QCoreApplication::translate("UndoSteps", "Same Size"),
                   [](DocumentState& s) { s.settings.sameSize = !s.settings.sameSize; });
}

void ChooseAlignment(const MainWindow& window, StripDocument& document, Alignment alignment)
{
    ChangeSettings(document, QCoreApplication::translate("UndoSteps", "Align"),
                   [alignment](DocumentState& s) { s.settings.alignment = alignment; });
    // Choosing the alignment already set changes nothing in the document, but a checkable item may
    // have flipped its own mark on the click; this puts the mark right.
    ShowSettings(window, document);
}

void ChooseCaptionSize(const MainWindow& window, StripDocument& document, int scale)
{
    ChangeSettings(document, QCoreApplication::translate("UndoSteps", "Caption Size"),
                   [scale](DocumentState& s) { s.settings.captionScale = scale; });
    ShowSettings(window, document);
}

void AskWrapAfter(const MainWindow& window, StripDocument& document)
{
    QInputDialog dialog(DialogOwner());
    dialog.setWindowTitle(QCoreApplication::translate("SettingsDialogs", "Wrap After"));
    dialog.setLabelText(
        QCoreApplication::translate("SettingsDialogs", "Pictures in a row (in a column for Portrait), 0 for one row:"));
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setIntRange(0, kWrapLimit);
    // The stored value is brought into the dialog's range before it is shown: a wrap of 40 would
    // appear as 25, the number of zones.
    dialog.setIntValue(std::clamp(document.settings().wrap, 0, kWrapLimit));
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    const int wrap = dialog.intValue();
    ChangeSettings(document, QCoreApplication::translate("UndoSteps", "Wrap After"),
                   [wrap](DocumentState& s) { s.settings.wrap = wrap; });
    ShowSettings(window, document);
}

void AskSpacing(const MainWindow& window, StripDocument& document)
{
    QDialog dialog(DialogOwner());
    dialog.setWindowTitle(QCoreApplication::translate("SettingsDialogs", "Spacing"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(
        QCoreApplication::translate("SettingsDialogs", "Pixels between the pictures and between their rows:"),
        &dialog));
    // The field starts with the spacing in effect. settings.spacing alone would not do, since it
    // is left as it was while the spacing follows the margin.
    auto* edit = new QLineEdit(QString::number(StripSpacing(document.settings())), &dialog);
    layout->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QPushButton* sameAsMargin = buttons->addButton(QCoreApplication::translate("SettingsDialogs", "Same as margin"),
                                                   QDialogButtonBox::ResetRole);
    layout->addWidget(buttons);
    // Ok and "Same as margin" both end the dialog as accepted; this flag tells them apart
    // afterwards.
    bool follow = false;
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A button with ResetRole sets off neither accepted nor rejected of the button box, so it
    // needs a connection of its own. Capturing by reference works because the dialog ends before
    // the locals do.
    QObject::connect(sameAsMargin, &QPushButton::clicked, &dialog, [&] {
        follow = true;
        dialog.accept();
    });
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    const int spacing = ParseMarginText(edit->text());
    ChangeSettings(document, QCoreApplication::translate("UndoSteps", "Spacing"), [follow, spacing](DocumentState& s) {
        s.settings.spacingFollowsMargin = follow;
        // When following, the typed number is dropped and the old one kept: with a spacing of 12
        // stored, "Same as margin" sets the flag and leaves 12 in place.
        if (!follow)
            s.settings.spacing = spacing;
    });
    ShowSettings(window, document);
}

void SetSpacing(StripDocument& document, int spacing)
{
    // Both fields change inside one ChangeSettings call, so a single Undo restores the old number
    // together with the old following state.
    ChangeSettings(document, QCoreApplication::translate("UndoSteps", "Spacing"), [spacing](DocumentState& s) {
        s.settings.spacing = spacing;
        s.settings.spacingFollowsMargin = false;
    });
}

void AskMainHeader(const MainWindow& window, StripDocument& document)
{
    QInputDialog dialog(DialogOwner());
    dialog.setWindowTitle(QCoreApplication::translate("SettingsDialogs", "Main Header"));
    dialog.setLabelText(QCoreApplication::translate("SettingsDialogs", "Title above the pictures (empty for none):"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(document.settings().header);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    // A title of nothing but spaces becomes empty after trimming and so counts as no title.
    const QString header = dialog.textValue().trimmed();
    ChangeSettings(document, QCoreApplication::translate("UndoSteps", "Main Header"),
                   [header](DocumentState& s) { s.settings.header = header; });
    ShowSettings(window, document);
}

void ToggleFileNameCaptions(const MainWindow& window, StripDocument& document)
{
    ChangeSettings(document, QCoreApplication::translate("UndoSteps", "FileName as Caption"), [](DocumentState& s) {
        // Whatever value other than Off is set, the toggle leads to Off; only from Off does it
        // lead to FileNames.
        s.settings.captionNames =
            s.settings.captionNames == CaptionNames::Off ? CaptionNames::FileNames : CaptionNames::Off;
    });
    ShowSettings(window, document);
}

void ToggleStitchOverlaps(StripDocument& document)
{
    ChangeSettings(document, QCoreApplication::translate("UndoSteps", "Stitch Overlaps"),
                   [](DocumentState& s) { s.settings.stitch = !s.settings.stitch; });
}

void UndoStep(StripDocument& document)
{
    document.undoStack().undo();
}

void RedoStep(StripDocument& document)
{
    document.undoStack().redo();
}

void ShowSettings(const MainWindow& window, const StripDocument& document)
{
    const StripSettings& settings = document.settings();
    const WindowOptions& options = document.options();
    const MainGadgets& gadgets = window.gadgets();
    SetChecked(gadgets.landscape, settings.orientation == Orientation::Landscape);
    SetChecked(gadgets.portrait, settings.orientation == Orientation::Portrait);
    SetChecked(gadgets.frames, settings.frames);
    SetChecked(gadgets.captions, settings.captions);
    SetChecked(gadgets.fileNameCaption, settings.captionNames == CaptionNames::FileNames);
    SetChecked(gadgets.viewAfterSave, options.viewAfterSave);
    SetChecked(gadgets.confirmDrop, options.confirmWhenDrop);
    // The box is rewritten only when it says another margin: while the user types "12px" it keeps
    // the text, the cursor and the selection.
    if (MarginBox* box = gadgets.marginBox; box && ParseMarginText(box->text()) != settings.margin) {
        // Writing the text would make the box emit textChanged as if the user had typed. Blocking
        // the box, not its line edit, stops that signal at the box while the line edit still works
        // as usual.
        const QSignalBlocker quiet(box);
        box->setText(QString::number(settings.margin));
    }
    // fromRgba keeps the alpha, which PaintBackgroundColor needs to tell a transparent background
    // from a colour.
    PaintBackgroundColor(window, QColor::fromRgba(settings.background));

    window.showCommandChecks(document);
    NameAlignmentItems(window, settings.orientation);

    // The stack supplies both name and state: with nothing to undo, undoText() is empty and
    // canUndo() false, so the item falls back to plain "Undo" and is disabled, its shortcut with
    // it.
    const QUndoStack& stack = document.undoStack();
    NameStepItem(window, kMenuUndo, QCoreApplication::translate("Commands", "Undo"),
                 QCoreApplication::translate("Commands", "Undo %1"), stack.undoText(),
                 QCoreApplication::translate("Commands", "Control + Z"), stack.canUndo());
    NameStepItem(window, kMenuRedo, QCoreApplication::translate("Commands", "Redo"),
                 QCoreApplication::translate("Commands", "Redo %1"), stack.redoText(),
                 QCoreApplication::translate("Commands", "Control + Shift + Z"), stack.canRedo());
}
