#include "base/events.h"

#include "base/gadgets.h"
#include "base/numbers.h"
#include "jobs/running_job.h"
#include "document/strip_document.h"
#include "preview/preview_window.h"
#include "preview/print_strip.h"
#include "preview/save_strip.h"
#include "project_dialogs/project_commands.h"
#include "shell/lifecycle.h"
#include "ui/about_window.h"
#include "ui/command_lock.h"
#include "ui/main_window.h"
#include "ui/main_window_commands.h"
#include "zones/zone_actions.h"
#include "zones/zone_gadgets.h"
#include "zones/zone_loading.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Every handler gets the event and the main window's document.
using Handler = void (*)(const Event&, StripDocument&);

// A row's source that matches any zone gadget (zone gadgets have no fixed numbers).
constexpr int kAnyZoneGadget = -2;

// What has to be done before a row's handler runs.
enum class Needs {
    Nothing,
    // Every zone load ended and reported (FinishZoneLoads): what makes a strip or a project of the
    // document never takes half a drop, and quitting asks about pictures still on their way.
    LoadsFinished,
};

struct Row {
    EventKind kind;
    int source;  // a window, gadget or command number, or kAnyZoneGadget
    std::optional<GadgetEventType> type;  // gadget rows: the event type, or any
    std::optional<DropKind> drop;         // drop rows: the drop's kind, or any
    Handler handler;                      // nullptr: the row's action is to do nothing
    Needs needs = Needs::Nothing;
};

constexpr auto kAny = std::nullopt;

#define DOC_HANDLER(call) [](const Event& e, StripDocument& d) { (void)e; (void)d; call; }

