#include "ui/command_lock.h"

#include "base/events.h"
#include "base/gadgets.h"
#include "base/numbers.h"
#include "jobs/running_job.h"

#include <QAction>

namespace {

// Past every command number of the main menu, the zone menu, the toolbar and the recent projects.
constexpr int kCommandNumbersEnd = 128;

// The main window's gadgets whose changes go into the document.
constexpr int kSettingGadgets[] = {
    kGadgetMarginBox, kGadgetChangeColor, kGadgetLandscape, kGadgetPortrait,
    kGadgetFrames,    kGadgetCaptions,    kGadgetFileNameCaption, kGadgetPreviewSave,
};

// The menu items and toolbar buttons that change nothing in the document and start no job.
bool CommandAvailable(int command)
{
    switch (command) {
    case kMenuStayOnTop:
    case kToolTop:
    case kMenuQuit:
    case kToolExit:
    case kMenuOpenWebsite:
    case kMenuAbout:
    case kZoneMenuInformations:
        return true;
    default:
        return false;
    }
}

bool GadgetAvailable(const Event& event)
{
    switch (event.source) {
    case kGadgetViewAfterSave:  // window options, read when a save ends
    case kGadgetConfirmDrop:
    case kGadgetPreviewClose:
    case kGadgetPreviewAdjust:
    case kGadgetAboutOk:
        return true;
    default:
        // A zone's menu opens (its items are shown disabled); a zone drag would move pictures.
        return event.source >= kFirstZoneGadget && event.type == GadgetEventType::RightClick;
    }
}

}  // namespace

bool AvailableDuringJob(const Event& event)
{
    switch (event.kind) {
    case EventKind::Menu:
        return CommandAvailable(event.source);
    case EventKind::Gadget:
        return GadgetAvailable(event);
    case EventKind::Drop:
        return false;
    case EventKind::WindowClose:  // the main window's close box quits, which waits for the job
    case EventKind::WindowSize:
        return true;
    }
    return false;
}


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
