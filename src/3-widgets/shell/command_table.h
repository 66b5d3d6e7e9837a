#pragma once

#include <QKeyCombination>

#include <initializer_list>
#include <vector>

class MainWindow;
class StripDocument;

// The program's commands, one row each: the menu items of the menu bar and of the zone menu, the
// toolbar's buttons and the keyboard shortcuts are the actions these rows make (one QAction a
// command, see MainWindow::action). Adding a command is adding a row here and placing its number
// in a menu (main_menu.cpp, zone_menu.cpp) or on the toolbar (main_window.cpp).

// What a handler acts on: the main window, its document and, for the zone menu's commands, the
// zone (1-25) whose menu it came from (0 otherwise).
struct CommandCall {
    MainWindow& window;
    StripDocument& document;
    int zone;
};

// What has to be done before a command's handler runs.
enum class CommandNeeds {
    Nothing,
    // Every zone load ended and reported (AfterZoneLoads): what makes a strip or a project of the
    // document never takes half a drop, and quitting asks about pictures still on their way.
    LoadsFinished,
};

// Whether a command runs while a job (composing, saving) works on the document as it was when it
// started: only what changes nothing in the document and starts no job does; the others are
// disabled meanwhile.
enum class DuringJob { Refused, Runs };

struct CommandRow;

// The row of command `number`, by its menu or toolbar number; nullptr for none.
const CommandRow* FindCommand(int number);

// Every number a row answers to (its own and its toolbar button's), in the table's order: each
// names one row only.
std::vector<int> CommandNumbers();

// Whether command `number` runs during a job (false for no such command).
bool CommandRunsDuringJob(int number);

// Runs the row's handler for `zone` after what it needs first.
void RunCommandRow(const CommandRow& row, MainWindow& window, StripDocument& document, int zone);

// Makes the window's actions, one per row, with their texts, pictures, shortcuts and check marks.
// Each delivers its number to the dispatch; the zone menu's deliver theirs with the zone held in
// the action's data, once the menu has closed.
void CreateCommandActions(MainWindow& window);
