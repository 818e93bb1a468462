#pragma once

#include "Korvel/CaptuRE/CaptureSessionInitializer.h"
#include "Korvel/CaptuRE/DeviceSource.h"
#include "Korvel/CaptuRE/ICaptureSession.h"
#include "Korvel/CaptuRE/IDeviceMonitor.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>
#include <string>

namespace Korvel::CaptuRE
{
class ICaptureFactory : public virtual Korvel::IRefCountable
{
public:
    // The factory's device monitor (one per factory).
    virtual boost::intrusive_ptr<IDeviceMonitor> GetDeviceMonitor() = 0;

    // A new session capturing the first unit of the initializer; it starts at once on a thread of
    // its own and tells its observers captureStarted, or handleError(kCaptureErrorFatal) when the
    // camera cannot be opened. `implName` is accepted for every name (one implementation exists).
    // Throws std::invalid_argument when there is no unit, the unit's device or mode was not made
    // by this library, or the pixel format cannot be produced.
    virtual boost::intrusive_ptr<ICaptureSession> CreateCaptureSession(const CaptureSessionInitializer& initializer,
                                                                      const std::string& implName)
        = 0;
};

class CaptureFactory
{
public:
    // A new factory. Its device monitor is created with the factory, on the calling thread,
    // which must run a Qt event loop for hot-plug notifications (the GUI thread).
    static boost::intrusive_ptr<ICaptureFactory> Create();

    // Makes factories created afterwards list the devices of `source` instead of the
    // system's (tests); null restores the system's devices. The device monitor of every such
    // factory hears the source's changes.
    static void SetDeviceSourceForTests(std::shared_ptr<IDeviceSource> source);
};
}
