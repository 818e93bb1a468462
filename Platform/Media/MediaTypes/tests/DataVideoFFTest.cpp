/*
 * Exercises FFmpeg-backed video frames: their memory layout, sharing and copying, cropping,
 * filling, pasting and attached extra planes. Most tests write a known pattern, run one operation
 * and read the bytes back through a const reference, which selects the read-only GetPlane.
 * ForeignPicture supplies a pattern in which the bytes of a pixel tell its position, so a wrong
 * stride, offset or channel order shows up as a wrong value. Refused arguments are tested next to
 * the accepted ones.
 */
#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/DataVideoFFFactory.h>
#include <Korvel/Proc/DataVideoUtils.h>
#include <Korvel/Proc/FFmpeg.h>
#include <Korvel/Proc/ProcException.h>
#include <Korvel/Proc/SafeFFmpeg.h>

#include <gtest/gtest.h>

#include <cstring>

#include <stdexcept>
#include <vector>

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace
{
using namespace Korvel::Proc;
using Korvel::Conf::FrameInfo;

// A BGRA picture in foreign memory with 8 bytes of padding per row; pixel (x, y) = (x, y, x + y, 255).
struct ForeignPicture
{
    static constexpr int WIDTH = 5;
    static constexpr int HEIGHT = 3;
    // 28 bytes, of which the first 20 are pixels; a copy that took rows as tightly packed would
    // read padding as pixels.
    static constexpr int STRIDE = WIDTH * 4 + 8;
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(STRIDE * HEIGHT, 0);
    ForeignPicture()
    {
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x)
            {
                std::uint8_t* pixel = &bytes[y * STRIDE + x * 4];
                pixel[0] = std::uint8_t(x);
                pixel[1] = std::uint8_t(y);
                pixel[2] = std::uint8_t(x + y);
                pixel[3] = 255;
            }
    }
    Details::PlaneTemplate<true> View() const { return {bytes.data(), STRIDE, WIDTH * 4, HEIGHT, 4}; }
};

TEST(DataVideoFF, BgraFrameRoundTripsThroughFFmpeg)
{
    const ForeignPicture picture;
    // One row size per plane; BGRA has a single plane, so the others stay 0.
    const int lineSizes[4] = {ForeignPicture::STRIDE, 0, 0, 0};
    auto frame = DataVideoFF::Create(Korvel::PIX_FMT_BGRA, ForeignPicture::WIDTH, ForeignPicture::HEIGHT, 1, 1,
                                     lineSizes);
    CopyPlane(picture.View(), frame->GetPlane(0));
    frame->SetTimeStamp(40000);

    // The format, row size and time stamp given to the wrapper must all be visible to FFmpeg in
    // the AVFrame itself.
    const AVFrame* av = frame->GetAVFrame();
    EXPECT_STREQ(av_get_pix_fmt_name(static_cast<AVPixelFormat>(av->format)), "bgra");
    EXPECT_EQ(av->linesize[0], ForeignPicture::STRIDE); // the caller's row size is honoured
    EXPECT_EQ(av->pts, 40000);

    // FFmpeg reads the frame as BGRA: converting to RGBA swaps bytes 0 and 2.
    SafeSwsContext sws(sws_getContext(av->width, av->height, AV_PIX_FMT_BGRA, av->width, av->height,
                                      AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr));
    // sws_getContext returns null on failure, so the test stops here before scaling with it.
    ASSERT_TRUE(sws);
    auto rgba = DataVideoFF::Create(Korvel::PIX_FMT_RGBA, frame->GetFrameInfo());
    sws_scale(sws.get(), av->data, av->linesize, 0, av->height, rgba->GetAVFrame()->data,
              rgba->GetAVFrame()->linesize);
    const auto converted = static_cast<const DataVideoFF&>(*rgba).GetPlane(0);
    // Pixel (4, 2) is 4, 2, 6, 255 in BGRA and therefore 6, 2, 4, 255 in RGBA.
    EXPECT_EQ(converted.GetOffsetPtr(4, 2)[0], 6); // red = x + y
    EXPECT_EQ(converted.GetOffsetPtr(4, 2)[2], 4); // blue = x

    // A wrapped FFmpeg frame shares the pixels; a deep copy does not.
    auto wrapped = DataVideoFF::Wrap(*av, 80000, 40000);
    EXPECT_EQ(wrapped->GetPixelFormat(), Korvel::PIX_FMT_BGRA);
    EXPECT_EQ(wrapped->GetFrameInfo(), (FrameInfo{5, 3, 1, 1}));
    // The stamp passed to Wrap applies, not the 40000 stored in the AVFrame.
    EXPECT_EQ(wrapped->GetTimeStamp(), 80000);
    auto deep = frame->Copy(IDataVideo::COPY_DEEP);
    auto shared = frame->Copy(IDataVideo::COPY_SHARED);
    // Written only after all three other frames exist: those sharing the memory must show 200,
    // while the deep copy keeps the old first byte, x = 1.
    frame->GetPlane(0).GetOffsetPtr(1, 1)[0] = 200;
    EXPECT_EQ(static_cast<const IDataVideo&>(*wrapped).GetPlane(0).GetOffsetPtr(1, 1)[0], 200);
    EXPECT_EQ(static_cast<const IDataVideo&>(*shared).GetPlane(0).GetOffsetPtr(1, 1)[0], 200);
    EXPECT_EQ(static_cast<const IDataVideo&>(*deep).GetPlane(0).GetOffsetPtr(1, 1)[0], 1);
    EXPECT_EQ(deep->GetTimeStamp(), 40000);
    // A value that is not a known copy mode is refused.
    EXPECT_THROW(frame->Copy(3), ProcException);
}

