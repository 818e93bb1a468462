/*
 * Tests the preset helpers on settings trees built in memory, and the stream reader on small files
 * generated with the ffmpeg program. The builders below produce preset streams and source codecs,
 * which the tests vary by adding or removing single nodes. The reader tests need ffmpeg on the
 * path and write into the temporary home directory. They read two streams from one file, which
 * also shows that reading one does not lose the other's packets.
 */
#include <UtilMM/MediaUtils.h>

#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Core/Exceptions.h>
#include <Korvel/Proc/IFilterResize.h>
#include <Korvel/Proc/IResample.h>
#include <Korvel/Proc/IResize.h>
#include <Korvel/Proc/ParserException.h>
#include <Korvel/Proc/SettingsFilterFrameRate.h>
#include <Korvel/Proc/SettingsFilterResample.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <Lumetra/Testing/TestEnvironment.h>

#include <QProcess>

#include <gtest/gtest.h>

using namespace Korvel::Conf;
using namespace Korvel::Proc;
using Korvel::Core::Property;
using Korvel::Rv::CorrectFormatCodec;

namespace
{
// Builds the node layout that the helpers expect of a video stream: codec, resizer and frame rate
// as separate children. The frame size lies two levels down, under the resize filter and then the
// resizer's own node.
Property VideoStream(const std::string& sizeMode, std::int64_t width, std::int64_t height, std::int64_t bitrate,
                     Property::Rational fps)
{
    Property stream;
    stream.SetChildT(IPreset::KEY_TYPE_ID, IPreset::STREAM_TYPE_VIDEO);
    Property& codec = stream.SetChild(IPreset::KEY_FILTER_VIDEO_CODEC);
    codec.SetChildT(IFormatCodec::TAG_CODEC_ID, std::string("h264"));
    codec.SetChildT(IFormatCodec::TAG_BITRATE, bitrate);
    Property& resizer = stream.SetChild(IFilterResize::CLASS_ID).SetChild(SettingsResizer::CLASS_ID);
    resizer.SetChildT(IResize::FRAME_SIZE_MODE, sizeMode);
    resizer.SetChildT(IFormatCodecVideo::TAG_WIDTH, width);
    resizer.SetChildT(IFormatCodecVideo::TAG_HEIGHT, height);
    resizer.SetChildT(IResize::MODE, IResize::MODE_SMART_FIT);
    stream.SetChild(SettingsFilterFrameRate::CLASS_ID).SetChildT(IFormatCodecVideo::TAG_FPS, fps);
    return stream;
}

// Leaves out the bitrate and the sample format, both optional for the helpers; tests that need
// them add the nodes. A rate of -1 and the layout "unknown" stand for "as the source".
Property AudioStream(const std::string& codecId, std::int64_t rate, const std::string& layout)
{
    Property stream;
    stream.SetChildT(IPreset::KEY_TYPE_ID, IPreset::STREAM_TYPE_AUDIO);
    stream.SetChild(IPreset::KEY_FILTER_AUDIO_CODEC).SetChildT(IFormatCodec::TAG_CODEC_ID, codecId);
    Property& resample = stream.SetChild(SettingsFilterResample::CLASS_ID).SetChild(IResample::CLASS_ID);
    resample.SetChildT(IFormatCodecAudio::TAG_SAMPLE_RATE, rate);
    resample.SetChildT(IFormatCodecAudio::TAG_LAYOUT, layout);
    return stream;
}

// The container is also set on the file format, since that is where the helpers read it from.
boost::intrusive_ptr<const IPreset> Preset(const std::vector<Property>& streams, const std::string& container = "mp4")
{
    auto format = IFormatFile::Create();
    format->SetContainer(container);
    return IPreset::Create("p", "P", container, "", format, streams);
}

boost::intrusive_ptr<IFormatCodecVideo> Source(std::uint32_t width, std::uint32_t height)
{
    auto codec = IFormatCodecVideo::Create();
    codec->InitByPixelAspect(width, height, 1, 1);
    return codec;
}

// Sets no codec id, so an "auto" preset cannot take one from this source.
boost::intrusive_ptr<IFormatCodecAudio> SourceAudio(int rate, ChannelLayout layout, SampleFormats format)
{
    auto codec = IFormatCodecAudio::Create();
    codec->SetSampleRate(rate);
    codec->SetChannelLayout(layout);
    codec->SetSampleFormat(format);
    return codec;
}
}

