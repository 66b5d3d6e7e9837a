/*
 * Runs the main window's commands by looking up menu items and gadgets by number at each call, so
 * no pointer is kept between calls. The margin and background colour are written to AppState,
 * while the sizing choices exist only as check marks: one group of functions sets the marks, and
 * the getters read them back through the same tables. A menu item or gadget that isn't found is
 * skipped, and a getter then gives its default.
 */
#include "ui/main_window_commands.h"

#include "app/about_text.h"
#include "app/app_state.h"
#include "app/gadgets.h"
#include "app/numbers.h"
#include "pipeline/margin_text.h"
#include "ui/default_handler.h"
#include "ui/dialog_owner.h"
#include "ui/main_window.h"
#include "ui/margin_box.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

void ReadMargin()
{
    if (auto* box = GadgetAs<MarginBox>(kGadgetMarginBox))
        State().margin = ParseMarginText(box->text());
}

void ChooseBackgroundColor()
{
    // Qt's own dialog, the same on every desktop (and one that tests can answer).
    QColorDialog dialog(State().backgroundColor, DialogOwner());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    const QColor chosen = dialog.selectedColor();
    // QColorDialog gives an invalid colour when none was selected, and that must not replace the
    // stored one.
    if (!chosen.isValid())
        return;
    State().backgroundColor = chosen;
    PaintBackgroundColor(chosen);
}

void ToggleStayOnTop()
{
    QAction* item = MenuItem(kMenuStayOnTop);
    if (!item)
        return;
    // Worked out once, before the mark changes, so the menu item, the window flag and the toolbar
    // toggle all get the same value.
    const bool on = !item->isChecked();
    item->setChecked(on);
    SetStayOnTop(Window(kMainWindow), on);
    if (QAction* toggle = MenuItem(kToolTop))
        toggle->setChecked(on);
}

void OpenWebsite()
{
    OpenWithDefaultHandler(QUrl(QString::fromLatin1(kMakerWebsite)));
}

void SwitchOrientation()
{
    auto* landscape = GadgetAs<QRadioButton>(kGadgetLandscape);
    auto* portrait = GadgetAs<QRadioButton>(kGadgetPortrait);
    if (!landscape || !portrait)
        return;
    // With neither button selected, this falls through and selects Landscape.
    if (landscape->isChecked())
        portrait->setChecked(true);
    else
        landscape->setChecked(true);
}

void FocusMarginBox()
{
    if (auto* box = GadgetAs<MarginBox>(kGadgetMarginBox)) {
        box->setFocus(Qt::ShortcutFocusReason);
        // With the whole text selected, the next typed digit replaces the old margin instead of
        // adding to it.
        box->selectAll();
    }
}

void TogglePrintFrames()
{
    // toggle() emits toggled but not clicked, so a handler that must also run for this command has
    // to listen to toggled.
    if (auto* box = GadgetAs<QCheckBox>(kGadgetFrames))
        box->toggle();
}

void TogglePrintCaptions()
{
    if (auto* box = GadgetAs<QCheckBox>(kGadgetCaptions))
        box->toggle();
}

namespace {

struct ChoiceEntry {
    int command;
    int value;  // an Alignment or a caption scale
};

constexpr ChoiceEntry kAlignmentChoices[] = {
    {kMenuAlignStart, int(Alignment::Start)},
    {kMenuAlignCenter, int(Alignment::Center)},
    {kMenuAlignEnd, int(Alignment::End)},
};

constexpr ChoiceEntry kCaptionScaleChoices[] = {
    {kMenuCaptionNormal, 1},
    {kMenuCaptionTwice, 2},
    {kMenuCaption4Times, 4},
    {kMenuCaption8Times, 8},
};

// Gives the value of the first checked item in table order. With only the 4-times item checked,
// the entries for 1 and 2 are passed over and the result is 4.
template <size_t N>
int CheckedValue(const ChoiceEntry (&choices)[N], int fallback)
{
    for (const ChoiceEntry& choice : choices) {
        if (QAction* item = MenuItem(choice.command); item && item->isChecked())
            return choice.value;
    }
    return fallback;
}

// Visits the whole table, so the previous mark goes as the new one is set. A command that isn't in
// the table matches no entry and checks nothing.
template <size_t N>
void CheckChoice(const ChoiceEntry (&choices)[N], int command)
{
    for (const ChoiceEntry& choice : choices) {
        if (QAction* item = MenuItem(choice.command))
            item->setChecked(choice.command == command);
    }
}

}  // namespace

void ToggleSameSize()
{
    if (QAction* item = MenuItem(kMenuSameSize))
        item->setChecked(!item->isChecked());
}

void ChooseAlignment(int command)
{
    CheckChoice(kAlignmentChoices, command);
}

void ChooseCaptionSize(int command)
{
    CheckChoice(kCaptionScaleChoices, command);
}

void NameAlignmentItems()
{
    // Portrait only when "Portrait" alone is selected, as the strip itself decides.
    auto* landscape = GadgetAs<QRadioButton>(kGadgetLandscape);
    auto* portrait = GadgetAs<QRadioButton>(kGadgetPortrait);
    // A missing Landscape button counts as not selected, while a missing Portrait button makes
    // this false. Both selected, or neither, gives the Top, Center and Bottom texts.
    const bool down = portrait && portrait->isChecked() && !(landscape && landscape->isChecked());
    const struct {
        int command;
        const char* across;
        const char* down;
    } names[] = {{kMenuAlignStart, "Top", "Left"}, {kMenuAlignCenter, "Center", "Center"}, {kMenuAlignEnd, "Bottom", "Right"}};
    for (const auto& name : names) {
        if (QAction* item = MenuItem(name.command))
            item->setText(QString::fromLatin1(down ? name.down : name.across));
    }
}

bool SameSizeChosen()
{
    QAction* item = MenuItem(kMenuSameSize);
    return item && item->isChecked();
}

Alignment ChosenAlignment()
{
    return Alignment(CheckedValue(kAlignmentChoices, int(Alignment::Start)));
}

int ChosenCaptionScale()
{
    // The fallback of 1 keeps the result usable as a multiplier when no item is checked.
    return CheckedValue(kCaptionScaleChoices, 1);
}
