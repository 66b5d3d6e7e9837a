#include "ui/message_box.h"

#include "ui/dialog_owner.h"

#include <QPushButton>

namespace {

int Run(QMessageBox::Icon icon, const QString& title, const QString& text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, DialogOwner());
    box.setTextFormat(Qt::PlainText);
    return RunDialog(box);
}

}  // namespace

bool AskYesNo(const QString& title, const QString& text, QMessageBox::Icon icon)
{
    return Run(icon, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Answer AskYesNoOrCancel(const QString& title, const QString& text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No, DialogOwner());
    box.setTextFormat(Qt::PlainText);
    // Escape and the close box press a Cancel button that is never shown: the question keeps its
    // two buttons, and dismissing it is no answer.
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    cancel->hide();
    box.setEscapeButton(cancel);
    const int result = RunDialog(box);
    if (result == QMessageBox::Yes)
        return Answer::Yes;
    if (result == QMessageBox::No)
        return Answer::No;
    return Answer::Cancel;
}

void ShowMessage(const QString& title, const QString& text, QMessageBox::Icon icon)
{
    Run(icon, title, text, QMessageBox::Ok);
}
