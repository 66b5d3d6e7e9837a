#pragma once

#include <QApplication>

// Shows the busy cursor over every window of the program while it lives (a picture being decoded,
// a strip being composed or saved).
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
