#include "Capture/CaptureMonitor.h"

#include "Korvel/Core/EventHandlerList.h"
#include "Korvel/Rv/InstanceRegistry.h"
#include "Korvel/Util/PathUtils.h"

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <stdexcept>

namespace Korvel::Rv
{
namespace
{
constexpr std::chrono::microseconds kCheckInterval{1000000};
}

struct CaptureMonitor::Impl : public Korvel::CaptuRE::IDeviceMonitorObserver
{
    Impl(CaptureMonitor* owner, const std::shared_ptr<Korvel::Time::IDurationTimer>& durationTimer,
         const std::shared_ptr<IDeviceMonitor>& devices, std::int64_t minimum, DiskSpaceFunction space)
        : deviceMonitor(devices)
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
        bool monitored = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            monitored = std::any_of(inputs.begin(), inputs.end(), [&camera](const Provider& input) {
                return input.type == camera.type && input.uid == camera.uid;
            });
        }
        if (monitored)
            observers.PerformAll(&ICaptureMonitorObserver::OnDeviceDisconnect);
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
    std::shared_ptr<Korvel::Time::IDurationTimer> timer;
    const std::int64_t minimumFreeBytes;
    DiskSpaceFunction diskSpace;
    // Guards the inputs and the folder, which StartMonitoring writes and the callbacks read.
    std::mutex mutex;
    std::vector<Provider> inputs;
    Korvel::ioPath folder;
    Korvel::Rv::AutoInstanceRegistrator registration;
};

CaptureMonitor::CaptureMonitor(const std::shared_ptr<Korvel::Time::IDurationTimer>& timer,
                               const std::shared_ptr<IDeviceMonitor>& deviceMonitor, std::int64_t minimumFreeBytes,
                               DiskSpaceFunction diskSpace)
    : m_impl(new Impl(this, timer, deviceMonitor, minimumFreeBytes, std::move(diskSpace)))
{
}

CaptureMonitor::~CaptureMonitor()
{
    try
    {
        m_impl->deviceMonitor->UnregisterEventHandler(m_impl.get());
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
        m_impl->folder = output.parent_path();
    }
    m_impl->deviceMonitor->RegisterEventHandler(m_impl.get());
    m_impl->StartTimer();
}

void CaptureMonitor::StopMonitoring()
{
    m_impl->deviceMonitor->UnregisterEventHandler(m_impl.get());
    m_impl->timer->Stop();
}
}
