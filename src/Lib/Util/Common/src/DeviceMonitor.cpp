#include "Common/DeviceMonitor.h"

#include "Korvel/CaptuRE/CaptureFactory.h"

namespace Korvel::Rv
{
struct DeviceMonitor::Impl
{
    // Declared in creation order; the monitor goes first on destruction.
    boost::intrusive_ptr<Korvel::CaptuRE::ICaptureFactory> factory;
    boost::intrusive_ptr<Korvel::CaptuRE::IDeviceMonitor> monitor;
};

DeviceMonitor::DeviceMonitor() : m_impl(new Impl)
{
    m_impl->factory = Korvel::CaptuRE::CaptureFactory::Create();
    m_impl->monitor = m_impl->factory->GetDeviceMonitor();
}

DeviceMonitor::~DeviceMonitor()
{
    m_impl->monitor.reset();
    m_impl->factory.reset();
}

void DeviceMonitor::RegisterEventHandler(Korvel::CaptuRE::IDeviceMonitorObserver* observer)
{
    m_impl->monitor->RegisterEventHandler(observer);
}

void DeviceMonitor::UnregisterEventHandler(Korvel::CaptuRE::IDeviceMonitorObserver* observer)
{
    m_impl->monitor->UnregisterEventHandler(observer);
}

std::vector<boost::intrusive_ptr<Korvel::CaptuRE::ICaptureDevice>> DeviceMonitor::AvailableDevices(int deviceType) const
{
    return m_impl->monitor->GetDevices(deviceType);
}
}
