/*
 * Estimates output file sizes for a preset and a set of source streams, and lets the caller tune
 * the bitrate of one stream, directly or through a target size. SetStreams builds one StreamTuner
 * per stream; the bitrates are then loaded from a private copy of the preset and turned into
 * sizes, using the playing time left after cuts. SetPreset and SetStreams both repeat that load,
 * so they discard earlier tuning. SetSize converts bytes to a bitrate and goes through SetBitrate,
 * which writes to the copy and reports it to the callback. The caller's preset is not written to.
 */
#include <MMWidgets/QualityTunerPreset.h>

#include "SourceMedia.h"

#include <Korvel/Conf/DataHelpers.h>
#include <Korvel/Conf/DefaultVideoBitrate.h>
#include <Korvel/Conf/FakeConstraintConsumer.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/MediaType.h>
#include <Korvel/Proc/IFilterResize.h>
#include <Korvel/Proc/IResize.h>
#include <Korvel/Proc/IStreamAudio.h>
#include <Korvel/Proc/IStreamVideo.h>
#include <Korvel/Proc/SettingsFilterFrameRate.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <algorithm>
#include <tuple>
#include <limits>
#include <string>

namespace Korvel::Rv
{
namespace
{
using Conf::IFormatCodec;
using Conf::IFormatCodecVideo;
using Conf::IPreset;
using Core::Property;

// Kilobits per second.
constexpr std::int64_t MIN_AUDIO_BITRATE = 64;
constexpr std::int64_t MIN_VIDEO_BITRATE = 100;
constexpr std::int64_t MAX_AUDIO_BITRATE = 320;
constexpr std::int64_t MAX_VIDEO_BITRATE = 65000;

constexpr std::int64_t BITS_PER_BYTE_AND_SECOND = 8000000; // 8 bits x 1000000 microseconds

// What is known about one source stream, plus the preset settings that apply to it. Bitrates are
// in bits per second and the duration is in microseconds. TunerOf fills the source part once; the
// settings and bitrates are replaced on each load.
struct StreamTuner
{
    MediaType type = MEDIA_TYPE_UNKNOWN;
    // Name of the child that holds the codec node, both in the preset stream and in codecSettings.
    std::string key;
    std::int64_t duration = 0;
    // The settings of the whole preset stream, so resizer and frame rate filters are found here
    // beside the codec. Empty when no preset stream matches.
    Property codecSettings;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // 0/1 stands for an unknown source rate and yields 0 fps.
    std::int64_t fpsNumerator = 0;
    std::int64_t fpsDenominator = 1;
    std::int64_t minBitrate = 0;
    std::int64_t maxBitrate = 0;
    std::int64_t defaultBitrate = 0;
    std::int64_t currentBitrate = 0;
};

// Stands in when no stream can be tuned, so the getters can return zero bitrates without a null
// check. Its type stays MEDIA_TYPE_UNKNOWN, which makes CanBeTuned refuse it.
const StreamTuner& EmptyTuner()
{
    static const StreamTuner empty = [] {
        StreamTuner tuner;
        tuner.duration = 1;
        return tuner;
    }();
    return empty;
}

// Reads the source side of a tuner. A stream that is neither audio nor video keeps
// MEDIA_TYPE_UNKNOWN; FilterIndex rejects that type, so such a stream adds nothing to the sizes.
StreamTuner TunerOf(const Proc::IStream& stream)
{
    StreamTuner tuner;
    tuner.duration = stream.GetDuration();
    if (dynamic_cast<const Proc::IStreamAudio*>(&stream))
    {
        tuner.type = MEDIA_TYPE_AUDIO;
        tuner.key = IPreset::KEY_FILTER_AUDIO_CODEC;
        return tuner;
    }
    tuner.key = IPreset::KEY_FILTER_VIDEO_CODEC;
    if (const auto* video = dynamic_cast<const Proc::IStreamVideo*>(&stream))
    {
        tuner.type = MEDIA_TYPE_VIDEO;
        // Without a format the frame stays 0x0 and the rate 0/1.
        if (const auto format = video->GetFormatCodec())
        {
            const Proc::Size size = MMWidgets::FrameSizeOf(*format);
            tuner.width = size.width;
            tuner.height = size.height;
            const auto rate = MMWidgets::FrameRateOf(*format);
            tuner.fpsNumerator = rate.numerator();
            tuner.fpsDenominator = rate.denominator();
        }
    }
    return tuner;
}

// Smallest and largest value that the codec's constraint on TAG_BITRATE names; (0, 0) without one.
std::pair<std::int64_t, std::int64_t> ConstraintBitrates(const std::string& key, const std::string& codecId)
{
    const auto data = Conf::CreateDataHelper(key, codecId);
    const auto& constraints = data->GetPropertyConstraints();
    const auto found = constraints.find(IFormatCodec::TAG_BITRATE);
    if (found == constraints.end() || !found->second)
        return {0, 0};
    const auto consumer = Conf::FakeConstraintConsumer::Create();
    found->second->Feed(consumer);
    std::int64_t smallest = std::numeric_limits<std::int64_t>::max();
    std::int64_t largest = std::numeric_limits<std::int64_t>::min();
    for (const Property& value : consumer->GetValue())
    {
        // The step is an increment, not a bitrate, and would otherwise be taken for the smallest
        // value.
        if (value.GetName() == Conf::FakeConstraintConsumer::STEP || value.GetType() != Property::Type::Int64)
            continue;
        smallest = std::min(smallest, value.GetInt64());
        largest = std::max(largest, value.GetInt64());
    }
    // The start values are still crossed when no Int64 value came through, which is reported as
    // "no constraint".
    if (smallest > largest)
        return {0, 0};
    return {smallest, largest};
}

// Returns 0.0 for a node that is not rational, which tells the caller to keep the source's rate.
double FpsOf(const Property& node)
{
    if (node.GetType() != Property::Type::Rational)
        return 0.0;
    return MMWidgets::ToFps(node.GetRational());
}

// The frame the preset's resizer makes of the source's frame.
void ApplyResizer(const Property& codecSettings, std::int64_t& width, std::int64_t& height)
{
    const auto filter = codecSettings.FindChild(Proc::IFilterResize::CLASS_ID);
    if (filter == codecSettings.end() || !filter->ChildExists(Proc::SettingsResizer::CLASS_ID))
        return;
    const Property& resizer = (*filter)[Proc::SettingsResizer::CLASS_ID];
    if (!resizer.ChildExists(Proc::IResize::FRAME_SIZE_MODE))
        return;
    const std::string& mode = resizer[Proc::IResize::FRAME_SIZE_MODE].GetString();
    if (mode == Proc::IResize::FRAME_SIZE_HALF_ORIGINAL)
    {
        // Integer division: half of 1920x1080 is 960x540, and a quarter setting gives 480x270.
        // Modes not listed here leave the source frame as it is.
        width /= 2;
        height /= 2;
    }
    else if (mode == Proc::IResize::FRAME_SIZE_QUARTER_ORIGINAL)
    {
        width /= 4;
        height /= 4;
    }
    else if (mode == Proc::IResize::FRAME_SIZE_CUSTOM)
    {
        // A custom side that is not stored becomes 0; it does not fall back to the source's side.
        width = resizer.ChildExists(IFormatCodecVideo::TAG_WIDTH) ? resizer[IFormatCodecVideo::TAG_WIDTH].GetInt64() : 0;
        height =
            resizer.ChildExists(IFormatCodecVideo::TAG_HEIGHT) ? resizer[IFormatCodecVideo::TAG_HEIGHT].GetInt64() : 0;
    }
}

// Works out range, default and current bitrate for one tuner. The caller must have set
// codecSettings and zeroed the four bitrates, since some paths below keep or read those zeros. The
// steps build on each other: codec limits first, then the stored bitrate, then the constant
// bitrate proposal, and the final adjustment of default and maximum.
void LoadTunerBitrates(StreamTuner& tuner)
{
    const Property& codec = tuner.codecSettings[tuner.key];
    const std::string codecId =
        codec.ChildExists(IFormatCodec::TAG_CODEC_ID) ? codec[IFormatCodec::TAG_CODEC_ID].GetString() : std::string();
    std::tie(tuner.minBitrate, tuner.maxBitrate) = ConstraintBitrates(tuner.key, codecId);
    // An empty or single-value range is of no use for tuning, so general limits replace it: for
    // audio, 64 to 320 kilobits become 64000 to 320000 bits.
    if (tuner.minBitrate >= tuner.maxBitrate)
    {
        const bool audio = tuner.type == MEDIA_TYPE_AUDIO;
        tuner.minBitrate = (audio ? MIN_AUDIO_BITRATE : MIN_VIDEO_BITRATE) * 1000;
        tuner.maxBitrate = (audio ? MAX_AUDIO_BITRATE : MAX_VIDEO_BITRATE) * 1000;
    }
    // defaultBitrate is still 0 here, so the range collapses to 0..0 and a GIF tuner cannot be
    // tuned.
    if (codecId == IFormatCodecVideo::CODEC_ID_GIF)
        tuner.minBitrate = tuner.maxBitrate = tuner.defaultBitrate;
    if (codec.ChildExists(IFormatCodec::TAG_BITRATE))
        tuner.defaultBitrate = tuner.currentBitrate = codec[IFormatCodec::TAG_BITRATE].GetInt64();

    const std::string mode =
        codec.ChildExists(IFormatCodec::TAG_BITRATE_MODE) ? codec[IFormatCodec::TAG_BITRATE_MODE].GetString() : "";
    // For video in either constant bitrate mode, a proposal computed from the codec, frame and
    // rate replaces the stored bitrate.
    if (tuner.type == MEDIA_TYPE_VIDEO
        && (mode == IFormatCodec::TAG_BITRATE_MODE_CBR_AUTO || mode == IFormatCodec::TAG_BITRATE_MODE_CBR))
    {
        double fps = tuner.fpsDenominator > 0
                         ? static_cast<double>(tuner.fpsNumerator) / static_cast<double>(tuner.fpsDenominator)
                         : 0.0;
        // The preset's own rate; 0/1 (and any rate that is not one) keeps the source's.
        const auto rate = tuner.codecSettings.FindChild(Proc::SettingsFilterFrameRate::CLASS_ID);
        if (rate != tuner.codecSettings.end() && rate->ChildExists(IFormatCodecVideo::TAG_FPS))
        {
            const double presetFps = FpsOf((*rate)[IFormatCodecVideo::TAG_FPS]);
            if (presetFps > 0.0)
                fps = presetFps;
        }
        std::int64_t width = tuner.width;
        std::int64_t height = tuner.height;
        // The proposal must be based on the output frame, not on the source frame.
        ApplyResizer(tuner.codecSettings, width, height);
        const std::int64_t proposed = Conf::GetDefaultVideoBitrate(codecId, width, height, fps, -1);
        tuner.defaultBitrate = tuner.currentBitrate = proposed;
        // Narrows the range around the proposal without leaving the codec's limits. A proposal of
        // 5000000 within 100000..65000000 gives 1000000..20000000.
        tuner.minBitrate = std::max(tuner.minBitrate, proposed / 5);
        tuner.maxBitrate = std::min(tuner.maxBitrate, 4 * proposed);
    }
    // A codec without a stored bitrate arrives with default 0; a minimum of 64000 then makes the
    // default 64000. currentBitrate is not changed.
    if (tuner.minBitrate >= tuner.defaultBitrate)
        tuner.defaultBitrate += tuner.minBitrate;
    // Makes room above the limit by one fifth: with a default of 350000, a maximum of 320000
    // becomes 384000.
    if (tuner.maxBitrate < tuner.defaultBitrate)
        tuner.maxBitrate = static_cast<std::int64_t>(static_cast<double>(tuner.maxBitrate) * 1.2);
}
}

struct QualityTunerPreset::Impl
{
    // Index of the preset stream that holds the tuner's codec settings; -1 when there is none.
    int FilterIndex(const StreamTuner& tuner) const
    {
        if (!presetCopy || tuner.type == MEDIA_TYPE_UNKNOWN)
            return -1;
        for (std::uint32_t i = 0; i < presetCopy->GetStreamCount(); ++i)
            if (presetCopy->GetStreamSettings(i).ChildExists(tuner.key))
                return static_cast<int>(i);
        return -1;
    }

