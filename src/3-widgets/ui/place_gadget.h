#pragma once

#include "ui/font_set.h"

#include <QRect>
#include <QString>

// Puts a new gadget at its place in its window: the gadget font, its geometry, its tooltip, and its
// object name (how the tests and the window's own code tell it from its neighbours).
template <class T>
T* Place(T* gadget, const char* name, QRect geometry, const char* tooltip = nullptr)
{
    gadget->setObjectName(QString::fromLatin1(name));
    UseGadgetFont(gadget);
    gadget->setGeometry(geometry);
    if (tooltip)
        gadget->setToolTip(QString::fromLatin1(tooltip));
    return gadget;
}
