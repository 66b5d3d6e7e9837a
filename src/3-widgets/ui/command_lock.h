#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

class MainWindow;
class QAction;
// While a long job runs, the menu items, toolbar buttons and setting gadgets of the main window
// that would change the document are shown disabled (the dispatch refuses their events
// anyway, see AvailableDuringJob); what stays is what only shows things, the window options and
// quitting. Everything disabled here is enabled again when the lock goes.
class DocumentCommandsLock {
public:
    explicit DocumentCommandsLock(const MainWindow& window);
    ~DocumentCommandsLock();
    DocumentCommandsLock(const DocumentCommandsLock&) = delete;
    DocumentCommandsLock& operator=(const DocumentCommandsLock&) = delete;

private:
    std::vector<QPointer<QAction>> actions_;
    std::vector<QPointer<QWidget>> gadgets_;
};
