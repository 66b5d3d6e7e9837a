#include "ui/dialog_owner.h"

#include "base/events.h"
#include "base/numbers.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace {

DialogRunner g_runner;

}  // namespace

DialogRunner ReplaceDialogRunner(DialogRunner runner)
{
    std::swap(runner, g_runner);
    return runner;
}

QWidget* DialogOwner()
{
    if (QWidget* window = EventWindowWidget(); window && window->isVisible() && EventWindow() != kAboutWindow)
        return window;
    return EventWindowWidget(kMainWindow);
}

int RunDialog(QDialog& dialog)
{
    const QPointer<QWidget> owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const int result = g_runner ? g_runner(dialog) : dialog.exec();
    // The window manager may hand the focus elsewhere when the dialog goes (or to nothing, after a
    // dialog opened from a drop while another program was active): the window the dialog came
    // from takes it back, unless the handler closed it meanwhile.
    if (owner && owner->isVisible() && !QApplication::activeModalWidget())
        owner->activateWindow();
    return result;
}
