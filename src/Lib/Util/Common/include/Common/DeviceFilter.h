#pragma once

#include "Korvel/CaptuRE/ICaptureDevice.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>
#include <vector>

namespace Korvel::Rv
{
using CaptureDevices = std::vector<boost::intrusive_ptr<Korvel::CaptuRE::ICaptureDevice>>;

class IDeviceFilter
{
public:
    virtual ~IDeviceFilter() = default;
    virtual bool IsValid(const boost::intrusive_ptr<Korvel::CaptuRE::ICaptureDevice>& device) const = 0;
    virtual CaptureDevices Filter(CaptureDevices&& devices) const = 0;
};

// A link of a filter chain: the next filter is asked first, then this one's own rule.
class BaseDeviceFilter : public IDeviceFilter
{
public:
    explicit BaseDeviceFilter(const std::shared_ptr<IDeviceFilter>& next);
    ~BaseDeviceFilter() override;

    bool IsValid(const boost::intrusive_ptr<Korvel::CaptuRE::ICaptureDevice>& device) const override;
    CaptureDevices Filter(CaptureDevices&& devices) const override;

protected:
    virtual bool IsValidImpl(const boost::intrusive_ptr<Korvel::CaptuRE::ICaptureDevice>& device) const;

private:
    std::shared_ptr<IDeviceFilter> m_next;
};

// Keeps every device except video devices without an identifier and still-image devices.
class WebCamDeviceFilter : public BaseDeviceFilter
{
public:
    explicit WebCamDeviceFilter(const std::shared_ptr<IDeviceFilter>& next);

protected:
    bool IsValidImpl(const boost::intrusive_ptr<Korvel::CaptuRE::ICaptureDevice>& device) const override;
};
}
