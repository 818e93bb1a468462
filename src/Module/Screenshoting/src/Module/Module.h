#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/Module/AbstractModule.h"
#include "Korvel/Rv/Module/Screenshoting/IHandler.h"
#include "Korvel/Rv/Module/Screenshoting/IModule.h"
#include "Korvel/Rv/Module/SpecificHandler.h"

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class ISettingsManager;
}

namespace Korvel::Rv
{
class ConvertationSettings;
class IExternalStimulusHandler;
class IFileManager;
class IUiSettings;
class PathsSettings;
namespace Service::Sharing
{
class SharingManager;
}
namespace UI
{
class CaptureTrayIcon;
class MainMenuBar;
}
}

namespace Korvel::Rv::Module::Screenshoting
{
class Configurator;

// The screenshot module: freezes the screens, lets the user select an area (or takes a fixed
// one at once) and turns it, with the drawing on it, into an image on the clipboard, a saved
// file, a shared file or a file opened in the editor. Every road ends with a request to the
// runner's screenshot handler. GUI thread.
class Module : public Screenshoting::IModule, public AbstractModule, public SpecificHandler<Screenshoting::IHandler>
{
public:
    // Throws std::logic_error for a null collaborator.
    Module(const std::shared_ptr<IFileManager>& fileManager,
           const std::shared_ptr<ConvertationSettings>& convertationSettings,
           const std::shared_ptr<PathsSettings>& pathsSettings,
           const std::shared_ptr<Service::Sharing::SharingManager>& sharingManager,
           const std::shared_ptr<Configurator>& configurator,
           const std::shared_ptr<IExternalStimulusHandler>& externalStimulus,
           const std::shared_ptr<App::ISettingsManager>& settingsManager,
           const std::shared_ptr<IUiSettings>& uiSettings, const std::shared_ptr<UI::MainMenuBar>& mainMenuBar,
           const std::shared_ptr<UI::CaptureTrayIcon>& trayIcon,
           const std::shared_ptr<App::ICustomizationManager>& customization);
    ~Module() override;

    bool IsActivated() const override;
    // The repeat-last, full-screen and repeat-last-or-full-screen presets.
    void RegisterCapturePresets(CapturePreset::IStorage& storage) override;
    void SetSpecificHandler(Screenshoting::IHandler* handler) override;

protected:
    void DoActivate() override;
    void DoDeactivate() override;

private:
    class Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
