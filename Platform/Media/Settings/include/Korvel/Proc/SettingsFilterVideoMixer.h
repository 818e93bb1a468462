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

    // Overlays in step (for streams read from files, faster than real time): each main frame waits
    // until every overlay stream has shown what it has for that frame's time. Off for live
    // sources, which the mixer never waits for: their newest frame is drawn.
    bool GetOverlaysInStep() const { return m_overlaysInStep; }
    void SetOverlaysInStep(bool inStep) { m_overlaysInStep = inStep; }

    friend bool operator==(const SettingsFilterVideoMixer& a, const SettingsFilterVideoMixer& b)
    {
        return a.m_implName == b.m_implName && a.m_overlaysInStep == b.m_overlaysInStep;
    }

private:
    std::string m_implName;
    bool m_overlaysInStep = false;
};
}
