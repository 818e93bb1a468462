/*
 * Opens media files through the core's parser factory and checks the packets that the stream
 * reader splits them into. The reader takes its packets from a demuxer queue over a single parser,
 * so the streams of one file share one input while each is read at its own pace. The tests cover
 * the description of the streams, their order, queueing and seeking. The last ones give the
 * factory inputs it must refuse and damaged files that must come to an end.
 */
#include "DemuxFixtures.h"

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Core/DataInputString.h>
#include <Korvel/Proc/ParserException.h>

#include <boost/exception/get_error_info.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvel;
using namespace Korvel::Proc;

namespace
{
std::vector<boost::intrusive_ptr<IDataPacket>> ReadAll(IStreamRaw& stream)
{
    std::vector<boost::intrusive_ptr<IDataPacket>> packets;
    // Null ends the loop, so a packet that was already taken with Read before the call is missing
    // from the result and has to be counted by the caller.
    while (auto packet = stream.Read())
        packets.push_back(packet);
    return packets;
}

TranscodingErrors CodeOf(const std::exception& error)
{
    // The cast goes sideways from std::exception to boost::exception, which holds the tags. Being
    // a cast to a reference, it throws std::bad_cast for an exception without that base.
    const auto* code = boost::get_error_info<TagTranscodingErrorCode>(dynamic_cast<const boost::exception&>(error));
    return code ? *code : TRANSCODING_ERROR_NONE;
}
}

TEST(StreamReaderTest, DescribesTheStreamsOfAMatroskaFileWithH264AndAac)
{
    const std::string path = MediaFixtures::RedThenBlue();
    ASSERT_FALSE(path.empty());
    auto reader = DemuxFixtures::OpenReader(path);

    ASSERT_EQ(reader->GetStreamCount(), 2u);
    EXPECT_EQ(reader->GetFormatFile()->GetContainer(), "matroska");
    auto video = reader->GetStream(0);
    auto audio = reader->GetStream(1);
    // Asking twice gives the same object, so the reading position belongs to the stream and not to
    // the caller.
    EXPECT_EQ(video, reader->GetStream(0));
    EXPECT_EQ(video->GetMediaType(), MEDIA_TYPE_VIDEO);
    EXPECT_EQ(video->GetFormatCodec()->GetCodecId(), "h264");
    EXPECT_TRUE(video->GetFormatCodec()->HasPrivateData()); // avcC headers for the decoder
    // The stream hands out the general codec format; the picture size and the frame rate are found
    // in the video interface, hence the cast and the check for null.
    auto videoFormat = boost::dynamic_pointer_cast<const Conf::IFormatCodecVideo>(video->GetFormatCodec());
    ASSERT_TRUE(videoFormat);
    EXPECT_EQ(videoFormat->GetFrameInfo().width, 320u);
    // The rate is an exact fraction, so it is compared without a tolerance.
    EXPECT_EQ(videoFormat->GetFrameRate(), boost::rational<long long>(10, 1));
    EXPECT_EQ(audio->GetMediaType(), MEDIA_TYPE_AUDIO);
    EXPECT_EQ(audio->GetFormatCodec()->GetCodecId(), "aac");
    auto audioFormat = boost::dynamic_pointer_cast<const Conf::IFormatCodecAudio>(audio->GetFormatCodec());
    ASSERT_TRUE(audioFormat);
    EXPECT_EQ(audioFormat->GetSampleRate(), 44100);
    EXPECT_NEAR(video->GetDuration(), 2000000, 100000);
    // With two streams the valid indices are 0 and 1, and 2 is the first one out of range.
    EXPECT_THROW(reader->GetStream(2), std::out_of_range);
}

