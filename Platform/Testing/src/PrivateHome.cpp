/*
 * Lays out a temporary home folder and builds a process environment that points HOME and the XDG
 * folders into it. The relative paths made in the constructor and those in the environment have to
 * agree.
 */
#include "Lumetra/Testing/PrivateHome.h"

#include <QDir>
#include <QFile>

namespace Lumetra::Testing
{
PrivateHome::PrivateHome()
{
    if (!m_dir.isValid())
        return;
    for (const char* folder : {".config", ".cache", ".local/share", "runtime"})
        QDir(m_dir.path()).mkpath(folder);
    QFile::setPermissions(Path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool PrivateHome::IsValid() const
{
    return m_dir.isValid();
}

QString PrivateHome::Path() const
{
    return m_dir.path();
}

QString PrivateHome::Path(const QString& relative) const
{
    return m_dir.path() + "/" + relative;
}

QProcessEnvironment PrivateHome::Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", Path());
    environment.insert("XDG_CONFIG_HOME", Path(".config"));
    environment.insert("XDG_CACHE_HOME", Path(".cache"));
    environment.insert("XDG_DATA_HOME", Path(".local/share"));
    environment.insert("XDG_RUNTIME_DIR", Path("runtime"));
    environment.insert("GLOG_logtostderr", "1");
    // TestMain.cpp may have set this to "offscreen" for the test itself; a child must not inherit
    // that.
    environment.remove("QT_QPA_PLATFORM");
    return environment;
}
}
