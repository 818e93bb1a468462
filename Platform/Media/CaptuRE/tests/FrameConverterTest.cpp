/*
 * Feeds FrameConverter hand-made pictures of one flat red and checks that the output comes back
 * red, in the requested size and byte order. The builders return raw buffers laid out as a camera
 * delivers them, PixelAt reads one output pixel and ExpectNear compares it with a tolerance,
 * because YUV conversion and JPEG both round. With one flat colour the expected value is the same
 * at every position and scale. Refusals are tested last: bad arguments throw from the constructor,
 * bad data from Convert.
 */
#include "../src/FrameConverter.h"

#include "Korvel/Proc/FFOwner.h"
#include "Korvel/Proc/FFmpeg.h"

#include <linux/videodev2.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Korvel::CaptuRE;

namespace
{
// Both sizes are even because YUYV shares one chroma pair between two pixels and the 4:2:0 formats
// halve the chroma in both directions.
constexpr std::uint32_t kWidth = 64;
constexpr std::uint32_t kHeight = 48;

// Pixel (x, y) of a 4-byte frame as it lies in memory.
std::vector<int> PixelAt(const Korvel::Proc::DataVideoFF& frame, std::uint32_t x, std::uint32_t y)
{
    const auto plane = frame.GetPlane(0);
    const std::uint8_t* pixel = plane.GetRow(y) + x * 4;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void ExpectNear(const std::vector<int>& actual, const std::vector<int>& expected, int tolerance)
{
    // ASSERT leaves only this helper, not the calling test, but it keeps the loop from indexing
    // past a shorter vector.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_LE(std::abs(actual[i] - expected[i]), tolerance) << "byte " << i << ": " << actual[i];
}

// Pure red in limited-range BT.601: Y 81, Cb 90, Cr 240.
std::vector<std::uint8_t> RedYuyv(std::uint32_t bytesPerLine)
{
    // Padding bytes stay 0, which is not red. With 160 bytes per line, a reader assuming 128 would
    // take row 1 from the 32 padding bytes of row 0 and miss the expected colour.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(bytesPerLine) * kHeight, 0);
    for (std::uint32_t y = 0; y < kHeight; ++y)
        for (std::uint32_t x = 0; x < kWidth; x += 2)
        {
            // Two pixels share four bytes, Y Cb Y Cr, so pixel x starts at byte x * 2: the pair at
            // x = 2 starts at byte 4.
            std::uint8_t* pair = bytes.data() + y * bytesPerLine + x * 2;
            pair[0] = 81;
            pair[1] = 90;
            pair[2] = 81;
            pair[3] = 240;
        }
    return bytes;
}

std::vector<std::uint8_t> RedNv12()
{
    // 64 x 48 gives 3072 luma bytes and half as many chroma bytes, 4608 in all. The fill is right
    // for luma; the loop then overwrites the rest with interleaved Cb, Cr pairs.
    std::vector<std::uint8_t> bytes(kWidth * kHeight * 3 / 2, 81);
    for (std::size_t i = kWidth * kHeight; i < bytes.size(); i += 2)
    {
        bytes[i] = 90;
        bytes[i + 1] = 240;
    }
    return bytes;
}

// A JPEG picture of pure red (full-range Y 76, Cb 85, Cr 255), as MJPEG cameras send them.
std::vector<std::uint8_t> RedJpeg()
{
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    Korvel::Proc::FFOwner<AVCodecContext, avcodec_free_context> encoder(avcodec_alloc_context3(codec));
    encoder->width = kWidth;
    encoder->height = kHeight;
    encoder->pix_fmt = AV_PIX_FMT_YUVJ420P;
    // FFmpeg does not open a video encoder without a time base; a single picture does not depend
    // on its value.
    encoder->time_base = {1, 30};
    if (avcodec_open2(encoder.get(), codec, nullptr) < 0)
        return {};
    Korvel::Proc::FFOwner<AVFrame, av_frame_free> picture(av_frame_alloc());
    picture->format = AV_PIX_FMT_YUVJ420P;
    picture->width = kWidth;
    picture->height = kHeight;
    // Needs format, width and height to be set first. Rows may come out longer than the picture
    // because of the alignment, hence the steps by linesize below.
    av_frame_get_buffer(picture.get(), 32);
    for (std::uint32_t y = 0; y < kHeight; ++y)
        std::memset(picture->data[0] + y * picture->linesize[0], 76, kWidth);
    for (std::uint32_t y = 0; y < kHeight / 2; ++y)
    {
        std::memset(picture->data[1] + y * picture->linesize[1], 85, kWidth / 2);
        std::memset(picture->data[2] + y * picture->linesize[2], 255, kWidth / 2);
    }
    Korvel::Proc::FFOwner<AVPacket, av_packet_free> packet(av_packet_alloc());
    // MJPEG compresses each picture on its own, so the packet is ready after one frame and no
    // flush is needed.
    if (avcodec_send_frame(encoder.get(), picture.get()) < 0 || avcodec_receive_packet(encoder.get(), packet.get()) < 0)
        return {};
    // Copied out because the packet frees its data when this function returns.
    return std::vector<std::uint8_t>(packet->data, packet->data + packet->size);
}
}

TEST(FrameConverter, CameraFormatsBecomeBgraFramesOfTheModeSize)
{
    struct Case
    {
        const char* name;
        std::uint32_t fourcc;
        std::vector<std::uint8_t> bytes;
        // 0 leaves the row length to the converter. The YUYV buffer then has to be read as 128
        // bytes per row, and MJPEG has no rows to measure.
        std::uint32_t bytesPerLine;
    };
    const std::vector<Case> cases{
        {"YUYV", V4L2_PIX_FMT_YUYV, RedYuyv(kWidth * 2), 0},
        {"YUYV with padded rows", V4L2_PIX_FMT_YUYV, RedYuyv(kWidth * 2 + 32), kWidth * 2 + 32},
        {"NV12", V4L2_PIX_FMT_NV12, RedNv12(), kWidth},
        {"MJPEG", V4L2_PIX_FMT_MJPEG, RedJpeg(), 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // RedJpeg reports an encoder failure as an empty vector, which is caught here before it
        // can look like a converter error.
        ASSERT_FALSE(test.bytes.empty());
        FrameConverter converter(test.fourcc, kWidth, kHeight, kWidth, kHeight, Korvel::PIX_FMT_BGRA);
        const auto frame = converter.Convert(test.bytes.data(), test.bytes.size(), test.bytesPerLine);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetPixelFormat(), Korvel::PIX_FMT_BGRA);
        EXPECT_EQ(frame->GetFrameInfo().width, kWidth);
        EXPECT_EQ(frame->GetFrameInfo().height, kHeight);
        ExpectNear(PixelAt(*frame, kWidth / 2, kHeight / 2), {0, 0, 255, 255}, 8);
        // The last pixel shows a wrong stride or an unfinished last row or column, which the
        // centre might miss.
        ExpectNear(PixelAt(*frame, kWidth - 1, kHeight - 1), {0, 0, 255, 255}, 8);
    }
}

TEST(FrameConverter, ScalesToTheModeAndHonoursTheTargetByteOrder)
{
    FrameConverter converter(V4L2_PIX_FMT_YUYV, kWidth, kHeight, kWidth * 2, kHeight * 2, Korvel::PIX_FMT_RGBA);
    const auto bytes = RedYuyv(kWidth * 2);
    const auto frame = converter.Convert(bytes.data(), bytes.size(), 0);
    EXPECT_EQ(frame->GetFrameInfo().width, kWidth * 2);
    EXPECT_EQ(frame->GetPixelFormat(), Korvel::PIX_FMT_RGBA);
    // (64, 48) is the centre of the 128 x 96 output. RGBA puts red in the first byte where BGRA
    // has it in the third.
    ExpectNear(PixelAt(*frame, kWidth, kHeight), {255, 0, 0, 255}, 8);
}

TEST(FrameConverter, RejectsWhatItCannotConvert)
{
    EXPECT_THROW(FrameConverter(v4l2_fourcc('H', '2', '6', '4'), kWidth, kHeight, kWidth, kHeight, Korvel::PIX_FMT_BGRA),
                 std::invalid_argument);
    EXPECT_THROW(FrameConverter(V4L2_PIX_FMT_YUYV, kWidth, kHeight, kWidth, kHeight, Korvel::PixFmt(999)),
                 std::invalid_argument);
    EXPECT_THROW(FrameConverter(V4L2_PIX_FMT_YUYV, 0, kHeight, kWidth, kHeight, Korvel::PIX_FMT_BGRA), std::invalid_argument);

    FrameConverter yuyv(V4L2_PIX_FMT_YUYV, kWidth, kHeight, kWidth, kHeight, Korvel::PIX_FMT_BGRA);
    const auto bytes = RedYuyv(kWidth * 2);
    // One byte short of the 6144 that 48 rows of 128 bytes need.
    EXPECT_THROW(yuyv.Convert(bytes.data(), bytes.size() - 1, 0), std::runtime_error);
    EXPECT_THROW(yuyv.Convert(bytes.data(), bytes.size(), kWidth), std::runtime_error); // rows shorter than a row

    FrameConverter jpeg(V4L2_PIX_FMT_MJPEG, kWidth, kHeight, kWidth, kHeight, Korvel::PIX_FMT_BGRA);
    // Holds no 0xFF byte, so no JPEG marker can be found in it.
    const std::vector<std::uint8_t> garbage(500, 0x5a);
    EXPECT_THROW(jpeg.Convert(garbage.data(), garbage.size(), 0), std::runtime_error);
    const auto picture = RedJpeg();
    EXPECT_NO_THROW(jpeg.Convert(picture.data(), picture.size(), 0)); // a broken picture does not spoil the next
}
