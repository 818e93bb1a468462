/*
 * Answers which video settings a preset allows. SetPreset stores the preset and has Impl refresh
 * the codec id and the filter-level lists, which the mode getters then simply return. Frame rates
 * and bitrates also depend on the codec, so their getters query the data helpers on each call,
 * with the cached codec id. Constraint data is obtained through the factory given at construction,
 * so a caller can supply its own tables.
 */
#include <MultiMedia/VideoConstrainsHelper.h>

#include <MultiMedia/PresetAccessor.h>

#include "ConstraintFetcher.h"
#include "ConstraintPaths.h"

#include <Korvel/Conf/FakeConstraintConsumer.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/IFilterFrameRate.h>
#include <Korvel/Proc/IFilterResize.h>
#include <Korvel/Proc/IResize.h>
#include <Korvel/Proc/SettingsFilterFrameRate.h>

#include <algorithm>

namespace Korvel::Rv::MultiMedia
{
// Shown name of the single entry GetAvailableFps returns when codec and container share no rate;
// its value is MARK_USE_ORIGINAL_FRAMERATE.
const std::string VideoConstrainsHelper::FRAME_RATE_ORIGINAL = "Auto";

namespace
{
// Ordered by falling width, then falling height. The list is fixed: neither codec nor container
// narrows it.
const std::vector<Proc::Size>& DefaultResolutions()
{
    static const std::vector<Proc::Size> sizes{{3840, 2160}, {2560, 1440}, {1920, 1080}, {1280, 800}, {1280, 720},
                                               {960, 540},   {854, 480},   {800, 480},   {720, 576},  {720, 480},
                                               {640, 480},   {640, 360},   {480, 320},   {320, 240},  {240, 180}};
    return sizes;
}
}

struct VideoConstrainsHelper::Impl
{
    explicit Impl(DataHelperFactory factory) : dataHelpers(std::move(factory)) {}

    void UpdatePresetInfo()
    {
        const PresetAccessor accessor(preset);
        videoAvailable = accessor.IsVideoAvailable();
        // A video stream without a codec id makes value() throw, and the exception leaves through
        // SetPreset and the constructors that take a preset.
        if (videoAvailable)
            codecId = accessor.VideoCodec().value();

        const auto frameRateData = dataHelpers(Proc::IFilterFrameRate::CLASS_ID, std::string());
        // The overload for pointers is used, so a null helper needs no check and simply yields no
        // constraint.
        if (const auto constraint = Details::FindTagConstraint(frameRateData, Conf::IFormatCodecVideo::TAG_FPS))
        {
            const boost::intrusive_ptr<RationalConsumer> consumer(new RationalConsumer);
            constraint->Feed(consumer);
            filterFrameRates = consumer->GetPairedNamesAndData();
        }

        const auto resizeData = dataHelpers(Proc::IFilterResize::CLASS_ID, std::string());
        const boost::intrusive_ptr<StringConsumer> consumer(new StringConsumer);
        if (const auto constraint = Details::FindTagConstraint(resizeData, Details::ResizeModesPath()))
        {
            constraint->Feed(consumer);
            resizeModes = consumer->GetData();
        }
        // One consumer serves both lists, so it is reset between the feeds to keep resize modes
        // out of the frame-size modes.
        consumer->Reset();
        if (const auto constraint = Details::FindTagConstraint(resizeData, Details::FrameSizeModesPath()))
        {
            constraint->Feed(consumer);
            frameSizeModes = consumer->GetData();
            // Removes every occurrence and keeps the order of the rest: {original, custom_scale,
            // custom, custom_scale} becomes {original, custom}.
            frameSizeModes.erase(
                std::remove(frameSizeModes.begin(), frameSizeModes.end(), Proc::IResize::FRAME_SIZE_CUSTOM_SCALE),
                frameSizeModes.end());
        }
    }

    // The container is chosen by the preset's file extension. With no preset, or with an unknown
    // extension, the name is empty and the data helpers are asked with that.
    std::string ContainerName() const { return Details::FormatOfExtension(preset ? preset->GetFileExtension() : ""); }

