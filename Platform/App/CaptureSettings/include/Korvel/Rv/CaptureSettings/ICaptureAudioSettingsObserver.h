#pragma once

#include "Korvel/AudIO/AudioQuality.h"
#include <QStringList>

namespace Korvel::Rv
{
// Told by the capture audio settings after a setter changed a value, on the setter's thread,
// with the new value.
class ICaptureAudioSettingsObserver
{
public:
    virtual ~ICaptureAudioSettingsObserver() = default;

    virtual void OnAudioQualityChanged(Korvel::AudIO::AudioQuality quality) = 0;
    virtual void OnMicrophoneEnableChanged(bool enabled) = 0;
    virtual void OnSystemAudioEnableChanged(bool enabled) = 0;
    virtual void OnMicrophoneVolumeChanged(double volume) = 0;
    virtual void OnSystemVolumeChanged(double volume) = 0;
    virtual void OnMicrophoneUidsChanged(const QStringList& uids) = 0;

protected:
    ICaptureAudioSettingsObserver() = default;
    ICaptureAudioSettingsObserver(const ICaptureAudioSettingsObserver&) = default;
    ICaptureAudioSettingsObserver& operator=(const ICaptureAudioSettingsObserver&) = default;
};
}
