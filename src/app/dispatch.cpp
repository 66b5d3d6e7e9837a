#include "app/dispatch.h"

#include "app/app_state.h"
#include "app/lifecycle.h"
#include "app/numbers.h"
#include "strip/preview_window.h"
#include "strip/save_strip.h"
#include "ui/about_window.h"
#include "ui/main_window.h"
#include "ui/main_window_commands.h"
#include "zones/zone_actions.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <array>
#include <optional>
#include <utility>

namespace {

using Handler = void (*)(const Event&);

// A row's source that matches any zone gadget (zone gadgets have no fixed numbers).
constexpr int kAnyZoneGadget = -2;

struct Row {
    EventKind kind;
    int source;  // a window, gadget or command number, or kAnyZoneGadget
    std::optional<GadgetEventType> type;  // gadget rows: the event type, or any
    std::optional<DropKind> drop;         // drop rows: the drop's kind, or any
    Handler handler;                      // nullptr: the row's action is to do nothing
};

constexpr auto kAny = std::nullopt;

// The one dispatch table. Gadget events go through two steps: step A finds the row of the gadget's
// number, step B the row of the event's type for zone gadgets. Every other event runs the first row
// of its kind and source.
const std::array kTable = {
    // Step A: by gadget number.
    Row{EventKind::Gadget, kGadgetMarginBox, kAny, kAny, [](const Event&) { ReadMargin(); }},
    Row{EventKind::Gadget, kGadgetChangeColor, GadgetEventType::Click, kAny,
        [](const Event&) { ChooseBackgroundColor(); }},
    Row{EventKind::Gadget, kGadgetPreviewSave, kAny, kAny, [](const Event&) { SaveStrip(); }},
    Row{EventKind::Gadget, kGadgetPreviewClose, kAny, kAny, [](const Event&) { ClosePreviewWindow(); }},
    Row{EventKind::Gadget, kGadgetPreviewAdjust, kAny, kAny,
        [](const Event&) { OnAdjustToWindowChanged(); }},
    Row{EventKind::Gadget, kGadgetAboutOk, kAny, kAny, [](const Event&) { CloseAboutWindow(); }},

    // Step B: by event type, only for zone gadgets.
    Row{EventKind::Gadget, kAnyZoneGadget, GadgetEventType::DragStart, kAny,
        [](const Event& e) { OnZoneDragStart(ZoneOfGadget(e.source)); }},
    Row{EventKind::Gadget, kAnyZoneGadget, GadgetEventType::RightClick, kAny,
        [](const Event& e) { OnZoneRightClick(ZoneOfGadget(e.source)); }},

    // Commands: menu items, toolbar buttons and the shortcuts bound to menu items.
    Row{EventKind::Menu, kMenuNewImage, kAny, kAny, [](const Event&) { NewStrip(); }},
    Row{EventKind::Menu, kToolNewImage, kAny, kAny, [](const Event&) { NewStrip(); }},
    Row{EventKind::Menu, kMenuPreview, kAny, kAny, [](const Event&) { TogglePreview(); }},
    Row{EventKind::Menu, kToolPreview, kAny, kAny, [](const Event&) { TogglePreview(); }},
    Row{EventKind::Menu, kMenuSaveImage, kAny, kAny, [](const Event&) { SaveStrip(); }},
    Row{EventKind::Menu, kToolSaveImage, kAny, kAny, [](const Event&) { SaveStrip(); }},
    Row{EventKind::Menu, kMenuStayOnTop, kAny, kAny, [](const Event&) { ToggleStayOnTop(); }},
    Row{EventKind::Menu, kToolTop, kAny, kAny, [](const Event&) { ToggleStayOnTop(); }},
    Row{EventKind::Menu, kMenuQuit, kAny, kAny, [](const Event&) { QuitApplication(); }},
    Row{EventKind::Menu, kToolExit, kAny, kAny, [](const Event&) { QuitApplication(); }},
    Row{EventKind::Menu, kMenuColorBackground, kAny, kAny, [](const Event&) { ChooseBackgroundColor(); }},
    Row{EventKind::Menu, kMenuOpenWebsite, kAny, kAny, [](const Event&) { OpenWebsite(); }},
    Row{EventKind::Menu, kMenuAbout, kAny, kAny, [](const Event&) { ShowAboutWindow(); }},
    Row{EventKind::Menu, kZoneMenuInformations, kAny, kAny, [](const Event&) { ShowZoneInformation(); }},
    Row{EventKind::Menu, kZoneMenuCaption, kAny, kAny, [](const Event&) { EditZoneCaption(); }},
    Row{EventKind::Menu, kZoneMenuAddFile, kAny, kAny, [](const Event&) { AddFileToZone(); }},
    Row{EventKind::Menu, kZoneMenuDelete, kAny, kAny, [](const Event&) { DeleteZoneImage(); }},
    // Print and Send stay disabled for the whole run; Ctrl+P still arrives here and does nothing.
    Row{EventKind::Menu, kMenuPrint, kAny, kAny, nullptr},
    Row{EventKind::Menu, kToolPrint, kAny, kAny, nullptr},
    Row{EventKind::Menu, kToolSend, kAny, kAny, nullptr},
    // Menu items that repeat a setting of the window do what that setting does.
    Row{EventKind::Menu, kMenuCopyImage, kAny, kAny, [](const Event&) { CopyImage(); }},
    Row{EventKind::Menu, kMenuOrientation, kAny, kAny, [](const Event&) { SwitchOrientation(); }},
    Row{EventKind::Menu, kMenuMargins, kAny, kAny, [](const Event&) { FocusMarginBox(); }},
    Row{EventKind::Menu, kMenuMainHeader, kAny, kAny, nullptr},
    Row{EventKind::Menu, kMenuPrintFrames, kAny, kAny, [](const Event&) { TogglePrintFrames(); }},
    Row{EventKind::Menu, kMenuPrintCaptions, kAny, kAny, [](const Event&) { TogglePrintCaptions(); }},
    // The sizing choices of the "&Image" menu: their check marks are read by each composition.
    Row{EventKind::Menu, kMenuSameSize, kAny, kAny, [](const Event&) { ToggleSameSize(); }},
    Row{EventKind::Menu, kMenuAlignStart, kAny, kAny, [](const Event& e) { ChooseAlignment(e.source); }},
    Row{EventKind::Menu, kMenuAlignCenter, kAny, kAny, [](const Event& e) { ChooseAlignment(e.source); }},
    Row{EventKind::Menu, kMenuAlignEnd, kAny, kAny, [](const Event& e) { ChooseAlignment(e.source); }},
    Row{EventKind::Menu, kMenuCaptionNormal, kAny, kAny, [](const Event& e) { ChooseCaptionSize(e.source); }},
    Row{EventKind::Menu, kMenuCaptionTwice, kAny, kAny, [](const Event& e) { ChooseCaptionSize(e.source); }},
    Row{EventKind::Menu, kMenuCaption4Times, kAny, kAny, [](const Event& e) { ChooseCaptionSize(e.source); }},
    Row{EventKind::Menu, kMenuCaption8Times, kAny, kAny, [](const Event& e) { ChooseCaptionSize(e.source); }},

    // Drops on zone gadgets.
    Row{EventKind::Drop, kAnyZoneGadget, kAny, DropKind::ZoneDrag,
        [](const Event& e) {
            State().dropTargetGadget = e.source;
            OnZoneDropped();
        }},
    Row{EventKind::Drop, kAnyZoneGadget, kAny, kAny,
        [](const Event& e) { OnFilesDropped(e.source, e.dropFiles); }},

    // Windows.
    Row{EventKind::WindowClose, kMainWindow, kAny, kAny, [](const Event&) { QuitApplication(); }},
    Row{EventKind::WindowClose, kPreviewWindow, kAny, kAny, [](const Event&) { ClosePreviewWindow(); }},
    Row{EventKind::WindowClose, kAboutWindow, kAny, kAny, nullptr},  // the About window stays open
    Row{EventKind::WindowSize, kMainWindow, kAny, kAny, [](const Event&) { ResizeMainWindow(); }},
    Row{EventKind::WindowSize, kPreviewWindow, kAny, kAny, [](const Event&) { ResizePreviewWindow(); }},
};

bool g_enabled = false;
DispatchObserver g_observer;
int g_eventWindow = kMainWindow;

// Marks the window of the event being handled; a dialog's own loop may handle a nested event, after
// which the outer event's window holds again.
class EventWindowScope {
public:
    explicit EventWindowScope(int window)
        : m_previous(std::exchange(g_eventWindow, window))
    {
    }
    ~EventWindowScope() { g_eventWindow = m_previous; }
    EventWindowScope(const EventWindowScope&) = delete;
    EventWindowScope& operator=(const EventWindowScope&) = delete;

private:
    int m_previous;
};

bool SourceMatches(const Row& row, const Event& event)
{
    if (row.source == kAnyZoneGadget)
        return ZoneOfGadget(event.source) != 0;
    return row.source == event.source;
}

const Row* FindRow(const Event& event, bool zoneStep)
{
    for (const Row& row : kTable) {
        if (row.kind != event.kind || (row.source == kAnyZoneGadget) != zoneStep)
            continue;
        if (!SourceMatches(row, event))
            continue;
        if (row.type && *row.type != event.type)
            continue;
        if (row.drop && *row.drop != event.drop)
            continue;
        return &row;
    }
    return nullptr;
}

void Run(const Row* row, const Event& event)
{
    if (row && row->handler)
        row->handler(event);
}

}  // namespace

