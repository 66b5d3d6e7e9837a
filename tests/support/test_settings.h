#pragma once

// The program's settings file in the tests: in a folder of the test process's own, never the
// user's, and empty at every start of the program unless a test keeps it across a restart.

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

inline QString TestSettingsFolder()
{
    static const QTemporaryDir folder;
    return folder.path();
}

// Where QSettings keeps the program's settings in TestSettingsFolder() (organization/application.ini).
inline QString TestSettingsFile()
{
    return QDir(TestSettingsFolder()).filePath(QStringLiteral("pictanza/pictanza.ini"));
}

// Points the program's settings at TestSettingsFile(); `keep` false empties it first.
inline void UseTestSettings(bool keep)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, TestSettingsFolder());
    if (!keep)
        QFile::remove(TestSettingsFile());
}
