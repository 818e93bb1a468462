// Helpers that stand on the Qt helper library when it is part of the build.

#include "Common/Helpers.h"

#include <QDir>
#include <QStandardPaths>

#ifdef RV_WITH_KQTUTIL
#include "Korvel/Util/PathUtils.h"
#endif

namespace Korvel::Rv
{
QString GetDefaultPathForProjects(const QString& name)
{
#ifdef RV_WITH_KQTUTIL
    return Korvel::Util::GetKorvelLibraryPath(name) + QDir::separator();
#else
    QString base = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (base.isEmpty())
        base = QDir::homePath();
    return base + "/" + name + QDir::separator();
#endif
}
}
