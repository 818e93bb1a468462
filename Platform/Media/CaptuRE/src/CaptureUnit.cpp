/*
 * Pairs a device with settings at construction and throws std::logic_error unless the device lists
 * a mode of that kind with the same description.
 */
#include "Korvel/CaptuRE/CaptureUnit.h"

#include "Korvel/Exception.h"

#include <boost/throw_exception.hpp>

#include <algorithm>
#include <stdexcept>

namespace Korvel::CaptuRE
{
CaptureUnit::CaptureUnit(boost::intrusive_ptr<ICaptureDevice> device, boost::intrusive_ptr<ICaptureSettings> settings)
    : m_device(std::move(device))
    , m_settings(std::move(settings))
{
    bool offered = false;
    // A null device or null settings leaves `offered` false and ends in the same exception as a
    // mismatch.
    if (m_device && m_settings)
    {
        const auto modes = m_device->GetCaptureSettings(m_settings->GetKind());
        const std::string description = m_settings->GetDescription();
        offered = std::any_of(modes.begin(), modes.end(), [&](const auto& mode) {
            return mode && mode->GetDescription() == description;
        });
    }
    if (!offered)
        boost::throw_exception(Korvel::AddStack(std::logic_error("Incompatible device and settings")),
                               BOOST_CURRENT_LOCATION);
}
}
