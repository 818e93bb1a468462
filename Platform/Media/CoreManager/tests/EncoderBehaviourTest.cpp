// Encoder creation failures, implementation listing under policies, and output time stamps.

#include <algorithm>
#include "TestMedia.h"
#include "TestStreams.h"

#include <Korvel/Conf/DataHelpers.h>
#include <Korvel/Conf/IPreset.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/CodecFactoryException.h>
#include <Korvel/Proc/FFError.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/PolicyDefault.h>

#include <boost/exception/get_error_info.hpp>
#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace Korvel;
using Conf::IFormatCodec;
using Core::CoreManager;

namespace
{
// Both sides are even, so h264 keeps the size as it is; the odd case has its own test. Callers
// that need the stream again, to change its format or ask whether it was terminated, keep the
// returned pointer.
boost::intrusive_ptr<Testing::PatternVideoStream> Pictures(int count = 5)
{
    return new Testing::PatternVideoStream(64, 48, 25, count);
}

// The adjustment runs last, after the codec's default and the preset, so a test can override or
// break any part of a description that would otherwise work. The check is needed because calling
// an empty std::function throws std::bad_function_call.
Core::Property H264(const std::function<void(Core::Property&)>& adjust = {})
{
    Core::Property description = Conf::CreateDataHelper(Conf::IPreset::KEY_FILTER_VIDEO_CODEC, "h264")->GetProperty();
    description[IFormatCodec::TAG_CODEC_OPTIONS_ENCODE].SetChildT(IFormatCodec::TAG_PRESET, std::string("ultrafast"));
    if (adjust)
        adjust(description);
    return description;
}

// Restores the encoder policy the core had.
struct PolicyGuard
{
    // Read when the guard is constructed, so a guard must be declared before the test sets its own
    // policy. The reference also keeps the old policy alive while another one is installed.
    boost::intrusive_ptr<Proc::IPolicyEx> saved = CoreManager::Instance().GetEncoderPolicy();
    // Runs on every way out of a test, including a failed ASSERT and an exception. The core is a
    // single shared instance, so a codec left disabled here would make later tests in the same
    // process fail.
    ~PolicyGuard() { CoreManager::Instance().SetEncoderPolicy(saved); }
};
}

