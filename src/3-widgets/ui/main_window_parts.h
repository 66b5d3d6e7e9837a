#pragma once

// The pieces OpenMainWindow builds the window from, each in its own file.

class MainWindow;
class QWidget;
struct MainGadgets;

void CreateMainMenu(MainWindow& window);  // main_menu.cpp: the menus, of the window's actions
MainGadgets CreateMainGadgets(QWidget* client, MainWindow& window);  // main_gadgets.cpp

// The client area's top y of the first gadgets, which the toolbar must leave free.
inline constexpr int kFirstGadgetY = 65;