    bool CopyHasStreamWith(const std::string& key) const
    {
        if (!presetCopy)
            return false;
        for (std::uint32_t i = 0; i < presetCopy->GetStreamCount(); ++i)
            if (presetCopy->GetStreamSettings(i).ChildExists(key))
                return true;
        return false;
    }

    // The first video tuner when the copy has a video codec, else the first audio tuner when it
    // has an audio codec; null (the empty tuner) otherwise.
    StreamTuner* ModifiableTuner()
    {
        for (const MediaType type : {MEDIA_TYPE_VIDEO, MEDIA_TYPE_AUDIO})
        {
            // Video is tried first, so audio is tuned only if the copy has no video codec or the
            // source has no video stream.
            const std::string& key =
                type == MEDIA_TYPE_VIDEO ? IPreset::KEY_FILTER_VIDEO_CODEC : IPreset::KEY_FILTER_AUDIO_CODEC;
            if (!CopyHasStreamWith(key))
                continue;
            // The pointer leads into the vector and becomes invalid when SetStreams refills it.
            for (StreamTuner& tuner : tuners)
                if (tuner.type == type)
                    return &tuner;
        }
        return nullptr;
    }

    const StreamTuner& Modifiable() const
    {
        // The cast lets const getters share the search; ModifiableTuner itself changes nothing.
        const StreamTuner* tuner = const_cast<Impl*>(this)->ModifiableTuner();
        return tuner ? *tuner : EmptyTuner();
    }

