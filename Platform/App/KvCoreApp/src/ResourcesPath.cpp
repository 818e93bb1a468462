/*
 * Picks the resources folder: a non-empty KORVEL_RESOURCES_DIR is returned as it stands, otherwise
 * the path is built relative to the program.
 */
#include "Korvel/App/ResourcesPath.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdlib>

namespace Korvel::App
{
Korvel::ioPath GetPathToResources()
{
    if (const char* overridden = std::getenv("KORVEL_RESOURCES_DIR"); overridden && *overridden)
        return Korvel::ioPath(std::string(overridden));
    // Without an application object Qt cannot tell the program's folder, so the current directory
    // stands in for it.
    const QString programFolder =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    // The ".." is folded as text: a program in /opt/app/bin gets /opt/app/share/korvel/lumetra,
    // whether or not that folder exists.
    const QString folder = QDir::cleanPath(programFolder + "/../share/korvel/lumetra");
    return Korvel::ioPath(folder.toStdString());
}
}
