#pragma once

#include <ScreenPainting/ShapePresetGroup.h>
#include <ScreenPainting/ToolType.h>

#include <RvUiWidgets/ButtonWithPopUpContainer.h>

#include <memory>

namespace Korvel::Rv::UI
{
// The button of one painting tool. With several presets (and presetsVisible on) a click opens
// the presets' popup, where a choice activates the tool and then applies the preset; otherwise
// a click activates the tool.
class ShapeToolButton : public ButtonWithPopUpContainer
{
    Q_OBJECT
    Q_PROPERTY(bool presetsVisible READ ArePresetsVisible WRITE SetPresetsVisible)
public:
    ShapeToolButton(Service::ScreenPainting::ToolType toolType, QWidget* parent);
    ~ShapeToolButton() override;

    Service::ScreenPainting::ToolType GetToolType() const;
    // Replaces the popup's preset buttons (object name = preset id) with those of the group.
    void SetPresetGroup(const Service::ScreenPainting::ShapePresetGroup& group);
    // "Active" Yes/No on the button, and on each preset button whether it is the applied one.
    void UpdateStyles(bool active);

    bool ArePresetsVisible() const;
    void SetPresetsVisible(bool visible);

signals:
    void ActivateToolRequested(Korvel::Rv::Service::ScreenPainting::ToolType toolType);

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};
}
