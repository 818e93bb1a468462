#pragma once

#include <Korvel/ioPath.h>

#include <QString>

namespace Korvel::Rv::Module::Editing::UI
{
// Paths between Qt's text and the project manager's paths, always as UTF-8.
inline Korvel::ioPath ToIoPath(const QString& path)
{
    return Korvel::ioPath(path.toUtf8().toStdString());
}

inline QString FromIoPath(const Korvel::ioPath& path)
{
    return QString::fromStdString(path.utf8string());
}
}
