#pragma once

#include <Korvel/Rv/IAudioProvider.h>

#include <Korvel/PropagateConstPtr.h>

namespace Korvel::Rv::Service
{
// System sound from the audio-capture component: Start has it make the system device (the
// monitor of the default sink), whose reader the audio input library makes. The component is
// the sound server itself, so it is installed while a server answers and can be neither
// installed nor removed from here.
class ACEClient : public IAudioProvider
{
public:
    ACEClient();
    ~ACEClient() override;

    // False on this platform: nothing can be installed or removed, so no action offers it.
    bool IsInstallable() const override;
    // A sound server answers (within 2 s).
    bool IsInstalled() const override;
    bool CanInstall() const override;
    bool Install() override;
    bool CanUninstall() const override;
    bool Uninstall() override;
    bool CanGrab() override;
    bool IsGrabbing() const override;
    bool Start() override;
    void Stop() override;
    std::shared_ptr<AudIO::IAudioReader> CreateReader(AudIO::AudioQuality quality,
                                                      const std::shared_ptr<const Time::IChronometer>& chronometer) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
} // namespace Korvel::Rv::Service
