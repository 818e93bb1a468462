#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/CaptureSettings/ICaptureSettingsController.h"

namespace Korvel::Rv
{
class CaptureSettingsController : public ICaptureSettingsController
{
public:
    CaptureSettingsController(const std::shared_ptr<CaptureAudioSettings>& audio,
                              const std::shared_ptr<CaptureCursorSettings>& cursor,
                              const std::shared_ptr<CaptureGeneralSettings>& general,
                              const std::shared_ptr<CaptureKeyboardSettings>& keyboard,
                              const std::shared_ptr<CaptureVideoSettings>& video,
                              const std::shared_ptr<CaptureWebCameraSettings>& webCamera,
                              const std::shared_ptr<CaptureStreamingSettings>& streaming);
    ~CaptureSettingsController() override;

    std::shared_ptr<CaptureAudioSettings> GetAudioSettings() const override;
    std::shared_ptr<CaptureCursorSettings> GetCursorSettings() const override;
    std::shared_ptr<CaptureGeneralSettings> GetGeneralSettings() const override;
    std::shared_ptr<CaptureKeyboardSettings> GetKeyboardSettings() const override;
    std::shared_ptr<CaptureVideoSettings> GetVideoSettings() const override;
    std::shared_ptr<CaptureWebCameraSettings> GetWebCameraSettings() const override;
    std::shared_ptr<CaptureStreamingSettings> GetStreamingSettings() const override;
    CaptureSettings GetCaptureSettings() const override;

private:
    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
