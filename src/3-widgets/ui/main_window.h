#pragma once

#include <QColor>

class QScrollArea;
class QWidget;

// Window 0: the settings, the zone area, the menu bar, the shortcuts, the toolbar and the status
// bar. Gadget positions are client coordinates, measured from just below the menu bar; the toolbar
// lies over the top of that area and the status bar below it.

// Builds window 0 with its shortcuts, status bar, menu bar and gadgets 0-20, in this order, at the
// given inner size (menu bar included); x and y have no effect. ShowMainWindow shows it.
void OpenMainWindow(int x, int y, int innerWidth, int innerHeight);

// Shows window 0 centred on the screen. StartUp calls it once the window is complete and on top,
// so the window is shown once, as it stays.
void ShowMainWindow();

// Builds the toolbar over the top of the client area. Where it is taller than the 65 pixels the
// gadgets leave it, every gadget moves down by the difference and the window grows by as much.
void CreateMainToolbar();

// How far the gadgets were moved down below a tall toolbar (0 when the toolbar fits).
int MainLayoutShift();

// Limits the inner size of window 0; heights are given as for a toolbar that fits and grow by
// MainLayoutShift().
void LimitMainWindowSize(int minWidth, int minHeight, int maxWidth, int maxHeight);

// Follows a change of the window's size: the zone area (gadget 0) and the "Program Options" frame
// (gadget 11) take the new width, and the zone area keeps its bottom 10 pixels above the status bar.
void ResizeMainWindow();

// The zone area's inner widget, where the zone gadgets live.
QWidget* ZoneAreaInner();
void SetZoneAreaInnerWidth(int width);

// Paints the zone area's background (around and between the zones) and the colour swatch (gadget 7).
void PaintBackgroundColor(const QColor& color);

// Makes a window stay on top of other windows or not, without re-creating, moving, resizing,
// raising or activating it: a shown window keeps its native window and only the window manager's
// "above" state changes; a window not shown yet gets the flag before it is created.
void SetStayOnTop(QWidget* window, bool on);
