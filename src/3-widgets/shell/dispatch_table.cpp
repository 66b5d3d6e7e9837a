#include "shell/dispatch_table.h"

#include "base/numbers.h"
#include "jobs/running_job.h"
#include "document/strip_document.h"
#include "shell/command_table.h"
#include "preview/preview_window.h"
#include "preview/print_strip.h"
#include "preview/save_strip.h"
#include "project_dialogs/project_commands.h"
#include "shell/lifecycle.h"
#include "ui/about_window.h"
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

// Every handler gets the event, the main window and its document.
using Handler = void (*)(const Event&, MainWindow&, StripDocument&);

// A row's source that matches any zone gadget (zone gadgets have no fixed numbers).
constexpr int kAnyZoneGadget = -2;

using Needs = CommandNeeds;

struct Row {
    EventKind kind;
    int source;  // a window, gadget or command number, or kAnyZoneGadget
    std::optional<GadgetEventType> type;  // gadget rows: the event type, or any
    std::optional<DropKind> drop;         // drop rows: the drop's kind, or any
    Handler handler;                      // nullptr: the row's action is to do nothing
    Needs needs = Needs::Nothing;
};

constexpr auto kAny = std::nullopt;

#define DOC_HANDLER(call) [](const Event& e, MainWindow& w, StripDocument& d) { (void)e; (void)w; (void)d; call; }

// The dispatch table of what is not a command (commands are rows of the command table,
// command_table.cpp). Gadget events go through two steps: step A finds the row of the gadget's
// number, step B the row of the event's type for zone gadgets. Every other event runs the first row
// of its kind and source.
const std::array kTable = {
    // Step A: by gadget number.
    Row{EventKind::Gadget, kGadgetMarginBox, kAny, kAny, DOC_HANDLER(ReadMargin(w, d))},
    Row{EventKind::Gadget, kGadgetFileNameCaption, GadgetEventType::Click, kAny, DOC_HANDLER(ToggleFileNameCaptions(w, d))},
    Row{EventKind::Gadget, kGadgetViewAfterSave, GadgetEventType::Click, kAny, DOC_HANDLER(ToggleViewAfterSave(w, d))},
    Row{EventKind::Gadget, kGadgetConfirmDrop, GadgetEventType::Click, kAny, DOC_HANDLER(ToggleConfirmWhenDrop(w, d))},
    Row{EventKind::Gadget, kGadgetPreviewSave, kAny, kAny, DOC_HANDLER(SaveStrip(d)), Needs::LoadsFinished},
    Row{EventKind::Gadget, kGadgetPreviewClose, kAny, kAny, DOC_HANDLER(ClosePreviewWindow(w))},
    Row{EventKind::Gadget, kGadgetPreviewAdjust, kAny, kAny, DOC_HANDLER(OnAdjustToWindowChanged(w))},
    Row{EventKind::Gadget, kGadgetAboutOk, kAny, kAny, DOC_HANDLER(CloseAboutWindow())},

    // Step B: by event type, only for zone gadgets.
    Row{EventKind::Gadget, kAnyZoneGadget, GadgetEventType::DragStart, kAny,
        DOC_HANDLER(OnZoneDragStart(w, ZoneOfGadget(e.source)))},
    Row{EventKind::Gadget, kAnyZoneGadget, GadgetEventType::RightClick, kAny,
        DOC_HANDLER(OnZoneRightClick(w, d, ZoneOfGadget(e.source)))},
    Row{EventKind::Gadget, kAnyZoneGadget, GadgetEventType::MenuKey, kAny,
        DOC_HANDLER(OnZoneMenuKey(w, d, ZoneOfGadget(e.source)))},

    // Drops on zone gadgets.
    Row{EventKind::Drop, kAnyZoneGadget, kAny, DropKind::ZoneDrag,
        DOC_HANDLER(OnZoneDropped(d, e.zone, ZoneOfGadget(e.source), e.reorder))},
    Row{EventKind::Drop, kAnyZoneGadget, kAny, kAny, DOC_HANDLER(OnFilesDropped(w, d, ZoneOfGadget(e.source), e.dropFiles))},

    // Windows.
    Row{EventKind::WindowClose, kMainWindow, kAny, kAny, DOC_HANDLER(QuitApplication(w, d)), Needs::LoadsFinished},
    Row{EventKind::WindowClose, kPreviewWindow, kAny, kAny, DOC_HANDLER(ClosePreviewWindow(w))},
    Row{EventKind::WindowClose, kAboutWindow, kAny, kAny, nullptr},  // the About window stays open
    Row{EventKind::WindowSize, kMainWindow, kAny, kAny, DOC_HANDLER(ResizeMainWindow(w))},
    Row{EventKind::WindowSize, kPreviewWindow, kAny, kAny, DOC_HANDLER(ResizePreviewWindow(w))},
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
// An event waiting for no handler to run, with the window it is for.
struct WaitingEvent {
    QPointer<MainWindow> window;
    Event event;
};
std::vector<WaitingEvent> g_waitingForIdle;  // PostEventWhenIdle's events, in order, until g_depth is 0
DispatchObserver g_observer;
int g_eventWindow = kMainWindow;

// Marks the window of the event being handled; a dialog's own loop may handle a nested event, after
// which the outer event's window holds again.
class EventWindowScope {
public:
    explicit EventWindowScope(int window)
        : previous_(std::exchange(g_eventWindow, window))
    {
    }
    ~EventWindowScope() { g_eventWindow = previous_; }
    EventWindowScope(const EventWindowScope&) = delete;
    EventWindowScope& operator=(const EventWindowScope&) = delete;

private:
    int previous_;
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

void Run(const Row* row, const Event& event, MainWindow& window, StripDocument& document)
{
    if (!row || !row->handler)
        return;
    if (row->needs == Needs::LoadsFinished) {
        // The window may be gone when the loads have ended (the program shut down): the handler
        // then does not run.
        const QPointer<MainWindow> owner(&window);
        AfterZoneLoads(document, [handler = row->handler, event, owner, rest = LaterInThisHandler()](StripDocument& loaded) {
            if (owner)
                rest([&] { handler(event, *owner, loaded); });
        });
        return;
    }
    row->handler(event, window, document);
}

// Called from the event loop, which a handler's dialog or job may be running: the event then waits
// for that handler to return.
void DispatchWhenIdle(const WaitingEvent& waiting)
{
    if (g_depth > 0)
        g_waitingForIdle.push_back(waiting);
    else if (waiting.window)
        Dispatch(*waiting.window, waiting.event);
}

void PostWhenIdle(const WaitingEvent& waiting)
{
    QTimer::singleShot(0, QCoreApplication::instance(), [waiting] { DispatchWhenIdle(waiting); });
}

// The last handler has returned: the events waiting for it go back to the event loop in their
// order, each dispatched from there unless a handler has started again meanwhile.
void PostWaitingEvents()
{
    for (const WaitingEvent& waiting : std::exchange(g_waitingForIdle, {}))
        PostWhenIdle(waiting);
}

// The gadgets whose events change nothing in the document and start no job.
bool GadgetAvailableDuringJob(const Event& event)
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
        return CommandRunsDuringJob(event.source);
    case EventKind::Gadget:
        return GadgetAvailableDuringJob(event);
    case EventKind::Drop:
        return false;
    case EventKind::WindowClose:  // the main window's close box quits, which waits for the job
    case EventKind::WindowSize:
        return true;
    }
    return false;
}

