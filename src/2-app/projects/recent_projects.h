#pragma once

#include <QStringList>

// The projects saved or opened last, newest first, at most kRecentProjectCount of them, kept between
// runs in the program's settings (settings/program_settings.h), none when that file is damaged.
inline constexpr int kRecentProjectCount = 8;
QStringList RecentProjects();
void RememberRecentProject(const QString& path);
