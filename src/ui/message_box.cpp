/*
 * Builds message boxes on the dialog owner through one shared helper; the two public functions
 * differ in their buttons and in whether the answer is used.
 */
#include "ui/message_box.h"

#include "ui/dialog_owner.h"

namespace {

int Run(QMessageBox::Icon icon, const QString& title, const QString& text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, DialogOwner());
    // Keeps a title-like "<name>" in the text from being read as markup.
    box.setTextFormat(Qt::PlainText);
    return RunDialog(box);
}

}  // namespace

bool AskYesNo(const QString& title, const QString& text, QMessageBox::Icon icon)
{
    return Run(icon, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void ShowMessage(const QString& title, const QString& text, QMessageBox::Icon icon)
{
    Run(icon, title, text, QMessageBox::Ok);
}
