/*
 * Declares an abstract source of capture devices: AvailableDevices hands out the devices of one
 * type as counted references, and observers are served through the publisher base.
 */
#pragma once

#include "Korvel/CaptuRE/ICaptureDevice.h"
#include "Korvel/CaptuRE/IDeviceMonitorObserver.h"
#include "Korvel/Core/EventPublisher.h"

#include <boost/intrusive_ptr.hpp>

#include <vector>

namespace Korvel::Rv
{
class IDeviceMonitor : public Korvel::Core::EventPublisher<Korvel::CaptuRE::IDeviceMonitorObserver>
{
public:
    ~IDeviceMonitor() override = default;
    virtual std::vector<boost::intrusive_ptr<Korvel::CaptuRE::ICaptureDevice>>
    AvailableDevices(int deviceType) const = 0;
};
}
