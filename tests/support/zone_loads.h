#pragma once
// The window loads pictures into its zones on worker threads, so a test that drops, pastes or adds
// a file waits for the loads before it looks at the zones.

#include "support/running_program.h"

#include "zones/zone_loading.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

// Runs the event loop until no zone of `document` is loading any more and the end of the last load
// has been reported (the status text, and the message box of failed loads, answered by the test's
// ModalAnswers). False when loads are still running after `timeoutMs`.
inline bool WaitForZoneLoads(const StripDocument& document, int timeoutMs = 30000)
{
    // A message box nobody answers would hold the wait forever: it is rejected at the timeout.
    bool stuck = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&stuck] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            stuck = true;
            qWarning("WaitForZoneLoads: a dialog was left unanswered: %s", qPrintable(dialog->windowTitle()));
            dialog->reject();
        }
    });
    guard.start(timeoutMs);
    const bool done = QTest::qWaitFor([&document] { return !ZonesLoading(document); }, timeoutMs);
    // The report of a finished load is an event of its own, posted by its last arrival.
    QCoreApplication::processEvents();
    return done && !stuck;
}

// The same for the running program's document.
inline bool WaitForZoneLoads()
{
    return WaitForZoneLoads(MainDocument());
}
