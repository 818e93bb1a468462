#pragma once

#include "IoC/ContainerContext.h"

#include <Hypodermic/ContainerBuilder.h>

namespace Korvel::Rv
{
// Registers, as weak singletons and in this order: CaptureAudioSettings, CaptureCursorSettings,
// CaptureGeneralSettings, CaptureKeyboardSettings, CaptureVideoSettings, CaptureWebCameraSettings,
// CaptureStreamingSettings (each under its own type, built over the application store) and
// ICaptureSettingsController (CaptureSettingsController over those seven).
void ConfigureCaptureSettings(Hypodermic::ContainerBuilder& builder, const ContainerContext& context);
}
