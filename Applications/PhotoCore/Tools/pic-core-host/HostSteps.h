#pragma once

// The editing steps the host can apply, by name.

#include <Korvel/PhotoCore/IEffectSettings.h>

#include <string>

namespace PicCoreHost
{
bool IsKnownStep(const std::string& name);
// The names, separated by ", ".
std::string StepNames();
// The effect of a known step.
Korvel::PhotoCore::IEffectSettings::Ptr StepEffect(const std::string& name);
}
