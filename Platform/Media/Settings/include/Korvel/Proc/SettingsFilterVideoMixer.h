#pragma once

#include <Korvel/Proc/SettingsT.h>

#include <string>

namespace Korvel::Proc
{
// Settings of the video mixer filter (IFilterVideoMixer).
class SettingsFilterVideoMixer : public SettingsT<SettingsFilterVideoMixer>
{
public:
    static const std::string CLASS_ID; // "FILTER_VIDEO_MIXER_S"

    // Implementation name ImplNames::DEFAULT.
    SettingsFilterVideoMixer();

    const std::string& GetImplName() const { return m_implName; }
    void SetImplName(const std::string& name) { m_implName = name; }

    friend bool operator==(const SettingsFilterVideoMixer& a, const SettingsFilterVideoMixer& b)
    {
        return a.m_implName == b.m_implName;
    }

private:
    std::string m_implName;
};
}
