#pragma once
// A folder that cannot be written in, for the tests of failed saves.

#include "support/file_bytes.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// A folder nothing can be written in, while the object lives: its permissions taken away, or for
// root (whom permissions do not stop) a read-only tmpfs mounted on it. Not ready() when neither
// works here.
class UnwritableFolder {
public:
    UnwritableFolder(const QString& folder, const QString& existingFile, const QByteArray& bytes)
        : m_folder(QFile::encodeName(folder))
    {
        if (::geteuid() == 0) {
            m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, "size=256k") == 0;
            if (!m_mounted)
                return;
        }
        if (!WriteFileBytes(folder + QLatin1Char('/') + existingFile, bytes))
            return;
        m_ready = m_mounted ? ::mount("tmpfs", m_folder.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0
                            : ::chmod(m_folder.constData(), 0555) == 0;
    }
    ~UnwritableFolder()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
        else
            ::chmod(m_folder.constData(), 0755);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    bool ready() const { return m_ready; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
    bool m_ready = false;
};
