#include "ui/window_placement.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The start of the span [wanted, wanted + length) moved into [first, first + room); where it is
// longer than the room, it starts in the room's first half.
int Reachable(int wanted, int length, int first, int room)
{
    const int last = length <= room ? first + room - length : first + room / 2;
    return std::max(first, std::min(wanted, last));
}

}  // namespace

QRect AvailableArea(const QWidget* window)
{
    const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QPoint ReachableFramePosition(QRect frame, QPoint wanted, QRect available)
{
    if (available.isEmpty())
        return wanted;
    return {Reachable(wanted.x(), frame.width(), available.left(), available.width()),
            Reachable(wanted.y(), frame.height(), available.top(), available.height())};
}

void PlaceFrame(QWidget* window, QPoint topLeft)
{
    // QWidget::move places a window's frame (before the window exists, once the window manager has
    // framed it); frameGeometry() has the frame's size once it is known, the client's before.
    window->move(ReachableFramePosition(window->frameGeometry(), topLeft, AvailableArea(window)));
}

void CentreOnScreen(QWidget* window)
{
    const QRect available = AvailableArea(window);
    if (available.isEmpty())
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(available.center());
    PlaceFrame(window, frame.topLeft());
}

bool WaitUntilOnScreen(QWidget* window)
{
    QWindow* handle = window->windowHandle();
    if (!handle)
        return false;
    constexpr std::chrono::milliseconds kTimeout{1000};
    const QDeadlineTimer deadline(kTimeout);
    QTimer wake;  // ends the wait for events at the deadline, whatever else comes
    wake.setSingleShot(true);
    wake.start(kTimeout);
    while (!handle->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    return handle->isExposed();
}
