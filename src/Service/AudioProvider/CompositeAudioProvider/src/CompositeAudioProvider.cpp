#include "AudioProvider/CompositeAudioProvider.h"

#include "AudioProvider/ACERegister.h"
#include "AudioProvider/DorozUrazodeRegister.h"

#include <IoC/IoCUtils.h>

#include <glog/logging.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

namespace Korvel::Rv::Service
{
Hypodermic::ContainerBuilder CompositeAudioProvider::Register()
{
    Hypodermic::ContainerBuilder providers;
    providers.addRegistrations(ACE::Register());
    providers.addRegistrations(DorozUrazode::Register());
    return Register(providers);
}

Hypodermic::ContainerBuilder CompositeAudioProvider::Register(const Hypodermic::ContainerBuilder& providers)
{
    std::shared_ptr<Hypodermic::Container> inner = providers.build();
    Hypodermic::ContainerBuilder builder;
    builder.registerInstanceFactory(WeakSingletonFactory<IAudioProvider>([inner](Hypodermic::ComponentContext&) {
        const std::vector<std::shared_ptr<IAudioProvider>> resolved = inner->resolveAll<IAudioProvider>();
        auto composite = std::make_shared<CompositeAudioProvider>(GetBestProvider(resolved));
        VLOG(30) << "CompositeAudioProvider: Audio Providers count = " << resolved.size();
        for (const auto& provider : resolved)
            VLOG(30) << "CompositeAudioProvider:   * " << GetProviderName(provider.get());
        VLOG(30) << "CompositeAudioProvider: Selected Audio Provider = "
                 << GetProviderName(composite->GetChosenProvider().get());
        return std::shared_ptr<IAudioProvider>(composite);
    }));
    return builder;
}

std::shared_ptr<IAudioProvider> CompositeAudioProvider::GetBestProvider(
    const std::vector<std::shared_ptr<IAudioProvider>>& providers)
{
    std::vector<std::shared_ptr<IAudioProvider>> sorted = providers;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const std::shared_ptr<IAudioProvider>& a, const std::shared_ptr<IAudioProvider>& b) {
                         return a->CanGrab() && !b->CanGrab();
                     });
    return sorted.empty() ? nullptr : sorted.front();
}

std::string CompositeAudioProvider::GetProviderName(const IAudioProvider* provider)
{
    if (!provider)
        return "NULL";
    const char* raw = typeid(*provider).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    const std::string name = status == 0 && demangled ? demangled : raw;
    std::free(demangled);
    return name;
}

CompositeAudioProvider::CompositeAudioProvider(std::shared_ptr<IAudioProvider> chosen)
    : m_chosen(std::move(chosen))
{
}

bool CompositeAudioProvider::IsInstallable() const
{
    return m_chosen && m_chosen->IsInstallable();
}

bool CompositeAudioProvider::IsInstalled() const
{
    return m_chosen && m_chosen->IsInstalled();
}

bool CompositeAudioProvider::CanInstall() const
{
    return m_chosen && m_chosen->CanInstall();
}

bool CompositeAudioProvider::Install()
{
    return m_chosen && m_chosen->Install();
}

bool CompositeAudioProvider::CanUninstall() const
{
    return m_chosen && m_chosen->CanUninstall();
}

bool CompositeAudioProvider::Uninstall()
{
    return m_chosen && m_chosen->Uninstall();
}

bool CompositeAudioProvider::CanGrab()
{
    return m_chosen && m_chosen->CanGrab();
}

bool CompositeAudioProvider::IsGrabbing() const
{
    return m_chosen && m_chosen->IsGrabbing();
}

bool CompositeAudioProvider::Start()
{
    return m_chosen && m_chosen->Start();
}

void CompositeAudioProvider::Stop()
{
    if (m_chosen)
        m_chosen->Stop();
}

std::shared_ptr<AudIO::IAudioReader> CompositeAudioProvider::CreateReader(
    AudIO::AudioQuality quality, const std::shared_ptr<const Time::IChronometer>& chronometer)
{
    return m_chosen ? m_chosen->CreateReader(quality, chronometer) : nullptr;
}
} // namespace Korvel::Rv::Service