void Dispatch(MainWindow& from, const Event& event)
{
    if (!g_enabled)
        return;
    if (g_observer)
        g_observer(event);
    // The handlers act on the window and on the document it owns; without one (while the window is
    // being built) nothing is handled. Either may go while a handler runs (the program shut down).
    const QPointer<MainWindow> window(&from);
    QPointer<StripDocument> document = DocumentOf(window);
    if (!window || !document)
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
        Run(FindRow(event, false), event, *window, *document);
        // Step B runs only while the program still runs after step A.
        if (g_enabled && window && document)
            Run(FindRow(event, true), event, *window, *document);
        return;
    }
    if (event.kind == EventKind::Menu) {
        if (const CommandRow* command = FindCommand(event.source))
            RunCommandRow(*command, *window, *document, event.zone);
        return;
    }
    const Row* row = FindRow(event, false);
    if (!row)
        row = FindRow(event, true);
    Run(row, event, *window, *document);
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

QWidget* EventWindowWidget(int window)
{
    switch (window) {
    case kPreviewWindow:
        return TheMainWindow() ? TheMainWindow()->preview() : nullptr;
    case kAboutWindow:
        return TheAboutWindow();
    default:
        return TheMainWindow();
    }
}

void PostEventWhenIdle(MainWindow& window, const Event& event)
{
    const WaitingEvent waiting{&window, event};
    if (g_depth > 0)
        g_waitingForIdle.push_back(waiting);
    else
        PostWhenIdle(waiting);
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
