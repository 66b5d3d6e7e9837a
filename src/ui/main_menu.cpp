// The main window's menu bar and its keyboard shortcuts.
#include "app/dispatch.h"
#include "app/gadgets.h"
#include "app/numbers.h"
#include "ui/icons.h"
#include "ui/main_window_parts.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace {

struct MenuItemEntry {
    int number;  // -1: a separator
    const char* text;  // after the tab: the shortcut's label, shown at the right edge
    IconName icon;
};

struct MenuEntry {
    const char* title;
    std::initializer_list<MenuItemEntry> items;
};

constexpr int kSeparator = -1;

const MenuEntry kMenus[] = {
    {"&File",
     {{kMenuNewImage, "&New Image\tControl + N", IconName::IconNewImage},
      {kMenuPreview, "Previe&w\tControl + W", IconName::IconPreview},
      {kMenuPrint, "Print...\tControl + P", IconName::IconPrint},
      {kMenuSaveImage, "&Save Image...\tControl + S", IconName::IconSaveImage},
      {kSeparator, nullptr, IconName::Count},
      {kMenuStayOnTop, "Stay on &Top\tControl + T", IconName::IconStayOnTop},
      {kSeparator, nullptr, IconName::Count},
      {kMenuQuit, "&Quit\tControl + Q", IconName::IconQuit}}},
    {"&Edit", {{kMenuCopyImage, "Copy Image\tControl + C", IconName::IconCopyImage}}},
    {"&Image",
     {{kMenuOrientation, "Orientation", IconName::IconOrientation},
      {kMenuMargins, "Margins...", IconName::IconMargins},
      {kMenuColorBackground, "&Color Background\tControl + L", IconName::IconColorBackground},
      {kSeparator, nullptr, IconName::Count},
      {kMenuMainHeader, "Main Header", IconName::IconMainHeader},
      {kMenuPrintFrames, "Print Frames", IconName::IconPrintFrames},
      {kMenuPrintCaptions, "Print Captions", IconName::IconPrintCaptions}}},
    {"&Help",
     {{kMenuOpenWebsite, "Open Website", IconName::IconOpenWebsite},
      {kSeparator, nullptr, IconName::Count},
      {kMenuAbout, "&About...\tF1", IconName::IconAbout}}},
};

struct ShortcutEntry {
    QKeyCombination key;
    int command;
};

const ShortcutEntry kShortcuts[] = {
    {Qt::CTRL | Qt::Key_N, kMenuNewImage},  {Qt::CTRL | Qt::Key_W, kMenuPreview},
    {Qt::CTRL | Qt::Key_P, kMenuPrint},     {Qt::CTRL | Qt::Key_S, kMenuSaveImage},
    {Qt::CTRL | Qt::Key_T, kMenuStayOnTop}, {Qt::CTRL | Qt::Key_Q, kMenuQuit},
    {Qt::CTRL | Qt::Key_C, kMenuCopyImage}, {Qt::CTRL | Qt::Key_L, kMenuColorBackground},
    {QKeyCombination(Qt::Key_F1), kMenuAbout},
};

}  // namespace

void CreateMainShortcuts(QMainWindow* window)
{
    // Window shortcuts: active only while the main window is the active window, so F1 does nothing
    // while the About window is active. Each delivers the number of its menu item, also when that
    // item is disabled (Ctrl+P then reaches a row that does nothing).
    for (const ShortcutEntry& entry : kShortcuts) {
        auto* shortcut = new QShortcut(QKeySequence(entry.key), window);
        shortcut->setContext(Qt::WindowShortcut);
        const int command = entry.command;
        QObject::connect(shortcut, &QShortcut::activated, [command] { Dispatch(MenuEvent(command)); });
    }
}

void CreateMainMenu(QMainWindow* window)
{
    QMenuBar* bar = window->menuBar();
    for (const MenuEntry& menuEntry : kMenus) {
        QMenu* menu = bar->addMenu(QString::fromLatin1(menuEntry.title));
        for (const MenuItemEntry& item : menuEntry.items) {
            if (item.number == kSeparator) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(MenuIcon(item.icon), QString::fromLatin1(item.text));
            const int number = item.number;
            RegisterCommand(number, action);
            if (number == kMenuStayOnTop) {
                // The check mark is the one record of the stay-on-top state and only
                // ToggleStayOnTop changes it: undo the flip Qt makes by itself on a click. Its
                // picture carries the mark, so the state shows beside the item in every style.
                action->setIcon(CheckableMenuIcon(item.icon));
                action->setCheckable(true);
                QObject::connect(action, &QAction::triggered, [action, number](bool checked) {
                    action->setChecked(!checked);
                    Dispatch(MenuEvent(number));
                });
                continue;
            }
            QObject::connect(action, &QAction::triggered, [number] { Dispatch(MenuEvent(number)); });
        }
    }
}
