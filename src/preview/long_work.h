#pragma once

#include <QString>

// Composing and encoding a large strip take seconds on the GUI thread. While they run the user sees
// a busy cursor and a progress text in field 0 of the status bar; no input and no queued event is
// handled meanwhile (a drop handled in the middle of a composition would change the zones under it),
// so the text is painted at once instead of through the event loop.

// Puts `text` into status field 0 and paints the status bar before returning, without running the
// event loop.
void ShowProgressText(const QString& text);

// Calls ShowProgressText only when the whole percentage of `done` out of `total` has changed since
// the last call, so an encoder that reports every row repaints at most about a hundred times.
class PercentProgress {
public:
    explicit PercentProgress(QString label) : m_label(std::move(label)) {}
    void operator()(int done, int total);

private:
    QString m_label;  // "Saving image: " is followed by "42 %"
    int m_shown = -1;
};
