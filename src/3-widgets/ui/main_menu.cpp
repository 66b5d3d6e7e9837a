// The main window's menu bar: where each command's action stands. The actions themselves, with
// their texts, pictures, shortcuts and check marks, come from the command table.
#include "base/numbers.h"
#include "ui/main_window.h"
#include "ui/main_window_parts.h"
#include "ui/recent_projects_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include <initializer_list>

namespace {

struct SubmenuEntry;

// A command's action, a separator, or a submenu.
struct MenuItemEntry {
    int command;                           // kSeparator: a separator; kNoCommand: a submenu of its own
    const char* title = nullptr;  // a submenu without a command: its title (to translate)
    const SubmenuEntry* submenu = nullptr;  // a submenu: its items
};

struct SubmenuEntry {
    std::initializer_list<int> commands;
    void (*beforeShowing)(QMenu*) = nullptr;  // brings the items up to date each time it opens
};

struct MenuEntry {
    const char* title;
    std::initializer_list<MenuItemEntry> items;
};

constexpr int kSeparator = -1;
constexpr int kNoCommand = -2;

const SubmenuEntry kAlignMenu = {{kMenuAlignStart, kMenuAlignCenter, kMenuAlignEnd}};
const SubmenuEntry kOrientationMenu = {{kMenuOrientationLandscape, kMenuOrientationPortrait}};
// Filled each time it opens from the list of recent projects (see recent_projects_menu.h).
const SubmenuEntry kRecentProjectsMenu = {{}, ShowRecentProjects};
const SubmenuEntry kCaptionSizeMenu = {{kMenuCaptionNormal, kMenuCaptionTwice, kMenuCaption4Times, kMenuCaption8Times}};
const SubmenuEntry kLayoutMenu = {{kMenuLayoutStrip, kMenuLayoutJustified, kMenuLayoutFill, kSeparator, kMenuLayoutOptions}};

const MenuEntry kMenus[] = {
    {QT_TRANSLATE_NOOP("MainMenu", "&File"),
     {{kMenuNewImage},
      {kMenuPreview},
      {kMenuPrint},
      {kMenuSaveImage},
      {kSeparator},
      {kMenuAddPictures},
      {kMenuOpenProject},
      {kNoCommand, QT_TRANSLATE_NOOP("MainMenu", "Recent Projects"), &kRecentProjectsMenu},
      {kMenuSaveProject},
      {kSeparator},
      {kMenuStayOnTop},
      {kSeparator},
      {kMenuQuit}}},
    {QT_TRANSLATE_NOOP("MainMenu", "&Edit"), {{kMenuUndo}, {kMenuRedo}, {kSeparator}, {kMenuCopyImage}, {kMenuPaste}}},
    {QT_TRANSLATE_NOOP("MainMenu", "&Image"),
     {{kMenuOrientation, nullptr, &kOrientationMenu},
      {kMenuMargins},
      {kMenuColorBackground},
      {kMenuRoundedCorners},
      {kMenuShadows},
      {kMenuCaptionColor},
      {kMenuCaptionFont},
      {kSeparator},
      {kMenuMainHeader},
      {kMenuPrintFrames},
      {kMenuPrintCaptions},
      {kMenuSameSize},
      {kNoCommand, QT_TRANSLATE_NOOP("MainMenu", "Align"), &kAlignMenu},
      {kNoCommand, QT_TRANSLATE_NOOP("MainMenu", "Caption Size"), &kCaptionSizeMenu},
      {kMenuWrapAfter},
      {kMenuSpacing},
      {kMenuCanvas},
      {kMenuTileSize},
      {kNoCommand, QT_TRANSLATE_NOOP("MainMenu", "Layout"), &kLayoutMenu},
      {kSeparator},
      {kMenuStitchOverlaps}}},
    {QT_TRANSLATE_NOOP("MainMenu", "&Help"), {{kMenuOpenWebsite}, {kSeparator}, {kMenuAbout}}},
};

void AddItem(const MainWindow& window, QMenu* menu, const MenuItemEntry& item)
{
    if (item.command == kSeparator) {
        menu->addSeparator();
        return;
    }
    if (!item.submenu) {
        if (QAction* action = window.action(item.command))
            menu->addAction(action);
        return;
    }
    // A submenu with a command is that command's action: choosing it only opens the submenu.
    QAction* action = item.command == kNoCommand ? nullptr : window.action(item.command);
    QMenu* submenu = action ? new QMenu(menu) : menu->addMenu(QCoreApplication::translate("MainMenu", item.title));
    if (action) {
        action->setMenu(submenu);
        menu->addAction(action);
    }
    for (int command : item.submenu->commands) {
        if (command == kSeparator)
            submenu->addSeparator();
        else if (QAction* choice = window.action(command))
            submenu->addAction(choice);
    }
    if (auto update = item.submenu->beforeShowing)
        QObject::connect(submenu, &QMenu::aboutToShow, submenu, [submenu, update] { update(submenu); });
}

}  // namespace

void CreateMainMenu(MainWindow& window)
{
    QMenuBar* bar = window.menuBar();
    for (const MenuEntry& menuEntry : kMenus) {
        QMenu* menu = bar->addMenu(QCoreApplication::translate("MainMenu", menuEntry.title));
        for (const MenuItemEntry& item : menuEntry.items)
            AddItem(window, menu, item);
    }
}
