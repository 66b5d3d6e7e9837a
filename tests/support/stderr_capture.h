#pragma once
// Catches what the libraries print: a test of bad input checks that nothing was.
#include <QByteArray>
#include <QTemporaryFile>

// Everything written to file descriptor 2 while it lives, or until text() is asked for.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // What was written; stderr goes back to where it went before. "(capture failed)" when the
    // capture file could not be made or read.
    QByteArray text();

private:
    void restore();

    QTemporaryFile file_;
    int saved_ = -1;
};
