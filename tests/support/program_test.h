#pragma once
// The base of the window tests that share their set-up: every test case gets a freshly started
// program, stopped again after it, and a temporary folder for the pictures it writes.

#include <QObject>
#include <QTemporaryDir>

class ProgramTest : public QObject {
    Q_OBJECT

protected:
    QTemporaryDir m_dir;

private slots:
    // Qt Test calls these around each test function of the derived class; one it declares itself
    // is called instead.
    void init();
    void cleanup();
};
