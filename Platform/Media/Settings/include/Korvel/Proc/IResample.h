#pragma once

#include <string>

namespace Korvel::Proc
{
// Key of the resampler node inside a preset's resample filter node
// (SettingsFilterResample::CLASS_ID / IResample::CLASS_ID / { TAG_SAMPLE_RATE, TAG_LAYOUT, TAG_SAMPLE_FORMAT }).
struct IResample
{
    static const std::string CLASS_ID; // "RESAMPLE"
};
}
