#pragma once

#include <string>

namespace Korvel::Rv::Module::Capturing
{
// Ids of the recording module's presets that other parts of the module look up.
// The silent recording of the configured area.
inline const std::string SILENT_CAPTURE_PRESET_ID = "Capture-SilentCapture";
// The silent full-screen recording of one screen: this text, the screen's name and its index in
// parentheses, e.g. "Capture-FullscreenSilentCaptureDUMMY1(1)".
inline const std::string FULLSCREEN_SILENT_CAPTURE_PRESET_PREFIX = "Capture-FullscreenSilentCapture";

// The id of the silent full-screen preset of the screen with this name and index.
std::string FullscreenSilentCapturePresetId(const std::string& screenName, int screenIndex);
}
