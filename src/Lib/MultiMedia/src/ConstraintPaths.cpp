/*
 * Builds the keys under which constraint data is looked up, and the map from file extension to
 * container name. Each path is a function-local static: it is joined on the first call and the
 * same string is returned by reference afterwards, so callers may keep the reference. The rule
 * paths for layout and sample rate are made from the matching tag paths, so the two change
 * together.
 */
#include "ConstraintPaths.h"

#include <Korvel/Conf/FormatList.h>
#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Proc/IFilterFrameRate.h>
#include <Korvel/Proc/IFilterResample.h>
#include <Korvel/Proc/IResample.h>
#include <Korvel/Proc/IResize.h>

namespace Korvel::Rv::MultiMedia::Details
{
namespace
{
std::string Join(const std::string& a, const std::string& b)
{
    return a + Core::Property::SEPARATOR + b;
}
}

const char* const MIN_BITRATE_KEY = "minValue";
const char* const MAX_BITRATE_KEY = "maxValue";

const std::string& FpsRulePath()
{
    static const std::string path = Join(Proc::IFilterFrameRate::CLASS_ID, Conf::IFormatCodecVideo::TAG_FPS);
    return path;
}

const std::string& ResizeModesPath()
{
    static const std::string path = Join(Proc::IResize::CLASS_ID, Proc::IResize::MODE);
    return path;
}

const std::string& FrameSizeModesPath()
{
    static const std::string path = Join(Proc::IResize::CLASS_ID, Proc::IResize::FRAME_SIZE_MODE);
    return path;
}

const std::string& LayoutTagPath()
{
    static const std::string path = Join(Proc::IResample::CLASS_ID, Conf::IFormatCodecAudio::TAG_LAYOUT);
    return path;
}

const std::string& LayoutRulePath()
{
    // The whole tag path is nested under the filter's id, which gives three parts.
    static const std::string path = Join(Proc::IFilterResample::CLASS_ID, LayoutTagPath());
    return path;
}

const std::string& SampleRatePath()
{
    static const std::string path = Join(Proc::IResample::CLASS_ID, Conf::IFormatCodecAudio::TAG_SAMPLE_RATE);
    return path;
}

const std::string& SampleRateRulePath()
{
    static const std::string path = Join(Proc::IFilterResample::CLASS_ID, SampleRatePath());
    return path;
}

const std::map<std::string, std::string>& ExtensionsToFormat()
{
    static const std::map<std::string, std::string> map = [] {
        std::map<std::string, std::string> result;
        for (const auto& [format, extension] : Conf::GetFormatExtensionList())
            result[extension] = format;
        return result;
    }();
    return map;
}

std::string FormatOfExtension(const std::string& extension)
{
    const auto& map = ExtensionsToFormat();
    const auto found = map.find(extension);
    // An unknown extension is no error: the empty name is passed on by callers as the id to ask
    // for.
    return found == map.end() ? std::string() : found->second;
}
}
