/*
 * Checks MediaSourceInfo as created from a file, from its serialized tree and from ready-made
 * parts. Most tests share the fixture recording, red first and blue later, so the colour of the
 * preview's centre pixel tells which moment was decoded. CodeOf reduces a failed creation to its
 * error code for the tests with bad inputs. The last test covers OpenDVD, which gives no result.
 */
#include <Korvel/ClientAPI/DVD.h>
#include <Korvel/ClientAPI/MediaSourceInfo.h>

#include "Lumetra/Testing/MediaFixtures.h"

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Core/PropertySerializer.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/ProcException.h>

#include <gtest/gtest.h>

#include <filesystem>

using Korvel::ioPath;
using Korvel::ClientAPI::MediaSourceInfo;
using Korvel::Core::Property;

namespace
{
// The limit is in the same unit as the file duration, microseconds, so 60000000 is a minute and
// never cuts anything in the two-second fixture.
Property PreviewParams(std::int64_t width, std::int64_t height, std::int64_t percent, std::int64_t limit)
{
    Property params;
    params.SetChildT(MediaSourceInfo::PREVIEW_NEEDED, true);
    params.SetChildT(MediaSourceInfo::PREVIEW_WIDTH, width);
    params.SetChildT(MediaSourceInfo::PREVIEW_HEIGHT, height);
    params.SetChildT(MediaSourceInfo::PREVIEW_TIMEPERCENT, percent);
    params.SetChildT(MediaSourceInfo::PREVIEW_TIMELIMIT, limit);
    return params;
}

// Red, green, blue of the preview's centre pixel, read from the source format's bytes.
std::array<int, 3> CentrePixel(const MediaSourceInfo& info)
{
    const Property& format = info.GetSourceFormat();
    const std::string& data = format[MediaSourceInfo::PREVIEW_DATA].GetString();
    const std::int64_t x = format[MediaSourceInfo::PREVIEW_WIDTH].GetInt64() / 2;
    const std::int64_t y = format[MediaSourceInfo::PREVIEW_HEIGHT].GetInt64() / 2;
    // For an 80x60 preview with line size 320 the centre is x 40, y 30, at byte 30 * 320 + 40 * 4
    // = 9760.
    const std::size_t at = y * format[MediaSourceInfo::PREVIEW_LINESIZE].GetInt64() + x * 4;
    // The cast goes through unsigned char because char may be signed, and a full channel would
    // then read as -1 instead of 255.
    return {static_cast<unsigned char>(data[at]), static_cast<unsigned char>(data[at + 1]),
            static_cast<unsigned char>(data[at + 2])};
}

// The wide thresholds leave room for the colour shifts of lossy video and the conversion to RGB.
bool IsRed(const std::array<int, 3>& rgb)
{
    return rgb[0] > 200 && rgb[1] < 60 && rgb[2] < 60;
}

bool IsBlue(const std::array<int, 3>& rgb)
{
    return rgb[2] > 200 && rgb[0] < 60 && rgb[1] < 60;
}

// Gives 0 when creation succeeds and -1 for a ProcException without a code. Exceptions of other
// types are not caught and fail the calling test.
int CodeOf(const ioPath& path, const Property& params = Property())
{
    try
    {
        MediaSourceInfo::Create(path, params);
    }
    catch (const Korvel::Proc::ProcException& e)
    {
        const auto* code = boost::get_error_info<Korvel::Proc::TagTranscodingErrorCode>(e);
        return code ? *code : -1;
    }
    return 0;
}

class MediaSourceInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_fixture = MediaFixtures::RedThenBlue();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on a
        // non-empty path.
        ASSERT_FALSE(m_fixture.empty()) << "ffmpeg could not make the fixture";
    }

    std::string m_fixture;
};
}

TEST_F(MediaSourceInfoTest, ProbesContainerStreamsAndDuration)
{
    const auto info = MediaSourceInfo::Create(m_fixture, Property());
    EXPECT_EQ(info->GetSourceName(), ioPath(m_fixture));
    // Two seconds in microseconds, with a tenth of a second of tolerance.
    EXPECT_NEAR(info->GetFileDuration(), 2000000, 100000);
    EXPECT_EQ(info->GetFormatFile()->GetContainer(), "matroska");
    ASSERT_EQ(info->GetCodecs().size(), 2u);
    // A cast to a reference throws if the first stream is not video, which fails the test instead
    // of reading a wrong object.
    const auto& video = dynamic_cast<const Korvel::Conf::IFormatCodecVideo&>(*info->GetCodecs()[0]);
    EXPECT_EQ(video.GetCodecId(), "h264");
    EXPECT_EQ(video.GetFrameInfo().width, 320u);
    EXPECT_EQ(video.GetFrameRate(), boost::rational<long long>(10, 1));
    EXPECT_EQ(info->GetCodecs()[1]->GetCodecId(), "aac");
    // Empty parameters leave PreviewRequest::needed false, so neither the picture nor its data key
    // may appear.
    EXPECT_FALSE(info->GetPreview());
    EXPECT_FALSE(info->GetSourceFormat().ChildExists(MediaSourceInfo::PREVIEW_DATA));
    EXPECT_EQ(info->GetSourceFormat()["streams"].Count(), 2u);
}

