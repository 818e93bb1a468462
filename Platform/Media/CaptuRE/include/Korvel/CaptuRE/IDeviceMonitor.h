#pragma once

#include "Korvel/CaptuRE/ICaptureDevice.h"
#include "Korvel/CaptuRE/IDeviceMonitorObserver.h"

#include <vector>

namespace Korvel::CaptuRE
{
class IDeviceMonitor : public virtual Korvel::IRefCountable
{
public:
    // The present devices whose kind flags contain `kind`, in a stable order.
    virtual std::vector<boost::intrusive_ptr<ICaptureDevice>> GetDevices(int kind) const = 0;
    virtual void RegisterEventHandler(IDeviceMonitorObserver* observer) = 0;
    virtual void UnregisterEventHandler(IDeviceMonitorObserver* observer) = 0;
};
}
