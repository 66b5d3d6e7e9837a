#pragma once

// Starts the program inside the test process and tears it down again, so every test case sees a
// freshly started program; and runs the event loop until the program quits.

#include "document/strip_document.h"
#include "base/events.h"
#include "shell/lifecycle.h"
#include "base/numbers.h"
#include "support/test_settings.h"
#include "support/window_gadgets.h"
#include "ui/main_window.h"
#include "jobs/running_job.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

// Composing, saving and opening a project go on in a job after the command's handler has returned (and the rest of
// the command once the job has ended): runs the event loop until no job runs any more. False when
// one still runs after `timeoutMs`.
inline bool WaitForJob(int timeoutMs = 60000)
{
    return QTest::qWaitFor([] { return !RunningJob(); }, timeoutMs);
}

// `keepSettings`: starts with the settings the last run left (a restart), rather than a first run's.
inline void StartProgram(const QStringList& arguments = {}, bool keepSettings = false)
{
    UseTestSettings(keepSettings);
    PrepareProgram();
    StartUp(arguments);
    // The splash closes from the event loop, after its time.
    QVERIFY(QTest::qWaitFor([] { return !SplashShown(); }, 10000));
    QWidget* main = TheMainWindow();
    QVERIFY(main);
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    // A project given to open is read in a job.
    QVERIFY(WaitForJob());
}

// Handles `event` as the window does, and waits for the job it may have started.
inline void DispatchAndWait(const Event& event)
{
    Dispatch(event);
    WaitForJob();
}

inline void StopProgram()
{
    // A job a test left running is stopped first: its end would find no window.
    StopRunningJob();
    WaitForJob();
    ShutDown();
    // Windows closed by the program are deleted once the event loop runs again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the application's event loop, calls `action` from inside it, and returns the loop's exit
// code: what QuitApplication ended it with, or 99 when nothing ended it within `timeoutMs`.
inline int RunUntilQuit(const std::function<void()>& action, int timeoutMs = 10000)
{
    QTimer::singleShot(0, action);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(timeoutMs);
    return QCoreApplication::exec();
}

// The visible top-level windows whose object name is `name`.
inline int VisibleWindows(const QString& name)
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->objectName() == name)
            ++count;
    }
    return count;
}

// The running program's document, owned by its main window.
inline StripDocument& MainDocument()
{
    StripDocument* document = DocumentOf(TheMainWindow());
    if (!document)
        qFatal("the program is not running: no main window, no document");
    return *document;
}

// The running program's main window.
inline MainWindow& ProgramWindow()
{
    MainWindow* window = TheMainWindow();
    if (!window)
        qFatal("the program is not running: no main window");
    return *window;
}

// The action of a command, by its menu or toolbar number (one action serves both).
inline QAction* CommandAction(int command)
{
    return ProgramWindow().action(command);
}

// The toolbar's button of a command, by its toolbar or menu number.
inline QToolButton* CommandButton(int command)
{
    return ProgramWindow().toolbarButton(command);
}
