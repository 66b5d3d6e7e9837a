#pragma once

#include <QString>

class MainWindow;
class QWidget;

// Window 2: a borderless white 500 x 200 window with a 1-pixel black frame one pixel inside its
// edge, the grey title and text centred, the logo and "OK", the only way to close it. Used as the
// splash during StartUp and by the About command.

// Opens window 2 centred on the screen (x and y have no effect), closing an open one first, with its
// text gadget 30 left empty. Its events go to `reportTo`, the main window it is shown for (nullptr:
// the start-up splash, which takes no input and closes by itself).
void OpenAboutWindow(int x, int y, int width, int height, MainWindow* reportTo);

// The About command (menu item 14 and F1): opens the window for `main`, keeps it on top and shows
// aboutText.
void ShowAboutWindow(MainWindow& main);

// Window 2 while it is open, or nullptr.
QWidget* TheAboutWindow();

// "OK": closes window 2 with everything in it.
void CloseAboutWindow();

// Puts `text` into text gadget 30.
void SetAboutWindowText(const QString& text);
