#pragma once

#include "Korvel/Core/Version.h"

#include <QString>

namespace Korvel::App
{
// The id under which a product of the family is registered to start at login: the
// auto-launch id when the customization gives one, otherwise "com.<organisation>.<product>",
// in lower case. The products of one family differ in the last dot-separated part only.
class ProductAppID
{
public:
    ProductAppID(QString organizationId, QString productId, Core::Version version, QString autoLaunchId);

    QString GetId() const;
    // The id of another product of the family.
    QString GetFamilyId(const QString& productId) const;

    const QString& GetOrganizationId() const { return m_organizationId; }
    const QString& GetProductId() const { return m_productId; }
    const Core::Version& GetVersion() const { return m_version; }
    const QString& GetAutoLaunchId() const { return m_autoLaunchId; }

private:
    QString m_organizationId;
    QString m_productId;
    Core::Version m_version;
    QString m_autoLaunchId;
};
}
