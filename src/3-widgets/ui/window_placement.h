#pragma once

#include <QPoint>
#include <QRect>

#include <functional>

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
// window is on the screen (WhenOnScreen); before, it places the client area there.
void PlaceFrame(QWidget* window, QPoint topLeft);

// Puts the window's frame in the middle of the screen's available area (as PlaceFrame).
void CentreOnScreen(QWidget* window);

// After show(): runs `then` once the window manager has put the window on the screen (its first
// expose), at once when it is already there or has no native window, and after a second at most
// when the window manager never says so. Nothing runs once the window is gone.
void WhenOnScreen(QWidget* window, std::function<void()> then);
