#include "projects/recent_projects.h"

#include <QFileInfo>
#include <QSettings>

namespace {

constexpr char kRecentKey[] = "recentProjects";

QSettings ProgramSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("pictanza"), QStringLiteral("pictanza"));
}

}  // namespace

QStringList RecentProjects()
{
    QStringList list = ProgramSettings().value(QLatin1String(kRecentKey)).toStringList();
    list.removeAll(QString());
    return list.mid(0, kRecentProjectCount);
}

void RememberRecentProject(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = RecentProjects();
    list.removeAll(absolute);
    list.prepend(absolute);
    ProgramSettings().setValue(QLatin1String(kRecentKey), list.mid(0, kRecentProjectCount));
}
