/*
 * Holds the destructors of three interfaces and the function that composes a screen's preset id.
 */
#include "Korvel/Rv/ICanQuit.h"
#include "Korvel/Rv/Module/Capturing/CapturePresetIds.h"
#include "Korvel/Rv/Module/Capturing/IChecker.h"
#include "Korvel/Rv/Module/Capturing/IPreparer.h"

namespace Korvel::Rv
{
ICanQuit::~ICanQuit() = default;
}

namespace Korvel::Rv::Module::Capturing
{
IChecker::~IChecker() = default;
IPreparer::~IPreparer() = default;

std::string FullscreenSilentCapturePresetId(const std::string& screenName, int screenIndex)
{
    // Screen "Main" at index 0 gives the prefix followed by Main(0); the index tells screens of
    // equal name apart.
    return FULLSCREEN_SILENT_CAPTURE_PRESET_PREFIX + screenName + "(" + std::to_string(screenIndex) + ")";
}
}
