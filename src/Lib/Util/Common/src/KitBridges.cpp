// Helpers that stand on the Qt helper library.

#include "Common/Helpers.h"

#include "Korvel/Util/PathUtils.h"

#include <QDir>

namespace Korvel::Rv
{
QString GetDefaultPathForProjects(const QString& name)
{
    return Korvel::Util::GetKorvelLibraryPath(name) + QDir::separator();
}
}
