#pragma once

#include <string>

namespace Korvel::Proc
{
// Keys and texts of the resize settings node of a preset
// (IFilterResize::CLASS_ID / IResize::CLASS_ID / { FRAME_SIZE_MODE, TAG_WIDTH, TAG_HEIGHT, MODE }).
struct IResize
{
    // Equals SettingsResizer::CLASS_ID, so preset paths written either way meet.
    static const std::string CLASS_ID;
    static const std::string FRAME_SIZE_MODE; // key, text value below
    static const std::string MODE;            // key, text value below

    // Frame-size modes (SettingsResizer numbers 0..4).
    static const std::string FRAME_SIZE_ORIGINAL;         // 0 "original"
    static const std::string FRAME_SIZE_HALF_ORIGINAL;    // 1 "half_original"
    static const std::string FRAME_SIZE_QUARTER_ORIGINAL; // 2 "quarter_original"
    static const std::string FRAME_SIZE_CUSTOM_SCALE;     // 3 "custom_scale"
    static const std::string FRAME_SIZE_CUSTOM;           // 4 "custom"

    // Resize modes (SettingsResizer numbers 0..5).
    static const std::string MODE_AUTO;      // 0 "auto": stretch to the target
    static const std::string MODE_STRETCH;   // 1 "stretch"
    static const std::string MODE_SMART_FIT; // 2 "smart_fit": keep aspect, pad black
    static const std::string MODE_UP_TO;     // 3 "up_to": keep aspect, never larger, no padding
    static const std::string MODE_EXACT;     // 4 "exact": stretch, crop settings ignored
    static const std::string MODE_FILL;      // 5 "fill": keep aspect, crop the overflow
};
}
