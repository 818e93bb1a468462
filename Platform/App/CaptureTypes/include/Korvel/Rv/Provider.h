#pragma once

#include "Korvel/Rv/CaptureTypes.h"

#include "Korvel/CaptuRE/ICaptureDevice.h"

#include <QRect>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <ostream>
#include <string>

namespace Korvel::Rv
{
// One capture input of a recording: a screen, a window, the web camera, a microphone or
// system sound. Copies share the camera device.
struct Provider
{
    Provider() = default;
    // A web-camera input for the device: its unique id, then its display name; volume 1.0.
    explicit Provider(const boost::intrusive_ptr<Korvel::CaptuRE::ICaptureDevice>& device);

    boost::intrusive_ptr<Korvel::CaptuRE::ICaptureDevice> device;
    DeviceTypeId type = Invalid;
    // Numeric id of a captured screen or window; 0 for other inputs.
    std::int64_t id = 0;
    std::string uid;
    std::string name;
    // Screen coordinates (screen and window inputs).
    QRect captureArea;
    double audioVolume = 1.0;
};

// Providers are the same input when their uids are equal; nothing else is compared.
bool operator==(const Provider& left, const Provider& right);
bool operator!=(const Provider& left, const Provider& right);

// One log fragment describing the input (no line break).
std::ostream& operator<<(std::ostream& stream, const Provider& provider);
}
