#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <atomic>
#include <string>

namespace Korvel::Testing
{
// A store name no other test of the process uses, so that Qt's in-process settings cache never
// hands one test the file of another.
inline std::string UniqueStoreName(const std::string& stem)
{
    static std::atomic<int> counter{0};
    return stem + "-" + std::to_string(QCoreApplication::applicationPid()) + "-" + std::to_string(++counter);
}

// $XDG_CONFIG_HOME/Korvel/<name>.ini
inline QString StoreFilePath(const std::string& name)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Korvel/" +
           QString::fromStdString(name) + ".ini";
}

inline QByteArray ReadStoreFile(const std::string& name)
{
    QFile file(StoreFilePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
}