TEST_F(MediaSourceInfoTest, PreviewIsTakenAtThePercentageBoundedByTheLimitAndFitsTheBox)
{
    // 75 percent of two seconds is 1.5 s, well below the limit and in the blue part. The width
    // decides the scale: 80 / 320 = 0.25.
    const auto late = MediaSourceInfo::Create(m_fixture, PreviewParams(80, 80, 75, 60000000));
    ASSERT_TRUE(late->GetPreview());
    const Property& format = late->GetSourceFormat();
    EXPECT_EQ(format[MediaSourceInfo::PREVIEW_WIDTH].GetInt64(), 80);
    EXPECT_EQ(format[MediaSourceInfo::PREVIEW_HEIGHT].GetInt64(), 60); // 4:3 kept
    // Rows are packed: 80 pixels of 4 bytes each.
    EXPECT_EQ(format[MediaSourceInfo::PREVIEW_LINESIZE].GetInt64(), 320);
    EXPECT_EQ(format[MediaSourceInfo::PREVIEW_DATA].GetString().size(), 320u * 60);
    EXPECT_EQ(late->GetPreview()->GetPixelFormat(), Korvel::PIX_FMT_RGBA);
    EXPECT_TRUE(IsBlue(CentrePixel(*late)));

    // 5 percent is 0.1 s, in the red part.
    const auto early = MediaSourceInfo::Create(m_fixture, PreviewParams(80, 80, 5, 60000000));
    EXPECT_TRUE(IsRed(CentrePixel(*early)));
    // The percentage again asks for 1.5 s, but the limit brings it back to 0.3 s, which is still
    // red.
    const auto limited = MediaSourceInfo::Create(m_fixture, PreviewParams(80, 80, 75, 300000));
    EXPECT_TRUE(IsRed(CentrePixel(*limited)));
    // 100 percent is the very end, where the last frame before it is expected. The box is narrow
    // and tall, so the width decides: scale 0.1 gives 32x24.
    const auto beyondEnd = MediaSourceInfo::Create(m_fixture, PreviewParams(32, 240, 100, 60000000));
    EXPECT_TRUE(IsBlue(CentrePixel(*beyondEnd)));
    EXPECT_EQ(beyondEnd->GetSourceFormat()[MediaSourceInfo::PREVIEW_WIDTH].GetInt64(), 32);
    EXPECT_EQ(beyondEnd->GetSourceFormat()[MediaSourceInfo::PREVIEW_HEIGHT].GetInt64(), 24);
}

TEST_F(MediaSourceInfoTest, SerializedInformationReadsBack)
{
    const auto info = MediaSourceInfo::Create(m_fixture, PreviewParams(40, 40, 50, 60000000));
    Property serialized;
    info->Serialize(serialized);
    // Through JSON as the message protocol carries it (the preview bytes travel as base64).
    Property parsed;
    Korvel::Core::PropertySerializer::FromJson(parsed, Korvel::Core::PropertySerializer::ToJson(serialized, true),
                                               true);
    const auto back = MediaSourceInfo::Create(parsed);
    EXPECT_EQ(back->GetSourceName(), info->GetSourceName());
    EXPECT_EQ(back->GetFileDuration(), info->GetFileDuration());
    // Comparing the trees covers the preview bytes as well, so a loss in the base64 step would
    // show here.
    EXPECT_EQ(back->GetSourceFormat(), info->GetSourceFormat());
    EXPECT_EQ(back->GetCodecs().size(), 2u);
    EXPECT_EQ(back->GetFormatFile()->GetContainer(), "matroska");
    ASSERT_TRUE(back->GetPreview());
    EXPECT_EQ(back->GetPreview()->GetFrameInfo().width, 40u);
}

TEST_F(MediaSourceInfoTest, InconsistentSerializedPreviewIsRefused)
{
    const auto info = MediaSourceInfo::Create(m_fixture, PreviewParams(40, 40, 50, 60000000));
    Property serialized;
    info->Serialize(serialized);
    // A reference into the serialized tree, so each change below is seen by the next Create.
    Property& format = serialized["source_format"];
    // This height is also above MAX_PREVIEW_SIDE, which ParseSourceFormat checks before it
    // compares the data length.
    format[MediaSourceInfo::PREVIEW_HEIGHT] = std::int64_t(1000000); // data far too short
    EXPECT_THROW(MediaSourceInfo::Create(serialized), Korvel::Proc::ProcException);
    // 30 is the true height of a 4:3 picture in a 40x40 box. Restoring it leaves the line size as
    // the one wrong value; 40 pixels need 160 bytes.
    format[MediaSourceInfo::PREVIEW_HEIGHT] = std::int64_t(30);
    format[MediaSourceInfo::PREVIEW_LINESIZE] = std::int64_t(4); // less than a row
    EXPECT_THROW(MediaSourceInfo::Create(serialized), Korvel::Proc::ProcException);
    EXPECT_THROW(MediaSourceInfo::Create(Property("nothing")), Korvel::Proc::ProcException);
}

