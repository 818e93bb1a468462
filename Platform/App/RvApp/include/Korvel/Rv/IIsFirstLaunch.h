#pragma once

namespace Korvel::Rv
{
// Whether this run is the product's first launch for the user.
class IIsFirstLaunch
{
public:
    virtual ~IIsFirstLaunch() = default;
    virtual bool IsFirstLaunch() const = 0;
};
}
