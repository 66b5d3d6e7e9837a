#include "ui/command_lock.h"

#include "base/gadgets.h"
#include "base/numbers.h"
#include "base/running_job.h"

#include <QAction>

namespace {

// Past every command number of the main menu, the zone menu, the toolbar and the recent projects.
constexpr int kCommandNumbersEnd = 128;

// The main window's gadgets whose changes go into the document.
constexpr int kSettingGadgets[] = {
    kGadgetMarginBox, kGadgetChangeColor, kGadgetLandscape, kGadgetPortrait,
    kGadgetFrames,    kGadgetCaptions,    kGadgetFileNameCaption, kGadgetPreviewSave,
};

}  // namespace

DocumentCommandsLock::DocumentCommandsLock()
{
    for (int command = 0; command < kCommandNumbersEnd; ++command) {
        QAction* action = MenuItem(command);
        if (action && action->isEnabled() && !AvailableDuringJob(MenuEvent(command))) {
            action->setEnabled(false);
            m_actions.emplace_back(action);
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
