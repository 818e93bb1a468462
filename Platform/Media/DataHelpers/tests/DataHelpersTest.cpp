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
#include <Korvel/Proc/SettingsFilterFrameRate.h>
#include <Korvel/PixFmt.h>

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

// A value as text, for comparisons whatever its type.
std::string Text(const Core::Property& value)
{
    switch (value.GetType())
    {
    case Core::Property::Type::String:
        return value.GetString();
    case Core::Property::Type::Int64:
        return std::to_string(value.GetInt64());
    case Core::Property::Type::Rational:
        return std::to_string(value.GetRational().numerator()) + "/"
               + std::to_string(value.GetRational().denominator());
    default:
        return "?";
    }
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
    for (const Row& row : {Row{"h264", true, 23}, Row{"vp8", true, 30}, Row{"mjpeg", false, 0}, Row{"gif", false, 0}})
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
                           Row{IPreset::KEY_FILTER_AUDIO_CODEC, "vorbis", 45000, 500000},
                           Row{IPreset::KEY_FILTER_AUDIO_CODEC, "mp3", 32000, 320000}})
    {
        SCOPED_TRACE(row.codec);
        const auto helper = CreateDataHelper(row.kind, row.codec);
        const auto& constraints = helper->GetPropertyConstraints();
        const Core::Property value = Feed(constraints.at(IFormatCodec::TAG_BITRATE));
        EXPECT_EQ(value["minValue"].GetInt64(), row.min);
        EXPECT_EQ(value["maxValue"].GetInt64(), row.max);
    }
    // Uncompressed, lossless and palette codecs have no bitrate to choose.
    for (const auto& [kind, codec] : std::vector<std::pair<std::string, std::string>>{
             {IPreset::KEY_FILTER_AUDIO_CODEC, "pcm_s16le"},
             {IPreset::KEY_FILTER_AUDIO_CODEC, "flac"},
             {IPreset::KEY_FILTER_VIDEO_CODEC, "gif"}})
    {
        SCOPED_TRACE(codec);
        const auto helper = CreateDataHelper(kind, codec);
        EXPECT_EQ(helper->GetPropertyConstraints().count(IFormatCodec::TAG_BITRATE), 0u);
        EXPECT_FALSE(helper->GetProperty().ChildExists(IFormatCodec::TAG_BITRATE));
    }
}

