#pragma once

#include "Korvel/PropagateConstPtr.h"

#include <memory>

namespace Korvel::App
{
class ISettingsManager;
}

namespace Korvel::Rv
{
class IUiSettings;
}

namespace Korvel::Rv::Module::Screenshoting
{
class IPresetHandler;
class Preset;

// Makes the four screenshot presets: the interactive one, full screen, and the two that repeat
// the last screenshot rectangle (kept in the settings store). The presets refer to the factory:
// it must outlive every preset it made. GUI thread.
class PresetFactory
{
public:
    // Throws std::logic_error for a null handler or null UI settings.
    PresetFactory(const std::shared_ptr<IPresetHandler>& handler, const std::shared_ptr<App::ISettingsManager>& settings,
                  const std::shared_ptr<IUiSettings>& uiSettings);
    ~PresetFactory();

    std::shared_ptr<Preset> CreateRepeatLastScreenshot() const;
    std::shared_ptr<Preset> CreateRepeatLastScreenshotOrFullscreen() const;
    std::shared_ptr<Preset> CreateMainScreenshot() const;
    std::shared_ptr<Preset> CreateFullscreenScreenshot() const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
