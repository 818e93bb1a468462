/*
 * Works out the sample rates and channel layouts for a preset by combining the lists of its audio
 * codec, its container and the resample filter. Binding a preset stores the codec id and the
 * filter's lists, while the codec's and container's lists are fetched anew at each query. Without
 * an audio stream the queries return the filter's lists alone.
 */
#include <MultiMedia/AudioConstrainsHelper.h>

#include <MultiMedia/PresetAccessor.h>

#include "ConstraintFetcher.h"
#include "ConstraintPaths.h"

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Proc/IFilterResample.h>

#include <algorithm>

namespace Korvel::Rv::MultiMedia
{
const std::string AudioConstrainsHelper::SAMPLE_RATE_ORIGIN = "-1";

// State shared by binding and the queries. The default constructor does not run UpdatePreset, so
// the filter lists stay empty until SetPreset is called.
struct AudioConstrainsHelper::Impl
{
    explicit Impl(DataHelperFactory factory) : dataHelpers(std::move(factory)) {}

    void UpdatePreset()
    {
        const PresetAccessor accessor(preset);
        audioAvailable = accessor.IsAudioAvailable();
        // A stream without a codec id makes value() throw boost::bad_optional_access before the
        // filter's lists are read. The queries use codecId only when audioAvailable is true.
        if (audioAvailable)
            codecId = accessor.AudioCode().value();

        const auto resampleData = dataHelpers(Proc::IFilterResample::CLASS_ID, std::string());
        if (const auto constraint = Details::FindTagConstraint(resampleData, Details::LayoutTagPath()))
        {
            // A new consumer starts empty, so no Reset is needed before Feed. GetData returns a
            // reference into it, and the assignment copies the values before the consumer goes
            // away with this block.
            const boost::intrusive_ptr<StringConsumer> consumer(new StringConsumer);
            constraint->Feed(consumer);
            filterLayouts = consumer->GetData();
        }
        if (const auto constraint = Details::FindTagConstraint(resampleData, Details::SampleRatePath()))
        {
            const boost::intrusive_ptr<Int64Consumer> consumer(new Int64Consumer);
            constraint->Feed(consumer);
            filterSampleRates = consumer->GetPairedNamesAndData();
        }
    }

    // Derived from the preset's file extension at each call; the check keeps a null preset from
    // being dereferenced.
    std::string ContainerName() const { return Details::FormatOfExtension(preset ? preset->GetFileExtension() : ""); }

    DataHelperFactory dataHelpers;
    boost::intrusive_ptr<const Conf::IPreset> preset;
    bool audioAvailable = false;
    std::string codecId;
    std::vector<std::string> filterLayouts;
    std::vector<NamedSampleRate> filterSampleRates;
};

AudioConstrainsHelper::AudioConstrainsHelper() : m_impl(new Impl(Details::DefaultDataHelpers())) {}

AudioConstrainsHelper::AudioConstrainsHelper(boost::intrusive_ptr<const Conf::IPreset> preset)
    : AudioConstrainsHelper(std::move(preset), Details::DefaultDataHelpers())
{
}

AudioConstrainsHelper::AudioConstrainsHelper(boost::intrusive_ptr<const Conf::IPreset> preset,
                                             DataHelperFactory dataHelpers)
    : m_impl(new Impl(std::move(dataHelpers)))
{
    SetPreset(std::move(preset));
}

AudioConstrainsHelper::~AudioConstrainsHelper() = default;

void AudioConstrainsHelper::SetPreset(boost::intrusive_ptr<const Conf::IPreset> preset)
{
    // Stored first because UpdatePreset reads this member; the preset therefore stays bound even
    // if the update throws.
    m_impl->preset = std::move(preset);
    m_impl->UpdatePreset();
}

std::vector<NamedSampleRate> AudioConstrainsHelper::GetAvailableSampleRate() const
{
    // This return hands out the filter's list as it is, with no -1 entry added.
    if (!m_impl->audioAvailable)
        return m_impl->filterSampleRates;
    const auto codec = Details::FetchNamedConstraints<std::int64_t>(
        m_impl->dataHelpers, Conf::IPreset::KEY_FILTER_AUDIO_CODEC, m_impl->codecId, Details::SampleRatePath(),
        Details::SampleRateRulePath());
    const auto container = Details::FetchNamedConstraints<std::int64_t>(
        m_impl->dataHelpers, Conf::IPreset::KEY_FORMAT, m_impl->ContainerName(), Details::SampleRatePath(),
        Details::SampleRateRulePath());
    bool bothFilled = false;
    // Entries are compared by rate and not by name, so ("48 kHz", 48000) and ("48000", 48000)
    // count as equal. The call needs bothFilled as an argument, but its value is not used here.
    auto result = Details::CombineCodecAndContainer(
        codec, container, m_impl->filterSampleRates,
        [](const NamedSampleRate& a, const NamedSampleRate& b) { return a.second == b.second; }, bothFilled);
    const bool hasOrigin
        = std::any_of(result.begin(), result.end(), [](const NamedSampleRate& entry) { return entry.second == -1; });
    // For example, 44100 and 48000 become -1, 44100, 48000, and an empty list becomes just -1. An
    // existing -1 entry keeps its name and place.
    if (!hasOrigin)
        result.insert(result.begin(), NamedSampleRate(SAMPLE_RATE_ORIGIN, -1));
    return result;
}

std::vector<std::string> AudioConstrainsHelper::GetAvailableChannelLayout() const
{
    if (!m_impl->audioAvailable)
        return m_impl->filterLayouts;
    const auto codec = Details::FetchConstraints(m_impl->dataHelpers, Conf::IPreset::KEY_FILTER_AUDIO_CODEC,
                                                 m_impl->codecId, Details::LayoutTagPath(), Details::LayoutRulePath());
    const auto container = Details::FetchConstraints(m_impl->dataHelpers, Conf::IPreset::KEY_FORMAT,
                                                     m_impl->ContainerName(), Details::LayoutTagPath(),
                                                     Details::LayoutRulePath());
    bool bothFilled = false;
    auto result = Details::CombineCodecAndContainer(
        codec, container, m_impl->filterLayouts, [](const std::string& a, const std::string& b) { return a == b; },
        bothFilled);
    const std::string& unknown = Conf::IFormatCodecAudio::TAG_CH_LAYOUT_UNKNOWN;
    // Searched first so that the tag is not listed twice; if already present, it stays where it
    // is.
    if (std::find(result.begin(), result.end(), unknown) == result.end())
        result.insert(result.begin(), unknown);
    return result;
}
}
