#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

#include <string>

#include <sys/mount.h>

namespace Lumetra::Testing
{
// A tmpfs of the given size ("600k", "64m") mounted for the object's life; unmounted on every
// path, failures included, so that no mount is left behind. Mounting needs the right to do so:
// Mounted() tells whether it worked.
class SmallFileSystem
{
public:
    SmallFileSystem(const QString& mountPoint, const char* size)
        : m_mountPoint(mountPoint.toLocal8Bit())
    {
        QDir().mkpath(mountPoint);
        const std::string options = std::string("size=") + size;
        m_mounted = ::mount("tmpfs", m_mountPoint.constData(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(m_mountPoint.constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool Mounted() const { return m_mounted; }

private:
    QByteArray m_mountPoint;
    bool m_mounted = false;
};
}
