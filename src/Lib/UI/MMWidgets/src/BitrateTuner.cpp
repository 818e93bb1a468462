/*
 * Estimates the bitrate and output size for each step of the quality scale. Setting a preset or
 * project, or a change of the observed setting, rebuilds one table from quality to bitrate, which
 * GetBitrate and GetSize then read. Cut intervals touch only the size, so they leave the table
 * alone. When the converter can copy the recording, the size comes from the source file instead of
 * the table. The table is empty until a preset is set, and reading it then throws.
 */
#include <MMWidgets/BitrateTuner.h>

#include "SourceMedia.h"

#include <MultiMedia/PresetAccessor.h>
#include <MultiMedia/PresetMutator.h>
#include <MultiMedia/VideoConstrainsHelper.h>

#include <Korvel/Conf/DefaultVideoBitrate.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/IResize.h>
#include <Korvel/Proc/IStreamAudio.h>
#include <Korvel/Proc/IStreamVideo.h>
#include <Korvel/Rv/Converter/AccelerateInfoHelper.h>
#include <Korvel/Rv/UserSettings/ConvertationSettings.h>
#include <Korvel/Rv/UserSettings/IConvertationSettingsObserver.h>

#include <algorithm>
#include <tuple>
#include <filesystem>
#include <map>
#include <system_error>

namespace Korvel::Rv::MultiMedia
{
namespace
{
using Rational = boost::rational<long long>;

// Durations and cuts are kept in microseconds; dividing by this gives whole seconds, dropping the
// fraction.
constexpr std::int64_t MICROSECONDS = 1000000;
// Audio-only presets: 344000 - 6000 * q bits per second, 320000 at the best quality.
constexpr std::int64_t AUDIO_BITRATE_BASE = 344000;
// Each step of q takes off 6000 bits per second: q = 10 gives 344000 - 60000 = 284000.
constexpr std::int64_t AUDIO_BITRATE_STEP = 6000;
const Rational GIF_MAX_FRAME_RATE(15, 1);

// The error_code overload keeps a missing or unreadable file from throwing; such a file counts as
// 0 bytes.
std::int64_t FileSize(const IProject& project)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(project.GetFilePath().native(), error);
    return error ? 0 : static_cast<std::int64_t>(size);
}
}

struct BitrateTuner::Impl : IConvertationSettingsObserver
{
    explicit Impl(const std::shared_ptr<ConvertationSettings>& settings)
        : settings(settings), accelerationChecker(settings)
    {
        // Registers a raw pointer to this object, so the destructor has to take it back while the
        // settings still exist.
        settings->RegisterEventHandler(this);
    }

    ~Impl() override
    {
        // Only a weak reference is held, so the settings may be gone before the tuner; then there
        // is nothing to unregister from.
        if (const auto alive = settings.lock())
            alive->UnregisterEventHandler(this);
    }

    void OnDurodAveduEnabledChanged(bool) override { CalculateBitrate(); }
    void OnDeleteProjectAfterConversionChanged(bool) override {}
    void OnScreenshotQualityChanged(int) override {}

    void CalculateBitrate();
    void CalculateVideoBitrates(const PresetAccessor& accessor);
    std::int64_t EffectiveSeconds() const;
    std::int64_t VelocopySize(const IProject& project) const;
    // Read when asked: the copy check answers from a worker some time after SetProject.
    bool VelocopyAvailable() const { return preset && accelerationChecker.GetAccelerationInfo(preset) == 1; }

    boost::intrusive_ptr<const Conf::IPreset> preset;
    // The project and its streams are held weakly: the tuner does not keep them alive, and each
    // use has to lock them again.
    std::weak_ptr<const IProject> project;
    std::weak_ptr<const IProjectStreamsBuilder> streamsBuilder;
    std::weak_ptr<ConvertationSettings> settings;
    AccelerateChecker::AccelerateInfoHelper accelerationChecker;
    std::map<int, Bits> bitrates;
    // Microseconds cut out of the recording, as RemovedTime gives them.
    std::int64_t removed = 0;
    // Bounds of the preset's codec in bits per second; a value of 0 or below means no bound.
    std::int64_t minAvailable = -1;
    std::int64_t maxAvailable = -1;
};

