#pragma once

#include <string>
#include <vector>

namespace Korvel::Rv
{
// The kind of presets a preset menu offers.
enum CapturePresetType
{
    CAPTURE_PRESET_TYPE_RECORD = 0,
    CAPTURE_PRESET_TYPE_SCREENSHOT = 1
};

// Ids of well-known capture presets (type, "-", own id) and the string ids under which a preset's
// texts are asked for.
namespace CapturePresetId
{
inline const std::string LAST_IMAGE = "Screenshot-RepeatLast";
inline const std::string SCROLL_IMAGE = "Screenshot-Scrolling";
inline const std::string FULLSCREEN_RECORD = "Capture-FullscreenCapture";
inline const std::string LAST_RECORD = "Capture-RepeatLastCaptureOrFullscreen";
// Every recording preset's id starts with it; no screenshot preset's does.
inline const std::string RECORD_PREFIX = "Capture-";

inline const std::string STRING_ID_NAME = "name";
inline const std::string STRING_ID_TOOLTIP = "tooltip";
inline const std::string STRING_ID_ACTION_TEXT = "actionText";
inline const std::string STRING_ID_BUTTON_TEXT = "buttonText";

// The presets a tray menu offers, in menu order: the recording presets or the screenshot
// presets that have texts of their own. Any other type gives an empty list.
inline std::vector<std::string> GetPresetIdListForMenu(CapturePresetType type)
{
    switch (type)
    {
    case CAPTURE_PRESET_TYPE_RECORD:
        return {"Capture-RepeatLastConfiguration", FULLSCREEN_RECORD, "Capture-RegionCapture"};
    case CAPTURE_PRESET_TYPE_SCREENSHOT:
        return {LAST_IMAGE, "Screenshot-Fullscreen"};
    }
    return {};
}
}
}
