#pragma once

#include "base/events.h"
#include "ui/image_gadget.h"

// Reports a picture gadget's right clicks and drag starts to the dispatch as events of its number.
inline void ReportImageGadgetEvents(ImageGadget* gadget)
{
    QObject::connect(gadget, &ImageGadget::rightClicked, gadget,
                     [gadget] { Dispatch(GadgetEvent(gadget->gadgetNumber(), GadgetEventType::RightClick)); });
    QObject::connect(gadget, &ImageGadget::dragStarted, gadget,
                     [gadget] { Dispatch(GadgetEvent(gadget->gadgetNumber(), GadgetEventType::DragStart)); });
}
