/*
 * Fixes the base's orientation to horizontal, placing text and hotkey in one row.
 */
#include "RvUiWidgets/AbstractPresetButton.h"

namespace Korvel::Rv::UI
{
AbstractPresetButton::AbstractPresetButton(QWidget* parent)
    : ButtonWithLabels(Qt::Horizontal, parent)
{
}

AbstractPresetButton::~AbstractPresetButton() = default;
}
