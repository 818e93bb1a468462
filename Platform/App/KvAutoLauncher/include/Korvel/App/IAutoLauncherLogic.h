#pragma once

namespace Korvel::App
{
// Whether this product starts at login, and changing it. Operations may throw std::runtime_error.
class IAutoLauncherLogic
{
public:
    virtual ~IAutoLauncherLogic();

    virtual bool AddToStartup() = 0;
    virtual bool RemoveFromStartup() = 0;
    virtual bool IsInStartup() = 0;
};
}
