#pragma once

// The pieces OpenMainWindow builds the window from, each in its own file.

class QMainWindow;
class QWidget;

void CreateMainShortcuts(QMainWindow* window);  // main_menu.cpp
void CreateMainMenu(QMainWindow* window);       // main_menu.cpp
void CreateMainGadgets(QWidget* client);        // main_gadgets.cpp

// The client area's top y of the first gadgets, which the toolbar must leave free.
inline constexpr int kFirstGadgetY = 65;
