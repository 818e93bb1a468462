/*
 * Checks the video and audio constraint helpers, mostly against tables held in memory and at the
 * end against the media layer's own data. DataTables supplies a factory whose lookups land in
 * TableDataHelper objects, one per kind and id, and records each request. The tables are filled
 * before the preset that needs them is set, because setting it already reads some of the lists.
 * Small builders make the rate constraints and rules, and turn results back into integers for
 * comparison.
 */
#include <MultiMedia/AudioConstrainsHelper.h>
#include <MultiMedia/VideoConstrainsHelper.h>

#include "TestPresets.h"

#include <Korvel/Conf/PropertyConstraints.h>
#include <Korvel/Proc/IFilterFrameRate.h>
#include <Korvel/Proc/IFilterResample.h>

#include <boost/optional/bad_optional_access.hpp>

#include <gtest/gtest.h>

#include <map>

using namespace TestPresets;
using Korvel::Rv::MultiMedia::AudioConstrainsHelper;
using Korvel::Rv::MultiMedia::DataHelperFactory;
using Korvel::Rv::MultiMedia::NamedFrameRate;
using Korvel::Rv::MultiMedia::NamedSampleRate;
using Korvel::Rv::MultiMedia::VideoConstrainsHelper;
using Rational = Property::Rational;

namespace
{
// Constraint data held in memory, per (kind, id).
class TableDataHelper final : public Korvel::RefCounted<IDataHelper>
{
public:
    const Property& GetProperty() const override { return m_property; }
    const Constraints& GetPropertyConstraints() const override { return m_constraints; }
    const Rules& GetRules() const override { return m_rules; }
    // Leaves the property as it is; the tables only supply constraints and rules.
    void Correct(Property&) const override {}

    // Public so that tests can fill the object returned by DataTables::At in place.
    Constraints m_constraints;
    Rules m_rules;

private:
    Property m_property;
};

class DataTables
{
public:
    TableDataHelper& At(const std::string& kind, const std::string& id)
    {
        // operator[] adds a null slot for a new pair, which is filled at once. The factory
        // therefore never returns null: a pair no test has filled looks like an object without
        // constraints.
        auto& slot = m_helpers[{kind, id}];
        if (!slot)
            slot = new TableDataHelper;
        // The reference stays good while further pairs are added, because the map holds pointers
        // and the object itself does not move.
        return *slot;
    }

    // The returned function captures this, so the tables must outlive the helpers built with it;
    // those call it again from their getters, not just during construction.
    DataHelperFactory Factory()
    {
        return [this](const std::string& kind, const std::string& id) -> boost::intrusive_ptr<IDataHelper> {
            m_asked.push_back(kind + "|" + id);
            // A raw address is enough for a new owner here, as the reference count lives in the
            // object and is shared with the table's own pointer.
            return &At(kind, id);
        };
    }

    // One "kind|id" string per request, in order of the calls and including those made during
    // construction.
    std::vector<std::string> m_asked;

private:
    std::map<std::pair<std::string, std::string>, boost::intrusive_ptr<TableDataHelper>> m_helpers;
};

// Gives each rate a name, such as "fps24" for 24/1, and keeps the given order, so that unsorted
// input can show whether the helper sorts.
boost::intrusive_ptr<ValueListConstraint> Rates(const std::vector<int>& rates)
{
    std::vector<ValueListConstraint::Entry> entries;
    for (int rate : rates)
        entries.push_back({"fps" + std::to_string(rate), Property("", Rational(rate, 1))});
    return new ValueListConstraint(std::move(entries));
}

PropertyRule Rule(const std::string& path, boost::intrusive_ptr<const IPropertyConstraint> constraint)
{
    PropertyRule rule;
    // The first side gets a different path on purpose: the wanted path is then found only through
    // the second side, the else branch of FindRuleConstraint.
    rule.first = {"other/path", ValueListConstraint::FromTexts({"x"})};
    rule.second = {path, std::move(constraint)};
    return rule;
}

std::vector<int> Values(const std::vector<NamedFrameRate>& rates)
{
    std::vector<int> values;
    for (const auto& rate : rates)
        values.push_back(static_cast<int>(boost::rational_cast<double>(rate.second)));
    return values;
}

const std::string CODEC = IPreset::KEY_FILTER_VIDEO_CODEC;
const std::string FORMAT = IPreset::KEY_FORMAT;
// Spelled with a literal "/", which has to equal Core::Property::SEPARATOR, or the rules would not
// be found under this path.
const std::string FPS_RULE = IFilterFrameRate::CLASS_ID + "/" + IFormatCodecVideo::TAG_FPS;
}

