#pragma once

#include "Korvel/Rv/CapturePreset/IPreset.h"

#include <QRect>

#include <memory>
#include <vector>

namespace Korvel::App
{
class ISettingsManager;
}

namespace Korvel::Rv
{
class ICaptureSettingsController;
}

namespace Korvel::Rv::Module::Capturing
{
class IPresetHandler;

// Makes every recording preset of the module: the presets that open the configuring state and
// those that record at once. Remembers the last recorded area in the settings store and tells
// the presets that show it when it changes. Every call makes a new preset. GUI thread.
class PresetFactory
{
public:
    PresetFactory(const std::shared_ptr<IPresetHandler>& handler,
                  const std::shared_ptr<App::ISettingsManager>& settings,
                  const std::shared_ptr<ICaptureSettingsController>& captureSettings);
    ~PresetFactory();

    using PresetPtr = std::shared_ptr<CapturePreset::IPreset>;

    PresetPtr CreateMainConfiguration() const;
    PresetPtr CreateHiddenMainConfiguration() const;
    PresetPtr CreateRepeatLastRecordedConfiguration() const;
    PresetPtr CreateRepeatLastUserSelectedAreaConfiguration() const;
    PresetPtr CreateMainCapture() const;
    PresetPtr CreateSilentCapture() const;
    PresetPtr CreateFullscreenCapture() const;
    PresetPtr CreateRepeatLastCaptureOrFullscreen() const;
    PresetPtr CreateRegionCapture() const;
    // One silent full-screen recording per screen, in the order of the screens.
    std::vector<PresetPtr> CreateAllFullscreensSilentCapture() const;

    void SaveLastArea(const QRect& rect);

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};
}
