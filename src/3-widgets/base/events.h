#pragma once

#include "document/zone_reorder.h"

#include <QString>
#include <QStringList>

#include <functional>

// The program's events. Every Qt signal and event the program listens to (a button's click, a
// command's action, a drop, a window's close or resize) is turned into one of these and handed to
// the main window it belongs to (MainWindow::handle), whose handler, Dispatch, runs a command's row
// of the command table (shell/command_table.cpp) or the row of the dispatch table for the rest
// (shell/dispatch_table.h).

enum class EventKind { Gadget, Menu, Drop, WindowClose, WindowSize };

// MenuKey: the Menu key (or Shift+F10) on a gadget that has the keyboard focus.
enum class GadgetEventType { Click, Change, RightClick, DragStart, MenuKey, Other };

enum class DropKind { None, Files, ZoneDrag };

struct Event {
    EventKind kind = EventKind::Gadget;
    int source = -1;  // gadget number, command number or window number, by kind
    GadgetEventType type = GadgetEventType::Other;  // gadget events only
    DropKind drop = DropKind::None;                 // drop events only
    QStringList dropFiles;  // file drops: the dropped files' full paths, in order (a name may hold
                            // any character, a line feed too)
    // The zone a command is about: the zone whose menu it came from, or where a zone drag began.
    // 0 for none.
    int zone = 0;
    // Zone drags: what the drop does, by the keys held at the drop (see ReorderOfDrop).
    ZoneReorder reorder = ZoneReorder::Replace;
};

// The rest of a command that goes on once what it started has ended (a job): given it later, the
// continuation runs it as the command's handler ran, over the same window, and what waits for no
// handler to run (PostEventWhenIdle) waits for it too. Made while the command runs.
using HandlerContinuation = std::function<void(const std::function<void()>& rest)>;
HandlerContinuation LaterInThisHandler();

// The window an event comes from: the preview for its gadgets 21-25 and its window events, the About
// window for its gadgets 26-31 and its window events, the main window for everything else (menu
// items, toolbar buttons, shortcuts, the zone menu, drops on zones).
int WindowOfEvent(const Event& event);

// The window of the event being handled now, so a dialog can open over the window it belongs to;
// the main window while no event is being handled.
int EventWindow();

// The open window of that number (the event's window by default), or nullptr.
class QWidget;
QWidget* EventWindowWidget(int window = EventWindow());

// Whether `event` is handled while a job runs. The job works on the document as it was when it
// started, so nothing that changes the document (or starts a second job) is: only what shows
// things, the window options that are not part of the document, window sizes, and quitting
// (which waits for the job or stops it). A command's row says whether it runs (command_table.cpp).
bool AvailableDuringJob(const Event& event);

// Whether the dispatch handles events at all; StartUp switches it on and ShutDown off.
void SetDispatchEnabled(bool enabled);

// Tests watch the events that reach the table through this. Returns the previous observer.
using DispatchObserver = std::function<void(const Event&)>;
DispatchObserver SetDispatchObserver(DispatchObserver observer);

// Shorthands for the places that turn Qt signals into events.
inline Event GadgetEvent(int gadget, GadgetEventType type)
{
    return Event{EventKind::Gadget, gadget, type, DropKind::None, {}};
}
inline Event MenuEvent(int command, int zone = 0)
{
    return Event{EventKind::Menu, command, GadgetEventType::Other, DropKind::None, {}, zone};
}
inline Event WindowEvent(EventKind kind, int window)
{
    return Event{kind, window, GadgetEventType::Other, DropKind::None, {}};
}