TEST(VideoConstrainsHelperTest, FrameRatesCombineCodecAndContainer)
{
    struct Case
    {
        std::vector<int> codec;
        std::vector<int> container;
        std::vector<int> expected;
        // When this is set, the expected list is not compared, so the -1 in the first row is just
        // a filler.
        bool original;
    };
    // In the second row the codec list is sorted to 24, 25, 30 and shares 25 and 30 with the
    // container.
    const Case cases[] = {
        {{24, 25, 30}, {50, 60}, {-1}, true},     // nothing in common: "Auto" only
        {{30, 24, 25}, {25, 30, 60}, {25, 30}, false},
        {{}, {30, 25}, {25, 30}, false},         // container only, sorted
        {{}, {}, {60, 5, 30}, false},            // the filter's own list, own order
    };
    for (const Case& c : cases)
    {
        DataTables tables;
        // Present in every row, so the first three also show that the filter's list is not mixed
        // in once codec or container has rates.
        tables.At(IFilterFrameRate::CLASS_ID, "").m_constraints[IFormatCodecVideo::TAG_FPS] = Rates({60, 5, 30});
        // An empty list is left out instead of being stored as an empty constraint, so these rows
        // cover a lookup that finds nothing.
        if (!c.codec.empty())
            tables.At(CODEC, "h264").m_constraints[IFormatCodecVideo::TAG_FPS] = Rates(c.codec);
        if (!c.container.empty())
            tables.At(FORMAT, "mp4").m_constraints[IFormatCodecVideo::TAG_FPS] = Rates(c.container);

        // Relies on the default test preset having the codec "h264" and an extension that maps to
        // "mp4"; otherwise the tables filled above would not be the ones asked.
        const VideoConstrainsHelper helper(Make({VideoStream()}), tables.Factory());
        const auto fps = helper.GetAvailableFps();
        if (c.original)
        {
            // ASSERT rather than EXPECT, because the next lines read fps[0].
            ASSERT_EQ(fps.size(), 1u);
            EXPECT_EQ(fps[0].first, VideoConstrainsHelper::FRAME_RATE_ORIGINAL);
            EXPECT_EQ(fps[0].second, SettingsFilterFrameRate::MARK_USE_ORIGINAL_FRAMERATE);
        }
        else
        {
            EXPECT_EQ(Values(fps), c.expected);
        }
    }
}

TEST(VideoConstrainsHelperTest, RulesNarrowTheTagListAndTheLastMatchingRuleWins)
{
    DataTables tables;
    TableDataHelper& codec = tables.At(CODEC, "h264");
    codec.m_constraints[IFormatCodecVideo::TAG_FPS] = Rates({30, 24, 25});
    codec.m_rules.push_back({"first", Rule(FPS_RULE, Rates({24}))});
    codec.m_rules.push_back({"unrelated", Rule("RESIZER_S/mode", Rates({24}))});
    // The tags sorted are 24, 25, 30, and this last matching rule leaves 25 and 30. If the lists
    // of all matching rules were joined, 24 would remain too and the size check below would fail.
    codec.m_rules.push_back({"last", Rule(FPS_RULE, Rates({25, 30, 50}))});

    // Nothing is stored for the container, so the codec's narrowed list is the result.
    const VideoConstrainsHelper helper(Make({VideoStream()}), tables.Factory());
    const auto fps = helper.GetAvailableFps();
    ASSERT_EQ(fps.size(), 2u);
    EXPECT_EQ(fps[0], NamedFrameRate("fps25", Rational(25)));
    EXPECT_EQ(fps[1], NamedFrameRate("fps30", Rational(30)));
}

