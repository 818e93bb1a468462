#pragma once

#include "Korvel/Rv/CaptureSettings/CaptureSettings.h"
#include "Korvel/Rv/CapturePreset/AbstractPreset.h"

#include <QRect>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Korvel::Rv::Module::Capturing
{
class IPresetHandler;

// A recipe for one recording: what activation does (configure first or record at once), which
// area to use and with which capture settings. Activation hands the preset to the module's
// preset handler, which decides everything else. GUI thread.
class Preset : public CapturePreset::AbstractPreset
{
public:
    enum AreaFlag : std::int32_t
    {
        FixedRect = 1,
        UserSelection = 2,
        ScreenPromptFirst = 4,
    };

    struct Area
    {
        std::int32_t flags = 0;
        QRect rect;
    };

    enum Act : std::int32_t
    {
        Configure = 0,
        Record = 1,
    };

    Preset(const std::string& id, const std::map<std::string, std::function<std::string()>>& strings,
           const std::shared_ptr<IPresetHandler>& handler);
    ~Preset() override;

    std::string GetType() const override;
    bool IsAvailable() const override;
    // The preset interface's activation: the result is told to the activation callback only.
    void Activate() const override;
    // Hands the preset to the handler, without asking IsAvailable() (the menus that offer the
    // preset ask it); the result is the handler's answer, false when the handler is gone. The
    // activation callback learns the result in every case.
    bool TryActivate() const;

    void SetArea(const Area& area);
    // The stored area; a valid rectangle of the static-rectangle getter replaces its rectangle.
    Area GetArea() const;
    void SetAct(const Act& act);
    Act GetAct() const;
    void SetSilent(bool silent);
    bool IsSilent() const;
    void SetHidden(bool hidden);
    bool IsHidden() const;
    CaptureSettings GetCaptureSettings() const;

    void SetStaticRectGetter(const std::function<QRect()>& getter);
    void SetCaptureSettingsGetter(const std::function<CaptureSettings()>& getter);
    void SetOnActivateCallback(const std::function<void(bool)>& callback);
    void SetIsAvailableChecker(const std::function<bool()>& checker);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
