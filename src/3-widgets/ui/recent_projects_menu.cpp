/*
 * Rebuilds the menu from the stored list on each call, and ties each item to a command posted to
 * the owning main window.
 */
#include "ui/recent_projects_menu.h"

#include "base/events.h"
#include "base/numbers.h"
#include "projects/recent_projects.h"
#include "ui/main_window.h"

#include <QFileInfo>
#include <QMenu>
#include <QCoreApplication>

void ShowRecentProjects(QMenu* menu)
{
    menu->clear();
    const QStringList recent = RecentProjects();
    if (recent.isEmpty()) {
        menu->addAction(QCoreApplication::translate("RecentProjectsMenu", "(none)"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < recent.size(); ++i) {
        QAction* item = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(recent[i]).fileName()));
        item->setToolTip(recent[i]);
        // The command carries the list position, not the path: the item labelled 3 posts
        // kMenuRecentProject + 2.
        const int command = kMenuRecentProject + i;
        // Posted: the project opens once the menu has closed.
        QObject::connect(item, &QAction::triggered, item, [item, command] {
            if (MainWindow* window = OwningMainWindow(item))
                window->post(MenuEvent(command));
        });
    }
}
