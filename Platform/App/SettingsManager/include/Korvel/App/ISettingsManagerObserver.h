#pragma once

#include <string>

namespace Korvel::App
{
// Told after a value of a store was written or removed, on the thread that changed it.
class ISettingsManagerObserver
{
public:
    virtual ~ISettingsManagerObserver() = default;
    virtual void OnSettingChanged(const std::string& key) = 0;

protected:
    ISettingsManagerObserver() = default;
};
}
