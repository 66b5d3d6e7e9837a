#pragma once

#include "base/gadgets.h"
#include "ui/font_set.h"

#include <QRect>
#include <QString>

// Puts a new gadget at its place in its window: the gadget font, its geometry, its tooltip, and its
// number in the registry.
template <class T>
T* Place(T* gadget, int number, QRect geometry, const char* tooltip = nullptr)
{
    UseGadgetFont(gadget);
    gadget->setGeometry(geometry);
    if (tooltip)
        gadget->setToolTip(QString::fromLatin1(tooltip));
    RegisterGadget(number, gadget);
    return gadget;
}
