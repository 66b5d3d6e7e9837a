#include "preview/long_work.h"

#include "base/gadgets.h"
#include "base/numbers.h"
#include "ui/status_bar.h"

#include <QMainWindow>
#include <QStatusBar>

void ShowProgressText(const QString& text)
{
    SetStatusText(0, text);
    // repaint() paints the bar and its fields now; update() would wait for the event loop.
    if (auto* window = qobject_cast<QMainWindow*>(Window(kMainWindow)))
        window->statusBar()->repaint();
}

void PercentProgress::operator()(int done, int total)
{
    if (total <= 0)
        return;
    const int percent = int(qint64(done) * 100 / total);
    if (percent == m_shown)
        return;
    m_shown = percent;
    ShowProgressText(m_label + QString::number(percent) + QStringLiteral(" %"));
}