// The one dispatch table. Gadget events go through two steps: step A finds the row of the gadget's
// number, step B the row of the event's type for zone gadgets. Every other event runs the first row
// of its kind and source.
const std::array kTable = {
    // Step A: by gadget number.
    Row{EventKind::Gadget, kGadgetMarginBox, kAny, kAny, DOC_HANDLER(ReadMargin(d))},
    Row{EventKind::Gadget, kGadgetChangeColor, GadgetEventType::Click, kAny, DOC_HANDLER(ChooseBackgroundColor(d))},
    Row{EventKind::Gadget, kGadgetLandscape, GadgetEventType::Click, kAny,
        DOC_HANDLER(ChooseOrientation(d, Orientation::Landscape))},
    Row{EventKind::Gadget, kGadgetPortrait, GadgetEventType::Click, kAny,
        DOC_HANDLER(ChooseOrientation(d, Orientation::Portrait))},
    Row{EventKind::Gadget, kGadgetFrames, GadgetEventType::Click, kAny, DOC_HANDLER(TogglePrintFrames(d))},
    Row{EventKind::Gadget, kGadgetCaptions, GadgetEventType::Click, kAny, DOC_HANDLER(TogglePrintCaptions(d))},
    Row{EventKind::Gadget, kGadgetFileNameCaption, GadgetEventType::Click, kAny, DOC_HANDLER(ToggleFileNameCaptions(d))},
    Row{EventKind::Gadget, kGadgetViewAfterSave, GadgetEventType::Click, kAny, DOC_HANDLER(ToggleViewAfterSave(d))},
    Row{EventKind::Gadget, kGadgetConfirmDrop, GadgetEventType::Click, kAny, DOC_HANDLER(ToggleConfirmWhenDrop(d))},
    Row{EventKind::Gadget, kGadgetPreviewSave, kAny, kAny, DOC_HANDLER(SaveStrip(d)), Needs::LoadsFinished},
    Row{EventKind::Gadget, kGadgetPreviewClose, kAny, kAny, DOC_HANDLER(ClosePreviewWindow())},
    Row{EventKind::Gadget, kGadgetPreviewAdjust, kAny, kAny, DOC_HANDLER(OnAdjustToWindowChanged())},
    Row{EventKind::Gadget, kGadgetAboutOk, kAny, kAny, DOC_HANDLER(CloseAboutWindow())},

    // Step B: by event type, only for zone gadgets.
    Row{EventKind::Gadget, kAnyZoneGadget, GadgetEventType::DragStart, kAny,
        DOC_HANDLER(OnZoneDragStart(d, ZoneOfGadget(e.source)))},
    Row{EventKind::Gadget, kAnyZoneGadget, GadgetEventType::RightClick, kAny,
        DOC_HANDLER(OnZoneRightClick(d, ZoneOfGadget(e.source)))},
    Row{EventKind::Gadget, kAnyZoneGadget, GadgetEventType::MenuKey, kAny,
        DOC_HANDLER(OnZoneMenuKey(d, ZoneOfGadget(e.source)))},

    // Commands: menu items, toolbar buttons and the shortcuts bound to menu items.
    Row{EventKind::Menu, kMenuNewImage, kAny, kAny, DOC_HANDLER(NewStrip(d))},
    Row{EventKind::Menu, kToolNewImage, kAny, kAny, DOC_HANDLER(NewStrip(d))},
    Row{EventKind::Menu, kMenuPreview, kAny, kAny, DOC_HANDLER(TogglePreview(d)), Needs::LoadsFinished},
    Row{EventKind::Menu, kToolPreview, kAny, kAny, DOC_HANDLER(TogglePreview(d)), Needs::LoadsFinished},
    Row{EventKind::Menu, kMenuSaveImage, kAny, kAny, DOC_HANDLER(SaveStrip(d)), Needs::LoadsFinished},
    Row{EventKind::Menu, kToolSaveImage, kAny, kAny, DOC_HANDLER(SaveStrip(d)), Needs::LoadsFinished},
    Row{EventKind::Menu, kMenuSaveProject, kAny, kAny, DOC_HANDLER(SaveProject(d)), Needs::LoadsFinished},
    Row{EventKind::Menu, kMenuOpenProject, kAny, kAny, DOC_HANDLER(OpenProject(d))},
    Row{EventKind::Menu, kMenuAddPictures, kAny, kAny, DOC_HANDLER(AddPicturesToFreeZones(d))},
    Row{EventKind::Menu, kMenuStayOnTop, kAny, kAny, DOC_HANDLER(ToggleStayOnTop(d))},
    Row{EventKind::Menu, kToolTop, kAny, kAny, DOC_HANDLER(ToggleStayOnTop(d))},
    Row{EventKind::Menu, kMenuQuit, kAny, kAny, DOC_HANDLER(QuitApplication(d)), Needs::LoadsFinished},
    Row{EventKind::Menu, kToolExit, kAny, kAny, DOC_HANDLER(QuitApplication(d)), Needs::LoadsFinished},
    Row{EventKind::Menu, kMenuUndo, kAny, kAny, DOC_HANDLER(UndoStep(d))},
    Row{EventKind::Menu, kToolUndo, kAny, kAny, DOC_HANDLER(UndoStep(d))},
    Row{EventKind::Menu, kMenuRedo, kAny, kAny, DOC_HANDLER(RedoStep(d))},
    Row{EventKind::Menu, kToolRedo, kAny, kAny, DOC_HANDLER(RedoStep(d))},
    Row{EventKind::Menu, kMenuPaste, kAny, kAny, DOC_HANDLER(PasteIntoFreeZones(d))},
    Row{EventKind::Menu, kMenuColorBackground, kAny, kAny, DOC_HANDLER(ChooseBackgroundColor(d))},
    Row{EventKind::Menu, kMenuOpenWebsite, kAny, kAny, DOC_HANDLER(OpenWebsite())},
    Row{EventKind::Menu, kMenuAbout, kAny, kAny, DOC_HANDLER(ShowAboutWindow())},
    Row{EventKind::Menu, kZoneMenuInformations, kAny, kAny, DOC_HANDLER(ShowZoneInformation(d, e.zone))},
    Row{EventKind::Menu, kZoneMenuCaption, kAny, kAny, DOC_HANDLER(EditZoneCaption(d, e.zone))},
    Row{EventKind::Menu, kZoneMenuAddFile, kAny, kAny, DOC_HANDLER(AddFileToZone(d, e.zone))},
    Row{EventKind::Menu, kZoneMenuPaste, kAny, kAny, DOC_HANDLER(PasteIntoZone(d, e.zone))},
    Row{EventKind::Menu, kZoneMenuDelete, kAny, kAny, DOC_HANDLER(DeleteZoneImage(d, e.zone))},
    Row{EventKind::Menu, kMenuPrint, kAny, kAny, DOC_HANDLER(PrintStrip(d)), Needs::LoadsFinished},
    Row{EventKind::Menu, kToolPrint, kAny, kAny, DOC_HANDLER(PrintStrip(d)), Needs::LoadsFinished},
    // Send stays disabled for the whole run.
    Row{EventKind::Menu, kToolSend, kAny, kAny, nullptr},
    // Menu items that repeat a setting of the window do what that setting does.
    Row{EventKind::Menu, kMenuCopyImage, kAny, kAny, DOC_HANDLER(CopyImage(d)), Needs::LoadsFinished},
    // "Orientation" is a submenu of its two choices; its own number still switches to the other one.
    Row{EventKind::Menu, kMenuOrientation, kAny, kAny, DOC_HANDLER(SwitchOrientation(d))},
    Row{EventKind::Menu, kMenuOrientationLandscape, kAny, kAny,
        DOC_HANDLER(ChooseOrientation(d, Orientation::Landscape))},
    Row{EventKind::Menu, kMenuOrientationPortrait, kAny, kAny, DOC_HANDLER(ChooseOrientation(d, Orientation::Portrait))},
    Row{EventKind::Menu, kMenuMargins, kAny, kAny, DOC_HANDLER(FocusMarginBox())},
    Row{EventKind::Menu, kMenuMainHeader, kAny, kAny, DOC_HANDLER(AskMainHeader(d))},
    Row{EventKind::Menu, kMenuPrintFrames, kAny, kAny, DOC_HANDLER(TogglePrintFrames(d))},
    Row{EventKind::Menu, kMenuPrintCaptions, kAny, kAny, DOC_HANDLER(TogglePrintCaptions(d))},
    // The sizing choices of the "&Image" menu.
    Row{EventKind::Menu, kMenuSameSize, kAny, kAny, DOC_HANDLER(ToggleSameSize(d))},
    Row{EventKind::Menu, kMenuAlignStart, kAny, kAny, DOC_HANDLER(ChooseAlignment(d, e.source))},
    Row{EventKind::Menu, kMenuAlignCenter, kAny, kAny, DOC_HANDLER(ChooseAlignment(d, e.source))},
    Row{EventKind::Menu, kMenuAlignEnd, kAny, kAny, DOC_HANDLER(ChooseAlignment(d, e.source))},
    Row{EventKind::Menu, kMenuCaptionNormal, kAny, kAny, DOC_HANDLER(ChooseCaptionSize(d, e.source))},
    Row{EventKind::Menu, kMenuCaptionTwice, kAny, kAny, DOC_HANDLER(ChooseCaptionSize(d, e.source))},
    Row{EventKind::Menu, kMenuCaption4Times, kAny, kAny, DOC_HANDLER(ChooseCaptionSize(d, e.source))},
    Row{EventKind::Menu, kMenuCaption8Times, kAny, kAny, DOC_HANDLER(ChooseCaptionSize(d, e.source))},
    Row{EventKind::Menu, kMenuWrapAfter, kAny, kAny, DOC_HANDLER(AskWrapAfter(d))},
    Row{EventKind::Menu, kMenuSpacing, kAny, kAny, DOC_HANDLER(AskSpacing(d))},
    Row{EventKind::Menu, kMenuStitchOverlaps, kAny, kAny, DOC_HANDLER(ToggleStitchOverlaps(d))},

    // Drops on zone gadgets.
    Row{EventKind::Drop, kAnyZoneGadget, kAny, DropKind::ZoneDrag,
        DOC_HANDLER(OnZoneDropped(d, e.zone, ZoneOfGadget(e.source)))},
    Row{EventKind::Drop, kAnyZoneGadget, kAny, kAny, DOC_HANDLER(OnFilesDropped(d, ZoneOfGadget(e.source), e.dropFiles))},

    // Windows.
    Row{EventKind::WindowClose, kMainWindow, kAny, kAny, DOC_HANDLER(QuitApplication(d)), Needs::LoadsFinished},
    Row{EventKind::WindowClose, kPreviewWindow, kAny, kAny, DOC_HANDLER(ClosePreviewWindow())},
    Row{EventKind::WindowClose, kAboutWindow, kAny, kAny, nullptr},  // the About window stays open
    Row{EventKind::WindowSize, kMainWindow, kAny, kAny, DOC_HANDLER(ResizeMainWindow())},
    Row{EventKind::WindowSize, kPreviewWindow, kAny, kAny, DOC_HANDLER(ResizePreviewWindow())},
};

