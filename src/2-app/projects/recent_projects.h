#pragma once

#include <QStringList>

// The projects saved or opened last, newest first, at most kRecentProjectCount of them: the one
// thing the program keeps between runs (in its QSettings).
inline constexpr int kRecentProjectCount = 8;
QStringList RecentProjects();
void RememberRecentProject(const QString& path);
