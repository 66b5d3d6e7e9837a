#pragma once

#include "base/events.h"

class MainWindow;

// Handles one event of `window`'s widgets to completion, with the window and the document it owns.
// Events of a kind or source without a row are ignored, and so is every event while the program is
// not running (before StartUp, after ShutDown) or while the window has no document yet.
void Dispatch(MainWindow& window, const Event& event);

// Queues an event of `window` to be dispatched once no handler is running any more (none waiting
// in a dialog or a job of its own): what must not run in the middle of another command, such as
// quitting. Nothing happens if the window is gone by then.
void PostEventWhenIdle(MainWindow& window, const Event& event);