TEST(DataHelpersTest, CorrectKeepsWhatTheEncoderTakesAndWhatMeansAsTheSource)
{
    using Rational = Core::Property::Rational;
    const std::string video = IPreset::KEY_FILTER_VIDEO_CODEC;
    const std::string audio = IPreset::KEY_FILTER_AUDIO_CODEC;
    const std::string rate = IFormatCodecAudio::TAG_SAMPLE_RATE;
    const std::string format = IFormatCodecAudio::TAG_SAMPLE_FORMAT;
    const std::string pixels = IFormatCodecVideo::TAG_PIXEL_FORMAT;
    const std::string fps = IFormatCodecVideo::TAG_FPS;
    const auto pix = [](PixFmt value) { return Core::Property("", std::int64_t(value)); };
    struct Row
    {
        std::string kind, codec, tag;
        Core::Property given, expected;
    };
    const std::vector<Row> rows{
        // MP3 has no rates above 48 kHz; FLAC takes them.
        {audio, "mp3", rate, Core::Property("", std::int64_t(96000)), Core::Property("", std::int64_t(48000))},
        {audio, "mp3", rate, Core::Property("", std::int64_t(12000)), Core::Property("", std::int64_t(12000))},
        {audio, "mp3", rate, Core::Property("", std::int64_t(-1)), Core::Property("", std::int64_t(-1))},
        {audio, "flac", rate, Core::Property("", std::int64_t(96000)), Core::Property("", std::int64_t(96000))},
        {audio, "mp3", IFormatCodec::TAG_BITRATE, Core::Property("", std::int64_t(500000)),
         Core::Property("", std::int64_t(320000))},
        // Sample formats: the encoder's own, else the one it encodes from; "none" is unset.
        {audio, "aac", format, Core::Property("", std::string("s16")), Core::Property("", std::string("fltp"))},
        {audio, "mp3", format, Core::Property("", std::string("s16p")), Core::Property("", std::string("s16p"))},
        {audio, "mp3", format, Core::Property("", std::string("flt")), Core::Property("", std::string("s32p"))},
        {audio, "flac", format, Core::Property("", std::string("fltp")), Core::Property("", std::string("s16"))},
        {audio, "pcm_s16le", format, Core::Property("", std::string("none")), Core::Property("", std::string("none"))},
        // Pixel formats are an enumeration: a missing one becomes the encoder's first, not the
        // numerically nearest (BGR24 is 3, next to YUV420P's 0).
        {video, "h264", pixels, pix(PIX_FMT_BGRA), pix(PIX_FMT_YUV420P)},
        {video, "h264", pixels, pix(PIX_FMT_NV12), pix(PIX_FMT_NV12)},
        {video, "mjpeg", pixels, pix(PIX_FMT_BGR24), pix(PIX_FMT_YUVJ420P)},
        {video, "vp8", pixels, pix(PIX_FMT_NONE), pix(PIX_FMT_NONE)},
        // GIF plays at most 50 frames per second; the other codecs take any rate.
        {video, "gif", fps, Core::Property("", Rational(60, 1)), Core::Property("", Rational(50, 1))},
        {video, "gif", fps, Core::Property("", Rational(30000, 1001)), Core::Property("", Rational(30000, 1001))},
        {video, "gif", fps, Core::Property("", Rational(0, 1)), Core::Property("", Rational(0, 1))},
        {video, "gif", fps, Core::Property("", Proc::SettingsFilterFrameRate::MARK_USE_ORIGINAL_FRAMERATE),
         Core::Property("", Proc::SettingsFilterFrameRate::MARK_USE_ORIGINAL_FRAMERATE)},
        {video, "h264", fps, Core::Property("", Rational(120, 1)), Core::Property("", Rational(120, 1))},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.codec + " " + row.tag + " " + Text(row.given));
        Core::Property description;
        Core::Property value = row.given;
        value.SetName(row.tag);
        description.Add(std::move(value));
        CreateDataHelper(row.kind, row.codec)->Correct(description);
        EXPECT_EQ(Text(description[row.tag]), Text(row.expected));
    }

    const Core::Property h264Formats = Feed(
        CreateDataHelper(video, "h264")->GetPropertyConstraints().at(IFormatCodecVideo::TAG_PIXEL_FORMAT));
    ASSERT_GT(h264Formats.Count(), 0u);
    EXPECT_EQ(h264Formats[0].GetName(), "yuv420p");
    const Core::Property gifRates = Feed(CreateDataHelper(video, "gif")->GetPropertyConstraints().at(fps));
    ASSERT_EQ(gifRates.Count(), 8u);
    EXPECT_EQ(gifRates[7].GetName(), "50");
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

    // Containers without video or without audio list only the streams they hold.
    const auto gif = CreateDataHelper(IPreset::KEY_FORMAT, "gif");
    ASSERT_EQ(gif->GetProperty()[IPreset::KEY_STREAMS].Count(), 1u);
    EXPECT_EQ(gif->GetProperty()[IPreset::KEY_STREAMS][0][IPreset::KEY_TYPE_ID].GetString(), IPreset::STREAM_TYPE_VIDEO);
    EXPECT_EQ(Feed(gif->GetPropertyConstraints().at(Path(IPreset::KEY_FILTER_AUDIO_CODEC, IFormatCodec::TAG_CODEC_ID)))
                  .Count(),
              0u);
    const Core::Property mp3 = CreateDataHelper(IPreset::KEY_FORMAT, "mp3")->GetProperty();
    ASSERT_EQ(mp3[IPreset::KEY_STREAMS].Count(), 1u);
    EXPECT_EQ(mp3[IPreset::KEY_STREAMS][0][Path(IPreset::KEY_FILTER_AUDIO_CODEC, IFormatCodec::TAG_CODEC_ID)].GetString(),
              "mp3");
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
    for (const Row& row :
         {Row{"webm", "h264", "vp8"},         Row{"webm", "aac", "vorbis"},          Row{"mp4", "mjpeg", "h264"},
          Row{"mp4", "vorbis", "aac"},        Row{"matroska", "mjpeg", "mjpeg"},     Row{"matroska", "flac", "flac"},
          Row{"matroska", "pcm_s16le", "pcm_s16le"}, Row{"mov", "pcm_s16le", "pcm_s16le"}, Row{"mov", "vp8", "h264"},
          Row{"avi", "h264", "h264"},         Row{"avi", "vp8", "mjpeg"},            Row{"avi", "aac", "pcm_s16le"},
          Row{"ogg", "flac", "flac"},         Row{"ogg", "aac", "vorbis"},           Row{"m4a", "mp3", "aac"},
          Row{"mp3", "aac", "mp3"},           Row{"wav", "vorbis", "pcm_s16le"},     Row{"flac", "pcm_s16le", "flac"},
          Row{"gif", "h264", "gif"},
          // A container without streams of that media type names no codec.
          Row{"gif", "aac", "none"},          Row{"wav", "h264", "none"}})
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

TEST(DataHelpersTest, EmptyContainerNameThrowsAClearError)
{
    // What the preset widgets ask for a preset whose file extension names no container.
    try
    {
        CreateDataHelper(IPreset::KEY_FORMAT, "");
        ADD_FAILURE() << "no exception";
    }
    catch (const Proc::ProcException& e)
    {
        EXPECT_EQ(std::string(e.what()),
                  "No data helper for " + IPreset::KEY_FORMAT + "/: the container name is empty (unknown file extension)");
    }
}

TEST(DataHelpersTest, StillImageCodecsDescribeTheCodecAndTheFormatsTheEncoderTakes)
{
    const std::pair<std::string, PixFmt> cases[] = {{IFormatCodecVideo::CODEC_ID_PNG, PIX_FMT_RGB24},
                                                    {IFormatCodecVideo::CODEC_ID_BMP, PIX_FMT_BGR24},
                                                    {IFormatCodecVideo::CODEC_ID_TIFF, PIX_FMT_RGB24},
                                                    {IFormatCodecVideo::CODEC_ID_PGM, PIX_FMT_GRAY8}};
    for (const auto& [codec, first] : cases)
    {
        const auto helper = CreateDataHelper(IPreset::KEY_FILTER_VIDEO_CODEC, codec);
        const Core::Property& description = helper->GetProperty();
        EXPECT_EQ(description[IFormatCodec::TAG_CODEC_ID].GetString(), codec);
        // Only the codec: no rate control or encoder options that a still encoder would refuse.
        EXPECT_EQ(description.Count(), 1u) << codec;
        Core::Property corrected;
        corrected.SetChildT(IFormatCodecVideo::TAG_PIXEL_FORMAT, static_cast<std::int64_t>(PIX_FMT_YUV420P));
        helper->Correct(corrected);
        EXPECT_EQ(corrected[IFormatCodecVideo::TAG_PIXEL_FORMAT].GetInt64(), first) << codec;
    }
}
