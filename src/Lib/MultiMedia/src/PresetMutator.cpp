/*
 * Writes video or audio settings into a preset held by the mutator. SetPreset keeps a copy of the
 * caller's preset, and both Mutate overloads throw when none is held. They edit a local copy of
 * the first matching stream's settings, change just the fields that are set, and store the tree
 * back as their last step, so a node found missing on the way leaves the held preset as it was.
 * GetPreset gives out a further copy.
 */
#include <MultiMedia/PresetMutator.h>

#include "PresetTree.h"

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Exception.h>
#include <Korvel/Proc/IFilterResize.h>
#include <Korvel/Proc/IResample.h>
#include <Korvel/Proc/IResize.h>
#include <Korvel/Proc/SettingsFilterFrameRate.h>
#include <Korvel/Proc/SettingsFilterResample.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <boost/throw_exception.hpp>

#include <limits>
#include <stdexcept>

namespace Korvel::Rv::MultiMedia
{
namespace
{
using Conf::IFormatCodec;
using Conf::IFormatCodecAudio;
using Conf::IFormatCodecVideo;
using Conf::IPreset;
using Details::FindNode;

// Marked noreturn because the callers use a pointer right after the null check that ends in this
// call.
[[noreturn]] void Fail(const char* text)
{
    boost::throw_exception(Korvel::AddStack(std::runtime_error(text)), BOOST_CURRENT_LOCATION);
}

bool IsEmptyTree(const Core::Property& tree)
{
    // A node that holds a value counts as filled even though it has no children.
    return !tree.IsValue() && tree.Count() == 0;
}

// A copy of the settings of the first stream of `type`; false when there is none or it is empty.
bool CopyFirstStream(const IPreset& preset, const std::string& type, std::uint32_t& index, Core::Property& copy)
{
    if (!Details::FindFirstStream(preset, type, index))
        return false;
    copy = preset.GetStreamSettings(index);
    return !IsEmptyTree(copy);
}

std::int64_t ToStoredBitrate(std::uint64_t bitrate)
{
    // Larger numbers are capped: 2^64 - 1 is stored as 9223372036854775807. A plain cast would
    // make it negative, and PresetAccessor::VideoBitrate reads a negative number as none.
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(bitrate > largest ? largest : bitrate);
}
}

void PresetMutator::Mutate(const VideoSettings& settings)
{
    if (!m_preset)
        Fail("Invalid preset for mutating.");
    std::uint32_t index = 0;
    Core::Property stream;
    if (!CopyFirstStream(*m_preset, IPreset::STREAM_TYPE_VIDEO, index, stream))
        Fail("Preset didn't have video stream.");

    // The resizer nodes must exist even if the settings change only the bitrate. The two levels
    // are looked up one by one so that each has its own error text.
    Core::Property* filter = FindNode(stream, {&Proc::IFilterResize::CLASS_ID});
    if (!filter)
        Fail("Preset didn't have filter resizer.");
    Core::Property* resizer = FindNode(*filter, {&Proc::SettingsResizer::CLASS_ID});
    if (!resizer)
        Fail("Preset didn't have stream settings resizer.");

    if (settings.frameSizeMode)
        resizer->SetChildT(Proc::IResize::FRAME_SIZE_MODE, *settings.frameSizeMode);
    if (settings.resolution)
    {
        resizer->SetChildT(IFormatCodecVideo::TAG_WIDTH, static_cast<std::int64_t>(settings.resolution->width));
        resizer->SetChildT(IFormatCodecVideo::TAG_HEIGHT, static_cast<std::int64_t>(settings.resolution->height));
    }
    if (settings.resizeMode)
        resizer->SetChildT(Proc::IResize::MODE, *settings.resizeMode);
    // The frame-rate node is not required beforehand, unlike the resizer and the codec, so no
    // check precedes this write.
    if (settings.fps)
        stream.SetChild(Proc::SettingsFilterFrameRate::CLASS_ID).SetChildT(IFormatCodecVideo::TAG_FPS, *settings.fps);

    // Looked up only after the write above, which may change the children of the stream; a pointer
    // taken earlier might no longer be valid.
    Core::Property* codec = FindNode(stream, {&IPreset::KEY_FILTER_VIDEO_CODEC});
    if (!codec)
        Fail("Preset didn't have video codec.");
    if (settings.bitrateMode)
        codec->SetChildT(IFormatCodec::TAG_BITRATE_MODE, *settings.bitrateMode);
    if (settings.bitrate)
        codec->SetChildT(IFormatCodec::TAG_BITRATE, ToStoredBitrate(*settings.bitrate));

    // Up to here only the local copy was changed. This step makes the edits visible in the held
    // preset.
    m_preset->SetStreamSettings(index, stream);
}

void PresetMutator::Mutate(const AudioSettings& settings)
{
    if (!m_preset)
        Fail("Invalid preset for mutating.");
    std::uint32_t index = 0;
    Core::Property stream;
    if (!CopyFirstStream(*m_preset, IPreset::STREAM_TYPE_AUDIO, index, stream))
        Fail("Preset didn't have audio stream.");

    Core::Property* codec = FindNode(stream, {&IPreset::KEY_FILTER_AUDIO_CODEC});
    if (!codec)
        Fail("Preset didn't have audio codec.");
    if (settings.bitrateMode)
        codec->SetChildT(IFormatCodec::TAG_BITRATE_MODE, *settings.bitrateMode);
    // Audio bitrate and sample rate arrive as doubles and lose their fraction: 128000.9 is stored
    // as 128000.
    if (settings.bitrate)
        codec->SetChildT(IFormatCodec::TAG_BITRATE, Details::TruncateToInt64(*settings.bitrate));

    Core::Property* filter = FindNode(stream, {&Proc::SettingsFilterResample::CLASS_ID});
    if (!filter)
        Fail("Preset didn't have audio filter resampler.");
    Core::Property* resampler = FindNode(*filter, {&Proc::IResample::CLASS_ID});
    if (!resampler)
        Fail("Preset didn't have audio resampler.");
    if (settings.layout)
        resampler->SetChildT(IFormatCodecAudio::TAG_LAYOUT, *settings.layout);
    if (settings.sampleRate)
        resampler->SetChildT(IFormatCodecAudio::TAG_SAMPLE_RATE, Details::TruncateToInt64(*settings.sampleRate));

    m_preset->SetStreamSettings(index, stream);
}

void PresetMutator::SetPreset(boost::intrusive_ptr<const Conf::IPreset> preset)
{
    // Dropped first, so that passing null leaves nothing held; Mutate then throws and GetPreset
    // returns null.
    m_preset.reset();
    if (preset)
        m_preset = preset->Copy();
}

boost::intrusive_ptr<Conf::IPreset> PresetMutator::GetPreset() const
{
    return m_preset ? m_preset->Copy() : nullptr;
}
}
