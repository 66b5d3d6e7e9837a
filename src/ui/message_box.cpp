#include "ui/message_box.h"

#include <QApplication>

namespace {

QWidget* Parent()
{
    return QApplication::activeWindow();
}

}  // namespace

bool AskYesNo(const QString& title, const QString& text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No, Parent());
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

void ShowMessage(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, Parent());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
