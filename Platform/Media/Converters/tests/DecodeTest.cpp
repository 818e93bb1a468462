/*
 * Decodes small generated media files through the core's codec factory and checks the frames,
 * samples and errors that come out. A test opens a reader over a file, hands one of its streams to
 * the factory and pulls decoded data with Read until it gives null. Times are in microseconds, and
 * the picture colour tells which part of a file a frame came from. A seek takes the steps
 * RequestSeek, DoSeek and then Read. The core manager is shared by the whole process, so a test
 * that sets a decoder policy has to take it away again.
 */
#include "DemuxFixtures.h"

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/CodecFactoryException.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/PolicyDefault.h>

#include <boost/exception/get_error_info.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvel;
using namespace Korvel::Proc;

namespace
{
boost::intrusive_ptr<ICodecFactory> Codecs()
{
    return Core::CoreManager::Instance().GetCodecFactory();
}

enum class Colour
{
    Red,
    Blue,
    Other
};

// The colour of the frame's centre, from the chroma planes of a YUV 4:2:0 frame.
Colour CentreColour(const IDataVideo& frame)
{
    // The chroma planes of 4:2:0 have half the width and height of the picture, so the centre lies
    // at a quarter of the full size. For 320x240 the planes are 160x120 and the sample read is
    // (80, 60).
    const auto info = frame.GetFrameInfo();
    const int u = *frame.GetPlane(1).GetOffsetPtr(info.width / 4, info.height / 4);
    const int v = *frame.GetPlane(2).GetOffsetPtr(info.width / 4, info.height / 4);
    // Red has a high V and a U below the neutral 128, blue the reverse. Testing both planes keeps
    // a grey or badly decoded frame from passing as one of the two colours.
    if (v > 200 && u < 128)
        return Colour::Red;
    if (u > 200 && v < 128)
        return Colour::Blue;
    return Colour::Other;
}

std::vector<boost::intrusive_ptr<IDataVideo>> ReadAll(IStreamVideo& stream)
{
    std::vector<boost::intrusive_ptr<IDataVideo>> frames;
    // A null pointer marks the end of the stream; it ends the loop and is not stored. A stream
    // that gives nothing yields an empty vector, so callers check the size before they use front()
    // or back().
    while (auto frame = stream.Read())
        frames.push_back(frame);
    return frames;
}

TranscodingErrors CodeOf(const boost::exception& error)
{
    // get_error_info gives a null pointer when the exception carries no such tag. That case
    // becomes TRANSCODING_ERROR_NONE, so the comparison in the test fails with a readable value.
    const auto* code = boost::get_error_info<TagTranscodingErrorCode>(error);
    return code ? *code : TRANSCODING_ERROR_NONE;
}

// A raw stream of a codec given by name, without packets.
class EmptyRawStream final : public RefCounted<IStreamRaw>
{
public:
    // The codec id is the one thing set in the format, so a factory given this stream has nothing
    // but the name to choose a decoder by.
    explicit EmptyRawStream(const std::string& codecId) : m_format(Conf::IFormatCodecVideo::Create())
    {
        m_format->SetCodecId(codecId);
    }
    // Null at the first call means the stream has ended before giving a packet.
    boost::intrusive_ptr<IDataPacket> Read() override { return nullptr; }
    MediaType GetMediaType() const override { return MEDIA_TYPE_VIDEO; }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodec() const override { return m_format; }
    void Initialize(const Core::Property&) override {}
    Core::Property GetSettings() const override { return Core::Property("settings"); }
    std::int64_t GetDuration() const override { return 0; }
    std::int64_t GetPosition() override { return 0; }
    boost::intrusive_ptr<IData> ReadStream() override { return nullptr; }
    bool RequestSeek(std::int64_t, boost::intrusive_ptr<IStream>) override { return false; }
    void DoSeek() override {}
    bool GetSeekResult() override { return false; }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return m_format; }
    Core::Property GetStatistic() const override { return Core::Property("statistic"); }
    void Terminate() override {}
    bool IsTerminated() const override { return false; }
    void ReleaseInternalData() override {}

private:
    boost::intrusive_ptr<Conf::IFormatCodecVideo> m_format;
};
}