TEST(EncoderBehaviourTest, CreationFailuresCarryCode10TheCodecIdAndTheReason)
{
    struct Case
    {
        const char* name;
        std::string codec;
        // A function rather than a value: it is called inside the try block of the loop, so each
        // description is built just before the encoder that takes it.
        std::function<Core::Property()> description;
        boost::intrusive_ptr<Proc::IStreamVideo> input;
        std::string textPart;
    };
    // This case has a stream of its own because the tag is removed from the stream's own format.
    // The cast is needed as the stream hands its format out as const, and the removal must come
    // before the encoder is created from it.
    auto noRate = Pictures();
    const_cast<Conf::IFormatCodecVideo&>(*noRate->GetFormatCodec()).RemoveTag(Conf::IFormatCodecVideo::TAG_FPS);
    const Case cases[] = {
        {"unknown codec", "theora",
         [] {
             // Built from nothing but a codec id, without the preset helper the other cases start
             // from, so it is the factory that has to turn the name down.
             Core::Property d;
             d.SetChildT(IFormatCodec::TAG_CODEC_ID, std::string("theora"));
             return d;
         },
         Pictures(), "No encoder for codec 'theora'"},
        {"no frame rate", "h264", [] { return H264(); }, noRate, "no frame rate"},
        {"bad profile", "h264",
         [] {
             // Preset and profile end up side by side in the encode options. The text looked for
             // is the system's wording for EINVAL, so the case also checks that the underlying
             // error reaches the message.
             return H264([](Core::Property& d) {
                 d[IFormatCodec::TAG_CODEC_OPTIONS_ENCODE].SetChildT(IFormatCodec::TAG_PROFILE, std::string("nonsense"));
             });
         },
         Pictures(), "(Invalid argument)"},
        {"unknown option", "h264",
         [] {
             return H264([](Core::Property& d) {
                 d[IFormatCodec::TAG_CODEC_OPTIONS_ENCODE].SetChildT("no_such_option", std::string("1"));
             });
         },
         Pictures(), "does not know the options no_such_option"},
        {"wrong value type", "h264",
         [] { return H264([](Core::Property& d) { d.SetChildT(IFormatCodec::TAG_BITRATE, std::string("fast")); }); },
         Pictures(), "Bad video codec description"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        try
        {
            CoreManager::Instance().GetCodecFactory()->CreateVideoEncoder(c.input, c.description());
            // ADD_FAILURE does not leave the loop, so the remaining cases still run. An exception
            // of another type is not caught here and ends the whole test as failed.
            ADD_FAILURE() << "no exception";
        }
        catch (const Proc::CodecFactoryException& e)
        {
            // boost returns a null pointer when the exception lacks the tag, so this has to be an
            // ASSERT: the next line dereferences the result.
            ASSERT_NE(boost::get_error_info<Proc::TagTranscodingErrorCode>(e), nullptr);
            EXPECT_EQ(*boost::get_error_info<Proc::TagTranscodingErrorCode>(e), Proc::TRANSCODING_ERROR_CODEC_UNAVAILABLE);
            ASSERT_NE(boost::get_error_info<Proc::TagCodecID>(e), nullptr);
            EXPECT_EQ(*boost::get_error_info<Proc::TagCodecID>(e), c.codec);
            EXPECT_NE(std::string(e.what()).find(c.textPart), std::string::npos) << e.what();
        }
    }
}

TEST(EncoderBehaviourTest, PoliciesFilterTheImplementationsOfferedAndCreated)
{
    PolicyGuard guard;
    auto factory = CoreManager::Instance().GetCodecFactory();
    // The test keeps its own pointer to the policy it installs, and the flags changed through it
    // further down take effect in the factory without installing it again.
    auto policy = Proc::PolicyDefault::CreateEncoderPolicy();
    CoreManager::Instance().SetEncoderPolicy(policy);

    // The last argument leaves out disabled implementations, as the h264 checks below show by
    // passing true and then false for the same disabled codec.
    for (const char* codec : {"h264", "mjpeg", "vp8", "aac", "pcm_s16le", "vorbis", "gif", "mp3", "flac"})
        EXPECT_EQ(factory->GetEncoderImpls(codec, false, true), std::vector<std::string>{Proc::ImplNames::FFMPEG})
            << codec;
    EXPECT_TRUE(factory->GetEncoderImpls("theora", false, true).empty());
    // Six for recordings, eleven for still pictures, three more for exports (gif, mp3, flac).
    EXPECT_EQ(factory->GetEncoderCodecsForImpl(Proc::ImplNames::FFMPEG).size(), 20u);

    // The two setters have opposite senses: false here disables the implementation, while false in
    // SetDisabled further down enables it again.
    policy->SetFlag("h264", Proc::ImplNames::FFMPEG, false);
    EXPECT_TRUE(policy->IsDisabled("h264", Proc::ImplNames::FFMPEG));
    EXPECT_TRUE(factory->GetEncoderImpls("h264", false, true).empty());
    EXPECT_EQ(factory->GetEncoderImpls("h264", false, false).size(), 1u) << "disabled ones are listed on request";
    try
    {
        factory->CreateVideoEncoder(Pictures(), H264());
        ADD_FAILURE() << "a disabled encoder was created";
    }
    catch (const Proc::CodecFactoryException& e)
    {
        EXPECT_EQ(std::string(e.what()), "Can't create encoder. All implementations disabled.");
    }
    // The same factory refused this encoder a moment ago, so success now shows that the policy is
    // consulted at each creation and that a refusal leaves nothing behind.
    policy->SetDisabled("h264", Proc::ImplNames::FFMPEG, false);
    EXPECT_NO_THROW(factory->CreateVideoEncoder(Pictures(), H264()));
}

TEST(EncoderBehaviourTest, DecodersAreListedByCodec)
{
    auto factory = CoreManager::Instance().GetCodecFactory();
    EXPECT_EQ(factory->GetDecoderImpls("h264", false, true), std::vector<std::string>{Proc::ImplNames::FFMPEG});
    EXPECT_TRUE(factory->GetDecoderImpls("no-such-codec", false, true).empty());
    const auto codecs = factory->GetDecoderCodecsForImpl(Proc::ImplNames::FFMPEG);
    // Checks that these are contained rather than comparing the whole list, so further decoders
    // can appear without breaking the test.
    for (const char* codec : {"h264", "aac", "vp8", "mjpeg", "png"})
        EXPECT_NE(std::find(codecs.begin(), codecs.end(), codec), codecs.end()) << codec;
    EXPECT_EQ(factory->GetAvailableDecoderImpls(false), std::vector<std::string>{Proc::ImplNames::FFMPEG});
}

// Times are in microseconds. There is one stamp per input picture, but expectedPts may be shorter
// because pictures can be left out. expectedEnd is the last kept slot plus one frame: 1200000 +
// 40000 = 1240000 in the first case.
struct GridCase
{
    const char* name;
    std::vector<std::int64_t> stamps;
    std::vector<std::int64_t> expectedPts;
    std::int64_t expectedEnd;
    std::vector<std::int64_t> durations = {}; // none: each picture lasts a frame
};

TEST(EncoderBehaviourTest, VideoTimeStampsSnapToTheFrameGridAndNeverPushLaterPicturesBack)
{
    // 25 fps grid = 40 ms. A picture whose slot is taken is left out; the pictures after it keep
    // the slots of their own time stamps (pushing each one a slot on would keep every later
    // picture a frame behind the sound).
    const GridCase cases[] = {
        {"jittered, colliding and repeated",
         {1000000, 1010000, 1020000, 1040000, 1040000, 1200000},
         {1000000, 1040000, 1200000},
         1240000},
        {"the first picture after a pause follows the last one before it by less than a frame",
         {0, 40000, 80000, 95000, 135000, 175000},
         {0, 40000, 80000, 120000, 160000},
         200000},
        {"on the grid", {0, 40000, 80000, 120000, 160000, 200000}, {0, 40000, 80000, 120000, 160000, 200000}, 240000},
        // The picture for 80 ms came 25 ms late: it fills its own slot, and the prompt one for
        // 120 ms keeps its slot. One a whole frame late leaves the gap where it is.
        {"a late picture takes the empty slot before it", {0, 40000, 105000, 120000, 160000},
         {0, 40000, 80000, 120000, 160000}, 200000},
        {"a picture a whole frame late leaves the gap", {0, 40000, 120000, 160000}, {0, 40000, 120000, 160000}, 200000},
        // The stop cut the last picture short: standing for its whole slot it would carry the
        // file up to a frame and a half past the stop.
        {"the last picture ends before the middle of its slot", {0, 40000, 75000}, {0, 40000}, 80000, {40000, 35000, 10000}},
        {"the last picture ends after the middle of its slot", {0, 40000, 75000}, {0, 40000, 80000}, 120000,
         {40000, 35000, 30000}},
    };
    for (const GridCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto input = Pictures(static_cast<int>(c.stamps.size()));
        // Worked cases: after 80000, the stamp 95000 is nearest to the slot at 80000, which is
        // taken, so it is left out, while 135000 still goes to 120000. A last picture at 75000
        // lasting 10000 ends at 85000, before the middle of its slot at 100000, and is left out;
        // lasting 30000 it ends at 105000 and stays.
        input->SetTimeStamps(c.stamps, c.durations);
        auto encoder = CoreManager::Instance().GetCodecFactory()->CreateVideoEncoder(input, H264());
        // The encoder has to be read to its end before its position is compared, since the
        // expected value is the end of the last picture.
        const auto packets = Testing::Drain(encoder);
        std::vector<std::int64_t> pts;
        for (const auto& packet : packets)
            pts.push_back(packet->GetPts());
        // Packets come in decoding order, which differs from display order when B-frames are used;
        // sorting makes the comparison independent of that.
        std::sort(pts.begin(), pts.end());
        EXPECT_EQ(pts, c.expectedPts);
        EXPECT_EQ(encoder->GetPosition(), c.expectedEnd);
    }
}

TEST(EncoderBehaviourTest, AudioTimeStampsCountSamplesFromTheFirstPacket)
{
    Testing::ToneAudioStream::Options tone;
    tone.start = 2000000;
    tone.duration = 200000;
    boost::intrusive_ptr<Proc::IStreamAudio> input(new Testing::ToneAudioStream(tone));
    auto description = Conf::IFormatCodecAudio::Create();
    description->SetCodecId("pcm_s16le");
    auto encoder = CoreManager::Instance().GetCodecFactory()->CreateAudioEncoder(input, description);
    const auto packets = Testing::Drain(encoder);
    ASSERT_FALSE(packets.empty());
    EXPECT_EQ(packets.front()->GetPts(), 2000000);
    std::int64_t expected = 2000000;
    for (const auto& packet : packets)
    {
        // Stamps are whole microseconds while samples are not, hence the tolerance of one. Taking
        // the next expected value from this packet's own stamp keeps such rounding from adding up
        // over the loop.
        EXPECT_NEAR(packet->GetPts(), expected, 1);
        expected = packet->GetPts() + packet->GetDuration();
    }
    // At 44.1 kHz a sample lasts about 22.7 microseconds, so the end may differ by little more
    // than one sample.
    EXPECT_NEAR(expected, 2200000, 30) << "every sample was encoded";
}

// aac primes its first frame with 1024 samples ahead of the first one; a packet of them, stamped
// before the recording's start, would move every stream of a Matroska file later by its length.
TEST(EncoderBehaviourTest, NoAudioPacketPrecedesTheFirstSample)
{
    // Both starts matter: 1024 samples at 44.1 kHz are about 23220 microseconds, so a priming
    // packet would be stamped near -23220 in the first round and near 1976780 in the second.
    for (const std::int64_t start : {std::int64_t(0), std::int64_t(2000000)})
    {
        SCOPED_TRACE(start);
        Testing::ToneAudioStream::Options tone;
        tone.start = start;
        tone.duration = 200000;
        boost::intrusive_ptr<Proc::IStreamAudio> input(new Testing::ToneAudioStream(tone));
        auto description = Conf::IFormatCodecAudio::Create();
        description->SetCodecId("aac");
        auto encoder = CoreManager::Instance().GetCodecFactory()->CreateAudioEncoder(input, description);
        const auto packets = Testing::Drain(encoder);
        ASSERT_FALSE(packets.empty());
        EXPECT_NEAR(packets.front()->GetPts(), start, 1);
        // A lower bound only, because aac works in frames of 1024 samples: 200 ms are 8820
        // samples, about 8.6 frames, so the last packet may reach past the end of the tone.
        EXPECT_GE(packets.back()->GetPts() + packets.back()->GetDuration(), start + 200000) << "every sample was encoded";
    }
}

TEST(EncoderBehaviourTest, TerminateEndsReadingAndReachesTheInput)
{
    // Long enough that one read cannot exhaust it, so the failing read at the end is due to the
    // termination and not to the end of the input.
    auto input = Pictures(1000);
    auto encoder = CoreManager::Instance().GetCodecFactory()->CreateVideoEncoder(input, H264());
    ASSERT_TRUE(encoder->Read());
    encoder->Terminate();
    EXPECT_TRUE(input->IsTerminated());
    EXPECT_TRUE(encoder->IsTerminated());
    EXPECT_FALSE(encoder->Read());
}

TEST(EncoderBehaviourTest, OddFrameSizesAreEncodedAtTheEvenSizeBelow)
{
    boost::intrusive_ptr<Testing::PatternVideoStream> input(new Testing::PatternVideoStream(65, 49, 25, 3));
    auto encoder = CoreManager::Instance().GetCodecFactory()->CreateVideoEncoder(input, H264());
    // The size is already known before any packet is read. Casting to a reference throws
    // std::bad_cast if the description is not a video one, which fails the test.
    const auto& video = dynamic_cast<const Conf::IFormatCodecVideo&>(*encoder->GetFormatCodec());
    EXPECT_EQ(video.GetFrameInfo().width, 64u);
    EXPECT_EQ(video.GetFrameInfo().height, 48u);
    EXPECT_EQ(Testing::Drain(encoder).size(), 3u);
}

// The output description names the colours of the encoded pictures, for the container to carry:
// screen pixels converted with the BT.601 matrix (limited range for video, full for JPEG) from
// sRGB; YUV input is passed on as it is, with colours the encoder does not know.
TEST(EncoderBehaviourTest, OutputDescriptionNamesTheColoursOfTheConvertedPictures)
{
    using Video = Conf::IFormatCodecVideo;
    struct Case
    {
        const char* codec;
        PixFmt input;
        // Compared as a whole with the tags found, so an empty map demands that none of the four
        // is set.
        std::map<std::string, std::string> tags;
    };
    const std::map<std::string, std::string> screen = {{Video::TAG_COLOR_RANGE, "tv"},
                                                       {Video::TAG_COLOR_MATRIX, "smpte170m"},
                                                       {Video::TAG_COLOR_PRIMARIES, "bt709"},
                                                       {Video::TAG_COLOR_TRANSFER, "iec61966-2-1"}};
    std::map<std::string, std::string> jpeg = screen;
    jpeg[Video::TAG_COLOR_RANGE] = "pc";
    // For conversion this matrix has the same coefficients as smpte170m; only the name in the
    // description differs between the two codecs.
    jpeg[Video::TAG_COLOR_MATRIX] = "bt470bg";
    for (const Case& c : {Case{"h264", PIX_FMT_BGRA, screen}, Case{"mjpeg", PIX_FMT_BGRA, jpeg},
                          Case{"h264", PIX_FMT_YUV420P, {}}})
    {
        boost::intrusive_ptr<Testing::PatternVideoStream> input(new Testing::PatternVideoStream(64, 48, 25, 1, c.input));
        // The H264 helper adds an x264 preset among the encode options, so the other codec takes
        // its plain default instead.
        const Core::Property description =
            std::string(c.codec) == "h264"
                ? H264()
                : Conf::CreateDataHelper(Conf::IPreset::KEY_FILTER_VIDEO_CODEC, c.codec)->GetProperty();
        auto encoder = CoreManager::Instance().GetCodecFactory()->CreateVideoEncoder(input, description);
        const auto& video = dynamic_cast<const Video&>(*encoder->GetFormatCodec());
        std::map<std::string, std::string> tags;
        // Tags that are not set stay out of the map. Without the HasTag check they would enter it
        // as empty strings, and the YUV case could not match its empty map.
        for (const std::string& key :
             {Video::TAG_COLOR_RANGE, Video::TAG_COLOR_MATRIX, Video::TAG_COLOR_PRIMARIES, Video::TAG_COLOR_TRANSFER})
            if (video.HasTag(key))
                tags[key] = video.GetTag<std::string>(key, "");
        EXPECT_EQ(tags, c.tags) << c.codec << " from " << c.input;
    }
}
