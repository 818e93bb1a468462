#pragma once

#include "Korvel/CaptuRE/ICaptureDevice.h"

#include <boost/intrusive_ptr.hpp>

namespace Korvel::CaptuRE
{
// A device together with the mode it is to capture in.
class CaptureUnit
{
public:
    // Throws std::logic_error "Incompatible device and settings" when the device does not
    // offer a mode of that kind and description (or either is null).
    CaptureUnit(boost::intrusive_ptr<ICaptureDevice> device, boost::intrusive_ptr<ICaptureSettings> settings);

    const boost::intrusive_ptr<ICaptureDevice>& GetDevice() const { return m_device; }
    const boost::intrusive_ptr<ICaptureSettings>& GetSettings() const { return m_settings; }

private:
    boost::intrusive_ptr<ICaptureDevice> m_device;
    boost::intrusive_ptr<ICaptureSettings> m_settings;
};
}
