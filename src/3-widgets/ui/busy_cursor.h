#pragma once

#include <QApplication>

// Shows the busy cursor over every window of the program while it lives (a picture being decoded,
// a strip being composed or saved). A job the window stays usable through shows another shape.
class BusyCursor {
public:
    explicit BusyCursor(Qt::CursorShape shape = Qt::WaitCursor) { QApplication::setOverrideCursor(shape); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
