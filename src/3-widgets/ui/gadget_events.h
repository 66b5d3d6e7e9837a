#pragma once

#include "base/events.h"
#include "ui/image_gadget.h"
#include "ui/main_window.h"

#include <QPointer>

// Reports a picture gadget's right clicks and drag starts to `window` as events of its number
// (nothing once that window is gone, or with none).
inline void ReportImageGadgetEvents(ImageGadget* gadget, MainWindow* window)
{
    const QPointer<MainWindow> to(window);
    QObject::connect(gadget, &ImageGadget::rightClicked, gadget, [gadget, to] {
        if (to)
            to->handle(GadgetEvent(gadget->gadgetNumber(), GadgetEventType::RightClick));
    });
    QObject::connect(gadget, &ImageGadget::dragStarted, gadget, [gadget, to] {
        if (to)
            to->handle(GadgetEvent(gadget->gadgetNumber(), GadgetEventType::DragStart));
    });
}
