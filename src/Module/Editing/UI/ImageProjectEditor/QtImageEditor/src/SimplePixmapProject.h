#pragma once

#include <QFileInfo>
#include <QPixmap>
#include <QString>

namespace Korvel::Rv::Module::Editing::UI
{
// One screenshot file and its picture, read when the project is made.
struct SimplePixmapProject
{
    explicit SimplePixmapProject(const QString& path);

    // The file has a path, is on disk now (asked again at every call) and held a picture.
    bool IsLoaded() const;

    QPixmap pixmap;
    QFileInfo fileInfo;
};
}