void BitrateTuner::Impl::CalculateBitrate()
{
    // Cleared before the preset check, so that no values of a former preset survive when there is
    // none now.
    bitrates.clear();
    if (!preset)
        return;
    const PresetAccessor accessor(preset);
    if (accessor.IsVideoAvailable())
    {
        CalculateVideoBitrates(accessor);
        return;
    }
    if (accessor.IsAudioAvailable())
    {
        for (int q = HIGHEST_QUALITY; q <= SMALLEST_SIZE; ++q)
            bitrates[q] = Bits(AUDIO_BITRATE_BASE - AUDIO_BITRATE_STEP * q);
    }
}

void BitrateTuner::Impl::CalculateVideoBitrates(const PresetAccessor& accessor)
{
    // The bounds are read first but applied last, after the scaling below has settled the values.
    std::tie(minAvailable, maxAvailable) = VideoConstrainsHelper(preset).GetAvailableBitrates();

    // A preset without a frame rate keeps the source's, as 0/1 does.
    Rational fps = accessor.FPS().value_or(Rational(0, 1));
    const std::string codecId = accessor.VideoCodec().value_or(std::string());
    Proc::Size size = accessor.Resolution().value_or(Proc::Size{});
    double scale = 1.0;

    const auto builder = streamsBuilder.lock();
    if (const auto source = MMWidgets::SourceVideoFormat(builder.get()))
    {
        const Rational sourceFps = MMWidgets::FrameRateOf(*source);
        if (fps == Rational(0, 1))
        {
            fps = sourceFps;
            // A rate without a positive denominator is left uncapped. A GIF from a 30/1 source is
            // estimated at 15/1, one from 10/1 stays at 10/1.
            if (codecId == Conf::IFormatCodecVideo::CODEC_ID_GIF && sourceFps.denominator() > 0)
                fps = std::min(sourceFps, GIF_MAX_FRAME_RATE);
        }
        const Proc::Size sourceSize = MMWidgets::FrameSizeOf(*source);
        // A preset that names no size follows its frame-size mode on the source's frame.
        if (size.width == 0 || size.height == 0)
            size = MMWidgets::SizeForFrameSizeMode(accessor.FrameSizeMode().value_or(Proc::IResize::FRAME_SIZE_ORIGINAL),
                                                   sourceSize);
        const std::int64_t sourceBitrate = MMWidgets::BitrateOf(builder->GetVideoStream().get());
        // What the preset's codec would take by default for the source's own size and rate at the
        // best quality. A source richer than this raises the whole table: 12000000 against a
        // reference of 8000000 gives a scale of 1.5. A poorer source leaves the scale at 1.
        const std::int64_t reference = Conf::GetDefaultVideoBitrate(codecId, sourceSize.width, sourceSize.height,
                                                                    MMWidgets::ToFps(sourceFps), HIGHEST_QUALITY);
        if (reference < sourceBitrate)
            scale = static_cast<double>(sourceBitrate) / static_cast<double>(reference);
    }

    const double fpsValue = MMWidgets::ToFps(fps);
    for (int q = HIGHEST_QUALITY; q <= SMALLEST_SIZE; ++q)
        bitrates[q] = Bits(static_cast<long long>(
            static_cast<double>(Conf::GetDefaultVideoBitrate(codecId, size.width, size.height, fpsValue, q)) * scale));
    // A GIF gets the same bitrate at every quality, which is why CanBeTuned refuses it.
    if (codecId == Conf::IFormatCodecVideo::CODEC_ID_GIF)
    {
        const Bits first = bitrates[HIGHEST_QUALITY];
        for (auto& entry : bitrates)
            entry.second = first;
    }
    // Only the ends are held to the codec's range, and only to a bound the codec names (a
    // missing bound reads 0 or -1 and must never reach the encoder as a bitrate).
    if (maxAvailable > 0 && bitrates[HIGHEST_QUALITY].count() > maxAvailable)
        bitrates[HIGHEST_QUALITY] = Bits(maxAvailable);
    // With a minimum of 100000, a computed 80000 becomes 100000; with -1 it stays 80000.
    if (minAvailable > 0 && bitrates[SMALLEST_SIZE].count() < minAvailable)
        bitrates[SMALLEST_SIZE] = Bits(minAvailable);
}

// Length of the output in whole seconds. The video stream's duration counts when there is one,
// otherwise the audio stream's. 90.5 seconds with 30 removed leave 60500000 microseconds, so 60.
std::int64_t BitrateTuner::Impl::EffectiveSeconds() const
{
    const auto builder = streamsBuilder.lock();
    if (!builder)
        return 0;
    const auto video = builder->GetVideoStream();
    const std::int64_t duration =
        video ? MMWidgets::DurationOf(video.get()) : MMWidgets::DurationOf(builder->GetAudioStream().get());
    return RemainingTime(duration, removed) / MICROSECONDS;
}

