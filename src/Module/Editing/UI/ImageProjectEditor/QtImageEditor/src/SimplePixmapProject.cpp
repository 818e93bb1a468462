#include "SimplePixmapProject.h"

namespace Korvel::Rv::Module::Editing::UI
{
SimplePixmapProject::SimplePixmapProject(const QString& path)
    : pixmap(path)
    , fileInfo(path)
{
}

bool SimplePixmapProject::IsLoaded() const
{
    // QFileInfo::exists() of the member would answer from its cache.
    const QString path = fileInfo.absoluteFilePath();
    return !path.isEmpty() && QFileInfo::exists(path) && !pixmap.isNull();
}
}