    // Bytes that one stream takes at the given bitrate, or 0 if the preset has no matching stream.
    // Ten seconds at 8000000 bits per second are 10000000 * 8000000 / 8000000 = 10000000 bytes.
    std::int64_t PartOf(const StreamTuner& tuner, std::int64_t bitrate) const
    {
        if (FilterIndex(tuner) < 0)
            return 0;
        return RemainingTime(tuner.duration, removed) * bitrate / BITS_PER_BYTE_AND_SECOND;
    }

    // Starts again from the caller's preset with a fresh copy. It must run before
    // CalculateAllSizes, which depends on the copy and on the bitrates loaded here.
    void LoadBitratesFromPreset()
    {
        canBeTuned = false;
        if (!preset)
        {
            // The tuners keep their old numbers, but without a copy FilterIndex returns -1 and
            // Modifiable gives the empty tuner, so sizes and bitrates read as 0.
            presetCopy.reset();
            return;
        }
        presetCopy = preset->Copy();
        presetCopy->RemoveAttribute(IPreset::IS_TEMPORARY);
        presetCopy->RemoveAttribute(IPreset::KEY_DEFAULT_PRESET);
        for (StreamTuner& tuner : tuners)
        {
            const int index = FilterIndex(tuner);
            tuner.codecSettings = index >= 0 ? presetCopy->GetStreamSettings(index) : Property();
            tuner.minBitrate = tuner.maxBitrate = tuner.defaultBitrate = tuner.currentBitrate = 0;
            // Nothing to read for this stream; its bitrates stay 0.
            if (tuner.codecSettings.IsValue() || tuner.codecSettings.Count() == 0)
                continue;
            LoadTunerBitrates(tuner);
        }
        if (!tuners.empty())
        {
            const StreamTuner& tuner = Modifiable();
            // True only for a real tuner, because the empty one has 0 as both limits. SetBitrate
            // and SetSize rely on this when they dereference ModifiableTuner.
            canBeTuned = tuner.minBitrate < tuner.maxBitrate && tuner.defaultBitrate != 0;
        }
    }

