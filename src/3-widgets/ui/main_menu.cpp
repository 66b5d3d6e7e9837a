// The main window's menu bar and its keyboard shortcuts.
#include "base/events.h"
#include "base/gadgets.h"
#include "base/numbers.h"
#include "ui/icons.h"
#include "ui/main_window_commands.h"
#include "ui/main_window_parts.h"
#include "ui/recent_projects_menu.h"

#include <QActionGroup>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace {

enum class ItemKind {
    Command,  // runs its command
    Check,    // carries a check mark that only its command changes
    Choice,   // one of the exclusive items of its submenu, checked by its command
    Submenu,  // opens the submenu of `submenu`
};

struct SubmenuEntry;

struct MenuItemEntry {
    int number;  // -1: a separator
    const char* text;  // after the tab: the shortcut's label, shown at the right edge
    IconName icon;     // IconName::Count: none
    ItemKind kind = ItemKind::Command;
    const SubmenuEntry* submenu = nullptr;
    bool checked = false;  // the check mark at start-up
};

struct SubmenuEntry {
    std::initializer_list<MenuItemEntry> items;
    void (*beforeShowing)(QMenu*) = nullptr;  // brings the items up to date each time it opens
};

struct MenuEntry {
    const char* title;
    std::initializer_list<MenuItemEntry> items;
};

constexpr int kSeparator = -1;
constexpr int kNoCommand = -2;
constexpr IconName kNoIcon = IconName::Count;

// The texts of the Align items follow the orientation (see ShowSettings); these are the Landscape
// ones.
const SubmenuEntry kAlignMenu = {
    {{kMenuAlignStart, "Top", kNoIcon, ItemKind::Choice, nullptr, true},
     {kMenuAlignCenter, "Center", kNoIcon, ItemKind::Choice},
     {kMenuAlignEnd, "Bottom", kNoIcon, ItemKind::Choice}},
};

const SubmenuEntry kOrientationMenu = {
    {{kMenuOrientationLandscape, "Landscape", kNoIcon, ItemKind::Choice, nullptr, true},
     {kMenuOrientationPortrait, "Portrait", kNoIcon, ItemKind::Choice}},
};

// Filled each time it opens from the list of recent projects (see recent_projects_menu.h).
const SubmenuEntry kRecentProjectsMenu = {{}, ShowRecentProjects};

const SubmenuEntry kCaptionSizeMenu = {
    {{kMenuCaptionNormal, "Normal", kNoIcon, ItemKind::Choice, nullptr, true},
     {kMenuCaptionTwice, "Large (2x)", kNoIcon, ItemKind::Choice},
     {kMenuCaption4Times, "Larger (4x)", kNoIcon, ItemKind::Choice},
     {kMenuCaption8Times, "Largest (8x)", kNoIcon, ItemKind::Choice}},
};

