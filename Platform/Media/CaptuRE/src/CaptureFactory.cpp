#include "Korvel/CaptuRE/CaptureFactory.h"

#include "DeviceMonitor.h"
#include "V4l2DeviceSource.h"

#include <mutex>

namespace Korvel::CaptuRE
{
namespace
{
std::mutex g_sourceMutex;
std::shared_ptr<IDeviceSource> g_testSource;

class Factory final : public Korvel::RefCounted<ICaptureFactory>
{
public:
    explicit Factory(std::shared_ptr<IDeviceSource> source) : m_monitor(new DeviceMonitor(std::move(source))) {}

    boost::intrusive_ptr<IDeviceMonitor> GetDeviceMonitor() override { return m_monitor; }

private:
    boost::intrusive_ptr<IDeviceMonitor> m_monitor;
};
}

boost::intrusive_ptr<ICaptureFactory> CaptureFactory::Create()
{
    std::shared_ptr<IDeviceSource> source;
    {
        std::lock_guard<std::mutex> lock(g_sourceMutex);
        source = g_testSource;
    }
    if (!source)
        source = std::make_shared<V4l2DeviceSource>();
    return new Factory(std::move(source));
}

void CaptureFactory::SetDeviceSourceForTests(std::shared_ptr<IDeviceSource> source)
{
    std::lock_guard<std::mutex> lock(g_sourceMutex);
    g_testSource = std::move(source);
}
}
