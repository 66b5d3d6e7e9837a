#include "ui/command_lock.h"

#include "base/gadgets.h"
#include "base/numbers.h"
#include "ui/main_window.h"

#include <QAction>

namespace {

// The main window's gadgets whose changes go into the document.
constexpr int kSettingGadgets[] = {
    kGadgetMarginBox, kGadgetChangeColor, kGadgetLandscape, kGadgetPortrait,
    kGadgetFrames,    kGadgetCaptions,    kGadgetFileNameCaption, kGadgetPreviewSave,
};

}  // namespace

DocumentCommandsLock::DocumentCommandsLock()
{
    if (const MainWindow* window = TheMainWindow()) {
        for (const CommandShown& command : window->commands()) {
            if (command.lockedDuringJob && command.action->isEnabled()) {
                command.action->setEnabled(false);
                m_actions.emplace_back(command.action);
            }
        }
    }
    for (int number : kSettingGadgets) {
        QWidget* gadget = Gadget(number);
        if (gadget && gadget->isEnabled()) {
            gadget->setEnabled(false);
            m_gadgets.emplace_back(gadget);
        }
    }
}

DocumentCommandsLock::~DocumentCommandsLock()
{
    for (const QPointer<QAction>& action : m_actions) {
        if (action)
            action->setEnabled(true);
    }
    for (const QPointer<QWidget>& gadget : m_gadgets) {
        if (gadget)
            gadget->setEnabled(true);
    }
}