const MenuEntry kMenus[] = {
    {"&File",
     {{kMenuNewImage, "&New Image\tControl + N", IconName::IconNewImage},
      {kMenuPreview, "Previe&w\tControl + W", IconName::IconPreview},
      {kMenuPrint, "Print...\tControl + P", IconName::IconPrint},
      {kMenuSaveImage, "&Save Image...\tControl + S", IconName::IconSaveImage},
      {kSeparator, nullptr, IconName::Count},
      {kMenuAddPictures, "Add Pictures...\tControl + Shift + O", kNoIcon},
      {kMenuOpenProject, "Open Project...\tControl + O", kNoIcon},
      {kNoCommand, "Recent Projects", kNoIcon, ItemKind::Submenu, &kRecentProjectsMenu},
      {kMenuSaveProject, "Save Project...\tControl + Shift + S", kNoIcon},
      {kSeparator, nullptr, IconName::Count},
      {kMenuStayOnTop, "Stay on &Top\tControl + T", IconName::IconStayOnTop, ItemKind::Check},
      {kSeparator, nullptr, IconName::Count},
      {kMenuQuit, "&Quit\tControl + Q", IconName::IconQuit}}},
    {"&Edit",
     {{kMenuUndo, "Undo\tControl + Z", IconName::IconUndo},
      {kMenuRedo, "Redo\tControl + Shift + Z", IconName::IconRedo},
      {kSeparator, nullptr, IconName::Count},
      {kMenuCopyImage, "Copy Image\tControl + C", IconName::IconCopyImage},
      {kMenuPaste, "Paste\tControl + V", kNoIcon}}},
    {"&Image",
     {{kMenuOrientation, "Orientation", IconName::IconOrientation, ItemKind::Submenu, &kOrientationMenu},
      {kMenuMargins, "Margins...", IconName::IconMargins},
      {kMenuColorBackground, "&Color Background\tControl + L", IconName::IconColorBackground},
      {kSeparator, nullptr, IconName::Count},
      {kMenuMainHeader, "Main Header", IconName::IconMainHeader},
      {kMenuPrintFrames, "Print Frames", IconName::IconPrintFrames, ItemKind::Check},
      {kMenuPrintCaptions, "Print Captions", IconName::IconPrintCaptions, ItemKind::Check},
      {kMenuSameSize, "Same Size", kNoIcon, ItemKind::Check},
      {kNoCommand, "Align", kNoIcon, ItemKind::Submenu, &kAlignMenu},
      {kNoCommand, "Caption Size", kNoIcon, ItemKind::Submenu, &kCaptionSizeMenu},
      {kMenuWrapAfter, "Wrap After...", kNoIcon},
      {kMenuSpacing, "Spacing...", kNoIcon},
      {kSeparator, nullptr, IconName::Count},
      {kMenuStitchOverlaps, "Stitch Overlaps", kNoIcon, ItemKind::Check}}},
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
    {Qt::CTRL | Qt::Key_Z, kMenuUndo},      {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, kMenuRedo},
    {Qt::CTRL | Qt::Key_Y, kMenuRedo},      {Qt::CTRL | Qt::Key_V, kMenuPaste},
    {Qt::CTRL | Qt::Key_O, kMenuOpenProject}, {Qt::CTRL | Qt::SHIFT | Qt::Key_S, kMenuSaveProject},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_O, kMenuAddPictures},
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

namespace {

void AddItems(QMenu* menu, std::initializer_list<MenuItemEntry> items);

void AddItem(QMenu* menu, const MenuItemEntry& item, QActionGroup*& choices)
{
    if (item.number == kSeparator) {
        menu->addSeparator();
        return;
    }
    const QIcon icon = item.icon == kNoIcon ? QIcon() : MenuIcon(item.icon);
    if (item.kind == ItemKind::Submenu) {
        QMenu* submenu = menu->addMenu(icon, QString::fromLatin1(item.text));
        // A submenu with a number is found by it; choosing it only opens the submenu.
        if (item.number >= 0)
            RegisterCommand(item.number, submenu->menuAction());
        AddItems(submenu, item.submenu->items);
        if (auto update = item.submenu->beforeShowing)
            QObject::connect(submenu, &QMenu::aboutToShow, submenu, [submenu, update] { update(submenu); });
        return;
    }
    QAction* action = menu->addAction(icon, QString::fromLatin1(item.text));
    const int number = item.number;
    RegisterCommand(number, action);
    if (item.kind == ItemKind::Command) {
        QObject::connect(action, &QAction::triggered, [number] { Dispatch(MenuEvent(number)); });
        return;
    }
    action->setCheckable(true);
    action->setChecked(item.checked);
    // A check item's picture carries its check mark (Stay on Top, Print Frames, Print Captions), so
    // the state shows beside the item in every style, the picture notwithstanding.
    if (item.kind == ItemKind::Check && item.icon != kNoIcon)
        action->setIcon(CheckableMenuIcon(item.icon));
    if (item.kind == ItemKind::Choice) {
        // The group draws the items as exclusive choices and checks the one clicked; its command
        // checks it too, so that the command alone has the same effect.
        if (!choices)
            choices = new QActionGroup(menu);
        choices->addAction(action);
        QObject::connect(action, &QAction::triggered, [number] { Dispatch(MenuEvent(number)); });
        return;
    }
    // The check mark is the record of the state and only the item's command changes it: undo the
    // flip Qt makes by itself on a click.
    QObject::connect(action, &QAction::triggered, [action, number](bool checked) {
        action->setChecked(!checked);
        Dispatch(MenuEvent(number));
    });
}

void AddItems(QMenu* menu, std::initializer_list<MenuItemEntry> items)
{
    QActionGroup* choices = nullptr;
    for (const MenuItemEntry& item : items)
        AddItem(menu, item, choices);
}

}  // namespace

void CreateMainMenu(QMainWindow* window)
{
    QMenuBar* bar = window->menuBar();
    for (const MenuEntry& menuEntry : kMenus)
        AddItems(bar->addMenu(QString::fromLatin1(menuEntry.title)), menuEntry.items);
}
