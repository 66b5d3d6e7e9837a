#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

class QAction;
struct Event;

// Whether `event` is handled while a job runs. The job works on the document as it was when it
// started, so nothing that changes the document (or starts a second job) is: only what shows
// things, the window options that are not part of the document, window sizes, and quitting
// (which waits for the job or stops it).
bool AvailableDuringJob(const Event& event);

// While a long job runs, the menu items, toolbar buttons and setting gadgets of the main window
// that would change the document are shown disabled (the dispatch table refuses their events
// anyway, see AvailableDuringJob); what stays is what only shows things, the window options and
// quitting. Everything disabled here is enabled again when the lock goes.
class DocumentCommandsLock {
public:
    DocumentCommandsLock();
    ~DocumentCommandsLock();
    DocumentCommandsLock(const DocumentCommandsLock&) = delete;
    DocumentCommandsLock& operator=(const DocumentCommandsLock&) = delete;

private:
    std::vector<QPointer<QAction>> m_actions;
    std::vector<QPointer<QWidget>> m_gadgets;
};