TEST(MediaUtilsTest, StreamSettingsByType)
{
    // Audio comes first, so the video stream sits at index 1 and a lookup that simply took the
    // first stream would fail.
    const auto preset = Preset({AudioStream("aac", -1, "unknown"), VideoStream("custom", 640, 480, 1, {30, 1})});
    const Property video = Korvel::Rv::GetStreamSettingsByType(IPreset::STREAM_TYPE_VIDEO, preset);
    EXPECT_EQ(video, preset->GetStreamSettings(1));
    // A type the preset lacks gives a node without name or children, not an exception.
    const Property none = Korvel::Rv::GetStreamSettingsByType("subtitle", preset);
    EXPECT_EQ(none.GetName(), "");
    EXPECT_EQ(none.Count(), 0u);
}

TEST(MediaUtilsTest, FrameAndSampleInfoFromThePreset)
{
    const auto preset = Preset({VideoStream("custom", 1280, 720, 8000000, {30, 1}), AudioStream("aac", -1, "unknown")});
    const FrameInfo frame = Korvel::Rv::GetFrameInfo(preset, Source(1920, 1080));
    EXPECT_EQ(frame.width, 1280u);
    EXPECT_EQ(frame.height, 720u);
    // In "original" mode the 0x0 in the settings is ignored and the source's size comes through.
    const FrameInfo original =
        Korvel::Rv::GetFrameInfo(Preset({VideoStream("original", 0, 0, 1, {0, 1})}), Source(1366, 768));
    EXPECT_EQ(original.width, 1366u);
    // No video stream: the result is empty although the source has a size.
    EXPECT_TRUE(Korvel::Rv::GetFrameInfo(Preset({AudioStream("aac", -1, "unknown")}), Source(10, 10)).IsEmpty());

    // "-1" and "unknown" mean "as the source": the codec's values fill them.
    const SampleInfo asSource =
        Korvel::Rv::GetSampleInfo(preset, SourceAudio(44100, CH_LAYOUT_STEREO, SAMPLE_FMT_FLTP));
    EXPECT_EQ(asSource, SampleInfo::Init(SAMPLE_FMT_FLTP, 44100, CH_LAYOUT_STEREO));

    // The opposite case: the preset names rate, layout and format, and none of the source's 44100
    // Hz stereo float values may survive.
    Property resampled = AudioStream("aac", 48000, "mono");
    resampled[SettingsFilterResample::CLASS_ID][IResample::CLASS_ID].SetChildT(IFormatCodecAudio::TAG_SAMPLE_FORMAT,
                                                                             std::string("s16"));
    const SampleInfo converted = Korvel::Rv::GetSampleInfo(Preset({resampled}),
                                                           SourceAudio(44100, CH_LAYOUT_STEREO, SAMPLE_FMT_FLTP));
    EXPECT_EQ(converted, SampleInfo::Init(SAMPLE_FMT_S16, 48000, CH_LAYOUT_MONO));

    // A complete source does not help when the preset has no audio stream: all three fields stay
    // unset.
    EXPECT_EQ(Korvel::Rv::GetSampleInfo(Preset({VideoStream("original", 0, 0, 1, {0, 1})}),
                                        SourceAudio(44100, CH_LAYOUT_STEREO, SAMPLE_FMT_FLTP)),
              SampleInfo::Init(-1, -1, 0));

    // Only a missing stream is tolerated. A video stream that lacks its resizer node is an error
    // and throws.
    Property noResizer = VideoStream("custom", 1, 1, 1, {1, 1});
    noResizer.RemoveChild(IFilterResize::CLASS_ID);
    EXPECT_THROW(Korvel::Rv::GetFrameInfo(Preset({noResizer}), Source(10, 10)), Korvel::Core::PropertyException);
}