// The file holds two seconds at 10 fps, which makes 20 frames: 0 to 9 are red and 10 to 19 blue.
TEST(VideoDecoderTest, DecodesEveryFrameWithItsColourAndTime)
{
    auto reader = DemuxFixtures::OpenReader(MediaFixtures::RedThenBlue());
    auto decoder = Codecs()->CreateVideoDecoder(reader->GetStream(0));
    ASSERT_TRUE(decoder);
    EXPECT_EQ(decoder->GetFormatCodec()->GetPixelFormat(), PIX_FMT_YUV420P);
    EXPECT_EQ(decoder->GetFormatCodec()->GetFrameInfo().width, 320u);

    const auto frames = ReadAll(*decoder);
    // The assertion stops the test here on a wrong count, because front() on an empty vector below
    // would be undefined.
    ASSERT_EQ(frames.size(), 20u);
    const std::int64_t start = frames.front()->GetTimeStamp(); // 0 plus the file's start delay
    EXPECT_LT(start, 50000);
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(frames[i]->GetPixelFormat(), PIX_FMT_YUV420P);
        EXPECT_EQ(frames[i]->GetFrameInfo().width, 320u);
        EXPECT_EQ(frames[i]->GetFrameInfo().height, 240u);
        // Frame 13, for example, is due at start + 1300000. The index is cast first so that the
        // sum stays in signed 64-bit numbers, and 1 ms of tolerance covers the rounding of times
        // in the container.
        EXPECT_NEAR(frames[i]->GetTimeStamp(), start + static_cast<std::int64_t>(i) * 100000, 1000);
        EXPECT_NEAR(frames[i]->GetDuration(), 100000, 1000);
        EXPECT_EQ(CentreColour(*frames[i]), i < 10 ? Colour::Red : Colour::Blue);
    }
    // Reading on after the end has to give null again, not an error or a repeated frame.
    EXPECT_FALSE(decoder->Read());
}

TEST(VideoDecoderTest, SeekStartsAtTheFrameShownAtTheTarget)
{
    auto reader = DemuxFixtures::OpenReader(DemuxFixtures::KeyFramesEvery800ms());
    auto decoder = Codecs()->CreateVideoDecoder(reader->GetStream(0));
    // Five reads put the decoder in the middle of the red part, so the seek starts from a decoder
    // that already holds state from earlier packets.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(decoder->Read());

    // The key frame before 1.05 s is at 0.8 s; the frames that end before 1.05 s are decoded and
    // dropped, so the first one is the first blue frame, whose span holds 1.05 s.
    ASSERT_TRUE(decoder->RequestSeek(1050000, nullptr));
    decoder->DoSeek();
    ASSERT_TRUE(decoder->GetSeekResult());
    auto frames = ReadAll(*decoder);
    // The file has 30 frames and the ten red ones come before the target, which leaves the 20
    // frames from 1.0 s to 2.9 s.
    ASSERT_EQ(frames.size(), 20u);
    // The two checks describe a span that includes its start and excludes its end: a frame from
    // 1000000 to 1100000 holds 1050000.
    EXPECT_LE(frames.front()->GetTimeStamp(), 1050000);
    EXPECT_GT(frames.front()->GetTimeStamp() + frames.front()->GetDuration(), 1050000);
    EXPECT_EQ(CentreColour(*frames.front()), Colour::Blue);
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_GT(frames[i]->GetTimeStamp(), frames[i - 1]->GetTimeStamp());

    // A target between frames gives the frame whose span contains it.
    decoder->RequestSeek(450000, nullptr);
    // The decoder was read to its end above, so this seek also has to bring an ended stream back
    // to life. The frame from 0.4 s to 0.5 s is the one expected.
    decoder->DoSeek();
    auto frame = decoder->Read();
    ASSERT_TRUE(frame);
    EXPECT_LE(frame->GetTimeStamp(), 450000);
    EXPECT_GT(frame->GetTimeStamp() + frame->GetDuration(), 450000);
    EXPECT_EQ(CentreColour(*frame), Colour::Red);
}