    void CalculateAllSizes()
    {
        minSize = maxSize = defaultSize = 0;
        for (const StreamTuner& tuner : tuners)
        {
            minSize += PartOf(tuner, tuner.minBitrate);
            maxSize += PartOf(tuner, tuner.maxBitrate);
            defaultSize += PartOf(tuner, tuner.defaultBitrate);
        }
        CalculateCurrentSize();
    }

    void CalculateCurrentSize()
    {
        currentSize = 0;
        for (const StreamTuner& tuner : tuners)
            currentSize += PartOf(tuner, tuner.currentBitrate);
    }

    // Microseconds taken out by the cut intervals.
    std::int64_t removed = 0;
    // The caller's preset, kept so that SetStreams can load from it again.
    boost::intrusive_ptr<const Conf::IPreset> preset;
    // Receives the tuned bitrate and is what the callback hands out.
    boost::intrusive_ptr<Conf::IPreset> presetCopy;
    std::vector<StreamTuner> tuners;
    std::int64_t minSize = 0;
    std::int64_t maxSize = 0;
    std::int64_t defaultSize = 0;
    std::int64_t currentSize = 0;
    PresetChangeCallback presetChangeCallback;
    bool canBeTuned = false;
};

QualityTunerPreset::QualityTunerPreset() : m_impl(new Impl) {}

QualityTunerPreset::~QualityTunerPreset() = default;

void QualityTunerPreset::SetPreset(const boost::intrusive_ptr<const Conf::IPreset>& preset)
{
    m_impl->preset = preset;
    m_impl->LoadBitratesFromPreset();
    m_impl->CalculateAllSizes();
}

void QualityTunerPreset::SetStreams(const std::vector<boost::intrusive_ptr<const Proc::IStream>>& streams)
{
    // The preset may be set before or after the streams; each setter reloads with what is there.
    // Null streams are skipped.
    m_impl->tuners.clear();
    for (const auto& stream : streams)
        if (stream)
            m_impl->tuners.push_back(TunerOf(*stream));
    m_impl->LoadBitratesFromPreset();
    m_impl->CalculateAllSizes();
}

void QualityTunerPreset::SetCutIntervals(const CutIntervals& intervals)
{
    // Cuts change only the playing time, so the sizes are recalculated while a tuned bitrate
    // survives.
    m_impl->removed = RemovedTime(intervals);
    m_impl->CalculateAllSizes();
}

void QualityTunerPreset::SetPresetChangeCallback(PresetChangeCallback callback)
{
    m_impl->presetChangeCallback = std::move(callback);
}

Bits QualityTunerPreset::GetMinBitrate() const
{
    return Bits(m_impl->Modifiable().minBitrate);
}

Bits QualityTunerPreset::GetMaxBitrate() const
{
    return Bits(m_impl->Modifiable().maxBitrate);
}

Bits QualityTunerPreset::GetDefaultBitrate() const
{
    return Bits(m_impl->Modifiable().defaultBitrate);
}

Bits QualityTunerPreset::GetCurrentBitrate() const
{
    return Bits(m_impl->Modifiable().currentBitrate);
}

// Applies a bitrate to the tunable stream and does nothing if there is none. The callback runs
// last, when the copy and the current size already agree; loading a preset or streams does not
// trigger it.
void QualityTunerPreset::SetBitrate(Bits bitrate, bool unclamped)
{
    if (!CanBeTuned())
        return;
    StreamTuner& tuner = *m_impl->ModifiableTuner();
    std::int64_t value = bitrate.count();
    // With limits 1000000..20000000, a request for 30000000 is stored as 20000000. An unclamped
    // request is stored unchanged.
    if (!unclamped)
        value = std::min(std::max(value, tuner.minBitrate), tuner.maxBitrate);
    tuner.currentBitrate = value;
    Property& codec = tuner.codecSettings[tuner.key];
    codec.SetChildT(IFormatCodec::TAG_BITRATE, value);
    // Tuning switches the stream to constant bitrate, whatever mode the preset had.
    codec.SetChildT(IFormatCodec::TAG_BITRATE_MODE, IFormatCodec::TAG_BITRATE_MODE_CBR);
    // codecSettings is a separate copy of the stream's settings, so the edit must be written back.
    // The index is valid because ModifiableTuner found the same key in the copy.
    m_impl->presetCopy->SetStreamSettings(static_cast<std::uint32_t>(m_impl->FilterIndex(tuner)), tuner.codecSettings);
    m_impl->CalculateCurrentSize();
    if (m_impl->presetChangeCallback)
        m_impl->presetChangeCallback(m_impl->presetCopy, Bytes(m_impl->currentSize));
}

Bytes QualityTunerPreset::GetMinSize() const
{
    return Bytes(m_impl->minSize);
}

Bytes QualityTunerPreset::GetMaxSize() const
{
    return Bytes(m_impl->maxSize);
}

Bytes QualityTunerPreset::GetDefaultSize() const
{
    return Bytes(m_impl->defaultSize);
}

Bytes QualityTunerPreset::GetCurrentSize() const
{
    return Bytes(m_impl->currentSize);
}

void QualityTunerPreset::SetSize(Bytes size)
{
    if (!CanBeTuned())
        return;
    const StreamTuner& tuner = *m_impl->ModifiableTuner();
    const std::int64_t left = RemainingTime(tuner.duration, m_impl->removed);
    // With the whole stream cut away no bitrate gives a size.
    if (left <= 0)
        return;
    // The other streams keep their share and the tuned one gets the rest. For a target of 12000000
    // bytes with 2000000 used by others and 10 seconds left, 10000000 * 1000000 / 10000000 * 8
    // gives 8000000 bits per second. SetBitrate then clamps it, so the resulting size can differ
    // from the target.
    const std::int64_t others = m_impl->currentSize - tuner.currentBitrate * left / BITS_PER_BYTE_AND_SECOND;
    const std::int64_t bitrate = ((size.count() - others) * 1000000 / left) * 8;
    SetBitrate(Bits(bitrate), false);
}

bool QualityTunerPreset::CanBeTuned() const
{
    return m_impl->canBeTuned && m_impl->Modifiable().type != MEDIA_TYPE_UNKNOWN;
}
}
