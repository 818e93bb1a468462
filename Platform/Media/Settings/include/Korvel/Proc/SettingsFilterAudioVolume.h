#pragma once

#include <Korvel/Proc/SettingsT.h>

#include <string>

namespace Korvel::Proc
{
// Settings of the audio volume filter: a gain factor (1.0 = unchanged).
class SettingsFilterAudioVolume : public SettingsT<SettingsFilterAudioVolume>
{
public:
    static const std::string CLASS_ID; // "FILTER_AUDIO_VOLUME_S"

    SettingsFilterAudioVolume() = default;
    explicit SettingsFilterAudioVolume(double volume);

    double GetVolume() const { return m_volume; }
    // A negative or non-finite factor throws SettingsException.
    void SetVolume(double volume);

    friend bool operator==(const SettingsFilterAudioVolume& a, const SettingsFilterAudioVolume& b)
    {
        return a.m_volume == b.m_volume;
    }

private:
    double m_volume = 1.0;
};
}
