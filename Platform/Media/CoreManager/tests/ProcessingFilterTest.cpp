// The processing filter: one-input effects over a stream, the input's pixels untouched, the same
// result after a rewind; and still pictures encoded through it with the resolution they carry.

#include <Korvel/Conf/EncoderDescription.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/IProcessingFilter.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/ProcException.h>
#include <Korvel/Proc/SettingsEffectFlip.h>
#include <Korvel/Proc/SettingsResizer.h>
#include <Korvel/Proc/StreamOneFrameVideo.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Korvel;
using Conf::IFormatCodecVideo;

namespace
{
// An 8x6 RGB picture in which every byte tells its place: x counts the 24 bytes of a row, and the
// largest value, 23 * 10 + 5 = 235, still fits without wrapping.
boost::intrusive_ptr<Proc::IDataVideo> ProcessingPicture()
{
    auto frame = Proc::DataVideoFF::Create(PIX_FMT_RGB24, Conf::FrameInfo{8, 6, 1, 1});
    auto plane = frame->GetPlane(0);
    for (std::uint32_t y = 0; y < 6; ++y)
        for (std::uint32_t x = 0; x < 24; ++x)
            plane.GetRow(y)[x] = static_cast<std::uint8_t>(x * 10 + y);
    frame->SetTimeStamp(0);
    frame->SetDuration(40000);
    return frame;
}

// Gives the first byte of an RGB24 pixel. The const reference selects the const GetPlane, so the
// check itself asks for no write access.
std::uint8_t PixelByteAt(const boost::intrusive_ptr<Proc::IDataVideo>& frame, std::uint32_t x, std::uint32_t y)
{
    return static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0).GetRow(y)[x * 3];
}

// A seek takes two calls in this order: the request sets the target, DoSeek carries it out.
void RewindStream(Proc::IStreamVideo& stream)
{
    stream.RequestSeek(0, nullptr);
    stream.DoSeek();
}

class ProcessingFilterTest : public ::testing::Test
{
protected:
    // Wraps a single frame in a stream, so the filter has exactly one picture to give per pass.
    boost::intrusive_ptr<Proc::IProcessingFilter> Filter(const boost::intrusive_ptr<Proc::IDataVideo>& frame)
    {
        return Core::CoreManager::Instance().GetFilterFactory()->CreateProcessingFilter(
            Proc::StreamOneFrameVideo::Create(frame), Proc::ImplNames::DEFAULT);
    }
};
}

TEST_F(ProcessingFilterTest, StepsRunInOrderOnACopyAndAgainAfterARewind)
{
    const auto picture = ProcessingPicture();
    const auto filter = Filter(picture);
    filter->AddStep(Proc::SettingsEffectFlip(false, true));
    filter->AddStep(Proc::SettingsResizer(Proc::SettingsResizer::FRAME_SIZE_CUSTOM, Proc::SettingsResizer::MODE_EXACT, 4, 6));
    // Checked before the first Read, so the description has to change as steps are added and not
    // when a frame passes.
    EXPECT_EQ(filter->GetFormatCodec()->GetFrameInfo().width, 4u) << "the description follows the steps";
    for (int pass = 0; pass < 2; ++pass)
    {
        // The first pass rewinds as well, so seeking before anything was read has to work too.
        RewindStream(*filter);
        const auto out = filter->Read();
        ASSERT_TRUE(out) << pass;
        EXPECT_EQ(out->GetFrameInfo().width, 4u);
        EXPECT_FALSE(filter->Read()) << "one frame only";
    }
    EXPECT_EQ(PixelByteAt(picture, 0, 0), 0) << "the input's pixels are untouched";
    // Pixel 7 starts at byte 21, so it holds 21 * 10 + 0 = 210. Mirroring the row in place would
    // have swapped it with the 0 of pixel 0.
    EXPECT_EQ(PixelByteAt(picture, 7, 0), 210);

    // An unknown implementation name is refused at creation, before any step is added.
    EXPECT_THROW(Core::CoreManager::Instance().GetFilterFactory()->CreateProcessingFilter(
                     Proc::StreamOneFrameVideo::Create(picture), "NO_SUCH_IMPL"),
                 Proc::ProcException);
}

TEST_F(ProcessingFilterTest, AStillPictureCarriesItsResolutionWhereTheFormatHasOne)
{
    // BMP and TIFF have to accept the dpi option and give a packet; the stored resolution is
    // compared for PNG alone.
    for (const std::string& codecId : {IFormatCodecVideo::CODEC_ID_PNG, IFormatCodecVideo::CODEC_ID_BMP,
                                       IFormatCodecVideo::CODEC_ID_TIFF})
    {
        auto codec = IFormatCodecVideo::Create();
        codec->SetCodecId(codecId);
        codec->SetFrameRate(25, 1);
        Core::Property encode;
        encode.SetChildT(IFormatCodecVideo::TAG_DPI, std::string("300"));
        codec->SetEncodeParameters(encode);
        const auto encoder = Core::CoreManager::Instance().GetCodecFactory()->CreateVideoEncoder(
            Filter(ProcessingPicture()), Conf::MakeStillEncoderDescription(*codec));
        const auto packet = encoder->Read();
        ASSERT_TRUE(packet) << codecId;
        // Built with an explicit size because the file contains zero bytes.
        const std::string bytes(reinterpret_cast<const char*>(packet->GetData()), packet->GetSize());
        if (codecId == IFormatCodecVideo::CODEC_ID_PNG)
        {
            // pHYs: 11811 pixels per metre both ways, unit 1 (metre).
            const std::size_t chunk = bytes.find("pHYs");
            ASSERT_NE(chunk, std::string::npos);
            // The data follows the 4 letters of the type. 300 dpi is 300 / 0.0254 = 11811 =
            // 0x2e23, and the length 9 is needed because the literal starts with a zero byte.
            EXPECT_EQ(bytes.substr(chunk + 4, 9), std::string("\0\0\x2e\x23\0\0\x2e\x23\x01", 9));
        }
    }
}
