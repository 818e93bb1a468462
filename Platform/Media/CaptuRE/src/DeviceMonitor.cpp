/*
 * Holds the list of connected devices and turns "something changed" calls from the source into
 * arrival and departure notices. The source's callback may come on any thread; it is brought to
 * the home thread, where Rescan compares a fresh scan with the stored list, swaps the list and
 * then tells observers. One mutex guards the list, while the one in Alive ties a rescan to the
 * monitor's lifetime.
 */
#include "DeviceMonitor.h"

#include "CaptureDevice.h"

#include <QCoreApplication>
#include <QThread>

#include <glog/logging.h>

#include <algorithm>

namespace Korvel::CaptuRE
{
DeviceMonitor::DeviceMonitor(std::shared_ptr<IDeviceSource> source)
    : m_source(std::move(source))
    , m_home(new QObject)
    , m_alive(std::make_shared<Alive>())
{
    m_alive->monitor = this;
    for (DeviceDescription& description : m_source->Scan())
        m_devices.push_back(new CaptureDevice(std::move(description)));
    // The callback captures these two instead of `this`, because a queued rescan can still be
    // waiting when the monitor is gone.
    QPointer<QObject> home = m_home;
    const std::shared_ptr<Alive> alive = m_alive;
    m_source->Watch([home, alive] {
        if (!home)
            return;
        auto rescan = [alive] {
            // Held for the whole rescan, so a destructor on another thread waits for it. It is
            // recursive because an observer may cause another change on this thread, which rescans
            // at once.
            std::lock_guard<std::recursive_mutex> lock(alive->mutex);
            if (alive->monitor)
                alive->monitor->Rescan();
        };
        if (QThread::currentThread() == home->thread())
            rescan();
        else
            QMetaObject::invokeMethod(home, rescan, Qt::QueuedConnection);
    });
}

DeviceMonitor::~DeviceMonitor()
{
    m_source->Watch(nullptr);
    {
        // A rescan queued before, or running on the home thread now, finishes or finds no monitor.
        std::lock_guard<std::recursive_mutex> lock(m_alive->mutex);
        m_alive->monitor = nullptr;
    }
    if (m_home && m_home->thread() != QThread::currentThread())
        m_home->deleteLater();
    else
        delete m_home.data();
}

std::vector<boost::intrusive_ptr<ICaptureDevice>> DeviceMonitor::GetDevices(int kind) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<boost::intrusive_ptr<ICaptureDevice>> devices;
    // `kind` is a bit mask: 3 returns devices of kind 1 and of kind 2, and 0 returns none.
    for (const auto& device : m_devices)
        if (device->GetKind() & kind)
            devices.push_back(device);
    return devices;
}

void DeviceMonitor::RegisterEventHandler(IDeviceMonitorObserver* observer)
{
    m_observers.RegisterEventHandler(observer);
}

void DeviceMonitor::UnregisterEventHandler(IDeviceMonitorObserver* observer)
{
    m_observers.UnregisterEventHandler(observer);
}

void DeviceMonitor::Rescan()
{
    // Scanning happens before the lock is taken, so GetDevices is not held up by a slow scan.
    std::vector<DeviceDescription> scanned = m_source->Scan();
    std::vector<boost::intrusive_ptr<ICaptureDevice>> arrived;
    std::vector<boost::intrusive_ptr<ICaptureDevice>> left;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<boost::intrusive_ptr<ICaptureDevice>> next;
        for (DeviceDescription& description : scanned)
        {
            // A device that is still there keeps its object, so pointers handed out earlier stay
            // in the list and the search for departed devices can compare pointers. With A and B
            // known and B and C scanned, B is reused, C arrives and A leaves.
            auto known = std::find_if(m_devices.begin(), m_devices.end(), [&](const auto& device) {
                return device->GetId() == description.id && device->GetKind() == description.kind;
            });
            if (known != m_devices.end())
                next.push_back(*known);
            else
            {
                next.push_back(new CaptureDevice(std::move(description)));
                arrived.push_back(next.back());
            }
        }
        for (const auto& device : m_devices)
            if (std::find(next.begin(), next.end(), device) == next.end())
                left.push_back(device);
        m_devices = std::move(next);
    }
    // Observers are called after the lock is released, since one that calls GetDevices would
    // otherwise block on the non-recursive mutex. By then the list is already the new one.
    for (const auto& device : left)
    {
        LOG(INFO) << __PRETTY_FUNCTION__ << ": device left: " << device->GetName();
        m_observers.PerformAll(&IDeviceMonitorObserver::deviceLeft, device);
    }
    for (const auto& device : arrived)
    {
        LOG(INFO) << __PRETTY_FUNCTION__ << ": device arrived: " << device->GetName();
        m_observers.PerformAll(&IDeviceMonitorObserver::deviceArrived, device);
    }
}
}