TEST(MediaUtilsTest, CorrectedVideoDescription)
{
    // The bitrate is far beyond the codec's limit, and beyond 32 bits, so the clamp to 50000000
    // below is certain to act.
    const auto preset = Preset({VideoStream("custom", 1280, 720, 999999999999LL, {30, 1})});
    const auto corrected = CorrectFormatCodec(preset, boost::intrusive_ptr<const IFormatCodecVideo>(Source(1920, 1080)));
    ASSERT_TRUE(corrected);
    EXPECT_EQ(corrected->GetCodecId(), "h264");
    EXPECT_EQ(corrected->GetFrameInfo().width, 1280u);
    EXPECT_EQ(corrected->GetFrameRate(), boost::rational<long long>(30, 1));
    // The codec's constraint data clamps the bitrate.
    EXPECT_EQ((*corrected)[IFormatCodec::TAG_BITRATE].GetInt64(), 50000000);

    // "As the source" rates leave the rate unset.
    const auto asSource =
        CorrectFormatCodec(Preset({VideoStream("original", 0, 0, 1000000, {0, 1})}), Source(640, 480));
    // 0/1 fails the check for a positive numerator, so the rate is never set and reads back as
    // 0/1.
    EXPECT_EQ(asSource->GetFrameRate(), boost::rational<long long>(0, 1));
    // The named marker for "use the original rate" must end the same way as a plain 0/1.
    const auto marked = CorrectFormatCodec(
        Preset({VideoStream("original", 0, 0, 1000000, SettingsFilterFrameRate::MARK_USE_ORIGINAL_FRAMERATE)}),
        Source(640, 480));
    EXPECT_EQ(marked->GetFrameRate(), boost::rational<long long>(0, 1));

    // Without a video stream there is no description at all, so the result is null.
    EXPECT_FALSE(CorrectFormatCodec(Preset({AudioStream("aac", -1, "unknown")}), Source(640, 480)));
}

TEST(MediaUtilsTest, CorrectedAudioDescription)
{
    const auto source = SourceAudio(44100, CH_LAYOUT_STEREO, SAMPLE_FMT_FLTP);
    Property aac = AudioStream("aac", 48000, "stereo");
    // Far too low on purpose, to test the lower bound; the video test covers the upper one.
    aac[IPreset::KEY_FILTER_AUDIO_CODEC].SetChildT(IFormatCodec::TAG_BITRATE, std::int64_t(1000));
    const auto corrected = CorrectFormatCodec(Preset({aac}), boost::intrusive_ptr<const IFormatCodecAudio>(source));
    ASSERT_TRUE(corrected);
    EXPECT_EQ(corrected->GetCodecId(), "aac");
    EXPECT_EQ(corrected->GetSampleRate(), 48000);
    EXPECT_EQ(corrected->GetChannelLayout(), CH_LAYOUT_STEREO);
    EXPECT_EQ((*corrected)[IFormatCodec::TAG_BITRATE].GetInt64(), 32000); // clamped up to AAC's minimum

    // "auto" takes the input's codec, else the container's default audio codec.
    auto named = SourceAudio(44100, CH_LAYOUT_STEREO, SAMPLE_FMT_S16);
    // With a codec id on the source, "auto" must pick it before looking at the container.
    named->SetCodecId("pcm_s16le");
    const auto fromInput = CorrectFormatCodec(Preset({AudioStream("auto", -1, "unknown")}, "matroska"),
                                              boost::intrusive_ptr<const IFormatCodecAudio>(named));
    EXPECT_EQ(fromInput->GetCodecId(), "pcm_s16le");
    EXPECT_FALSE(fromInput->HasTag(IFormatCodec::TAG_BITRATE)); // PCM presets carry none
    // This source names no codec, so the choice falls to the default streams of WebM.
    const auto fromContainer = CorrectFormatCodec(Preset({AudioStream("auto", -1, "unknown")}, "webm"),
                                                  boost::intrusive_ptr<const IFormatCodecAudio>(source));
    EXPECT_EQ(fromContainer->GetCodecId(), "vorbis");

    // Neither side supplies a value here: the preset says "as the source" and the new codec
    // description is blank, so the result is null.
    const auto noSamples = CorrectFormatCodec(Preset({AudioStream("aac", -1, "unknown")}),
                                              boost::intrusive_ptr<const IFormatCodecAudio>(IFormatCodecAudio::Create()));
    EXPECT_FALSE(noSamples);
    EXPECT_FALSE(CorrectFormatCodec(Preset({VideoStream("original", 0, 0, 1, {1, 1})}),
                                    boost::intrusive_ptr<const IFormatCodecAudio>(source)));
}

