#pragma once

#include "Korvel/Rv/CaptureSettings/CaptureValueTypes.h"

namespace Korvel::Rv
{
// Told by the capture general settings after a setter changed a value, on the setter's thread,
// with the new value.
class ICaptureGeneralSettingsObserver
{
public:
    virtual ~ICaptureGeneralSettingsObserver() = default;

    virtual void OnStreamsWriteModeChanged(StreamsWriteMode mode) = 0;
    virtual void OnIndicatorVisibleChanged(bool visible) = 0;

protected:
    ICaptureGeneralSettingsObserver() = default;
    ICaptureGeneralSettingsObserver(const ICaptureGeneralSettingsObserver&) = default;
    ICaptureGeneralSettingsObserver& operator=(const ICaptureGeneralSettingsObserver&) = default;
};
}
