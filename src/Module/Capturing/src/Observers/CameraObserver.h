#pragma once

#include <memory>
#include <string>

namespace Korvel::Rv
{
class CaptureWebCameraSettings;
class IDeviceMonitor;
class PrivacyMonitor;
namespace UI
{
class ParentProvider;
}
}

namespace Korvel::Rv::Module::Capturing
{
namespace UI
{
class ConfiguringPanelItem;
}

// Keeps the camera switch of the configuring panel in step with the connected cameras, the
// stored camera choice and the camera permission. While the camera is on it chooses the camera,
// its frame size and rate and stores them; when the chosen camera leaves it moves to another one
// or turns the camera off. GUI thread.
class CameraObserver
{
public:
    // Throws std::logic_error for any empty argument.
    CameraObserver(const std::shared_ptr<Korvel::Rv::IDeviceMonitor>& deviceMonitor,
                   const std::shared_ptr<Korvel::Rv::PrivacyMonitor>& privacyMonitor,
                   const std::shared_ptr<Korvel::Rv::CaptureWebCameraSettings>& cameraSettings,
                   const std::shared_ptr<Korvel::Rv::UI::ParentProvider>& parentProvider);
    ~CameraObserver();
    CameraObserver(const CameraObserver&) = delete;
    CameraObserver& operator=(const CameraObserver&) = delete;

    void SetConfiguringPanel(UI::ConfiguringPanelItem* panel);
    // With the camera on: chooses and stores the camera, or turns the camera off when there is
    // no usable camera or no permission.
    void Update();
    bool IsCameraPresented(const std::string& uid) const;
    bool IsSelectedCameraPresented() const;
    // Turns the camera on as far as a camera and the permission allow; answers the stored state.
    bool RequestWebCameraOn();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
