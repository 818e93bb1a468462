#pragma once

#include <Korvel/AudIO/AudioQuality.h>
#include <Korvel/AudIO/IAudioReader.h>
#include <Korvel/Time/IChronometer.h>

#include <memory>

namespace Korvel::Rv
{
// A provider of system sound (what the computer itself plays). A reader is made only after a
// successful Start; Stop ends grabbing.
class IAudioProvider
{
public:
    virtual ~IAudioProvider() = default;

    // The provider has a component the user can install and remove.
    virtual bool IsInstallable() const = 0;
    virtual bool IsInstalled() const = 0;
    virtual bool CanInstall() const = 0;
    virtual bool Install() = 0;
    virtual bool CanUninstall() const = 0;
    virtual bool Uninstall() = 0;
    // System sound can be captured now (a provider may connect to its driver here).
    virtual bool CanGrab() = 0;
    // Start succeeded and Stop was not called since.
    virtual bool IsGrabbing() const = 0;
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    // A reader of the grabbed sound, stamped with the chronometer; null when none can be made.
    virtual std::shared_ptr<AudIO::IAudioReader> CreateReader(AudIO::AudioQuality quality,
                                                              const std::shared_ptr<const Time::IChronometer>& chronometer) = 0;
};
} // namespace Korvel::Rv
