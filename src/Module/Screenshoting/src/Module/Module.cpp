/*
 * Forwards the module's public interface to its Impl, which does the capturing. The Impl is given
 * this module's own address because it has to reach the runner and activate the module when a
 * preset is handled first. DoActivate and DoDeactivate change the flag that IsActivated reports.
 */
#include "Module/Module.h"

#include "Module/ModuleImpl.h"

#include "Korvel/Rv/CapturePreset/IStorage.h"

namespace Korvel::Rv::Module::Screenshoting
{
Module::Module(const std::shared_ptr<IFileManager>& fileManager,
               const std::shared_ptr<ConvertationSettings>& convertationSettings,
               const std::shared_ptr<PathsSettings>& pathsSettings,
               const std::shared_ptr<Service::Sharing::SharingManager>& sharingManager,
               const std::shared_ptr<Configurator>& configurator,
               const std::shared_ptr<IExternalStimulusHandler>& externalStimulus,
               const std::shared_ptr<App::ISettingsManager>& settingsManager,
               const std::shared_ptr<IUiSettings>& uiSettings, const std::shared_ptr<UI::MainMenuBar>& mainMenuBar,
               const std::shared_ptr<UI::CaptureTrayIcon>& trayIcon,
               const std::shared_ptr<App::ICustomizationManager>& customization)
    : m_impl(new Impl(this, fileManager, convertationSettings, pathsSettings, sharingManager, configurator,
                      externalStimulus, settingsManager, uiSettings, mainMenuBar, trayIcon, customization))
{
}

// Defaulted where the Impl is a complete type, which its deletion needs.
Module::~Module() = default;

bool Module::IsActivated() const
{
    return m_impl->activated;
}

void Module::RegisterCapturePresets(CapturePreset::IStorage& storage)
{
    // The factory was given the Impl's preset handler, so these presets are run by the Impl. The
    // main screenshot preset is not stored here: Impl::Activate makes it when no other preset is
    // being handled.
    storage.Add(m_impl->presetFactory.CreateRepeatLastScreenshot());
    storage.Add(m_impl->presetFactory.CreateFullscreenScreenshot());
    storage.Add(m_impl->presetFactory.CreateRepeatLastScreenshotOrFullscreen());
}

void Module::SetSpecificHandler(Screenshoting::IHandler* handler)
{
    m_impl->handler = handler;
}

void Module::DoActivate()
{
    m_impl->Activate();
}

void Module::DoDeactivate()
{
    m_impl->Deactivate();
}
}
