#include "ui/window_placement.h"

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

// Watches a window's native window for the expose that puts it on the screen; goes with the
// widget it is a child of.
class ExposeWatcher final : public QObject {
public:
    ExposeWatcher(QWidget* window, QWindow* handle, std::function<void()> then)
        : QObject(window)
        , handle_(handle)
        , then_(std::move(then))
    {
        handle_->installEventFilter(this);
        QTimer::singleShot(kTimeout, this, [this] { done(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt marks the window exposed before it delivers the expose event.
        if (watched == handle_ && event->type() == QEvent::Expose && handle_->isExposed())
            done();
        return false;
    }

private:
    static constexpr std::chrono::milliseconds kTimeout{1000};

    void done()
    {
        if (!then_)
            return;
        handle_->removeEventFilter(this);
        deleteLater();
        std::exchange(then_, {})();
    }

    QWindow* handle_;
    std::function<void()> then_;
};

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

void WhenOnScreen(QWidget* window, std::function<void()> then)
{
    QWindow* handle = window->windowHandle();
    if (!handle || handle->isExposed()) {
        then();
        return;
    }
    new ExposeWatcher(window, handle, std::move(then));
}
