#pragma once

#include "ui/font_set.h"

#include <QRect>
#include <QString>

// Puts a new gadget at its place in its window: the gadget font, its geometry, its tooltip, and its
// object name (how the tests and the window's own code tell it from its neighbours). The tooltip
// comes translated.
template <class T> T* Place(T* gadget, const char* name, QRect geometry, const QString& tooltip = QString())
{
    gadget->setObjectName(QString::fromLatin1(name));
    UseGadgetFont(gadget);
    gadget->setGeometry(geometry);
    if (!tooltip.isEmpty())
        gadget->setToolTip(tooltip);
    return gadget;
}
