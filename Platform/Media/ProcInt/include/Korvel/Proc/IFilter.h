#pragma once

#include <Korvel/Proc/Settings.h>
#include <Korvel/RefCount.h>

namespace Korvel::Proc
{
// A filter configured by a settings value (resizer: SettingsResizer, volume:
// SettingsFilterAudioVolume ...). New settings apply from the next piece of data.
// Settings of another class throw std::bad_cast.
class IFilter : public virtual IRefCountable
{
public:
    ~IFilter() override = default;

    virtual void SetSettings(const Settings& settings) = 0;
    virtual const Settings& GetSettingsBase() const = 0;
};
}