TEST(AudioDecoderTest, DecodesAsManySamplesAsTheDurationHolds)
{
    auto reader = DemuxFixtures::OpenReader(DemuxFixtures::KeyFramesEvery800ms());
    auto decoder = Codecs()->CreateAudioDecoder(reader->GetStream(1));
    ASSERT_TRUE(decoder);
    EXPECT_EQ(decoder->GetFormatCodec()->GetSampleRate(), 48000);

    std::int64_t samples = 0;
    // The first comparison in the loop works because NO_TIME_STAMP is lower than a real time
    // stamp; from then on each packet must start later than the one before.
    std::int64_t last = NO_TIME_STAMP;
    while (auto packet = decoder->Read())
    {
        EXPECT_EQ(packet->GetSampleInfo().GetSampleRate(), 48000);
        EXPECT_GT(packet->GetTimeStamp(), last);
        last = packet->GetTimeStamp();
        samples += packet->GetSamplesCount();
    }
    // Three seconds at 48 kHz are 144000 samples. The tolerance of two AAC frames of 1024 samples
    // allows for what the encoder adds at the start and the end.
    EXPECT_NEAR(static_cast<double>(samples), 3.0 * 48000, 2048);

    // After a seek the first packet holds the target.
    ASSERT_TRUE(decoder->RequestSeek(1500000, nullptr));
    // As in the video test, the seek leaves from a stream that was read to its end.
    decoder->DoSeek();
    auto packet = decoder->Read();
    ASSERT_TRUE(packet);
    EXPECT_LE(packet->GetTimeStamp(), 1500000);
    EXPECT_GT(packet->GetTimeStamp() + packet->GetDuration(), 1500000);
}

TEST(VideoDecoderTest, FramesInFormatsWithoutAPixFmtComeAsBGRA)
{
    // 4:2:0 full range has a PixFmt and is kept; 4:2:2 has none and is converted.
    const std::vector<std::pair<std::string, PixFmt>> cases = {{"yuvj420p", PIX_FMT_YUVJ420P},
                                                              {"yuvj422p", PIX_FMT_BGRA}};
    for (const auto& [ffmpegFormat, expected] : cases)
    {
        SCOPED_TRACE(ffmpegFormat);
        const std::string path = DemuxFixtures::VideoOnly(ffmpegFormat);
        // An empty path means that FFmpeg could not make the file; stopping here gives a clearer
        // failure than opening it would.
        ASSERT_FALSE(path.empty());
        auto reader = DemuxFixtures::OpenReader(path);
        ASSERT_EQ(reader->GetStreamCount(), 1u);
        auto decoder = Codecs()->CreateVideoDecoder(reader->GetStream(0));
        // The format is asked for before the first Read, so the decoder must already know what it
        // will deliver, including the conversion to BGRA.
        EXPECT_EQ(decoder->GetFormatCodec()->GetPixelFormat(), expected);
        const auto frames = ReadAll(*decoder);
        ASSERT_EQ(frames.size(), 10u);
        EXPECT_EQ(frames.back()->GetPixelFormat(), expected);
        // Ten frames of 100000 each put the last one at 900000.
        EXPECT_NEAR(frames.back()->GetTimeStamp(), 900000, 1000);
        EXPECT_NEAR(frames.back()->GetDuration(), 100000, 1000);
        if (expected == PIX_FMT_BGRA)
        {
            // The point (32, 24) is the centre of the 64x48 picture. BGRA keeps blue in the first
            // byte, and the bounds leave room for the losses of MJPEG and of the colour
            // conversion.
            const std::uint8_t* pixel = frames.back()->GetPlane(0).GetOffsetPtr(32, 24);
            EXPECT_LT(pixel[0], 30);  // blue
            EXPECT_GT(pixel[1], 220); // green
            EXPECT_LT(pixel[2], 30);  // red
            EXPECT_EQ(pixel[3], 255);
        }
    }
}