void Dispatch(const Event& event)
{
    if (!g_enabled)
        return;
    if (g_observer)
        g_observer(event);
    const EventWindowScope scope(WindowOfEvent(event));
    if (event.kind == EventKind::Gadget) {
        Run(FindRow(event, false), event);
        // Step B runs only while the program still runs after step A.
        if (g_enabled)
            Run(FindRow(event, true), event);
        return;
    }
    const Row* row = FindRow(event, false);
    if (!row)
        row = FindRow(event, true);
    Run(row, event);
}

int WindowOfEvent(const Event& event)
{
    switch (event.kind) {
    case EventKind::WindowClose:
    case EventKind::WindowSize:
        return event.source;
    case EventKind::Gadget:
        if (event.source >= kGadgetPreviewArea && event.source <= kGadgetPreviewAdjust)
            return kPreviewWindow;
        if (event.source >= kGadgetAboutOuter && event.source <= kGadgetAboutOk)
            return kAboutWindow;
        return kMainWindow;
    case EventKind::Menu:
    case EventKind::Drop:
        return kMainWindow;
    }
    return kMainWindow;
}

int EventWindow()
{
    return g_eventWindow;
}

void PostEvent(const Event& event)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [event] { Dispatch(event); }, Qt::QueuedConnection);
}

void SetDispatchEnabled(bool enabled)
{
    g_enabled = enabled;
}

DispatchObserver SetDispatchObserver(DispatchObserver observer)
{
    std::swap(observer, g_observer);
    return observer;
}