TEST(StreamReaderTest, EachStreamGetsAllItsPacketsInOrderWhateverTheReadingOrder)
{
    auto reader = DemuxFixtures::OpenReader(MediaFixtures::RedThenBlue());
    auto videoStream = reader->GetStream(0);
    auto audioStream = reader->GetStream(1);
    // The audio is read to its end first: the video packets wait in their queue.
    const auto audio = ReadAll(*audioStream);
    // These packets were passed over while the audio was read, and they must come out complete and
    // in their order.
    const auto video = ReadAll(*videoStream);

    ASSERT_EQ(video.size(), 20u);
    EXPECT_TRUE(video.front()->IsKeyFrame());
    // The muxer may start the video a little late (after the audio's priming samples).
    const std::int64_t start = video.front()->GetTimeStamp();
    EXPECT_GE(start, 0);
    EXPECT_LT(start, 50000);
    // The last of 20 packets lies 19 steps of 100000 after the first.
    EXPECT_NEAR(video.back()->GetTimeStamp(), start + 1900000, 1000);
    // Decoding times must rise strictly, so a packet given twice or out of order is found here.
    // NO_TIME_STAMP serves as a value below the first of them.
    std::int64_t lastDts = NO_TIME_STAMP;
    for (const auto& packet : video)
    {
        EXPECT_EQ(packet->GetStreamIndex(), 0);
        EXPECT_GT(packet->GetDts(), lastDts);
        lastDts = packet->GetDts();
    }
    // 2 s of 1024-sample AAC frames at 44.1 kHz.
    EXPECT_NEAR(static_cast<double>(audio.size()), 2.0 * 44100 / 1024, 3);
    // The loop starts at 1 because each packet is compared with the one before it.
    for (std::size_t i = 1; i < audio.size(); ++i)
        EXPECT_GT(audio[i]->GetTimeStamp(), audio[i - 1]->GetTimeStamp());
}

TEST(StreamReaderTest, StreamsNeverAskedForAreNotQueued)
{
    auto queue = DemuxerQueue::Create(DemuxFixtures::OpenParser(MediaFixtures::RedThenBlue()));
    auto reader = StreamReader::Create(queue);
    // Reading the video to its end takes the shared input through the whole file, with the audio
    // packets passing by on the way.
    EXPECT_EQ(ReadAll(*reader->GetStream(0)).size(), 20u);
    // The audio stream is activated only now, after the input has ended: nothing was kept for it.
    EXPECT_TRUE(ReadAll(*reader->GetStream(1)).empty());
}

TEST(StreamReaderTest, SeekGoesToTheKeyFrameAtOrBeforeTheTarget)
{
    const std::string path = DemuxFixtures::KeyFramesEvery800ms();
    ASSERT_FALSE(path.empty());
    auto reader = DemuxFixtures::OpenReader(path);
    auto video = reader->GetStream(0);
    auto audio = reader->GetStream(1);
    // 25 packets at 10 fps reach 2.4 s, which is past the target, so the seek has to go backwards.
    for (int i = 0; i < 25; ++i)
        ASSERT_TRUE(video->Read());

    // Both streams of the input seek to the same time, then read.
    ASSERT_TRUE(video->RequestSeek(1000000, nullptr));
    ASSERT_TRUE(audio->RequestSeek(1000000, nullptr));
    // Both requests were made before this first DoSeek. The streams share one input, so moving it
    // for one affects what the other reads next.
    video->DoSeek();
    audio->DoSeek();
    EXPECT_TRUE(video->GetSeekResult());
    EXPECT_TRUE(audio->GetSeekResult());

    auto first = video->Read();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsKeyFrame());
    EXPECT_GE(first->GetTimeStamp(), 800000); // the key frame of 0.8 s (plus the file's start delay)
    EXPECT_LE(first->GetTimeStamp(), 1000000);
    // The packets from 0.8 s to 2.9 s are the numbers 8 to 29, which makes 22. One was read above,
    // hence the added one.
    EXPECT_EQ(ReadAll(*video).size() + 1, 22u); // 0.8 s .. 2.9 s
    // The video was read to its end first, so the audio packets after the seek had to wait in
    // their queue.
    auto firstAudio = audio->Read();
    ASSERT_TRUE(firstAudio);
    EXPECT_LE(firstAudio->GetTimeStamp(), 1000000);
    EXPECT_GE(firstAudio->GetTimeStamp(), 700000);

    // Back to the start.
    video->RequestSeek(0, nullptr);
    // This time the video alone asks for a seek, after it had ended, and it must give all 30
    // packets of the file again.
    video->DoSeek();
    EXPECT_EQ(ReadAll(*video).size(), 30u);
}

