#pragma once

#include <map>
#include <string>

namespace Korvel::Rv::MultiMedia::Details
{
// Keys and rule paths of the constraint data, joined with Core::Property::SEPARATOR.
// Built on first use (they combine constants of other libraries).
const std::string& FpsRulePath();         // IFilterFrameRate::CLASS_ID / TAG_FPS
const std::string& ResizeModesPath();     // IResize::CLASS_ID / IResize::MODE
const std::string& FrameSizeModesPath();  // IResize::CLASS_ID / IResize::FRAME_SIZE_MODE
const std::string& LayoutTagPath();       // IResample::CLASS_ID / TAG_LAYOUT
const std::string& LayoutRulePath();      // IFilterResample::CLASS_ID / IResample::CLASS_ID / TAG_LAYOUT
const std::string& SampleRatePath();      // IResample::CLASS_ID / TAG_SAMPLE_RATE
const std::string& SampleRateRulePath();  // IFilterResample::CLASS_ID / IResample::CLASS_ID / TAG_SAMPLE_RATE

extern const char* const MIN_BITRATE_KEY; // "minValue"
extern const char* const MAX_BITRATE_KEY; // "maxValue"

// File extension -> container name, from Conf::GetFormatExtensionList() (a later pair wins).
const std::map<std::string, std::string>& ExtensionsToFormat();
// The container name of an extension; empty when unknown.
std::string FormatOfExtension(const std::string& extension);
}
