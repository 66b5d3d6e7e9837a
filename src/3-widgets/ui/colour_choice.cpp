#include "ui/colour_choice.h"

#include "ui/dialog_owner.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>

ColourChoice AskColour(const QColor& initial, const QString& title, const QString& otherText, const char* otherName)
{
    QColorDialog dialog(initial, DialogOwner());
    // Qt's own dialog, the same on every desktop (and one that tests can answer): a platform's
    // colour dialog could not show the extra button.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    bool other = false;
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        QPushButton* button = buttons->addButton(otherText, QDialogButtonBox::ResetRole);
        button->setObjectName(QString::fromLatin1(otherName));
        QObject::connect(button, &QPushButton::clicked, &dialog, [&] {
            other = true;
            dialog.accept();
        });
    }
    if (RunDialog(dialog) != QDialog::Accepted)
        return {};
    if (other)
        return {ColourChoice::Kind::Other, {}};
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid())
        return {};
    return {ColourChoice::Kind::Colour, chosen};
}