TEST(MediaUtilsTest, StreamReaderOfAFile)
{
    const std::string path = Lumetra::Testing::TemporaryHome() + "/reader.mkv";
    // A result other than 0 also covers a missing program, for which QProcess::execute returns -2.
    ASSERT_EQ(QProcess::execute("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                           "testsrc=s=160x120:r=10:d=1", "-f", "lavfi", "-i",
                                           "sine=sample_rate=8000:duration=1", "-c:v", "mjpeg", "-c:a", "pcm_s16le",
                                           QString::fromStdString(path)}),
              0);
    const auto reader = Korvel::Rv::CreateStreamReader(path);
    EXPECT_EQ(reader->GetFormatFile()->GetContainer(), "matroska");
    ASSERT_EQ(reader->GetStreamCount(), 2u);
    auto video = reader->GetStream(0);
    auto audio = reader->GetStream(1);
    EXPECT_EQ(video->GetMediaType(), Korvel::MEDIA_TYPE_VIDEO);
    EXPECT_EQ(video->GetFormatCodec()->GetCodecId(), "mjpeg");

    int videoPackets = 0;
    // Starts below zero so that a first stamp of 0 passes the strict comparison.
    std::int64_t last = -1;
    // Reads the video to its end before touching the audio. The audio packets lying between the
    // frames have to be kept for the loop further down.
    while (auto packet = video->Read())
    {
        EXPECT_GT(packet->GetPts(), last); // µs, increasing
        last = packet->GetPts();
        ++videoPackets;
    }
    EXPECT_EQ(videoPackets, 10);
    // Ten frames at 10 fps start at 0.0 to 0.9 s, so the last stamp is about 900000 µs. The
    // tolerance equals one millisecond, the usual Matroska time step.
    EXPECT_NEAR(last, 900000, 1000);
    int audioPackets = 0;
    while (audio->Read())
        ++audioPackets;
    EXPECT_GT(audioPackets, 0);

    // The failure must come from creating the reader, not from a later read.
    EXPECT_THROW(Korvel::Rv::CreateStreamReader(Lumetra::Testing::TemporaryHome() + "/absent.mkv"),
                 Korvel::Proc::ParserException);
}

// Two seconds of 10 fps video with a key frame every 0.5 s and one second of sound, in the
// containers that keep stream lengths in their headers (MP4) and in track tags (Matroska).
class StreamReaderOfShortSound : public testing::TestWithParam<const char*>
{
protected:
    // Writes the test file; the parameter serves as file extension, from which ffmpeg picks the
    // container. A key frame interval of 5 at 10 fps, with scene cut detection off, puts key
    // frames at exactly 0, 0.5, 1.0 and 1.5 s. Without B-frames, packets are stored in display
    // order, so the tests can compare stamps in reading order.
    std::string Make()
    {
        const std::string path = Lumetra::Testing::TemporaryHome() + "/short_sound." + GetParam();
        const int made = QProcess::execute(
            "ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=s=160x120:r=10:d=2",
                       "-f", "lavfi", "-i", "sine=sample_rate=48000:duration=1", "-c:v", "libx264", "-preset",
                       "ultrafast", "-x264-params", "keyint=5:min-keyint=5:scenecut=0", "-bf", "0", "-pix_fmt",
                       "yuv420p", "-c:a", "aac", QString::fromStdString(path)});
        // An expectation, because gtest's ASSERT macros cannot be used in a function that returns
        // a value.
        EXPECT_EQ(made, 0);
        return path;
    }
};

