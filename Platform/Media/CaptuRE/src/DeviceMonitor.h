#pragma once

#include "Korvel/CaptuRE/DeviceSource.h"
#include "Korvel/CaptuRE/IDeviceMonitor.h"
#include "Korvel/Core/EventHandlerList.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <mutex>

namespace Korvel::CaptuRE
{
// Keeps the current device list; rescans when the source says it may have changed and tells
// observers, on the thread that created the monitor, about devices that came and went.
class DeviceMonitor final : public Korvel::RefCounted<IDeviceMonitor>
{
public:
    explicit DeviceMonitor(std::shared_ptr<IDeviceSource> source);
    ~DeviceMonitor() override;

    std::vector<boost::intrusive_ptr<ICaptureDevice>> GetDevices(int kind) const override;
    void RegisterEventHandler(IDeviceMonitorObserver* observer) override;
    void UnregisterEventHandler(IDeviceMonitorObserver* observer) override;

private:
    // Whether the monitor still exists, for rescans that reach it from its home thread.
    struct Alive
    {
        std::recursive_mutex mutex;
        DeviceMonitor* monitor = nullptr;
    };

    void Rescan();

    std::shared_ptr<IDeviceSource> m_source;
    QPointer<QObject> m_home; // lives on the creating thread; notifications are posted to it
    mutable std::mutex m_mutex;
    std::vector<boost::intrusive_ptr<ICaptureDevice>> m_devices;
    Korvel::Core::EventHandlerList<IDeviceMonitorObserver> m_observers;
    std::shared_ptr<Alive> m_alive;
};
}
