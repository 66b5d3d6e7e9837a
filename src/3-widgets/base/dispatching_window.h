#pragma once

#include "base/events.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <QString>
#include <QWidget>

// The preview and the About window: a close box (or Alt+F4) and each change of the window's size
// go to the dispatch as events of window `number`, which decides what happens; the window never
// closes by itself. The first resize event only delivers the size the window was created with and
// is not dispatched.
class DispatchingWindow : public QWidget {
public:
    DispatchingWindow(int number, const QString& name, QWidget* parent, Qt::WindowFlags flags)
        : QWidget(parent, flags), number_(number)
    {
        setObjectName(name);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        Dispatch(WindowEvent(EventKind::WindowClose, number_));
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (event->oldSize().isValid())
            Dispatch(WindowEvent(EventKind::WindowSize, number_));
    }

private:
    int number_;
};
