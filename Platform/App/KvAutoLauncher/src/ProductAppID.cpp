#include "Korvel/App/ProductAppID.h"

namespace Korvel::App
{
ProductAppID::ProductAppID(QString organizationId, QString productId, Core::Version version, QString autoLaunchId)
    : m_organizationId(std::move(organizationId))
    , m_productId(std::move(productId))
    , m_version(version)
    , m_autoLaunchId(std::move(autoLaunchId))
{
}

QString ProductAppID::GetId() const
{
    if (!m_autoLaunchId.isEmpty())
        return m_autoLaunchId;
    return (QStringLiteral("com.") + m_organizationId + QLatin1Char('.') + m_productId).toLower();
}

QString ProductAppID::GetFamilyId(const QString& productId) const
{
    const QString id = GetId();
    const int lastDot = id.lastIndexOf(QLatin1Char('.'));
    return id.left(lastDot + 1) + productId.toLower();
}
}