TEST(DataVideoFF, PlaneGeometryIsDeterministicForEveryFormat)
{
    // Neither 33 nor 17 divides by 2, so formats with subsampled chroma have to round their plane
    // sizes.
    const FrameInfo info{33, 17, 1, 1};
    auto factory = DataVideoFFFactory::Create();
    for (const Korvel::PixFmt format : Korvel::PixFmtDescription::GetSupportedFormats())
    {
        const auto& description = Korvel::PixFmtDescription::Find(format);
        SCOPED_TRACE(description.GetName());
        auto first = factory->CreateDataVideo(format, info);
        auto second = DataVideoFF::Create(format, info);
        ASSERT_EQ(GetPlanesCount(first), unsigned(description.GetPlanesCount()));
        for (int plane = 0; plane < description.GetPlanesCount(); ++plane)
        {
            const auto a = static_cast<const IDataVideo&>(*first).GetPlane(plane);
            const auto b = static_cast<const IDataVideo&>(*second).GetPlane(plane);
            // Two separate frames, one of them made through the factory, must agree on the stride,
            // and it must be a multiple of 32.
            EXPECT_EQ(a.GetStride(), b.GetStride());
            EXPECT_EQ(a.GetStride() % 32, 0);
            // The row width counts the bytes that hold pixels, without the alignment padding that
            // the stride includes.
            EXPECT_EQ(a.GetRowWidth(), description.GetPlanWidthSize(33, plane));
            EXPECT_EQ(a.GetRowCount(), description.GetPlaneHeight(17, plane));
        }
        // Plane indexes end at the count minus one, so the count itself is the first index to
        // throw.
        EXPECT_THROW(first->GetPlane(description.GetPlanesCount()), std::out_of_range);
    }
    EXPECT_THROW(DataVideoFF::Create(static_cast<Korvel::PixFmt>(44), info), ProcException);
    EXPECT_THROW(DataVideoFF::Create(Korvel::PIX_FMT_BGRA, {0, 10, 1, 1}), ProcException);
    // Five BGRA pixels need 20 bytes, so a row of 10 cannot hold them.
    const int tooSmall[4] = {10, 0, 0, 0};
    EXPECT_THROW(DataVideoFF::Create(Korvel::PIX_FMT_BGRA, 5, 3, 1, 1, tooSmall), ProcException);
}

