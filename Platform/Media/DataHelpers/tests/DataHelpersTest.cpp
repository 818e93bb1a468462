#include <Korvel/Conf/DataHelpers.h>
#include <Korvel/Conf/FakeConstraintConsumer.h>
#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Conf/IPreset.h>
#include <Korvel/Proc/IFilterFrameRate.h>
#include <Korvel/Proc/IFilterResample.h>
#include <Korvel/Proc/IFilterResize.h>
#include <Korvel/Proc/IResample.h>
#include <Korvel/Proc/IResize.h>
#include <Korvel/Proc/ProcException.h>

#include <gtest/gtest.h>

using namespace Korvel;
using Conf::CreateDataHelper;
using Conf::IFormatCodec;
using Conf::IFormatCodecAudio;
using Conf::IFormatCodecVideo;
using Conf::IPreset;

namespace
{
Core::Property Feed(const boost::intrusive_ptr<const Conf::IPropertyConstraint>& constraint)
{
    auto consumer = Conf::FakeConstraintConsumer::Create();
    constraint->Feed(consumer);
    return consumer->GetValue();
}

std::string Path(const std::string& a, const std::string& b)
{
    return a + Core::Property::SEPARATOR + b;
}
}

TEST(DataHelpersTest, VideoCodecDefaultsCarryQualityOnlyWhereTheEncoderReadsIt)
{
    struct Row
    {
        std::string codec;
        bool hasQuality;
        std::int64_t quality;
    };
    for (const Row& row : {Row{"h264", true, 23}, Row{"vp8", true, 30}, Row{"mjpeg", false, 0}})
    {
        SCOPED_TRACE(row.codec);
        const Core::Property description = CreateDataHelper(IPreset::KEY_FILTER_VIDEO_CODEC, row.codec)->GetProperty();
        EXPECT_EQ(description[IFormatCodec::TAG_CODEC_ID].GetString(), row.codec);
        EXPECT_EQ(description[IFormatCodec::TAG_BITRATE_MODE].GetString(), IFormatCodec::TAG_BITRATE_MODE_VBR);
        EXPECT_EQ(description.ChildExists(IFormatCodec::TAG_QUALITY), row.hasQuality);
        if (row.hasQuality)
        {
            EXPECT_EQ(description[IFormatCodec::TAG_QUALITY].GetInt64(), row.quality);
        }
        EXPECT_TRUE(description.ChildExists(IFormatCodec::TAG_CODEC_OPTIONS_ENCODE));
    }
    const Core::Property h264 = CreateDataHelper(IPreset::KEY_FILTER_VIDEO_CODEC, "h264")->GetProperty();
    EXPECT_EQ(h264[Path(IFormatCodec::TAG_CODEC_OPTIONS_ENCODE, IFormatCodec::TAG_PRESET)].GetString(), "veryfast");
    EXPECT_EQ(h264[IFormatCodec::TAG_BITRATE].GetInt64(), 8000000);
}

TEST(DataHelpersTest, BitrateRangesReachTheFakeConsumerAsMinAndMax)
{
    struct Row
    {
        std::string kind, codec;
        std::int64_t min, max;
    };
    for (const Row& row : {Row{IPreset::KEY_FILTER_VIDEO_CODEC, "h264", 100000, 50000000},
                           Row{IPreset::KEY_FILTER_VIDEO_CODEC, "vp8", 100000, 30000000},
                           Row{IPreset::KEY_FILTER_VIDEO_CODEC, "mjpeg", 1000000, 200000000},
                           Row{IPreset::KEY_FILTER_AUDIO_CODEC, "aac", 32000, 320000},
                           Row{IPreset::KEY_FILTER_AUDIO_CODEC, "vorbis", 45000, 500000}})
    {
        SCOPED_TRACE(row.codec);
        const auto helper = CreateDataHelper(row.kind, row.codec);
        const auto& constraints = helper->GetPropertyConstraints();
        const Core::Property value = Feed(constraints.at(IFormatCodec::TAG_BITRATE));
        EXPECT_EQ(value["minValue"].GetInt64(), row.min);
        EXPECT_EQ(value["maxValue"].GetInt64(), row.max);
    }
    EXPECT_EQ(CreateDataHelper(IPreset::KEY_FILTER_AUDIO_CODEC, "pcm_s16le")->GetPropertyConstraints().count(
                  IFormatCodec::TAG_BITRATE),
              0u);
}

TEST(DataHelpersTest, ListsArriveInOrderWithTheirNames)
{
    const auto frameRates = CreateDataHelper(Proc::IFilterFrameRate::CLASS_ID, "")->GetPropertyConstraints();
    const Core::Property rates = Feed(frameRates.at(IFormatCodecVideo::TAG_FPS));
    ASSERT_EQ(rates.Count(), 9u);
    EXPECT_EQ(rates[5].GetName(), "29.97");
    EXPECT_EQ(rates[5].GetRational(), Core::Property::Rational(30000, 1001));

    const auto resample = CreateDataHelper(Proc::IFilterResample::CLASS_ID, "")->GetPropertyConstraints();
    const Core::Property layouts = Feed(resample.at(Path(Proc::IResample::CLASS_ID, IFormatCodecAudio::TAG_LAYOUT)));
    ASSERT_EQ(layouts.Count(), 3u);
    EXPECT_EQ(layouts[0].GetString(), IFormatCodecAudio::TAG_CH_LAYOUT_UNKNOWN);
    EXPECT_EQ(layouts[2].GetString(), IFormatCodecAudio::TAG_CH_LAYOUT_STEREO);

    const auto resize = CreateDataHelper(Proc::IFilterResize::CLASS_ID, "")->GetPropertyConstraints();
    const Core::Property modes = Feed(resize.at(Path(Proc::IResize::CLASS_ID, Proc::IResize::FRAME_SIZE_MODE)));
    EXPECT_EQ(modes.Count(), 5u);
}

