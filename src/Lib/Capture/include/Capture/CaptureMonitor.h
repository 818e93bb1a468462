#pragma once

#include "Capture/Provider.h"

#include "Common/DeviceMonitor.h"
#include "Korvel/AudIO/IAudioDeviceManagerObserver.h"
#include "Korvel/Core/EventPublisher.h"
#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Time/IDurationTimer.h"
#include "Korvel/ioPath.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Korvel::Rv
{
class ICaptureMonitorObserver
{
public:
    virtual ~ICaptureMonitorObserver() = default;
    // The free space of the output volume fell to the limit; checking has ended.
    virtual void OnOverflowDrive() = 0;
    // Inputs of the recording left the system: the web camera, a microphone or the source of
    // system sound, as the recording has them. Each input is told of once per monitoring.
    virtual void OnDeviceDisconnect(const std::vector<Provider>& left) = 0;
};

// Where the monitor hears of sound devices coming and going.
using IAudioDeviceEvents = Korvel::Core::EventPublisher<Korvel::AudIO::IAudioDeviceManagerObserver>;

class ICaptureMonitor : public Korvel::Core::EventPublisher<ICaptureMonitorObserver>
{
public:
    ~ICaptureMonitor() override = default;
    virtual void StartMonitoring(const std::vector<Provider>& inputs, const Korvel::ioPath& output) = 0;
    virtual void StopMonitoring() = 0;
};

// Watches a running recording: once a second the free space of the output folder's volume, and
// the departure of the recording's web camera, microphones and system-sound source. Observers are
// told on the timer's thread and on the threads of the device notifications (the GUI thread for
// the program's monitors).
class CaptureMonitor : public ICaptureMonitor
{
public:
    // Free bytes for the user on the volume that holds the path (-1 when unknown).
    using DiskSpaceFunction = std::function<std::int64_t(const Korvel::ioPath&)>;

    // Without a disk-space function the volume is asked directly; without sound-device events the
    // audio library's device manager tells.
    CaptureMonitor(const std::shared_ptr<Korvel::Time::IDurationTimer>& timer,
                   const std::shared_ptr<IDeviceMonitor>& deviceMonitor, std::int64_t minimumFreeBytes,
                   DiskSpaceFunction diskSpace = {}, std::shared_ptr<IAudioDeviceEvents> audioDevices = {});
    ~CaptureMonitor() override;

    void RegisterEventHandler(ICaptureMonitorObserver* observer) override;
    void UnregisterEventHandler(ICaptureMonitorObserver* observer) override;

    void StartMonitoring(const std::vector<Provider>& inputs, const Korvel::ioPath& output) override;
    void StopMonitoring() override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
