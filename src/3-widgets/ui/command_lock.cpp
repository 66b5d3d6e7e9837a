#include "ui/command_lock.h"

#include "ui/main_window.h"
#include "ui/margin_box.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The gadgets whose changes go into the document: the main window's settings and the preview's Save.
std::vector<QWidget*> SettingGadgets(const MainWindow& window)
{
    const MainGadgets& main = window.gadgets();
    // The preview is a window of the main window's.
    return {main.marginBox, main.changeColor, main.landscape, main.portrait, main.frames, main.captions,
            main.fileNameCaption, window.findChild<QPushButton*>(QStringLiteral("PreviewSave"))};
}

}  // namespace

DocumentCommandsLock::DocumentCommandsLock(const MainWindow& window)
{
    for (const CommandShown& command : window.commands()) {
        if (command.lockedDuringJob && command.action->isEnabled()) {
            command.action->setEnabled(false);
            actions_.emplace_back(command.action);
        }
    }
    for (QWidget* gadget : SettingGadgets(window)) {
        if (gadget && gadget->isEnabled()) {
            gadget->setEnabled(false);
            gadgets_.emplace_back(gadget);
        }
    }
}

DocumentCommandsLock::~DocumentCommandsLock()
{
    for (const QPointer<QAction>& action : actions_) {
        if (action)
            action->setEnabled(true);
    }
    for (const QPointer<QWidget>& gadget : gadgets_) {
        if (gadget)
            gadget->setEnabled(true);
    }
}