TEST(VideoConstrainsHelperTest, ModesResolutionsBitratesAndContainerLookup)
{
    DataTables tables;
    // "custom_scale" appears twice to show that every occurrence is dropped, not just the first.
    tables.At(IFilterResize::CLASS_ID, "").m_constraints["RESIZER_S/frame_size_mode"] = ValueListConstraint::FromTexts(
        {"original", "custom_scale", "custom", "custom_scale"});
    tables.At(IFilterResize::CLASS_ID, "").m_constraints["RESIZER_S/mode"] =
        ValueListConstraint::FromTexts({"smart_fit", "up_to"});
    tables.At(CODEC, "vp8").m_constraints[IFormatCodec::TAG_BITRATE] = [] {
        // A range that names only its minimum.
        class MinimumOnly final : public Korvel::RefCounted<IPropertyConstraint>
        {
            // Private in this class but still callable, since callers reach it through the
            // interface and access is checked there.
            void Feed(boost::intrusive_ptr<IConstraintConsumer> consumer) const override
            {
                consumer->SetMinValue(std::int64_t(100000));
                consumer->Commit();
            }
        };
        return boost::intrusive_ptr<IPropertyConstraint>(new MinimumOnly);
    }();

    VideoConstrainsHelper helper(Make({VideoStream("vp8")}, "weird", "webm"), tables.Factory());
    // Compared in table order: the mode lists are not sorted.
    EXPECT_EQ(helper.GetAvailableFrameSizeModes(), (std::vector<std::string>{"original", "custom"}));
    EXPECT_EQ(helper.GetAvailableResizeModes(), (std::vector<std::string>{"smart_fit", "up_to"}));
    EXPECT_EQ(helper.GetAvailableResolutions().size(), 15u);
    EXPECT_EQ(helper.GetAvailableResolutions().front(), (Korvel::Proc::Size{3840, 2160}));
    // The maximum was never fed, so it reads as -1.
    EXPECT_EQ(helper.GetAvailableBitrates(), std::make_pair(std::int64_t(100000), std::int64_t(-1)));

    // The unknown extension asks the container data with the empty name.
    helper.GetAvailableFps();
    // Setting a preset does not query the container; GetAvailableFps does, which is why it is
    // called above although its result is dropped.
    EXPECT_NE(std::find(tables.m_asked.begin(), tables.m_asked.end(), FORMAT + "|"), tables.m_asked.end());

    // A codec without a bitrate constraint: (0, 0).
    helper.SetPreset(Make({VideoStream("h264")}));
    // Also shows that SetPreset replaced the codec id: with "vp8" the minimum would still be
    // 100000.
    EXPECT_EQ(helper.GetAvailableBitrates(), std::make_pair(std::int64_t(0), std::int64_t(0)));
}

TEST(VideoConstrainsHelperTest, VideoStreamWithoutCodecIdFailsTheRefresh)
{
    Property video = VideoStream();
    // Only the id is removed. The stream itself stays, so video counts as available and the
    // refresh goes on to ask for the codec.
    video[IPreset::KEY_FILTER_VIDEO_CODEC].RemoveChild(IFormatCodec::TAG_CODEC_ID);
    DataTables tables;
    EXPECT_THROW(VideoConstrainsHelper(Make({video}), tables.Factory()), boost::bad_optional_access);

    // Built without a preset, so no refresh runs and nothing can throw; only the fixed resolutions
    // are there.
    const VideoConstrainsHelper unbound;
    EXPECT_EQ(unbound.GetAvailableResolutions().size(), 15u);
    EXPECT_TRUE(unbound.GetAvailableFps().empty());
    EXPECT_TRUE(unbound.GetAvailableFrameSizeModes().empty());
}

