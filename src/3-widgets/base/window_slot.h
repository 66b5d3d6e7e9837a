#pragma once

#include <QPointer>
#include <QWidget>

// The one open window of a kind (the main window, the preview, the About window): opening another
// closes the open one first, and a closed window disappears at once and is deleted once control is
// back in the event loop, since the close may be running inside one of the window's own signals.
// QPointer, so a window deleted behind the slot's back reads as closed instead of dangling.
class WindowSlot {
public:
    QWidget* window() const { return window_.data(); }

    void open(QWidget* window)
    {
        close();
        window_ = window;
    }

    // Closes the window with everything in it; nothing happens when none is open.
    void close()
    {
        QWidget* window = window_.data();
        window_.clear();
        if (!window)
            return;
        window->hide();
        window->deleteLater();
    }

private:
    QPointer<QWidget> window_;
};