TEST(ParserFactoryTest, InputsThatAreNotReadableMediaFilesAreRefused)
{
    // Besides its use in other tests, this readable file shows that the concat case is refused for
    // its protocol and not for its content.
    const std::string media = MediaFixtures::RedThenBlue();
    struct Case
    {
        std::string name;
        std::string path;
        // Inputs that are not found and inputs that exist but can't be opened as media have
        // different codes, so the type of the exception alone is not enough.
        TranscodingErrors code;
    };
    const std::vector<Case> cases = {
        {"missing file", MediaFixtures::Folder() + "/none.mkv", TRANSCODING_ERROR_INPUT_NOT_FOUND},
        {"folder", MediaFixtures::Folder(), TRANSCODING_ERROR_INPUT_CANNOT_BE_OPENED},
        {"text file", MediaFixtures::WriteFile("notes.mkv", "just some words, not a video\n"),
         TRANSCODING_ERROR_INPUT_CANNOT_BE_OPENED},
        {"empty file", MediaFixtures::WriteFile("empty.mkv", ""), TRANSCODING_ERROR_INPUT_CANNOT_BE_OPENED},
        {"network URL", "http://127.0.0.1:9/video.mkv", TRANSCODING_ERROR_INPUT_NOT_FOUND},
        {"other protocol", "concat:" + media, TRANSCODING_ERROR_INPUT_NOT_FOUND},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.name);
        try
        {
            DemuxFixtures::OpenParser(each.path);
            // Runs when no exception came, so an input opened by mistake fails the case.
            ADD_FAILURE() << "opened";
        }
        catch (const ParserException& error)
        {
            EXPECT_EQ(CodeOf(error), each.code);
        }
    }
    // Two inputs that no path can describe: data held in a string, and no input at all. Both must
    // give a ParserException and not a crash.
    auto factory = Core::CoreManager::Instance().GetParserFactory();
    EXPECT_THROW(factory->CreateParser(Core::DataInputString::Create(std::string("data")), SettingsParser()),
                 ParserException);
    EXPECT_THROW(factory->CreateParser(nullptr, SettingsParser()), ParserException);
}

TEST(ParserFactoryTest, DamagedFilesEndOrFailWithoutCrashing)
{
    const std::string media = MediaFixtures::RedThenBlue();
    std::string bytes;
    {
        // Binary mode keeps the bytes as they are, and the block closes the file before the copies
        // are made from it.
        std::ifstream in(media, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string scrambled = bytes;
    // The first 2000 bytes stay whole, then every 97th byte is changed. XOR with a value other
    // than zero always alters the byte, so none of the chosen ones stays the same by chance.
    for (std::size_t i = 2000; i < scrambled.size(); i += 97)
        scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5a);
    const std::vector<std::string> damaged = {
        MediaFixtures::Truncated(media, bytes.size() / 2, "half.mkv"),
        MediaFixtures::Truncated(media, 300, "head.mkv"),
        MediaFixtures::WriteFile("scrambled.mkv", scrambled),
    };
    for (const std::string& path : damaged)
    {
        SCOPED_TRACE(path);
        // A damaged file may give fewer packets or a ProcException; both are accepted. Another
        // type of exception leaves the block and fails the test.
        try
        {
            auto reader = DemuxFixtures::OpenReader(path);
            std::size_t packets = 0;
            for (unsigned i = 0; i < reader->GetStreamCount(); ++i)
                packets += ReadAll(*reader->GetStream(i)).size();
            // The whole file has about 20 video and 86 audio packets, so the bound is generous. It
            // catches a reader that goes on giving packets without real input.
            EXPECT_LT(packets, 2000u);
        }
        catch (const ProcException&)
        {
        }
    }
}
