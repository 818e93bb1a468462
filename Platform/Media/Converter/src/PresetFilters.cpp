/*
 * Turns a preset's stream settings into filters, and tells from the same settings whether a source
 * already has the wanted format. ApplyPresetFilters replaces the caller's stream pointers, so a
 * new filter reads from the stream that was there before it. The two Keeps functions build nothing
 * and only compare settings with the source's description. The lookup helpers pass a missing
 * stream or section on as null or a fallback, which the filter functions treat as nothing to do.
 */
#include "PresetFilters.h"

#include "JobErrors.h"

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Conf/LayoutRecord.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/IFilterFactory.h>
#include <Korvel/Proc/IResample.h>
#include <Korvel/Proc/IFilterResize.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsFilterFrameRate.h>
#include <Korvel/Proc/SettingsFilterResample.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <string>
#include <vector>

namespace Korvel::Rv::Converting
{
namespace
{
using Conf::IPreset;
using Core::Property;

// The settings of the first stream of `type`; null when the preset has none.
const Property* StreamSettings(const IPreset& preset, const std::string& type)
{
    // Only the first index counts; further streams of the type are not looked at. The result
    // points at the object the preset hands out by reference, so the preset has to stay alive
    // while it is used.
    std::vector<std::uint32_t> indices;
    preset.GetStreamIndices(type, indices);
    return indices.empty() ? nullptr : &preset.GetStreamSettings(indices.front());
}

const Property* Child(const Property* node, const std::string& key)
{
    // Passing null on lets calls be nested: Child(Child(stream, a), b) gives null when either
    // level is missing.
    if (!node)
        return nullptr;
    const auto found = node->FindChild(key);
    return found == node->end() ? nullptr : &*found;
}

std::int64_t IntOr(const Property* node, const std::string& key, std::int64_t fallback)
{
    const Property* child = Child(node, key);
    // The stored type has to match exactly: a sample rate kept as the text 48000 is not converted,
    // and the fallback comes back instead.
    return child && child->GetType() == Property::Type::Int64 ? child->GetInt64() : fallback;
}

std::string TextOr(const Property* node, const std::string& key, const std::string& fallback)
{
    const Property* child = Child(node, key);
    return child && child->GetType() == Property::Type::String ? child->GetString() : fallback;
}

void Resize(const Property* stream, boost::intrusive_ptr<Proc::IStreamVideo>& video)
{
    const Property* node = Child(stream, Proc::IFilterResize::CLASS_ID);
    if (!node)
        return;
    const Proc::SettingsResizer settings = Proc::IFilterResize::Property2Settings(*node);
    // Original size with both limits at 0 changes nothing. Original size with a maximum width of
    // 1280 still gets the filter.
    if (settings.GetFrameSizeMode() == Proc::SettingsResizer::FRAME_SIZE_ORIGINAL && settings.GetMaxFrameWidth() == 0
        && settings.GetMaxFrameHeight() == 0)
        return;
    video = Core::CoreManager::Instance().GetFilterFactory()->CreateVideoFilter(video, settings, Proc::ImplNames::DEFAULT);
}

void ChangeFrameRate(const Property* stream, boost::intrusive_ptr<Proc::IStreamVideo>& video)
{
    const Property* rate = Child(Child(stream, Proc::SettingsFilterFrameRate::CLASS_ID), Conf::IFormatCodecVideo::TAG_FPS);
    // A missing, non-rational or non-positive rate leaves the stream as it is: 0/1 adds no filter,
    // 30000/1001 does.
    if (!rate || rate->GetType() != Property::Type::Rational || rate->GetRational().numerator() <= 0)
        return;
    const Proc::SettingsFilterFrameRate settings(rate->GetRational());
    video = Core::CoreManager::Instance().GetFilterFactory()->CreateVideoFilter(video, settings, Proc::ImplNames::DEFAULT);
}

void Resample(const Property* stream, boost::intrusive_ptr<Proc::IStreamAudio>& audio)
{
    const Property* node = Child(Child(stream, Proc::SettingsFilterResample::CLASS_ID), Proc::IResample::CLASS_ID);
    Conf::SampleInfo output;
    // Without a rate in the preset the field becomes -1, and the layout below is filled in only
    // when the preset names one.
    output.sampleRate = static_cast<std::int32_t>(IntOr(node, Conf::IFormatCodecAudio::TAG_SAMPLE_RATE, -1));
    const std::string layout =
        TextOr(node, Conf::IFormatCodecAudio::TAG_LAYOUT, Conf::IFormatCodecAudio::TAG_CH_LAYOUT_UNKNOWN);
    if (layout != Conf::IFormatCodecAudio::TAG_CH_LAYOUT_UNKNOWN)
        output.layout = Conf::LayoutRecord::Find(layout);
    if (output.IsUnset())
        return;
    audio = Core::CoreManager::Instance().GetFilterFactory()->CreateAudioResampler(audio, output, Proc::ImplNames::DEFAULT);
}
}

void ApplyPresetFilters(const IPreset& preset, boost::intrusive_ptr<Proc::IStreamVideo>& video,
                        boost::intrusive_ptr<Proc::IStreamAudio>& audio)
{
    if (video)
    {
        const Property* stream = StreamSettings(preset, IPreset::STREAM_TYPE_VIDEO);
        // The frame-rate filter goes on second, so it reads the resized pictures. A null stream
        // makes both calls leave video unchanged.
        Resize(stream, video);
        ChangeFrameRate(stream, video);
    }
    if (audio)
        Resample(StreamSettings(preset, IPreset::STREAM_TYPE_AUDIO), audio);
}

namespace
{
std::string CodecOf(const Property* stream, const std::string& key)
{
    return TextOr(Child(stream, key), Conf::IFormatCodec::TAG_CODEC_ID, std::string());
}
}

bool KeepsVideoFormat(const IPreset& preset, const Conf::IFormatCodecVideo& source)
{
    const Property* stream = StreamSettings(preset, IPreset::STREAM_TYPE_VIDEO);
    // Without video settings, or with another codec, the answer is false whatever the size and
    // rate say.
    if (!stream || CodecOf(stream, IPreset::KEY_FILTER_VIDEO_CODEC) != source.GetCodecId())
        return false;
    if (const Property* node = Child(stream, Proc::IFilterResize::CLASS_ID))
    {
        const Conf::FrameInfo size = source.GetFrameInfo();
        // Compares the size the settings would produce, not the resize mode: a resize section that
        // yields 1280x720 for a 1280x720 source still keeps the format.
        const Conf::FrameInfo output = Proc::IFilterResize::Property2Settings(*node).GetOutputFrameSize(size);
        if (output.width != size.width || output.height != size.height)
            return false;
    }
    const Property* rate = Child(Child(stream, Proc::SettingsFilterFrameRate::CLASS_ID), Conf::IFormatCodecVideo::TAG_FPS);
    // An unset rate keeps the source's, by the same test as in ChangeFrameRate. Otherwise the
    // rates must be equal: 25/1 keeps a 25/1 source but not a 30000/1001 one.
    return !rate || rate->GetType() != Property::Type::Rational || rate->GetRational().numerator() <= 0
           || rate->GetRational() == source.GetFrameRate();
}

bool KeepsAudioFormat(const IPreset& preset, const Conf::IFormatCodecAudio& source)
{
    const Property* stream = StreamSettings(preset, IPreset::STREAM_TYPE_AUDIO);
    if (!stream || CodecOf(stream, IPreset::KEY_FILTER_AUDIO_CODEC) != source.GetCodecId())
        return false;
    const Property* node = Child(Child(stream, Proc::SettingsFilterResample::CLASS_ID), Proc::IResample::CLASS_ID);
    const std::int64_t rate = IntOr(node, Conf::IFormatCodecAudio::TAG_SAMPLE_RATE, -1);
    const std::string layout =
        TextOr(node, Conf::IFormatCodecAudio::TAG_LAYOUT, Conf::IFormatCodecAudio::TAG_CH_LAYOUT_UNKNOWN);
    // For a 48000 Hz source, a rate of 48000, 0 or -1 passes and 44100 does not. A named layout
    // gives false without being compared with the source's.
    return (rate <= 0 || rate == source.GetSampleRate()) && layout == Conf::IFormatCodecAudio::TAG_CH_LAYOUT_UNKNOWN;
}
}
