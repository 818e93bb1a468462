#pragma once

#include "Korvel/Rv/CaptureSettings/CaptureValueTypes.h"
#include <QSize>
#include <string>

namespace Korvel::Rv
{
// Told by the capture web-camera settings after a setter changed a value, on the setter's thread,
// with the new value.
class ICaptureWebCameraSettingsObserver
{
public:
    virtual ~ICaptureWebCameraSettingsObserver() = default;

    virtual void OnWebCameraEnableChanged(bool enabled) = 0;
    virtual void OnWebCameraUIDChanged(const std::string& uid) = 0;
    virtual void OnWebCameraFrameRateChanged(double frameRate) = 0;
    virtual void OnWebCameraOutputFrameSizeChanged(const QSize& size) = 0;
    virtual void OnPIPPositionChanged(PIPPosition position) = 0;
    virtual void OnPIPSizeChanged(int size) = 0;

protected:
    ICaptureWebCameraSettingsObserver() = default;
    ICaptureWebCameraSettingsObserver(const ICaptureWebCameraSettingsObserver&) = default;
    ICaptureWebCameraSettingsObserver& operator=(const ICaptureWebCameraSettingsObserver&) = default;
};
}
