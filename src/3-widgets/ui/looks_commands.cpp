/*
 * Changes how the pictures and captions look: corner radius, shadows, caption colour and caption
 * font. Apart from the shadow switch, a command shows the present value in a dialog and returns on
 * Cancel before anything is changed. The change itself is a small function given to ChangeSettings
 * with the undo step's name.
 */
#include "ui/looks_commands.h"

#include "document/strip_document.h"
#include "pipeline/strip_rendering.h"
#include "ui/colour_choice.h"
#include "ui/dialog_owner.h"
#include "ui/main_window_commands.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QInputDialog>

#include <algorithm>

void AskCornerRadius(StripDocument& document)
{
    QInputDialog dialog(DialogOwner());
    dialog.setWindowTitle(QCoreApplication::translate("LooksCommands", "Rounded Corners"));
    dialog.setLabelText(QCoreApplication::translate(
        "LooksCommands", "Radius of the pictures' corners in pixels, 0 for square corners:"));
    dialog.setInputMode(QInputDialog::IntInput);
    // The range is set before the value, which would otherwise be held to the range the box had
    // before.
    dialog.setIntRange(0, kMaxCornerRadius);
    // A stored radius outside the limits, such as -3, is offered as the nearest allowed one, here
    // 0, and replaced in the document if the user presses OK.
    dialog.setIntValue(std::clamp(document.settings().cornerRadius, 0, kMaxCornerRadius));
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    const int radius = dialog.intValue();
    ChangeSettings(document, QCoreApplication::translate("UndoSteps", "Rounded Corners"),
                   [radius](DocumentState& s) { s.settings.cornerRadius = radius; });
}

void ToggleShadows(StripDocument& document)
{
    // The flip is made on the state passed in, so no earlier reading of the setting is needed.
    ChangeSettings(document, QCoreApplication::translate("UndoSteps", "Shadows"),
                   [](DocumentState& s) { s.settings.shadow = !s.settings.shadow; });
}

void ChooseCaptionColor(StripDocument& document)
{
    // While automatic, the colour the captions have now on this background is preselected.
    const StripSettings& settings = document.settings();
    const ColourChoice choice = AskColour(
        QColor::fromRgb(CaptionColour(settings)), QCoreApplication::translate("LooksCommands", "Caption Color"),
        QCoreApplication::translate("LooksCommands", "Automatic"), "AutomaticCaptionColor");
    if (choice.kind == ColourChoice::Kind::Cancelled)
        return;
    // 0 stands for automatic. No chosen colour can equal it, since QColor::rgb() gives an opaque
    // value: black is 0xff000000.
    const QRgb colour = choice.kind == ColourChoice::Kind::Other ? QRgb(0) : choice.colour.rgb();
    ChangeSettings(document, QCoreApplication::translate("UndoSteps", "Caption Color"),
                   [colour](DocumentState& s) { s.settings.captionColor = colour; });
}

void ChooseCaptionFont(StripDocument& document)
{
    // The program's own face first; then every installed family, and the document's own when it
    // names one that is not installed here (a project from another machine), so OK keeps it.
    QStringList families = QFontDatabase::families();
    const QString current = document.settings().captionFont;
    if (!current.isEmpty() && !families.contains(current))
        families.prepend(current);
    // Prepended last because the preselection and the answer below both take the first entry for
    // the program's own face. A document naming a missing family gives: own face, that family,
    // then the installed ones.
    families.prepend(QCoreApplication::translate("LooksCommands", "Pictanza's own face"));
    QInputDialog dialog(DialogOwner());
    dialog.setWindowTitle(QCoreApplication::translate("LooksCommands", "Caption Font"));
    dialog.setLabelText(QCoreApplication::translate("LooksCommands", "Font of the captions and the header:"));
    dialog.setComboBoxItems(families);
    dialog.setComboBoxEditable(false);
    dialog.setTextValue(current.isEmpty() ? families.constFirst() : current);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    const QString chosen = dialog.textValue();
    // The own face is stored as an empty name, so the document does not depend on the language its
    // label was shown in.
    const QString family = chosen == families.constFirst() ? QString() : chosen;
    ChangeSettings(document, QCoreApplication::translate("UndoSteps", "Caption Font"),
                   [family](DocumentState& s) { s.settings.captionFont = family; });
}
