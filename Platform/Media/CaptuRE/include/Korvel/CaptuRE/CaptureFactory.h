#pragma once

#include "Korvel/CaptuRE/IDeviceMonitor.h"
#include "Korvel/CaptuRE/DeviceSource.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>

namespace Korvel::CaptuRE
{
class ICaptureFactory : public virtual Korvel::IRefCountable
{
public:
    // The factory's device monitor (one per factory).
    virtual boost::intrusive_ptr<IDeviceMonitor> GetDeviceMonitor() = 0;
};

class CaptureFactory
{
public:
    // A new factory. Its device monitor is created with the factory, on the calling thread,
    // which must run a Qt event loop for hot-plug notifications (the GUI thread).
    static boost::intrusive_ptr<ICaptureFactory> Create();

    // Makes factories created afterwards list the devices of `source` instead of the
    // system's (tests); null restores the system's devices.
    static void SetDeviceSourceForTests(std::shared_ptr<IDeviceSource> source);
};
}