// Damaged, foreign or missing inputs give an error, never a crash.
TEST_F(MediaSourceInfoTest, UnreadableInputsGiveErrorCodes)
{
    const std::string folder = MediaFixtures::Folder();
    const std::string cut = MediaFixtures::Truncated(m_fixture, 300, "cut.mkv");
    const std::string garbage = MediaFixtures::WriteFile("garbage.mkv", std::string(4096, '\x5a'));
    const std::string empty = MediaFixtures::WriteFile("empty.mp4", "");
    const std::string text = MediaFixtures::WriteFile("notes.mkv", "just some text, not a recording\n");
    // A preview is requested so that inputs which pass probing still have to get through decoding.
    const Property preview = PreviewParams(80, 80, 50, 60000000);

    // Code 2 stands for an input that is not found, 3 for one that exists but cannot be opened, as
    // with the folder below.
    EXPECT_EQ(CodeOf(folder + "/absent.mkv"), 2);
    EXPECT_EQ(CodeOf(ioPath()), 2);
    EXPECT_EQ(CodeOf(folder), 3);
    // How far FFmpeg gets with a damaged file depends on its content, so failing to open, an
    // unsupported format and a decoder failure are all accepted.
    for (const std::string& path : {cut, garbage, empty, text})
    {
        const int code = CodeOf(path, preview);
        EXPECT_TRUE(code == 3 || code == 4 || code == 5) << path << " gave " << code;
    }

    // A recording cut in the middle still describes itself; its preview comes from what is left.
    std::error_code error;
    const auto size = std::filesystem::file_size(m_fixture, error);
    const std::string half = MediaFixtures::Truncated(m_fixture, size / 2, "half.mkv");
    // 0 means that a frame could still be decoded from the remaining half, 5 that none could.
    const int halfCode = CodeOf(half, preview);
    EXPECT_TRUE(halfCode == 0 || halfCode == 5) << halfCode;
}

// Only local files are read: names that look like other protocols are files, and a playlist that
// points at the network is refused.
TEST_F(MediaSourceInfoTest, OnlyLocalFilesAreOpened)
{
    const std::string folder = MediaFixtures::Folder();
    // "Not found" shows that the name was looked up as a file path; the same holds for the concat
    // prefix below.
    EXPECT_EQ(CodeOf(ioPath("http://127.0.0.1:9/clip.mkv")), 2);
    EXPECT_EQ(CodeOf(ioPath("concat:" + m_fixture)), 2);

    // The opposite case: a real file with a protocol-like name has to open normally, with both
    // streams of the fixture.
    const std::string lookalike = folder + "/concat:copy.mkv";
    std::filesystem::copy_file(m_fixture, lookalike, std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(MediaSourceInfo::Create(lookalike, Property())->GetCodecs().size(), 2u);

    // The playlist itself is a local file and therefore exists; what must be refused is the
    // segment it names.
    const std::string playlist = MediaFixtures::WriteFile(
        "remote.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\nhttp://127.0.0.1:9/segment.ts\n#EXT-X-ENDLIST\n");
    EXPECT_NE(CodeOf(playlist), 0);
}

// Passes a finished picture instead of a file to decode, without format file or codecs. The 64x32
// frame in a 16x16 box gets scale min(0.25, 0.5) and becomes 16x8.
TEST(MediaSourceInfoPartsTest, GivenPreviewIsScaledToRgba)
{
    Korvel::Conf::FrameInfo info{64, 32, 1, 1};
    // BGRA input makes a real conversion necessary, since the result has to be RGBA.
    auto frame = Korvel::Proc::DataVideoFF::Create(Korvel::PIX_FMT_BGRA, info);
    frame->Fill(Korvel::Proc::Color(0, 255, 0, 255));
    Property params = PreviewParams(16, 16, 0, 0);

    const auto made = MediaSourceInfo::Create(ioPath("/discs/title1"), nullptr, {}, 5000000, frame, params);
    ASSERT_TRUE(made->GetPreview());
    EXPECT_EQ(made->GetPreview()->GetPixelFormat(), Korvel::PIX_FMT_RGBA);
    EXPECT_EQ(made->GetSourceFormat()[MediaSourceInfo::PREVIEW_WIDTH].GetInt64(), 16);
    EXPECT_EQ(made->GetSourceFormat()[MediaSourceInfo::PREVIEW_HEIGHT].GetInt64(), 8);
    EXPECT_EQ(made->GetFileDuration(), 5000000);
    EXPECT_EQ(CentrePixel(*made)[1], 255);
}

// Even a device path gives an empty result, so the test needs no drive.
TEST(OpenDVDTest, NoDiscIsEverOpened)
{
    EXPECT_FALSE(Korvel::ClientAPI::OpenDVD(ioPath("/dev/sr0")));
}
