#pragma once

#include <QString>

namespace Korvel::Social
{
// The common base of the online services' protocol objects.
class BaseProtocol
{
public:
    virtual ~BaseProtocol() = default;

    // The product name shown on the pages that the browser opens while signing in.
    virtual void SetProductName(const QString& name) = 0;
};
}
