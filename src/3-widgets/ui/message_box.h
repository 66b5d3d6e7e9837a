#pragma once

#include <QMessageBox>
#include <QString>

// The program's message boxes: modal, over the window they belong to (see dialog_owner.h), their
// texts shown as given (Qt breaks the line at "\r\n" like at "\n").

// A Yes/No question; true when the answer is Yes. Every other way out (Escape, the close box)
// counts as No.
bool AskYesNo(const QString& title, const QString& text, QMessageBox::Icon icon = QMessageBox::Warning);

// A Yes/No question that may also be dismissed: Escape and the close box answer Cancel.
enum class Answer { Yes, No, Cancel };
Answer AskYesNoOrCancel(const QString& title, const QString& text, QMessageBox::Icon icon = QMessageBox::Warning);

// A message with an OK button, without an icon unless one is given.
void ShowMessage(const QString& title, const QString& text, QMessageBox::Icon icon = QMessageBox::NoIcon);