TEST(DataVideoFF, CropNarrowsInPlace)
{
    const ForeignPicture picture;
    auto frame = DataVideoFF::Create(Korvel::PIX_FMT_BGRA, {5, 3, 1, 1});
    CopyPlane(picture.View(), frame->GetPlane(0));
    // Taken before the crop, to show that cropping changes the geometry of this one frame and not
    // of copies made earlier.
    auto untouched = frame->Copy(IDataVideo::COPY_FOR_READING);
    frame->Crop(1, 1, 4, 2);
    EXPECT_EQ(frame->GetFrameInfo(), (FrameInfo{4, 2, 1, 1}));
    const auto plane = static_cast<const IDataVideo&>(*frame).GetPlane(0);
    // New pixel (0, 0) is old (1, 1), whose first byte is x = 1. New (3, 1) is old (4, 2), whose
    // third byte is 4 + 2 = 6.
    EXPECT_EQ(plane.GetOffsetPtr(0, 0)[0], 1);
    EXPECT_EQ(plane.GetOffsetPtr(3, 1)[2], 4 + 2);
    EXPECT_EQ(untouched->GetFrameInfo().width, 5u);
    EXPECT_EQ(frame->Copy(IDataVideo::COPY_DEEP)->GetFrameInfo(), (FrameInfo{4, 2, 1, 1}));

    // Crops are relative to the current area: it is already down to 4 columns, and 1 + 4 = 5 goes
    // past them.
    EXPECT_THROW(frame->Crop(1, 0, 4, 2), ProcException); // beyond the right edge
    auto yuv = DataVideoFF::Create(Korvel::PIX_FMT_YUV420P, {8, 8, 1, 1});
    EXPECT_THROW(yuv->Crop(1, 0, 4, 4), ProcException);   // off the chroma grid
    // An even origin fits the halved chroma planes, and 4 luma columns leave 2 chroma bytes per
    // row.
    yuv->Crop(2, 2, 4, 4);
    EXPECT_EQ(static_cast<const IDataVideo&>(*yuv).GetPlane(1).GetRowWidth(), 2u);
}

