#pragma once

#include "Korvel/Rv/CapturePreset/IPreset.h"
#include "RvUiWidgets/AbstractPresetButton.h"

#include <memory>

namespace Korvel::Rv
{
class HotkeySettings;
}

namespace Korvel::Rv::UI
{
// A button for one preset: its button text (else name, else id) and its fast-preset hotkey in
// the platform's key symbols. A click activates the preset and emits Clicked with its id; once
// the preset is gone a click does nothing. Style sheets select the parts by the "Tag" property.
class FastPresetButton : public AbstractPresetButton
{
    Q_OBJECT
public:
    FastPresetButton(const std::shared_ptr<const CapturePreset::IPreset>& preset,
                     const std::shared_ptr<HotkeySettings>& hotkeySettings, QWidget* parent = nullptr);
    ~FastPresetButton() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};
}
