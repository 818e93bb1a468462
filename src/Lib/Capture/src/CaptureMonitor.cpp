#include "Capture/CaptureMonitor.h"

#include "Korvel/AudIO/AudioDeviceManager.h"
#include "Korvel/Core/EventHandlerList.h"
#include "Korvel/Rv/InstanceRegistry.h"
#include "Korvel/Util/PathUtils.h"

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>

namespace Korvel::Rv
{
namespace
{
constexpr std::chrono::microseconds kCheckInterval{1000000};

// The audio library's device manager as the monitor's source of sound-device events.
class DeviceManagerEvents : public IAudioDeviceEvents
{
public:
    void RegisterEventHandler(Korvel::AudIO::IAudioDeviceManagerObserver* observer) override
    {
        Korvel::AudIO::AudioDeviceManager::Instance().RegisterEventHandler(observer);
    }
    void UnregisterEventHandler(Korvel::AudIO::IAudioDeviceManagerObserver* observer) override
    {
        Korvel::AudIO::AudioDeviceManager::Instance().UnregisterEventHandler(observer);
    }
};

bool IsSoundInput(const Provider& input)
{
    return input.type == InputDevice || input.type == SystemAudio;
}
}

struct CaptureMonitor::Impl : public Korvel::CaptuRE::IDeviceMonitorObserver,
                              public Korvel::AudIO::IAudioDeviceManagerObserver
{
    Impl(CaptureMonitor* owner, const std::shared_ptr<Korvel::Time::IDurationTimer>& durationTimer,
         const std::shared_ptr<IDeviceMonitor>& devices, std::int64_t minimum, DiskSpaceFunction space,
         std::shared_ptr<IAudioDeviceEvents> sound)
        : deviceMonitor(devices)
        , audioDevices(sound ? std::move(sound) : std::make_shared<DeviceManagerEvents>())
        , timer(durationTimer)
        , minimumFreeBytes(minimum)
        , diskSpace(space ? std::move(space) : DiskSpaceFunction(&Korvel::Util::GetAvailableDiskSpace))
        , registration(static_cast<ICaptureMonitor*>(owner))
    {
        if (!timer || !deviceMonitor)
            throw std::logic_error("NotNull can not initialized by null");
    }

    void deviceArrived(const boost::intrusive_ptr<Korvel::CaptuRE::ICaptureDevice>&) override {}

    void deviceLeft(const boost::intrusive_ptr<Korvel::CaptuRE::ICaptureDevice>& device) override
    {
        if (!device)
            return;
        const Provider camera(device);
        ReportLeft([&camera](const Provider& input) { return input.type == camera.type && input.uid == camera.uid; });
    }

    void OnDefaultDeviceChanged(const Korvel::AudIO::AudioDeviceInfo&) override {}
    void OnAudioDeviceConnected(const Korvel::AudIO::AudioDeviceInfo&) override {}
    void OnAudioDeviceDisconnected(const Korvel::AudIO::AudioDeviceInfo& device) override
    {
        ReportLeft([&device](const Provider& input) { return IsSoundInput(input) && input.uid == device.uid; });
    }

    // Tells the observers about the monitored inputs that match and were not told of yet.
    template <class Matches>
    void ReportLeft(Matches matches)
    {
        std::vector<Provider> left;
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (const Provider& input : inputs)
                if (matches(input) && reported.insert(input.uid).second)
                    left.push_back(input);
        }
        if (left.empty())
            return;
        for (const Provider& input : left)
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": the recorded input " << input << " left";
        observers.PerformAll(&ICaptureMonitorObserver::OnDeviceDisconnect, left);
    }

    void WatchDevices(bool watch)
    {
        deviceMonitor->UnregisterEventHandler(this);
        audioDevices->UnregisterEventHandler(this);
        if (!watch)
            return;
        deviceMonitor->RegisterEventHandler(this);
        audioDevices->RegisterEventHandler(this);
    }

    void StartTimer()
    {
        timer->Start(kCheckInterval, [this](Korvel::Time::ITimer::FinishReason reason) { CheckFreeSpace(reason); });
    }

    void CheckFreeSpace(Korvel::Time::ITimer::FinishReason reason)
    {
        if (reason == Korvel::Time::ITimer::Stopped)
            return;
        Korvel::ioPath watched;
        {
            std::lock_guard<std::mutex> lock(mutex);
            watched = folder;
        }
        const std::int64_t available = diskSpace(watched);
        if (minimumFreeBytes >= available)
        {
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": free space " << available << " of " << watched.utf8string()
                         << " is at the limit " << minimumFreeBytes;
            observers.PerformAll(&ICaptureMonitorObserver::OnOverflowDrive);
            return;
        }
        StartTimer();
    }

    Korvel::Core::EventHandlerList<ICaptureMonitorObserver> observers;
    std::shared_ptr<IDeviceMonitor> deviceMonitor;
    std::shared_ptr<IAudioDeviceEvents> audioDevices;
    std::shared_ptr<Korvel::Time::IDurationTimer> timer;
    const std::int64_t minimumFreeBytes;
    DiskSpaceFunction diskSpace;
    // Guards the inputs, the uids told of and the folder, which StartMonitoring writes and the
    // callbacks read.
    std::mutex mutex;
    std::vector<Provider> inputs;
    std::set<std::string> reported;
    Korvel::ioPath folder;
    Korvel::Rv::AutoInstanceRegistrator registration;
};

CaptureMonitor::CaptureMonitor(const std::shared_ptr<Korvel::Time::IDurationTimer>& timer,
                               const std::shared_ptr<IDeviceMonitor>& deviceMonitor, std::int64_t minimumFreeBytes,
                               DiskSpaceFunction diskSpace, std::shared_ptr<IAudioDeviceEvents> audioDevices)
    : m_impl(new Impl(this, timer, deviceMonitor, minimumFreeBytes, std::move(diskSpace), std::move(audioDevices)))
{
}

CaptureMonitor::~CaptureMonitor()
{
    try
    {
        m_impl->WatchDevices(false);
        m_impl->timer->Stop();
    }
    catch (...)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << boost::current_exception_diagnostic_information(true);
    }
}

void CaptureMonitor::RegisterEventHandler(ICaptureMonitorObserver* observer)
{
    m_impl->observers.RegisterEventHandler(observer);
}

void CaptureMonitor::UnregisterEventHandler(ICaptureMonitorObserver* observer)
{
    m_impl->observers.UnregisterEventHandler(observer);
}

void CaptureMonitor::StartMonitoring(const std::vector<Provider>& inputs, const Korvel::ioPath& output)
{
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        m_impl->inputs = inputs;
        m_impl->reported.clear();
        m_impl->folder = output.parent_path();
    }
    m_impl->WatchDevices(true);
    m_impl->StartTimer();
}

void CaptureMonitor::StopMonitoring()
{
    m_impl->WatchDevices(false);
    m_impl->timer->Stop();
}
}
