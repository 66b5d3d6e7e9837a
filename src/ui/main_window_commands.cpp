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
    if (landscape->isChecked())
        portrait->setChecked(true);
    else
        landscape->setChecked(true);
}

void FocusMarginBox()
{
    if (auto* box = GadgetAs<MarginBox>(kGadgetMarginBox)) {
        box->setFocus(Qt::ShortcutFocusReason);
        box->selectAll();
    }
}

void TogglePrintFrames()
{
    if (auto* box = GadgetAs<QCheckBox>(kGadgetFrames))
        box->toggle();
}

void TogglePrintCaptions()
{
    if (auto* box = GadgetAs<QCheckBox>(kGadgetCaptions))
        box->toggle();
}