TEST(DataVideoFF, FillWritesEachLayout)
{
    // Color takes red, green, blue and alpha, so Color(1, 2, 3, 4) is stored as 3, 2, 1, 4 in
    // BGRA. BGR0 has no alpha and gets 255 in its fourth byte. Limited-range YUV420P puts black at
    // 16, full-range YUVJ420P puts white at 255, and both use 128 for neutral chroma.
    const struct
    {
        Korvel::PixFmt format;
        Color color;
        std::vector<std::uint8_t> firstPixel; // bytes of plane 0, or the first byte of each plane
        bool perPlane;
    } rows[] = {
        {Korvel::PIX_FMT_BGRA, Color(1, 2, 3, 4), {3, 2, 1, 4}, false},
        {Korvel::PIX_FMT_RGBA, Color(1, 2, 3, 4), {1, 2, 3, 4}, false},
        {Korvel::PIX_FMT_ARGB, Color(1, 2, 3, 4), {4, 1, 2, 3}, false},
        {Korvel::PIX_FMT_BGR0, Color(1, 2, 3, 4), {3, 2, 1, 255}, false},
        {Korvel::PIX_FMT_RGB24, Color(1, 2, 3, 4), {1, 2, 3}, false},
        {Korvel::PIX_FMT_GRAY8, Color::White(0), {255}, false},
        {Korvel::PIX_FMT_GRAY8, Color::Black(), {0}, false},
        {Korvel::PIX_FMT_GBRP, Color(1, 2, 3), {2, 3, 1}, true},
        {Korvel::PIX_FMT_YUV420P, Color::Black(), {16, 128, 128}, true},
        {Korvel::PIX_FMT_YUVJ420P, Color::White(), {255, 128, 128}, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(Korvel::PixFmtDescription::Find(row.format).GetName());
        // Rows wider than the alignment and of odd length, with room behind them that stays as it was.
        const int lineSizes[4] = {160, 96, 96, 0};
        auto frame = DataVideoFF::Create(row.format, 38, 6, 1, 1, lineSizes);
        // Whole rows, padding included, are marked with 0x5A first, so that a fill running past
        // the row width can be detected.
        for (unsigned p = 0; p < (row.perPlane ? row.firstPixel.size() : 1u); ++p)
        {
            auto plane = frame->GetPlane(p);
            std::memset(plane.GetRow(0), 0x5A, std::size_t(plane.GetStride()) * plane.GetRowCount());
        }
        frame->Fill(row.color);
        const IDataVideo& view = *frame;
        for (std::size_t index = 0; index < row.firstPixel.size(); ++index)
        {
            const auto plane = view.GetPlane(row.perPlane ? unsigned(index) : 0);
            // In packed formats the index picks one byte of each pixel: for BGRA, index 2 checks
            // bytes 2, 6, 10 and so on. In planar formats it picks the plane, and every byte of a
            // row is checked.
            const std::size_t pixel = row.perPlane ? 1 : row.firstPixel.size();
            const std::size_t offset = row.perPlane ? 0 : index;
            for (std::uint32_t y = 0; y < plane.GetRowCount(); ++y)
            {
                const std::uint8_t* line = plane.GetRow(y);
                for (std::size_t x = offset; x < plane.GetRowWidth(); x += pixel)
                    ASSERT_EQ(line[x], row.firstPixel[index]) << "byte " << x << " of row " << y;
                // This is the first byte of padding. A BGRA row fills 38 * 4 = 152 of its 160
                // bytes, so byte 152 must still hold the mark.
                EXPECT_EQ(line[plane.GetRowWidth()], 0x5A) << "row " << y << " is filled beyond its width";
            }
        }
    }
}

TEST(CopyDataVideo, PastesClippedAndRefusesOtherFormats)
{
    auto target = DataVideoFF::Create(Korvel::PIX_FMT_GRAY8, {4, 4, 1, 1});
    // Filled first because the comparison below covers all 16 pixels, not just the two pasted
    // ones.
    target->Fill(Color::Black());
    auto patch = DataVideoFF::Create(Korvel::PIX_FMT_GRAY8, {2, 2, 1, 1});
    patch->Fill(Color::White());

    CopyDataVideo(patch, target, 3, 3); // only the top-left patch pixel lands
    // Only patch pixel (1, 1) falls inside the target here, and it lands on (0, 0).
    CopyDataVideo(patch, target, -1, -1);
    const auto plane = static_cast<const IDataVideo&>(*target).GetPlane(0);
    const std::uint8_t expected[4][4] = {{255, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 255}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(plane.GetOffsetPtr(x, y)[0], expected[y][x]) << x << "," << y;

    // The copy does not convert, so both formats must match.
    EXPECT_THROW(CopyDataVideo(DataVideoFF::Create(Korvel::PIX_FMT_BGRA, {2, 2, 1, 1}), target, 0, 0), ProcException);
}

TEST(DataVideoFF, ExtraPlanesKeepTheirOwnerAlive)
{
    auto frame = DataVideoFF::Create(Korvel::PIX_FMT_BGRA, {4, 4, 1, 1});
    auto mask = DataVideoFF::Create(Korvel::PIX_FMT_GRAY8, {4, 4, 1, 1});
    mask->Fill(Color::White());
    // Later compared as a difference, so the test does not depend on how many references exist at
    // this point.
    const long before = mask->GetRefCount();
    frame->SetExtraPlane(0, static_cast<const IDataVideo&>(*mask).GetPlane(0), mask);
    // The frame now holds a reference of its own to the mask, which keeps the plane's memory valid
    // if the caller lets go.
    EXPECT_EQ(mask->GetRefCount(), before + 1);
    // One BGRA plane plus the mask: extra plane 0 is therefore read as plane 1.
    EXPECT_EQ(GetPlanesCount(frame), 2u);
    EXPECT_EQ(static_cast<const IDataVideo&>(*frame).GetPlane(1).GetData()[0], 255);
    EXPECT_THROW(frame->GetPlane(1), ProcException); // extra planes are read-only
}
}
