/*
 * Opens single streams of generated recordings through OpenStreamRaw, and checks that the video
 * can be decoded to its end and that failures carry the expected error code. The second test runs
 * a table of bad inputs, with CodeOf extracting the code from each exception.
 */
#include <Korvel/ClientAPI/OpenStreamRaw.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/ProcException.h>
#include <Lumetra/Testing/MediaFixtures.h>

#include <boost/exception/get_error_info.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvel;
using namespace Korvel::Proc;

namespace
{
// One second of 10 fps VP8 video without sound in WebM.
std::string SilentVideo()
{
    const std::string path = MediaFixtures::Folder() + "/silent.webm";
    // An empty path reports that ffmpeg failed, which the caller has to check before using it.
    const bool made = MediaFixtures::RunFfmpeg(
        {"-f", "lavfi", "-i", "color=c=white:s=64x48:r=10:d=1", "-c:v", "libvpx", "-b:v", "200k"}, path);
    return made ? path : std::string();
}

// An exception without a code gives TRANSCODING_ERROR_NONE, which matches none of the expected
// codes and so fails the comparison.
TranscodingErrors CodeOf(const boost::exception& error)
{
    const auto* code = boost::get_error_info<TagTranscodingErrorCode>(error);
    return code ? *code : TRANSCODING_ERROR_NONE;
}
}

TEST(OpenStreamRawTest, GivesTheFirstStreamOfTheTypeReadyForDecoding)
{
    const std::string path = MediaFixtures::RedThenBlue();
    ASSERT_FALSE(path.empty());

    auto video = ClientAPI::OpenStreamRaw(ioPath(path), MEDIA_TYPE_VIDEO);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->GetMediaType(), MEDIA_TYPE_VIDEO);
    EXPECT_EQ(video->GetFormatCodec()->GetCodecId(), "h264");
    auto decoder = Core::CoreManager::Instance().GetCodecFactory()->CreateVideoDecoder(video);
    int frames = 0;
    // Reads until the decoder has nothing left, so frames it holds back count too. Two seconds at
    // 10 fps make 20.
    while (decoder->Read())
        ++frames;
    EXPECT_EQ(frames, 20);
    // The raw stream's statistic counts what it handed out.
    EXPECT_EQ(video->GetStatistic()["packets"].GetInt64(), 20);

    auto audio = ClientAPI::OpenStreamRaw(ioPath(path), MEDIA_TYPE_AUDIO);
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->GetFormatCodec()->GetCodecId(), "aac");
    EXPECT_TRUE(audio->Read());
}

TEST(OpenStreamRawTest, FilesWithoutSuchAStreamOrThatCannotBeOpenedThrow)
{
    const std::string silent = SilentVideo();
    ASSERT_FALSE(silent.empty());
    // Shows that the file itself opens, so the "no audio" case below can fail only because of the
    // requested type.
    EXPECT_TRUE(ClientAPI::OpenStreamRaw(ioPath(silent), MEDIA_TYPE_VIDEO));

    struct Case
    {
        std::string name;
        std::string path;
        MediaType type;
        TranscodingErrors code;
    };
    // The text file exists and fails on opening, whereas the URL is treated as a local path and is
    // therefore not found.
    const std::vector<Case> cases = {
        {"no audio", silent, MEDIA_TYPE_AUDIO, TRANSCODING_ERROR_UNSUPPORTED_INPUT_FORMAT},
        {"missing file", MediaFixtures::Folder() + "/missing.mp4", MEDIA_TYPE_VIDEO, TRANSCODING_ERROR_INPUT_NOT_FOUND},
        {"text file", MediaFixtures::WriteFile("readme.mp4", "not a movie"), MEDIA_TYPE_VIDEO,
         TRANSCODING_ERROR_INPUT_CANNOT_BE_OPENED},
        {"network URL", "https://example.com/movie.mp4", MEDIA_TYPE_VIDEO, TRANSCODING_ERROR_INPUT_NOT_FOUND},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.name);
        try
        {
            ClientAPI::OpenStreamRaw(ioPath(each.path), each.type);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run, and SCOPED_TRACE names the one concerned.
            ADD_FAILURE() << "opened";
        }
        catch (const ProcException& error)
        {
            EXPECT_EQ(CodeOf(error), each.code);
        }
    }
}
