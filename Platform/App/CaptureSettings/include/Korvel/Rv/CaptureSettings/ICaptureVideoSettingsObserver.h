#pragma once

#include "Korvel/Rv/CaptureSettings/CaptureValueTypes.h"
#include <QRect>

namespace Korvel::Rv
{
class VideoCodecSettings;

// Told by the capture video settings after a setter changed a value, on the setter's thread,
// with the new value.
class ICaptureVideoSettingsObserver
{
public:
    virtual ~ICaptureVideoSettingsObserver() = default;

    virtual void OnSelectedVideoCodecChanged(VideoCodecId codecId) = 0;
    virtual void OnVideoCodecSettingsChanged(const VideoCodecSettings& settings) = 0;
    virtual void OnUserCaptureSelectedAreaChanged(const QRect& area) = 0;
    virtual void OnFrameRateChanged(double frameRate) = 0;
    virtual void OnFrameSizeChanged(FrameSizeId frameSize) = 0;
    virtual void OnResizeMethodChanged(ResizeMethod method) = 0;
    virtual void OnDownscaleHiDPIEnabledChanged(bool enabled) = 0;
    virtual void OnVideoCaptureMethodChanged(VideoCaptureMethod method) = 0;
    virtual void OnDesktopCompositionStateChanged(bool needDisabled) = 0;
    virtual void OnTextureSharingCaptureEnabled(bool enabled) = 0;

protected:
    ICaptureVideoSettingsObserver() = default;
    ICaptureVideoSettingsObserver(const ICaptureVideoSettingsObserver&) = default;
    ICaptureVideoSettingsObserver& operator=(const ICaptureVideoSettingsObserver&) = default;
};
}
