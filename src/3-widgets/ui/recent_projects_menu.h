#pragma once

class QMenu;

// Fills the "Recent Projects" submenu each time it opens: an item for each project of the list,
// newest first, whose command opens it (see project_dialogs/project_commands.h).
void ShowRecentProjects(QMenu* menu);