    DataHelperFactory dataHelpers;
    boost::intrusive_ptr<const Conf::IPreset> preset;
    bool videoAvailable = false;
    std::string codecId;
    std::vector<Proc::Size> resolutions = DefaultResolutions();
    std::vector<NamedFrameRate> filterFrameRates;
    std::vector<std::string> resizeModes;
    std::vector<std::string> frameSizeModes;
};

// No refresh runs here, so the filter lists stay empty until SetPreset is called; the resolutions
// are filled by their initialiser.
VideoConstrainsHelper::VideoConstrainsHelper() : m_impl(new Impl(Details::DefaultDataHelpers())) {}

VideoConstrainsHelper::VideoConstrainsHelper(boost::intrusive_ptr<const Conf::IPreset> preset)
    : VideoConstrainsHelper(std::move(preset), Details::DefaultDataHelpers())
{
}

VideoConstrainsHelper::VideoConstrainsHelper(boost::intrusive_ptr<const Conf::IPreset> preset,
                                             DataHelperFactory dataHelpers)
    : m_impl(new Impl(std::move(dataHelpers)))
{
    SetPreset(std::move(preset));
}

VideoConstrainsHelper::~VideoConstrainsHelper() = default;

void VideoConstrainsHelper::SetPreset(boost::intrusive_ptr<const Conf::IPreset> preset)
{
    // Must be stored before the refresh, which reads the codec from it.
    m_impl->preset = std::move(preset);
    m_impl->UpdatePresetInfo();
}

std::vector<NamedFrameRate> VideoConstrainsHelper::GetAvailableFps() const
{
    // Without a video stream there is no codec or container to ask for, so the filter's own list
    // is returned in its own order.
    if (!m_impl->videoAvailable)
        return m_impl->filterFrameRates;
    const auto codec = Details::FetchNamedConstraints<boost::rational<long long>>(
        m_impl->dataHelpers, Conf::IPreset::KEY_FILTER_VIDEO_CODEC, m_impl->codecId, Conf::IFormatCodecVideo::TAG_FPS,
        Details::FpsRulePath());
    const auto container = Details::FetchNamedConstraints<boost::rational<long long>>(
        m_impl->dataHelpers, Conf::IPreset::KEY_FORMAT, m_impl->ContainerName(), Conf::IFormatCodecVideo::TAG_FPS,
        Details::FpsRulePath());
    bool bothFilled = false;
    auto result = Details::CombineCodecAndContainer(
        codec, container, m_impl->filterFrameRates,
        [](const NamedFrameRate& a, const NamedFrameRate& b) { return a.second == b.second; }, bothFilled);
    // Codec rates {24, 25, 30} and container rates {50, 60} share nothing, so "Auto" becomes the
    // only choice. An empty result without bothFilled means that no list had any entry, and it
    // stays empty.
    if (bothFilled && result.empty())
        result.emplace_back(FRAME_RATE_ORIGINAL, Proc::SettingsFilterFrameRate::MARK_USE_ORIGINAL_FRAMERATE);
    return result;
}

std::vector<Proc::Size> VideoConstrainsHelper::GetAvailableResolutions() const
{
    return m_impl->resolutions;
}

std::vector<std::string> VideoConstrainsHelper::GetAvailableResizeModes() const
{
    return m_impl->resizeModes;
}

std::vector<std::string> VideoConstrainsHelper::GetAvailableFrameSizeModes() const
{
    return m_impl->frameSizeModes;
}

std::pair<std::int64_t, std::int64_t> VideoConstrainsHelper::GetAvailableBitrates() const
{
    // No codec id (nothing bound, or an audio-only preset) cannot carry a bitrate range.
    if (m_impl->codecId.empty())
        return {0, 0};
    const auto data = m_impl->dataHelpers(Conf::IPreset::KEY_FILTER_VIDEO_CODEC, m_impl->codecId);
    const auto constraint = Details::FindTagConstraint(data, Conf::IFormatCodec::TAG_BITRATE);
    if (!constraint)
        return {0, 0};
    // This consumer records the constraint as a property tree, from which the two bounds are read
    // as children.
    const auto consumer = Conf::FakeConstraintConsumer::Create();
    constraint->Feed(consumer);
    const Core::Property value = consumer->GetValue();
    const auto read = [&value](const char* key) -> std::int64_t {
        const auto found = value.FindChild(key);
        // A bound that is not named reads as -1, which differs from the (0, 0) returned when there
        // is no constraint at all. A range with only the minimum 100000 gives (100000, -1).
        return found == value.end() ? -1 : found->GetInt64();
    };
    return {read(Details::MIN_BITRATE_KEY), read(Details::MAX_BITRATE_KEY)};
}
}
