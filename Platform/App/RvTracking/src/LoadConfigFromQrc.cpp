#include "Korvel/Rv/Tracking/LoadConfigFromQrc.h"

#include <QFile>
#include <QString>

namespace Korvel::Rv::Tracking
{
std::string LoadConfigFromQrc(const std::string& path)
{
    QString resource = QString::fromStdString(path);
    if (resource.startsWith("qrc:"))
        resource = resource.mid(4);
    if (!resource.startsWith(':'))
        resource.prepend(':');
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    return file.readAll().toStdString();
}
}