TEST(AudioConstrainsHelperTest, SampleRatesAndLayoutsGetTheSourceEntryFirst)
{
    const std::string audioCodec = IPreset::KEY_FILTER_AUDIO_CODEC;
    // For audio the property keys are themselves paths under the resampler's id, not bare tag
    // names as for the video frame rate.
    const std::string ratePath = IResample::CLASS_ID + "/" + IFormatCodecAudio::TAG_SAMPLE_RATE;
    const std::string layoutPath = IResample::CLASS_ID + "/" + IFormatCodecAudio::TAG_LAYOUT;

    DataTables tables;
    // Stored in falling order, while the expected list rises after the added -1 entry.
    tables.At(audioCodec, "aac").m_constraints[ratePath] = ValueListConstraint::FromIntegers({48000, 44100});
    tables.At(audioCodec, "aac").m_constraints[layoutPath] = ValueListConstraint::FromTexts({"stereo", "mono"});
    AudioConstrainsHelper helper(Make({AudioStream()}), tables.Factory());
    EXPECT_EQ(helper.GetAvailableSampleRate(),
              (std::vector<NamedSampleRate>{{"-1", -1}, {"44100", 44100}, {"48000", 48000}}));
    // "unknown" would sort after "mono" and "stereo", so its place at the front shows that it was
    // added separately.
    EXPECT_EQ(helper.GetAvailableChannelLayout(), (std::vector<std::string>{"unknown", "mono", "stereo"}));

    // The source entries are part of the data this time and must not show up twice.
    tables.At(audioCodec, "vorbis").m_constraints[ratePath] = ValueListConstraint::FromIntegers({44100, -1});
    tables.At(audioCodec, "vorbis").m_constraints[layoutPath] =
        ValueListConstraint::FromTexts({"stereo", "unknown"});
    helper.SetPreset(Make({AudioStream("vorbis")}, "ogg", "ogg"));
    EXPECT_EQ(helper.GetAvailableSampleRate(), (std::vector<NamedSampleRate>{{"-1", -1}, {"44100", 44100}}));
    // Here "unknown" comes from the codec's list, so it keeps its sorted place at the end instead
    // of being put in front.
    EXPECT_EQ(helper.GetAvailableChannelLayout(), (std::vector<std::string>{"stereo", "unknown"}));
}

// The real constraint data of the media layer for the default export preset.
TEST(ConstrainsHelpersWithMediaDataTest, Mp4H264Aac)
{
    const auto preset = Make({VideoStream(), AudioStream()});
    // No factory is passed, so the default one supplies the data; the exact numbers below depend
    // on that data.
    const VideoConstrainsHelper video(preset);
    EXPECT_EQ(video.GetAvailableBitrates(), std::make_pair(std::int64_t(100000), std::int64_t(50000000)));
    EXPECT_EQ(video.GetAvailableFps().size(), 9u);
    const auto modes = video.GetAvailableFrameSizeModes();
    EXPECT_EQ(std::count(modes.begin(), modes.end(), IResize::FRAME_SIZE_CUSTOM_SCALE), 0);
    // Needed beside the count above, which would be 0 for an empty list as well.
    EXPECT_FALSE(modes.empty());

    const AudioConstrainsHelper audio(preset);
    const auto rates = audio.GetAvailableSampleRate();
    // Stops the test here if the list is empty, since front() on an empty vector is undefined.
    ASSERT_FALSE(rates.empty());
    EXPECT_EQ(rates.front().second, -1);
    // The codec lists "unknown" itself, so the sorted list keeps it in its place.
    EXPECT_EQ(audio.GetAvailableChannelLayout(), (std::vector<std::string>{"mono", "stereo", "unknown"}));
}
