#pragma once

#include "Korvel/Rv/CaptureSettings/CaptureSettings.h"

#include <memory>

namespace Korvel::Rv
{
class CaptureAudioSettings;
class CaptureCursorSettings;
class CaptureGeneralSettings;
class CaptureKeyboardSettings;
class CaptureVideoSettings;
class CaptureWebCameraSettings;
class CaptureStreamingSettings;

// Hands out the seven capture settings objects (never null) and builds the settings of a
// recording from them.
class ICaptureSettingsController
{
public:
    virtual ~ICaptureSettingsController() = default;

    virtual std::shared_ptr<CaptureAudioSettings> GetAudioSettings() const = 0;
    virtual std::shared_ptr<CaptureCursorSettings> GetCursorSettings() const = 0;
    virtual std::shared_ptr<CaptureGeneralSettings> GetGeneralSettings() const = 0;
    virtual std::shared_ptr<CaptureKeyboardSettings> GetKeyboardSettings() const = 0;
    virtual std::shared_ptr<CaptureVideoSettings> GetVideoSettings() const = 0;
    virtual std::shared_ptr<CaptureWebCameraSettings> GetWebCameraSettings() const = 0;
    virtual std::shared_ptr<CaptureStreamingSettings> GetStreamingSettings() const = 0;

    // The current settings of a recording, read anew at each call.
    virtual CaptureSettings GetCaptureSettings() const = 0;

protected:
    ICaptureSettingsController() = default;
};
}
