#pragma once

#include <Korvel/Rv/IAudioProvider.h>

#include <Korvel/PropagateConstPtr.h>

namespace Korvel::Rv::Service
{
// System sound from a kernel audio driver installed apart from the program. Connects to the
// driver's service when made (and again from CanGrab); Start makes the reader that maps the
// driver's queue and starts its tap. Nothing can be installed from here. Works on the
// process-wide driver connection (Native::DriverConnection()), which on Linux finds no driver.
class DorozUrazodeClient : public IAudioProvider
{
public:
    // The IOKit-style class name of the driver's service.
    static const char* const SERVICE_CLASS_NAME;

    DorozUrazodeClient();
    ~DorozUrazodeClient() override;

    bool IsInstallable() const override;
    bool IsInstalled() const override;
    bool CanInstall() const override;
    bool Install() override;
    bool CanUninstall() const override;
    bool Uninstall() override;
    bool CanGrab() override;
    bool IsGrabbing() const override;
    // False also when the reader could not map the driver's queue or start its tap.
    bool Start() override;
    void Stop() override;
    std::shared_ptr<AudIO::IAudioReader> CreateReader(AudIO::AudioQuality quality,
                                                      const std::shared_ptr<const Time::IChronometer>& chronometer) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
} // namespace Korvel::Rv::Service
