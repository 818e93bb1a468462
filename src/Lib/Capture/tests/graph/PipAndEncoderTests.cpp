/*
 * Checks picture-in-picture placement against fixed rectangles, then the factory that turns codec
 * settings into encoder descriptions and running encoders. The description tests are pure lookups:
 * settings go in, a property tree comes out, and single tags are compared. The tests on the
 * availability fixture create real encoders from a 640x480 source while chosen codecs are disabled
 * in the encoder policy. That policy belongs to the process-wide core manager, so the fixture
 * swaps it before each test and puts it back afterwards.
 */
#include "../LogCapture.h"
#include "GraphFakes.h"

#include "Capture/Graph/EncoderFactory.h"
#include "Capture/Graph/PipHelper.h"
#include "Korvel/Conf/IFormatCodec.h"
#include "Korvel/Core/CoreManager.h"
#include "Korvel/Proc/CodecFactoryException.h"
#include "Korvel/Proc/ImplNames.h"
#include "Korvel/Proc/PolicyDefault.h"

#include <gtest/gtest.h>

using namespace Korvel::Rv;
using Korvel::Conf::IFormatCodec;
using Korvel::Conf::IFormatCodecVideo;

TEST(PipHelperTest, RectangleFollowsSizeScaleAndPosition)
{
    struct Case
    {
        QSize frame, pip;
        double scale;
        int position;
        QRect expected;
    };
    // The scale bounds the inset in both directions and the picture keeps its own aspect ratio
    // inside that box. For 1366x768 at 0.2 the box is about 273x153, and a 4:3 picture fits it as
    // 204x153. Positions 1 and 6 sit on the bottom edge, 0 and 4 on the top edge, and 9 lands at
    // the origin. In the odd case below, 768 - 153 = 615 becomes 616, so the last row is 769 - 1.
    const Case cases[] = {
        {{1920, 1080}, {1280, 720}, 0.2, 1, QRect(1536, 864, 384, 216)},
        {{1920, 1080}, {1280, 720}, 0.2, 6, QRect(768, 432, 384, 216)},
        {{1920, 1080}, {1280, 720}, 0.2, 4, QRect(768, 0, 384, 216)},
        {{1366, 768}, {640, 480}, 0.2, 0, QRect(1162, 0, 204, 153)},
        // An odd origin is rounded up, so the rectangle may end one row below the frame.
        {{1366, 768}, {640, 480}, 0.2, 1, QRect(1162, 616, 204, 153)},
        {{1920, 1080}, {1280, 720}, 0.2, 9, QRect(0, 0, 384, 216)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PipHelper::CalculatePipRect(c.frame, c.pip, c.scale, static_cast<PIPPosition>(c.position)), c.expected)
            << c.position;
}

namespace
{
Korvel::Core::Property Describe(VideoCodecId candidate, const VideoCodecSettings& settings)
{
    // No frame rate is passed, so the key frame interval comes from the default, which the tests
    // below expect to be 25.
    return EncoderFactory::CreateVideoCodecDescription(candidate, settings);
}

const Korvel::Core::Property& Options(const Korvel::Core::Property& desc)
{
    // Returns a reference, so the description has to outlive its use; the callers keep theirs in
    // named variables.
    return desc[IFormatCodec::TAG_CODEC_OPTIONS_ENCODE];
}
}

TEST(EncoderFactoryTest, H264DescriptionsCarryRateControlPresetAndProfile)
{
    // Mode 0 selects constant bitrate, where the bitrate is the figure that counts; mode 1 further
    // down selects variable bitrate, steered by quality.
    CodecSettingsH264 cbr;
    cbr.SetBitrateMode(0);
    cbr.SetBitrate(8000000);
    cbr.SetSpeedPreset(3);
    const auto desc = Describe(VideoCodecH264, cbr);
    EXPECT_EQ(desc[IFormatCodec::TAG_CODEC_ID].GetString(), "h264");
    EXPECT_EQ(desc[IFormatCodec::TAG_BITRATE_MODE].GetString(), IFormatCodec::TAG_BITRATE_MODE_CBR);
    EXPECT_EQ(desc[IFormatCodec::TAG_BITRATE].GetInt64(), 8000000);
    EXPECT_TRUE(desc[IFormatCodec::TAG_GLOBAL_HEADER].GetBool());
    EXPECT_EQ(Options(desc)[IFormatCodec::TAG_PRESET].GetString(), "faster");
    EXPECT_EQ(Options(desc)[IFormatCodec::TAG_PROFILE].GetString(), "baseline");
    EXPECT_EQ(desc[IFormatCodecVideo::TAG_MAX_I_FRAME_INTERVAL].GetInt64(), 25);
    EXPECT_EQ(desc[IFormatCodecVideo::TAG_MAX_B_FRAME_SEQUENCE].GetInt64(), 0);

    CodecSettingsH264 quality;
    quality.SetBitrateMode(1);
    quality.SetQuality(70);
    // The preset number selects a name: 3 gave "faster" above, and 9 gives "ultrafast".
    quality.SetSpeedPreset(9);
    const auto vbr = Describe(VideoCodecH264, quality);
    EXPECT_EQ(vbr[IFormatCodec::TAG_BITRATE_MODE].GetString(), IFormatCodec::TAG_BITRATE_MODE_VBR);
    EXPECT_EQ(Options(vbr)[IFormatCodec::TAG_QUALITY].GetInt64(), 70);
    EXPECT_EQ(Options(vbr)[IFormatCodec::TAG_PRESET].GetString(), "ultrafast");
}

TEST(EncoderFactoryTest, Vp8MjpegAndFallbackDescriptions)
{
    CodecSettingsVP8 vp8;
    vp8.SetBitrateMode(1);
    vp8.SetQuality(30);
    const auto vp8Desc = Describe(VideoCodecVP8, vp8);
    EXPECT_EQ(vp8Desc[IFormatCodec::TAG_QUALITY].GetInt64(), 30);
    // For VP8 the quality is expected twice, on the description itself and among the encode
    // options, so dropping either copy fails here.
    EXPECT_EQ(Options(vp8Desc)[IFormatCodec::TAG_QUALITY].GetInt64(), 30);
    EXPECT_EQ(vp8Desc[IFormatCodecVideo::TAG_MAX_I_FRAME_INTERVAL].GetInt64(), 25);

    CodecSettingsMJpeg mjpeg;
    mjpeg.SetBitrateMode(0);
    mjpeg.SetBitrate(5000000);
    const auto mjpegDesc = Describe(VideoCodecMJpeg, mjpeg);
    EXPECT_EQ(mjpegDesc[IFormatCodec::TAG_BITRATE].GetInt64(), 5000000);
    // Tests for the tag's presence, since a preset has no place in an MJPEG description.
    EXPECT_FALSE(Options(mjpegDesc).ChildExists(IFormatCodec::TAG_PRESET));

    // H.264 standing in for VP8: VP8's rate control, H.264's own defaults otherwise.
    const auto fallback = Describe(VideoCodecH264, vp8);
    EXPECT_EQ(fallback[IFormatCodec::TAG_CODEC_ID].GetString(), "h264");
    EXPECT_EQ(Options(fallback)[IFormatCodec::TAG_QUALITY].GetInt64(), 30);
    EXPECT_EQ(Options(fallback)[IFormatCodec::TAG_PRESET].GetString(), "ultrafast");
    EXPECT_EQ(fallback[IFormatCodecVideo::TAG_MAX_I_FRAME_INTERVAL].GetInt64(), 25);

    // An id outside the known codecs has to throw rather than yield a half-filled description.
    EXPECT_THROW(Describe(static_cast<VideoCodecId>(7), vp8), std::logic_error);
}

TEST(EncoderFactoryTest, KeyFramesComeAtLeastEveryTwoSecondsAtEveryFrameRate)
{
    // The expected interval is two seconds of frames, capped at 25: 5 fps gives 10, 12.5 fps gives
    // exactly 25, and 30 fps stays at 25 instead of 60. A rate of 0 means no usable rate and gives
    // the cap, while 0.5 fps gives 1, the smallest interval listed.
    const std::pair<double, std::int64_t> rates[] = {{0.0, 25}, {0.5, 1}, {1.0, 2}, {5.0, 10}, {10.0, 20},
                                                     {12.5, 25}, {15.0, 25}, {30.0, 25}, {60.0, 25}};
    for (const auto& [rate, interval] : rates)
        EXPECT_EQ(EncoderFactory::KeyFrameInterval(rate), interval) << rate << " fps";

    CodecSettingsH264 h264;
    CodecSettingsVP8 vp8;
    CodecSettingsMJpeg mjpeg;
    // Confirms that the rate handed to the description reaches the interval calculation, since 5
    // fps must give 10 and not the default 25.
    EXPECT_EQ(EncoderFactory::CreateVideoCodecDescription(VideoCodecH264, h264, 5.0)[IFormatCodecVideo::TAG_MAX_I_FRAME_INTERVAL]
                  .GetInt64(),
              10);
    EXPECT_EQ(EncoderFactory::CreateVideoCodecDescription(VideoCodecVP8, vp8, 5.0)[IFormatCodecVideo::TAG_MAX_I_FRAME_INTERVAL]
                  .GetInt64(),
              10);
    // Every MJPEG picture is a key frame.
    EXPECT_FALSE(EncoderFactory::CreateVideoCodecDescription(VideoCodecMJpeg, mjpeg, 5.0)
                     .ChildExists(IFormatCodecVideo::TAG_MAX_I_FRAME_INTERVAL));
}

// Disables encoders through the core's encoder policy and restores the previous policy.
class EncoderAvailabilityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The old policy must be saved before the new one is installed, or TearDown would have
        // nothing to restore. Working on a separate policy keeps what Disable changes out of the
        // previous one.
        m_previous = Korvel::Core::CoreManager::Instance().GetEncoderPolicy();
        Korvel::Core::CoreManager::Instance().SetEncoderPolicy(Korvel::Proc::PolicyDefault::CreateEncoderPolicy());
    }
    // GoogleTest runs this even after a failed assertion, so a failing test does not leave its
    // disabled codecs to later ones.
    void TearDown() override { Korvel::Core::CoreManager::Instance().SetEncoderPolicy(m_previous); }
    static void Disable(const std::string& codec)
    {
        // Changes whichever policy is current, so it belongs after SetUp. It disables only the
        // FFMPEG implementation of the codec.
        Korvel::Core::CoreManager::Instance().GetEncoderPolicy()->SetDisabled(codec, Korvel::Proc::ImplNames::FFMPEG, true);
    }
    static std::string OutputCodec(const boost::intrusive_ptr<Korvel::Proc::IEncoder>& encoder)
    {
        return encoder->GetOutputStream()->GetFormatCodec()->GetCodecId();
    }

    // The size matters beyond encoding: the error message checked below quotes it as (640, 480).
    boost::intrusive_ptr<GraphFakes::SizedVideoSource> video{new GraphFakes::SizedVideoSource(640, 480)};
    EncoderFactory factory;
    LogCapture log;

