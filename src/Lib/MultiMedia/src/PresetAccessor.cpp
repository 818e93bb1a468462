/*
 * Reads single settings out of a preset's property tree. Each setting getter takes the same road:
 * it checks that there is a preset with a stream of the right type, fetches the settings of the
 * first such stream, walks down by child names with FindNode and converts the value it finds. A
 * missing preset or stream gives none instead of an error. Nothing is cached, so a getter looks
 * the value up again on every call.
 */
#include <MultiMedia/PresetAccessor.h>

#include "PresetTree.h"

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/IFilterResize.h>
#include <Korvel/Proc/IResample.h>
#include <Korvel/Proc/IResize.h>
#include <Korvel/Proc/SettingsFilterFrameRate.h>
#include <Korvel/Proc/SettingsFilterResample.h>
#include <Korvel/Proc/SettingsResizer.h>

namespace Korvel::Rv::MultiMedia
{
namespace
{
using Conf::IFormatCodec;
using Conf::IFormatCodecAudio;
using Conf::IFormatCodecVideo;
using Conf::IPreset;
using Details::FindNode;

// Takes the result of FindNode unchecked: a null node becomes none here, so the getters need no
// test of their own.
boost::optional<std::string> ReadString(const Core::Property* node)
{
    if (!node)
        return boost::none;
    return node->GetString();
}

boost::optional<double> ReadInt64AsDouble(const Core::Property* node)
{
    if (!node)
        return boost::none;
    // Whole numbers up to 2^53 survive this conversion exactly; larger ones may be rounded.
    return static_cast<double>(node->GetInt64());
}

const Core::Property* ResizerNode(const Core::Property* stream)
{
    // A null stream is passed through, because FindNode answers null for a null root. This lets
    // callers chain a further FindNode onto the result.
    return FindNode(stream, {&Proc::IFilterResize::CLASS_ID, &Proc::SettingsResizer::CLASS_ID});
}

const Core::Property* ResamplerNode(const Core::Property* stream)
{
    return FindNode(stream, {&Proc::SettingsFilterResample::CLASS_ID, &Proc::IResample::CLASS_ID});
}
}

PresetAccessor::PresetAccessor(boost::intrusive_ptr<const Conf::IPreset> preset) : m_preset(std::move(preset)) {}

void PresetAccessor::SetPreset(boost::intrusive_ptr<const Conf::IPreset> preset)
{
    // A null preset is accepted and makes IsValid false, after which the getters return none.
    m_preset = std::move(preset);
}

bool PresetAccessor::IsValid() const
{
    return static_cast<bool>(m_preset);
}

bool PresetAccessor::IsVideoAvailable() const
{
    // Only the presence of a stream is tested, not its content. A stream with empty settings
    // counts as available here, while PresetMutator refuses it.
    return IsValid() && Details::FirstStreamSettings(m_preset.get(), IPreset::STREAM_TYPE_VIDEO) != nullptr;
}

bool PresetAccessor::IsAudioAvailable() const
{
    return IsValid() && Details::FirstStreamSettings(m_preset.get(), IPreset::STREAM_TYPE_AUDIO) != nullptr;
}

// Video reads.

boost::optional<std::string> PresetAccessor::FrameSizeMode() const
{
    if (!IsValid() || !IsVideoAvailable())
        return boost::none;
    // The pointer refers to settings handed out by the preset, so it is used within this call and
    // not stored.
    const Core::Property* stream = Details::FirstStreamSettings(m_preset.get(), IPreset::STREAM_TYPE_VIDEO);
    return ReadString(FindNode(ResizerNode(stream), {&Proc::IResize::FRAME_SIZE_MODE}));
}

boost::optional<Proc::Size> PresetAccessor::Resolution() const
{
    if (!IsValid() || !IsVideoAvailable())
        return boost::none;
    const Core::Property* resizer = ResizerNode(Details::FirstStreamSettings(m_preset.get(), IPreset::STREAM_TYPE_VIDEO));
    // Only a missing resizer node gives none. If the resizer is there but width or height is not,
    // that side keeps the value a new Proc::Size starts with, and a size is still returned.
    if (!resizer)
        return boost::none;
    Proc::Size size;
    if (const Core::Property* width = FindNode(resizer, {&IFormatCodecVideo::TAG_WIDTH}))
        size.width = static_cast<std::uint32_t>(width->GetInt64());
    if (const Core::Property* height = FindNode(resizer, {&IFormatCodecVideo::TAG_HEIGHT}))
        size.height = static_cast<std::uint32_t>(height->GetInt64());
    return size;
}

boost::optional<boost::rational<long long>> PresetAccessor::FPS() const
{
    if (!IsValid() || !IsVideoAvailable())
        return boost::none;
    const Core::Property* stream = Details::FirstStreamSettings(m_preset.get(), IPreset::STREAM_TYPE_VIDEO);
    // The frame rate has its own node directly under the stream; it is not part of the resizer or
    // codec settings.
    const Core::Property* fps = FindNode(stream, {&Proc::SettingsFilterFrameRate::CLASS_ID, &IFormatCodecVideo::TAG_FPS});
    if (!fps)
        return boost::none;
    // Kept as a fraction, so a rate such as 30000/1001 is not rounded.
    return fps->GetRational();
}

boost::optional<std::string> PresetAccessor::ResizeMode() const
{
    if (!IsValid() || !IsVideoAvailable())
        return boost::none;
    const Core::Property* stream = Details::FirstStreamSettings(m_preset.get(), IPreset::STREAM_TYPE_VIDEO);
    return ReadString(FindNode(ResizerNode(stream), {&Proc::IResize::MODE}));
}

boost::optional<std::string> PresetAccessor::VideoCodec() const
{
    if (!IsValid() || !IsVideoAvailable())
        return boost::none;
    const Core::Property* stream = Details::FirstStreamSettings(m_preset.get(), IPreset::STREAM_TYPE_VIDEO);
    // VideoConstrainsHelper calls value() on this result, so none from a preset that does have a
    // video stream turns into an exception there.
    return ReadString(FindNode(stream, {&IPreset::KEY_FILTER_VIDEO_CODEC, &IFormatCodec::TAG_CODEC_ID}));
}

boost::optional<std::string> PresetAccessor::VideoBitrateMode() const
{
    if (!IsValid() || !IsVideoAvailable())
        return boost::none;
    const Core::Property* stream = Details::FirstStreamSettings(m_preset.get(), IPreset::STREAM_TYPE_VIDEO);
    return ReadString(FindNode(stream, {&IPreset::KEY_FILTER_VIDEO_CODEC, &IFormatCodec::TAG_BITRATE_MODE}));
}

boost::optional<std::uint64_t> PresetAccessor::VideoBitrate() const
{
    if (!IsValid() || !IsVideoAvailable())
        return boost::none;
    const Core::Property* stream = Details::FirstStreamSettings(m_preset.get(), IPreset::STREAM_TYPE_VIDEO);
    const Core::Property* bitrate = FindNode(stream, {&IPreset::KEY_FILTER_VIDEO_CODEC, &IFormatCodec::TAG_BITRATE});
    // A negative number counts as no bitrate. Without this test, a stored -1 would come out of the
    // unsigned cast as 18446744073709551615. Zero is passed on as a real value.
    if (!bitrate || bitrate->GetInt64() < 0)
        return boost::none;
    return static_cast<std::uint64_t>(bitrate->GetInt64());
}

// Audio reads.

boost::optional<std::string> PresetAccessor::AudioCode() const
{
    if (!IsValid() || !IsAudioAvailable())
        return boost::none;
    const Core::Property* stream = Details::FirstStreamSettings(m_preset.get(), IPreset::STREAM_TYPE_AUDIO);
    return ReadString(FindNode(stream, {&IPreset::KEY_FILTER_AUDIO_CODEC, &IFormatCodec::TAG_CODEC_ID}));
}

boost::optional<std::string> PresetAccessor::AudioBitrateMode() const
{
    if (!IsValid() || !IsAudioAvailable())
        return boost::none;
    const Core::Property* stream = Details::FirstStreamSettings(m_preset.get(), IPreset::STREAM_TYPE_AUDIO);
    return ReadString(FindNode(stream, {&IPreset::KEY_FILTER_AUDIO_CODEC, &IFormatCodec::TAG_BITRATE_MODE}));
}

boost::optional<double> PresetAccessor::AudioBitrate() const
{
    if (!IsValid() || !IsAudioAvailable())
        return boost::none;
    const Core::Property* stream = Details::FirstStreamSettings(m_preset.get(), IPreset::STREAM_TYPE_AUDIO);
    // Signed numbers pass through here, unlike in VideoBitrate: a stored -1 is returned as -1.0.
    return ReadInt64AsDouble(FindNode(stream, {&IPreset::KEY_FILTER_AUDIO_CODEC, &IFormatCodec::TAG_BITRATE}));
}

boost::optional<double> PresetAccessor::AudioSampleRate() const
{
    if (!IsValid() || !IsAudioAvailable())
        return boost::none;
    const Core::Property* stream = Details::FirstStreamSettings(m_preset.get(), IPreset::STREAM_TYPE_AUDIO);
    // Sample rate and layout belong to the resampler node, whereas codec id, bitrate and bitrate
    // mode are read from the codec node.
    return ReadInt64AsDouble(FindNode(ResamplerNode(stream), {&IFormatCodecAudio::TAG_SAMPLE_RATE}));
}

boost::optional<std::string> PresetAccessor::AudioLayout() const
{
    if (!IsValid() || !IsAudioAvailable())
        return boost::none;
    const Core::Property* stream = Details::FirstStreamSettings(m_preset.get(), IPreset::STREAM_TYPE_AUDIO);
    return ReadString(FindNode(ResamplerNode(stream), {&IFormatCodecAudio::TAG_LAYOUT}));
}
}
