/*
 * Keeps the recent projects as one string list in the settings; remembering a project reads the
 * list, changes it and writes it back.
 */
#include "projects/recent_projects.h"

#include "settings/program_settings.h"

#include <QFileInfo>

namespace {

constexpr char kRecentKey[] = "recentProjects";

}  // namespace

QStringList RecentProjects()
{
    const QSettings settings = ProgramSettings();
    if (settings.status() != QSettings::NoError)
        return {};
    QStringList list = settings.value(QLatin1String(kRecentKey)).toStringList();
    // Empty entries go before the cut, so they take no place.
    list.removeAll(QString());
    return list.mid(0, kRecentProjectCount);
}

void RememberRecentProject(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = RecentProjects();
    // A project already listed moves to the front instead of appearing twice.
    list.removeAll(absolute);
    list.prepend(absolute);
    ProgramSettings().setValue(QLatin1String(kRecentKey), list.mid(0, kRecentProjectCount));
}