TEST(CodecFactoryDecoderTest, UnusableDecodersGiveCodeTen)
{
    auto reader = DemuxFixtures::OpenReader(MediaFixtures::RedThenBlue());
    struct Case
    {
        std::string name;
        // The call is kept as a function so that it runs inside the try block of the loop and not
        // while the table is built.
        std::function<void()> create;
        std::string codecId;
    };
    // The lambdas that capture by reference use the reader declared above, which lives until the
    // end of the test.
    const std::vector<Case> cases = {
        {"unknown codec", [] { Codecs()->CreateVideoDecoder(new EmptyRawStream("no_such_codec")); }, "no_such_codec"},
        {"no stream", [] { Codecs()->CreateAudioDecoder(nullptr); }, ""},
        {"audio stream to the video decoder", [&] { Codecs()->CreateVideoDecoder(reader->GetStream(1)); }, "aac"},
        {"video stream to the audio decoder", [&] { Codecs()->CreateAudioDecoder(reader->GetStream(0)); }, "h264"},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.name);
        try
        {
            each.create();
            // Reached when the factory returns normally; without it a decoder made by mistake
            // would let the case pass unseen.
            ADD_FAILURE() << "created";
        }
        catch (const CodecFactoryException& error)
        {
            EXPECT_EQ(CodeOf(error), TRANSCODING_ERROR_CODEC_UNAVAILABLE);
            const auto* codecId = boost::get_error_info<TagCodecID>(error);
            // The error has to name a codec in each case, even where no stream was given. The
            // assertion also guards the dereference in the next line.
            ASSERT_TRUE(codecId);
            EXPECT_EQ(*codecId, each.codecId);
        }
    }
}

TEST(CodecFactoryDecoderTest, TheDecoderPolicyCanDisableADecoder)
{
    auto policy = PolicyDefault::CreateDecoderPolicy();
    // The switch applies to one codec in one implementation, which is why the AAC decoder can
    // still be made below.
    policy->SetDisabled("h264", ImplNames::FFMPEG, true);
    Core::CoreManager::Instance().SetDecoderPolicy(policy);
    auto reader = DemuxFixtures::OpenReader(MediaFixtures::RedThenBlue());
    // EXPECT is used here and not ASSERT, so that a failed check still lets the test go on to the
    // lines that reset the policy.
    EXPECT_THROW(Codecs()->CreateVideoDecoder(reader->GetStream(0)), CodecFactoryException);
    EXPECT_TRUE(Codecs()->CreateAudioDecoder(reader->GetStream(1)));

    Core::CoreManager::Instance().SetDecoderPolicy(PolicyDefault::CreateDecoderPolicy());
    // The same stream that was refused before is offered again; the refusal must have left it
    // usable.
    EXPECT_TRUE(Codecs()->CreateVideoDecoder(reader->GetStream(0)));
    // The policy belongs to the process-wide core manager, so leaving one in place would reach the
    // tests that run after this one.
    Core::CoreManager::Instance().SetDecoderPolicy(nullptr);
}

TEST(VideoDecoderTest, TerminateEndsTheStream)
{
    auto reader = DemuxFixtures::OpenReader(MediaFixtures::RedThenBlue());
    auto decoder = Codecs()->CreateVideoDecoder(reader->GetStream(0));
    // One of 20 frames is read first. The others are still to come, so the null after Terminate
    // can't be the normal end of the file.
    ASSERT_TRUE(decoder->Read());
    decoder->Terminate();
    EXPECT_TRUE(decoder->IsTerminated());
    EXPECT_FALSE(decoder->Read());
    // Terminating the decoder must pass on to the stream it reads from, and the reader gives the
    // same stream object for the same index.
    EXPECT_TRUE(reader->GetStream(0)->IsTerminated());
}