private:
    boost::intrusive_ptr<Korvel::Proc::IPolicyEx> m_previous;
};

TEST_F(EncoderAvailabilityTest, ChosenCodecWhenEnabledElseH264)
{
    CodecSettingsVP8 vp8;
    // With nothing disabled the requested codec is used. This run comes first so that the fallback
    // below can be put down to the disabled codec alone.
    EXPECT_EQ(OutputCodec(factory.CreateVideoEncoder(video, vp8)), "vp8");

    Disable("vp8");
    EXPECT_EQ(OutputCodec(factory.CreateVideoEncoder(video, vp8)), "h264");
    // The counts cover both calls above, so exactly one means that the successful call logged no
    // such error and the fallback logged it once.
    EXPECT_EQ(log.Count("Not find available codec implementation", google::GLOG_ERROR), 1);
    EXPECT_EQ(log.Count("Error create all available video encoder's for codec (vp8) with main frame size (width, "
                        "height) (640, 480)",
                        google::GLOG_ERROR),
              1);
}

TEST_F(EncoderAvailabilityTest, WithoutH264TheCodecErrorReachesTheCaller)
{
    Disable("h264");
    // A try block is used instead of EXPECT_THROW because the details attached to the exception
    // are examined too.
    try
    {
        factory.CreateVideoEncoder(video, CodecSettingsH264());
        FAIL() << "no exception";
    }
    catch (const Korvel::Proc::CodecFactoryException& e)
    {
        // boost::get_error_info returns null when the tag is not attached, so this has to stop the
        // test before the pointer is dereferenced.
        ASSERT_NE(boost::get_error_info<Korvel::Proc::TagTranscodingErrorCode>(e), nullptr);
        EXPECT_EQ(*boost::get_error_info<Korvel::Proc::TagTranscodingErrorCode>(e), 10);
        EXPECT_EQ(*boost::get_error_info<Korvel::Proc::TagCodecID>(e), "h264");
    }
    EXPECT_EQ(log.Count("Error create all available video encoder's for codec (h264)", google::GLOG_ERROR), 1);
    // H.264 is itself the fallback, so when it fails no other codec may be tried; a logged failure
    // for MJPEG or VP8 would show that one was.
    EXPECT_EQ(log.Count("for codec (mjpeg)", google::GLOG_ERROR) + log.Count("for codec (vp8)", google::GLOG_ERROR), 0);
}

TEST_F(EncoderAvailabilityTest, AudioWithoutAacFails)
{
    Disable("aac");
    boost::intrusive_ptr<Fakes::AudioSource> audio(new Fakes::AudioSource(SystemAudio));
    // Audio has no substitute codec: without AAC the exception reaches the caller, and the failure
    // is logged once.
    EXPECT_THROW(factory.CreateAudioEncoder(audio), Korvel::Proc::CodecFactoryException);
    EXPECT_EQ(log.Count("Error create all available audio encoder's for codec (aac)", google::GLOG_ERROR), 1);
}
