#pragma once

#include "IoC/ContainerContext.h"

#include <Hypodermic/ContainerBuilder.h>

namespace Korvel::Rv
{
// Registers, as weak singletons and in this order: CaptureFinishActionSettings,
// ConvertationSettings, HotkeySettings, PathsSettings, WatermarkSettings, ProductSettings (each
// under its own type), IUiSettings (UiSettings), IUserSettingsController
// (UserSettingsController, which gets an OverlaySettings of its own), ICounterSettings
// (CounterSettings) and SocialSettings.
void ConfigureUserSettings(Hypodermic::ContainerBuilder& builder, const ContainerContext& context);
}