TEST(DataHelpersTest, ContainersListTheirDefaultStreamsAndAllowedCodecs)
{
    const Core::Property webm = CreateDataHelper(IPreset::KEY_FORMAT, "webm")->GetProperty();
    EXPECT_EQ(webm[Conf::IFormatFile::TAG_CONTAINER].GetString(), "webm");
    const Core::Property& streams = webm[IPreset::KEY_STREAMS];
    ASSERT_EQ(streams.Count(), 2u);
    EXPECT_EQ(streams[0][Path(IPreset::KEY_FILTER_VIDEO_CODEC, IFormatCodec::TAG_CODEC_ID)].GetString(), "vp8");
    EXPECT_EQ(streams[1][Path(IPreset::KEY_FILTER_AUDIO_CODEC, IFormatCodec::TAG_CODEC_ID)].GetString(), "vorbis");

    const auto mp4 = CreateDataHelper(IPreset::KEY_FORMAT, "mp4")->GetPropertyConstraints();
    const Core::Property video = Feed(mp4.at(Path(IPreset::KEY_FILTER_VIDEO_CODEC, IFormatCodec::TAG_CODEC_ID)));
    ASSERT_EQ(video.Count(), 1u);
    EXPECT_EQ(video[0].GetString(), "h264");
    EXPECT_NO_THROW(CreateDataHelper(IPreset::KEY_FORMAT, "matroska"));
}

TEST(DataHelpersTest, CorrectBringsDescriptionsIntoTheAllowedValues)
{
    Core::Property video;
    video.SetChildT(IFormatCodec::TAG_CODEC_ID, std::string("h264"));
    video.SetChildT(IFormatCodec::TAG_BITRATE, std::int64_t(90000000));
    video.SetChildT(IFormatCodec::TAG_QUALITY, std::int64_t(70));
    CreateDataHelper(IPreset::KEY_FILTER_VIDEO_CODEC, "h264")->Correct(video);
    EXPECT_EQ(video[IFormatCodec::TAG_BITRATE].GetInt64(), 50000000);
    EXPECT_EQ(video[IFormatCodec::TAG_QUALITY].GetInt64(), 51);

    Core::Property audio;
    audio.SetChildT(IFormatCodec::TAG_CODEC_ID, std::string("aac"));
    audio.SetChildT(IFormatCodecAudio::TAG_SAMPLE_RATE, std::int64_t(47000));
    audio.SetChildT(IFormatCodecAudio::TAG_LAYOUT, std::string("5.1"));
    CreateDataHelper(IPreset::KEY_FILTER_AUDIO_CODEC, "aac")->Correct(audio);
    EXPECT_EQ(audio[IFormatCodecAudio::TAG_SAMPLE_RATE].GetInt64(), 48000);
    EXPECT_EQ(audio[IFormatCodecAudio::TAG_LAYOUT].GetString(), IFormatCodecAudio::TAG_CH_LAYOUT_UNKNOWN);
    EXPECT_FALSE(audio.ChildExists(IFormatCodec::TAG_BITRATE)) << "absent keys stay absent";

    // "As the source" survives correction.
    Core::Property asSource;
    asSource.SetChildT(IFormatCodecAudio::TAG_SAMPLE_RATE, std::int64_t(-1));
    CreateDataHelper(IPreset::KEY_FILTER_AUDIO_CODEC, "vorbis")->Correct(asSource);
    EXPECT_EQ(asSource[IFormatCodecAudio::TAG_SAMPLE_RATE].GetInt64(), -1);
}

TEST(DataHelpersTest, ContainerReplacesCodecsItCannotHold)
{
    struct Row
    {
        std::string container, codec, expected;
    };
    for (const Row& row : {Row{"webm", "h264", "vp8"}, Row{"webm", "aac", "vorbis"}, Row{"mp4", "mjpeg", "h264"},
                           Row{"mp4", "vorbis", "aac"}, Row{"matroska", "mjpeg", "mjpeg"},
                           Row{"matroska", "pcm_s16le", "pcm_s16le"}})
    {
        SCOPED_TRACE(row.container + "/" + row.codec);
        Core::Property description;
        description.SetChildT(IFormatCodec::TAG_CODEC_ID, row.codec);
        CreateDataHelper(IPreset::KEY_FORMAT, row.container)->Correct(description);
        EXPECT_EQ(description[IFormatCodec::TAG_CODEC_ID].GetString(), row.expected);
    }
}

TEST(DataHelpersTest, UnknownObjectsThrow)
{
    for (const auto& [kind, id] : std::vector<std::pair<std::string, std::string>>{
             {IPreset::KEY_FILTER_VIDEO_CODEC, "theora"},
             {IPreset::KEY_FILTER_AUDIO_CODEC, "h264"},
             {IPreset::KEY_FORMAT, "avi-nonsense"},
             {Proc::IFilterResize::CLASS_ID, "x"},
             {"no-such-kind", ""}})
    {
        try
        {
            CreateDataHelper(kind, id);
            ADD_FAILURE() << kind << "/" << id;
        }
        catch (const Proc::ProcException& e)
        {
            EXPECT_EQ(std::string(e.what()), "No data helper for " + kind + "/" + id);
        }
    }
}
