#pragma once

#include "RvUiWidgets/ButtonWithLabels.h"

namespace Korvel::Rv::UI
{
// Base of the buttons that start a capture preset: the preset's text beside its hotkey.
// Subclasses emit Clicked with the preset's id once they have started it.
class AbstractPresetButton : public ButtonWithLabels
{
    Q_OBJECT
public:
    explicit AbstractPresetButton(QWidget* parent = nullptr);
    ~AbstractPresetButton() override;

signals:
    void Clicked(const QString& presetId);
};
}
