/*
 * Collects the advanced output values of a preset from the property trees of its first video and
 * first audio stream. ReadPresetAdvancedValues picks the streams, and ReadVideo and ReadAudio walk
 * to the filter nodes with Find and fill one shared result. Find takes and returns null for a
 * missing node, so lookups chain without checks in between and an absent node leaves its value
 * empty.
 */
#include "PresetAdvancedValues.h"

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Proc/IFilterResize.h>
#include <Korvel/Proc/IResample.h>
#include <Korvel/Proc/IResize.h>
#include <Korvel/Proc/SettingsFilterFrameRate.h>
#include <Korvel/Proc/SettingsFilterResample.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <initializer_list>
#include <vector>

namespace Korvel::Rv::Details
{
namespace
{
using Conf::IFormatCodecAudio;
using Conf::IFormatCodecVideo;
using Conf::IPreset;

const Core::Property* FirstStream(const IPreset& preset, const std::string& type)
{
    std::vector<std::uint32_t> indices;
    preset.GetStreamIndices(type, indices);
    // Points at the preset's own settings instead of copying them, so the pointer must not outlive
    // the preset.
    return indices.empty() ? nullptr : &preset.GetStreamSettings(indices.front());
}

// The node reached through the direct children named by `keys`; null when one is missing.
const Core::Property* Find(const Core::Property* node, std::initializer_list<const std::string*> keys)
{
    for (const std::string* key : keys)
    {
        // A value node has no children to search, so a path that leads through one counts as
        // missing.
        if (!node || node->IsValue())
            return nullptr;
        const auto child = node->FindChild(*key);
        node = child == node->end() ? nullptr : &*child;
    }
    return node;
}

boost::optional<std::string> Text(const Core::Property* node)
{
    // Only a missing node gives an empty optional; a node that holds an empty string gives an
    // engaged one.
    return node ? boost::optional<std::string>(node->GetString()) : boost::none;
}

void ReadVideo(const Core::Property* stream, PresetAdvancedValues& values)
{
    const Core::Property* resizer = Find(stream, {&Proc::IFilterResize::CLASS_ID, &Proc::SettingsResizer::CLASS_ID});
    values.frameSizeMode = Text(Find(resizer, {&Proc::IResize::FRAME_SIZE_MODE}));
    values.resizeMode = Text(Find(resizer, {&Proc::IResize::MODE}));
    // Without this check a preset that has no resizer would yield 0 x 0, and saving it would
    // overwrite the remembered size.
    if (resizer)
    {
        const Core::Property* width = Find(resizer, {&IFormatCodecVideo::TAG_WIDTH});
        const Core::Property* height = Find(resizer, {&IFormatCodecVideo::TAG_HEIGHT});
        values.resolution = std::make_pair(width ? width->GetInt64() : 0, height ? height->GetInt64() : 0);
    }
    if (const Core::Property* fps =
            Find(stream, {&Proc::SettingsFilterFrameRate::CLASS_ID, &IFormatCodecVideo::TAG_FPS}))
    {
        const Core::Property::Rational rate = fps->GetRational();
        values.frameRate = boost::rational<std::int64_t>(rate.numerator(), rate.denominator());
    }
}

void ReadAudio(const Core::Property* stream, PresetAdvancedValues& values)
{
    const Core::Property* resampler =
        Find(stream, {&Proc::SettingsFilterResample::CLASS_ID, &Proc::IResample::CLASS_ID});
    values.channelLayout = Text(Find(resampler, {&IFormatCodecAudio::TAG_LAYOUT}));
    // The rate may be held as a double or as an integer, so the node's type picks the getter: an
    // integer 48000 becomes 48000.0.
    if (const Core::Property* rate = Find(resampler, {&IFormatCodecAudio::TAG_SAMPLE_RATE}))
        values.sampleRate = rate->GetType() == Core::Property::Type::Double ? rate->GetDouble()
                                                                             : static_cast<double>(rate->GetInt64());
}
}

PresetAdvancedValues ReadPresetAdvancedValues(const Conf::IPreset& preset)
{
    PresetAdvancedValues values;
    if (const Core::Property* video = FirstStream(preset, IPreset::STREAM_TYPE_VIDEO))
        ReadVideo(video, values);
    if (const Core::Property* audio = FirstStream(preset, IPreset::STREAM_TYPE_AUDIO))
        ReadAudio(audio, values);
    return values;
}
}
