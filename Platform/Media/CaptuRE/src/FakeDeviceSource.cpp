/*
 * Serves a device list set by hand and reports every SetDevices call to the watcher, with one
 * mutex guarding the list, the callback and the scan count.
 */
#include "Korvel/CaptuRE/DeviceSource.h"

namespace Korvel::CaptuRE
{
void FakeDeviceSource::SetDevices(std::vector<DeviceDescription> devices)
{
    std::function<void()> changed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_devices = std::move(devices);
        // Copied here and called after unlocking, because the callback may call Scan, which takes
        // this mutex.
        changed = m_changed;
    }
    if (changed)
        changed();
}

std::vector<DeviceDescription> FakeDeviceSource::Scan()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_scans;
    return m_devices;
}

void FakeDeviceSource::Watch(std::function<void()> changed)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_changed = std::move(changed);
}

int FakeDeviceSource::ScanCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_scans;
}
}
