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

// Forgets every number (used when the program shuts down).
void ClearRegistry();
