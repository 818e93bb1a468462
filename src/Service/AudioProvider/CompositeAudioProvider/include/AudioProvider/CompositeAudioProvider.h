#pragma once

#include <Korvel/Rv/IAudioProvider.h>

#include <Hypodermic/ContainerBuilder.h>

#include <memory>
#include <string>
#include <vector>

namespace Korvel::Rv::Service
{
// The program's system-audio provider: chooses one provider when it is made and forwards every
// operation to it. Without a chosen provider the bool operations answer false, Stop does nothing
// and CreateReader gives null.
class CompositeAudioProvider : public IAudioProvider
{
public:
    // A builder with one registration: IAudioProvider, a weak singleton that is this composite
    // over the providers of ACE::Register() and DorozUrazode::Register(), in that order.
    static Hypodermic::ContainerBuilder Register();
    // The same over the IAudioProvider registrations of `providers`, in their order.
    static Hypodermic::ContainerBuilder Register(const Hypodermic::ContainerBuilder& providers);

    // The first provider that can grab, else the first one; null for an empty list. CanGrab may be
    // asked more than once per provider.
    static std::shared_ptr<IAudioProvider> GetBestProvider(const std::vector<std::shared_ptr<IAudioProvider>>& providers);
    // The demangled class name of the provider, or "NULL".
    static std::string GetProviderName(const IAudioProvider* provider);

    explicit CompositeAudioProvider(std::shared_ptr<IAudioProvider> chosen);

    const std::shared_ptr<IAudioProvider>& GetChosenProvider() const { return m_chosen; }

    bool IsInstallable() const override;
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
    std::shared_ptr<IAudioProvider> m_chosen;
};
} // namespace Korvel::Rv::Service
