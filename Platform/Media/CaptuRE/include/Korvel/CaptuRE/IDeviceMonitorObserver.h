#pragma once

#include "Korvel/CaptuRE/ICaptureDevice.h"

namespace Korvel::CaptuRE
{
// Told about devices that come and go, on the GUI thread.
class IDeviceMonitorObserver
{
public:
    virtual ~IDeviceMonitorObserver() = default;
    virtual void deviceArrived(const boost::intrusive_ptr<ICaptureDevice>& device) = 0;
    virtual void deviceLeft(const boost::intrusive_ptr<ICaptureDevice>& device) = 0;
};
}
