#pragma once

#include "Korvel/CaptuRE/ICaptureDevice.h"
#include "Korvel/CaptuRE/IDeviceMonitorObserver.h"
#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/IDeviceMonitor.h"

#include <boost/intrusive_ptr.hpp>

#include <vector>

namespace Korvel::Rv
{
// The application's device monitor: forwards to the capture library's monitor, which calls
// the observers on the GUI thread.
class DeviceMonitor : public IDeviceMonitor
{
public:
    DeviceMonitor();
    ~DeviceMonitor() override;

    void RegisterEventHandler(Korvel::CaptuRE::IDeviceMonitorObserver* observer) override;
    void UnregisterEventHandler(Korvel::CaptuRE::IDeviceMonitorObserver* observer) override;
    std::vector<boost::intrusive_ptr<Korvel::CaptuRE::ICaptureDevice>> AvailableDevices(int deviceType) const override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