#undef DOC_HANDLER

// "Recent Projects": one command a place in the list.
bool IsRecentProjectCommand(const Event& event)
{
    return event.kind == EventKind::Menu && event.source >= kMenuRecentProject &&
           event.source < kMenuRecentProject + kRecentProjectCount;
}

bool g_enabled = false;
int g_depth = 0;  // handlers running now, nested ones included
std::vector<Event> g_waitingForIdle;  // PostEventWhenIdle's events, in order, until g_depth is 0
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

void Run(const Row* row, const Event& event, StripDocument& document)
{
    if (!row || !row->handler)
        return;
    if (row->needs == Needs::LoadsFinished)
        FinishZoneLoads(document);
    row->handler(event, document);
}

// Called from the event loop, which a handler's dialog or job may be running: the event then waits
// for that handler to return.
void DispatchWhenIdle(const Event& event)
{
    if (g_depth > 0)
        g_waitingForIdle.push_back(event);
    else
        Dispatch(event);
}

void PostWhenIdle(const Event& event)
{
    QTimer::singleShot(0, QCoreApplication::instance(), [event] { DispatchWhenIdle(event); });
}

// The last handler has returned: the events waiting for it go back to the event loop in their
// order, each dispatched from there unless a handler has started again meanwhile.
void PostWaitingEvents()
{
    for (const Event& event : std::exchange(g_waitingForIdle, {}))
        PostWhenIdle(event);
}

}  // namespace

