#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// The available area (without panels and docks) of the window's screen; the primary screen's when
// there is no window or it is on no screen yet. Empty when there is no screen at all.
QRect AvailableArea(const QWidget* window);

// Where a window's frame (title bar and border included) may go on a screen: as near as possible to
// `wanted`, but inside `available` where it fits; where it is longer than the screen, starting on
// the screen and in its first half, so the title bar can always be reached.
QPoint ReachableFramePosition(QRect frame, QPoint wanted, QRect available);

// Puts the window's frame at `topLeft` (screen coordinates), kept reachable as above. Qt places the
// frame only once it knows the frame's size: on a desktop with a window manager, that is once the
// window is on the screen (WaitUntilOnScreen); before, it places the client area there.
void PlaceFrame(QWidget* window, QPoint topLeft);

// Puts the window's frame in the middle of the screen's available area (as PlaceFrame).
void CentreOnScreen(QWidget* window);

// After show(): waits, handling no user input, until the window manager has put the window on the
// screen, at most a second. Returns whether it is.
bool WaitUntilOnScreen(QWidget* window);