// Size of a copied recording: the file less the bytes of the cut parts. At 8000000 bits per
// second, 10 removed seconds take off 10000000 bytes. The streams builder must be alive, which
// GetSize checks before calling.
std::int64_t BitrateTuner::Impl::VelocopySize(const IProject& source) const
{
    const auto builder = streamsBuilder.lock();
    const std::int64_t sourceBitrate =
        MMWidgets::BitrateOf(builder->GetVideoStream().get()) + MMWidgets::BitrateOf(builder->GetAudioStream().get());
    const std::int64_t removedBytes = sourceBitrate * (removed / MICROSECONDS) / 8;
    // The bitrate is only an average, so the subtraction may go below zero; the result is held at
    // 0.
    return std::max<std::int64_t>(0, FileSize(source) - removedBytes);
}

BitrateTuner::BitrateTuner(const std::shared_ptr<ConvertationSettings>& settings) : m_impl(new Impl(settings)) {}

BitrateTuner::~BitrateTuner() = default;

// Keeps the preset for the estimates. A video preset is first put into the automatic bitrate mode,
// since the chooser may hand over one that already carries the fixed mode and a bitrate from an
// earlier quality choice.
void BitrateTuner::SetPreset(const boost::intrusive_ptr<const Conf::IPreset>& preset)
{
    PresetMutator mutator;
    mutator.SetPreset(preset);
    if (PresetAccessor(preset).IsVideoAvailable())
    {
        IPresetMutator::VideoSettings automatic;
        automatic.bitrateMode = Conf::IFormatCodec::TAG_BITRATE_MODE_CBR_AUTO;
        mutator.Mutate(automatic);
    }
    m_impl->preset = mutator.GetPreset();
    m_impl->CalculateBitrate();
}

void BitrateTuner::SetProject(const std::shared_ptr<const IProject>& project,
                              const std::shared_ptr<const IProjectStreamsBuilder>& streamsBuilder)
{
    m_impl->project = project;
    m_impl->streamsBuilder = streamsBuilder;
    m_impl->accelerationChecker.SetProject(project);
    m_impl->CalculateBitrate();
}

void BitrateTuner::SetCutIntervals(const CutIntervals& intervals)
{
    // No recalculation is needed: only the size methods read this value, and they read it on each
    // call.
    m_impl->removed = RemovedTime(intervals);
}

void BitrateTuner::Reset()
{
    m_impl->bitrates.clear();
    m_impl->accelerationChecker.ResetProject();
    m_impl->project.reset();
    m_impl->streamsBuilder.reset();
    // Without a preset a later CalculateBitrate leaves the table empty, so SetPreset has to follow
    // before bitrates are read again.
    m_impl->preset.reset();
}

void BitrateTuner::SetVelocopyUsageDisabled(bool disabled)
{
    m_impl->accelerationChecker.SetVelocopyUsageDisabled(disabled);
    m_impl->CalculateBitrate();
}

// Throws std::out_of_range for a quality outside the scale or while the table is empty; the
// chooser relies on its guard to catch that.
Bits BitrateTuner::GetBitrate(int quality) const
{
    return m_impl->bitrates.at(quality);
}

// Size in bytes, 0 without a project. A copy is estimated from the file, anything else from time
// and bitrate: 60 seconds at 8000000 bits per second give 60000000 bytes.
std::int64_t BitrateTuner::GetSize(int quality) const
{
    const auto project = m_impl->project.lock();
    if (!project)
        return 0;
    if (!m_impl->streamsBuilder.expired() && m_impl->VelocopyAvailable())
        return m_impl->VelocopySize(*project);
    // The table is read even when the time is 0, so it must be filled here too.
    return m_impl->EffectiveSeconds() * m_impl->bitrates.at(quality).count() / 8;
}

// Tells whether moving the quality slider can change the result. It needs both a preset and a
// living project; audio-only presets can be tuned, GIF cannot.
bool BitrateTuner::CanBeTuned() const
{
    if (!m_impl->preset || m_impl->project.expired())
        return false;
    const PresetAccessor accessor(m_impl->preset);
    if (!accessor.IsVideoAvailable())
        return true;
    return accessor.VideoCodec().value_or(std::string()) != Conf::IFormatCodecVideo::CODEC_ID_GIF;
}

bool BitrateTuner::IsVelocopyAvailable() const
{
    return m_impl->VelocopyAvailable();
}
}
