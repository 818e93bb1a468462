/*
 * Constructs the two colour buttons, one a plain tool button and one with a pop-up container,
 * through their shared template base.
 */
#include "Screenshoting/UI/WidgetColorControl.h"

namespace Korvel::Rv::UI
{
ColorButton::ColorButton(QWidget* parent)
    : WidgetColorControl<QToolButton>(parent)
{
}

ColorButton::~ColorButton() = default;

ColorSettingsButton::ColorSettingsButton(QWidget* parent)
    : WidgetColorControl<ButtonWithPopUpContainer>(parent)
{
}

ColorSettingsButton::~ColorSettingsButton() = default;
}
