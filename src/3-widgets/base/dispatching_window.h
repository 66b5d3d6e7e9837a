#pragma once

#include "base/events.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <QString>

#include <utility>

// A window of the program: its close box and its size changes go to the dispatch table as events of
// window `number`, which decides what happens; the window never closes by itself.
template <class Base>
class DispatchingWindow : public Base {
public:
    // The first resize event only delivers the size the window was created with; `firstSize` says
    // whether that one is dispatched too.
    enum class FirstSize { Dispatch, Skip };

    template <class... BaseArguments>
    DispatchingWindow(int number, const QString& name, FirstSize firstSize, BaseArguments&&... arguments)
        : Base(std::forward<BaseArguments>(arguments)...), number_(number), firstSize_(firstSize)
    {
        this->setObjectName(name);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        Dispatch(WindowEvent(EventKind::WindowClose, number_));
    }

    void resizeEvent(QResizeEvent* event) override
    {
        Base::resizeEvent(event);
        if (event->oldSize().isValid() || firstSize_ == FirstSize::Dispatch)
            Dispatch(WindowEvent(EventKind::WindowSize, number_));
    }

private:
    int number_;
    FirstSize firstSize_;
};
