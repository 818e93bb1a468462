#pragma once

#include "Korvel/Rv/Scheduler/PowerAction.h"
#include <boost/optional.hpp>

namespace Korvel::Rv
{
// Told by the capture finish-action settings after a setter changed a value, on the setter's thread,
// with the new value.
class ICaptureFinishActionSettingsObserver
{
public:
    virtual ~ICaptureFinishActionSettingsObserver() = default;

    virtual void OnCaptureFinishActionChanged(PowerAction action) = 0;
    virtual void OnTemporaryCaptureFinishActionChanged(const boost::optional<PowerAction>& action) = 0;

protected:
    ICaptureFinishActionSettingsObserver() = default;
    ICaptureFinishActionSettingsObserver(const ICaptureFinishActionSettingsObserver&) = default;
    ICaptureFinishActionSettingsObserver& operator=(const ICaptureFinishActionSettingsObserver&) = default;
};
}
