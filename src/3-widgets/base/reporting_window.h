#pragma once

#include <QCloseEvent>
#include <QResizeEvent>
#include <QString>
#include <QWidget>

// The preview and the About window: a close box (or Alt+F4) and each change of the window's size
// are reported as signals, which the code that builds the window hands to the dispatch, where it is
// decided what happens; the window never closes by itself. The first resize event only delivers the
// size the window was created with and is not reported.
class ReportingWindow : public QWidget {
    Q_OBJECT

public:
    ReportingWindow(const QString& name, QWidget* parent, Qt::WindowFlags flags)
        : QWidget(parent, flags)
    {
        setObjectName(name);
    }

signals:
    void closeRequested();
    void resized();

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        emit closeRequested();
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (event->oldSize().isValid())
            emit resized();
    }
};
