#pragma once

#include <QPoint>

class QScrollArea;

// The zone row scrolls sideways a zone at a time: 25 zones of 160 pixels are too many to reach
// a few pixels per wheel notch.

// How far a wheel turn moves the row, in pixels (negative: towards zone 1): one zone pitch per notch
// (120 units of angle), from whichever axis turned more, so a plain vertical wheel scrolls the row.
// Finer wheels (touchpads) move a proportional part of a zone.
int ZoneRowWheelPixels(QPoint angleDelta, int zonePitch);

// The horizontal scroll bar of `area` steps by one zone (`zonePitch` pixels: a zone and the margin
// after it), and every wheel over the area, its view or its scroll bars scrolls by ZoneRowWheelPixels: the
// one row of zones sideways, rows of them (a taller window) up and down.
void ScrollZoneRowByZones(QScrollArea* area, int zonePitch);