void Dispatch(const Event& event)
{
    if (!g_enabled)
        return;
    if (g_observer)
        g_observer(event);
    // The main window owns the document; without it (while it is being built) nothing is handled.
    QPointer<StripDocument> document = DocumentOf(Window(kMainWindow));
    if (!document)
        return;
    // A job works on the document as it was when it started: nothing may change it meanwhile.
    if (RunningJob() && !AvailableDuringJob(event))
        return;
    const EventWindowScope scope(WindowOfEvent(event));
    ++g_depth;
    const auto leave = qScopeGuard([] {
        if (--g_depth == 0)
            PostWaitingEvents();
    });
    if (IsRecentProjectCommand(event)) {
        OpenRecentProject(*document, event.source - kMenuRecentProject);
        return;
    }
    if (event.kind == EventKind::Gadget) {
        Run(FindRow(event, false), event, *document);
        // Step B runs only while the program still runs after step A.
        if (g_enabled && document)
            Run(FindRow(event, true), event, *document);
        return;
    }
    const Row* row = FindRow(event, false);
    if (!row)
        row = FindRow(event, true);
    Run(row, event, *document);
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

HandlerContinuation LaterInThisHandler()
{
    const int window = g_eventWindow;
    return [window](const std::function<void()>& rest) {
        const EventWindowScope scope(window);
        ++g_depth;
        const auto leave = qScopeGuard([] {
            if (--g_depth == 0)
                PostWaitingEvents();
        });
        rest();
    };
}

void PostEventWhenIdle(const Event& event)
{
    if (g_depth > 0)
        g_waitingForIdle.push_back(event);
    else
        PostWhenIdle(event);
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
