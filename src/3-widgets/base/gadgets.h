#pragma once

#include <QWidget>

// Every window and gadget of the program is reachable by its number (a command's action is the main
// window's, MainWindow::action). A window's gadgets leave the registry when the window is closed, so
// a number never names a widget that is going away.

void RegisterWindow(int number, QWidget* window);
QWidget* Window(int number);  // nullptr when the window is not open

// Closes window `number` with everything in it: it disappears at once and is deleted once control
// is back in the event loop. Nothing happens when it is not open.
void CloseWindow(int number);

// Opening a window under a number that is already open first closes the old one.
void OpenWindowUnder(int number, QWidget* window);

void RegisterGadget(int number, QWidget* gadget);
QWidget* Gadget(int number);  // nullptr when no open window holds that gadget

template <class T>
T* GadgetAs(int number)
{
    return qobject_cast<T*>(Gadget(number));
}

// Whether check box, option or toggle gadget `number` is checked; `whenMissing` when no open window
// holds it.
bool IsChecked(int number, bool whenMissing = false);

// Zone gadgets have no fixed numbers: each gets the next free identifier from kFirstZoneGadget up,
// kept for the life of the gadget. Returns that identifier.
int RegisterZoneGadget(QWidget* gadget);

// Forgets every number (used when the program shuts down).
void ClearRegistry();
