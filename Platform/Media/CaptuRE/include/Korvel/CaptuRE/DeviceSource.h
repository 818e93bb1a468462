#pragma once

// Where device lists come from: the system's V4L2 nodes, or a list tests control.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Korvel::CaptuRE
{
struct DeviceDescription
{
    int kind = 0;
    std::string id;
    std::string name;
    std::string node; // "/dev/videoN" for system devices
};

class IDeviceSource
{
public:
    virtual ~IDeviceSource() = default;
    virtual std::vector<DeviceDescription> Scan() = 0;
    // `changed` is called (on the thread that owns the source's watcher, or the caller of a
    // test change) whenever the list may have changed; an empty function stops the calls.
    virtual void Watch(std::function<void()> changed) = 0;
};

// A device list that tests set; every change is announced at once.
class FakeDeviceSource : public IDeviceSource
{
public:
    void SetDevices(std::vector<DeviceDescription> devices);
    std::vector<DeviceDescription> Scan() override;
    void Watch(std::function<void()> changed) override;
    int ScanCount() const;

private:
    mutable std::mutex m_mutex;
    std::vector<DeviceDescription> m_devices;
    std::function<void()> m_changed;
    int m_scans = 0;
};
}