TEST_P(StreamReaderOfShortSound, EachStreamHasItsOwnDurationAndSeeksToTheKeyFrameBefore)
{
    const auto reader = Korvel::Rv::CreateStreamReader(Make());
    ASSERT_EQ(reader->GetStreamCount(), 2u);
    auto video = reader->GetStream(0);
    auto audio = reader->GetStream(1);
    ASSERT_EQ(video->GetMediaType(), Korvel::MEDIA_TYPE_VIDEO);
    ASSERT_EQ(audio->GetMediaType(), Korvel::MEDIA_TYPE_AUDIO);
    EXPECT_NEAR(video->GetDuration(), 2000000, 100000);
    EXPECT_NEAR(audio->GetDuration(), 1000000, 100000) << "the sound ends before the picture";

    // Matroska shifts every stamp by the sound's start delay; the key frames are 0.5 s apart
    // from the first frame on.
    const auto opening = video->Read();
    ASSERT_TRUE(opening);
    // All later stamps are compared relative to this one, so the same numbers hold for both
    // containers.
    const std::int64_t offset = opening->GetPts();
    EXPECT_LT(offset, 50000);
    // Together with the opening frame this consumes 15 frames, up to 1.4 s. The seek to 1.2 s
    // therefore has to go backwards.
    for (int i = 0; i < 14; ++i)
        ASSERT_TRUE(video->Read());
    // Both streams request the same target before either performs the seek, and the results are
    // read only after both have done so.
    ASSERT_TRUE(video->RequestSeek(1200000, nullptr));
    ASSERT_TRUE(audio->RequestSeek(1200000, nullptr));
    video->DoSeek();
    audio->DoSeek();
    ASSERT_TRUE(video->GetSeekResult());
    ASSERT_TRUE(audio->GetSeekResult());

    const auto first = video->Read();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsKeyFrame());
    // Of the key frames, 1.0 s is the last one not after 1.2 s. The offset is below 0.05 s, so it
    // cannot change that choice.
    EXPECT_EQ(first->GetPts(), offset + 1000000) << "the key frame at or before 1.2 s";
    int rest = 0;
    // The video has 20 frames. Number 11, at 1.0 s, was just read, which leaves 9.
    while (video->Read())
        ++rest;
    EXPECT_EQ(rest, 9) << "1.1 s .. 1.9 s";
    // The sound has nothing left after 1.2 s but its last packet at most.
    int audioPackets = 0;
    while (auto packet = audio->Read())
    {
        // The sound lasts only one second, so a packet still delivered here must begin no later
        // than the target.
        EXPECT_LE(packet->GetPts(), offset + 1200000);
        ++audioPackets;
    }
    EXPECT_LE(audioPackets, 1);

    // Seeks the video alone, after it was read to its end, so a finished stream must become
    // readable again. Where the first frame is stamped later than 0, no key frame lies at or
    // before the target, and the first one is still expected.
    video->RequestSeek(0, nullptr);
    video->DoSeek();
    EXPECT_TRUE(video->GetSeekResult());
    const auto start = video->Read();
    ASSERT_TRUE(start);
    EXPECT_EQ(start->GetPts(), offset);
}

// Runs the test once per container, each with its own file.
INSTANTIATE_TEST_SUITE_P(Containers, StreamReaderOfShortSound, testing::Values("mp4", "mkv"));
