#include "Korvel/Rv/CaptureSettings/CaptureAudioSettings.h"

#include "Korvel/App/SettingsClassCore.h"
#include "Korvel/Rv/IApplicationSettingsManager.h"

namespace Korvel::Rv
{
namespace
{
const std::string AudioQualityKey = "Settings/CaptureAudio/AudioQuality";
const std::string MicrophoneEnabledKey = "Settings/CaptureAudio/MicrophoneEnabled";
const std::string MicrophoneUidsKey = "Settings/CaptureAudio/MicrophoneUids";
const std::string MicrophoneVolumeKey = "Settings/CaptureAudio/MicrophoneVolume";
const std::string SystemAudioEnabledKey = "Settings/CaptureAudio/SystemAudioEnabled";
const std::string SystemVolumeKey = "Settings/CaptureAudio/SystemVolume";
const std::string MicrophonePermissionKey = "Settings/CaptureAudio/MicrophonePermissionMustBeRequested";
const std::string SystemAudioPermissionKey = "Settings/CaptureAudio/SystemAudioPermissionMustBeRequested";

constexpr double DefaultVolume = 1.0;
constexpr double MinimumVolume = 0.0;
constexpr double MaximumVolume = 2.0;

double ClampVolume(double volume)
{
    return App::ClampSetting(volume, MinimumVolume, MaximumVolume, DefaultVolume);
}
}

struct CaptureAudioSettings::Impl : App::SettingsClassCore<ICaptureAudioSettingsObserver>
{
    using SettingsClassCore::SettingsClassCore;
};

CaptureAudioSettings::CaptureAudioSettings(const std::shared_ptr<IApplicationSettingsManager>& store)
    : m_impl(new Impl(store))
{
}

CaptureAudioSettings::~CaptureAudioSettings() = default;

void CaptureAudioSettings::RegisterEventHandler(ICaptureAudioSettingsObserver* observer)
{
    m_impl->Observers().RegisterEventHandler(observer);
}

void CaptureAudioSettings::UnregisterEventHandler(ICaptureAudioSettingsObserver* observer)
{
    m_impl->Observers().UnregisterEventHandler(observer);
}

AudIO::AudioQuality CaptureAudioSettings::GetAudioQuality() const
{
    return m_impl->Read(AudioQualityKey, AudIO::DefaultAudioQuality);
}

void CaptureAudioSettings::SetAudioQuality(AudIO::AudioQuality quality)
{
    m_impl->Write(AudioQualityKey, quality, AudIO::DefaultAudioQuality,
                  &ICaptureAudioSettingsObserver::OnAudioQualityChanged);
}

bool CaptureAudioSettings::IsMicrophoneEnabled() const
{
    return m_impl->Read(MicrophoneEnabledKey, true);
}

void CaptureAudioSettings::SetMicrophoneEnabled(bool enabled)
{
    m_impl->Write(MicrophoneEnabledKey, enabled, true, &ICaptureAudioSettingsObserver::OnMicrophoneEnableChanged);
}

QStringList CaptureAudioSettings::GetMicrophoneUids() const
{
    return m_impl->Read(MicrophoneUidsKey, QStringList());
}

void CaptureAudioSettings::SetMicrophoneUids(const QStringList& uids)
{
    m_impl->Write(MicrophoneUidsKey, uids, QStringList(), &ICaptureAudioSettingsObserver::OnMicrophoneUidsChanged);
}

double CaptureAudioSettings::GetMicrophoneVolume() const
{
    return ClampVolume(m_impl->Read(MicrophoneVolumeKey, DefaultVolume));
}

void CaptureAudioSettings::SetMicrophoneVolume(double volume)
{
    m_impl->Write(MicrophoneVolumeKey, ClampVolume(volume), DefaultVolume,
                  &ICaptureAudioSettingsObserver::OnMicrophoneVolumeChanged);
}

bool CaptureAudioSettings::IsSystemAudioEnabled() const
{
    return m_impl->Read(SystemAudioEnabledKey, false);
}

void CaptureAudioSettings::SetSystemAudioEnabled(bool enabled)
{
    m_impl->Write(SystemAudioEnabledKey, enabled, false, &ICaptureAudioSettingsObserver::OnSystemAudioEnableChanged);
}

double CaptureAudioSettings::GetSystemVolume() const
{
    return ClampVolume(m_impl->Read(SystemVolumeKey, DefaultVolume));
}

void CaptureAudioSettings::SetSystemVolume(double volume)
{
    m_impl->Write(SystemVolumeKey, ClampVolume(volume), DefaultVolume,
                  &ICaptureAudioSettingsObserver::OnSystemVolumeChanged);
}

bool CaptureAudioSettings::MicrophonePermissionMustBeRequested() const
{
    return m_impl->Read(MicrophonePermissionKey, true);
}

void CaptureAudioSettings::SetMicrophonePermissionMustBeRequested(bool mustBeRequested)
{
    m_impl->WriteSilently(MicrophonePermissionKey, mustBeRequested, true);
}

bool CaptureAudioSettings::SystemAudioPermissionMustBeRequested() const
{
    return m_impl->Read(SystemAudioPermissionKey, false);
}

void CaptureAudioSettings::SetSystemAudioPermissionMustBeRequested(bool mustBeRequested)
{
    m_impl->WriteSilently(SystemAudioPermissionKey, mustBeRequested, false);
}
}
