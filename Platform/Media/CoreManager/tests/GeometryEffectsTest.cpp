// The crop, flip, quarter-turn and rotation effects of the media core.

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsEffectCrop.h>
#include <Korvel/Proc/SettingsEffectFlip.h>
#include <Korvel/Proc/SettingsEffectPad.h>
#include <Korvel/Proc/SettingsEffectRotate.h>
#include <Korvel/Proc/SettingsEffectTranspose.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

using namespace Korvel;

namespace
{
using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

// A 4 x 3 BGRA frame whose pixel (x, y) holds x in byte 0, y in byte 1 and 7 in bytes 2 and 3.
FramePtr Numbered()
{
    FramePtr frame = Proc::DataVideoFF::Create(PIX_FMT_BGRA, Conf::FrameInfo{4, 3, 1, 1});
    auto plane = frame->GetPlane(0);
    for (std::uint32_t y = 0; y < 3; ++y)
        for (std::uint32_t x = 0; x < 4; ++x)
        {
            // Four bytes per pixel; the row pointer counts in bytes.
            std::uint8_t* pixel = plane.GetRow(y) + 4 * x;
            pixel[0] = std::uint8_t(x);
            pixel[1] = std::uint8_t(y);
            pixel[2] = pixel[3] = 7;
        }
    return frame;
}

// Tells which source pixel now lies at (x, y), by reading back the coordinates Numbered stored. It
// works only on packed formats of four bytes per pixel and does not check the range.
std::pair<int, int> At(const FramePtr& frame, std::uint32_t x, std::uint32_t y)
{
    const std::uint8_t* pixel = static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0).GetRow(y) + 4 * x;
    return {pixel[0], pixel[1]};
}

// The settings type names its own effect through CLASS_ID. The effect may put another frame into
// the caller's pointer, so a test that wants to look at the input afterwards must hold a second
// reference to it. Exceptions from the effect reach the caller.
template <class Settings>
void RunGeometry(const Settings& settings, FramePtr& frame)
{
    auto effect = Core::CoreManager::Instance().GetEffectFactory()->CreateOneInputEffectVideo(Settings::CLASS_ID,
                                                                                               Proc::ImplNames::DEFAULT);
    effect->SetSettings(settings);
    effect->Process(frame);
}
}

TEST(KvCoreManagerGeometryEffects, CropKeepsAnIndependentCopyOfTheRectangle)
{
    const FramePtr original = Numbered();
    FramePtr frame = original;
    RunGeometry(Proc::SettingsEffectCrop(1, 1, 2, 2), frame);
    ASSERT_EQ(frame->GetFrameInfo().width, 2u);
    ASSERT_EQ(frame->GetFrameInfo().height, 2u);
    EXPECT_EQ(At(frame, 0, 0), std::make_pair(1, 1));
    EXPECT_EQ(At(frame, 1, 1), std::make_pair(2, 2));
    // Pixel (0, 0) of the crop came from (1, 1) of the source. If the two shared memory, the
    // source would now read (99, 1) there.
    frame->GetPlane(0).GetRow(0)[0] = 99;
    EXPECT_EQ(At(original, 1, 1), std::make_pair(1, 1)) << "the crop owns its pixels";

    // The first rectangle covers columns 3 and 4 of a frame whose last column is 3; the second has
    // no width.
    for (const auto& rectangle : {Proc::SettingsEffectCrop(3, 0, 2, 1), Proc::SettingsEffectCrop(0, 0, 0, 3)})
    {
        FramePtr refused = Numbered();
        EXPECT_THROW(RunGeometry(rectangle, refused), Proc::EffectException);
    }
}

TEST(KvCoreManagerGeometryEffects, FlipTurnsAndMirrorsIntoANewFrame)
{
    struct Case
    {
        bool vertical, horizontal;
        std::pair<int, int> atOrigin, atFarCorner;
    };
    // The vertical flip reverses the order of the rows, so the origin shows (0, 2); the horizontal
    // one reverses the columns and shows (3, 0). Two opposite corners are enough to tell the three
    // cases apart.
    for (const Case& c : {Case{true, false, {0, 2}, {3, 0}}, Case{false, true, {3, 0}, {0, 2}},
                          Case{true, true, {3, 2}, {0, 0}}})
    {
        const FramePtr original = Numbered();
        FramePtr frame = original;
        RunGeometry(Proc::SettingsEffectFlip(c.vertical, c.horizontal), frame);
        EXPECT_EQ(At(frame, 0, 0), c.atOrigin) << c.vertical << c.horizontal;
        EXPECT_EQ(At(frame, 3, 2), c.atFarCorner) << c.vertical << c.horizontal;
        EXPECT_EQ(At(original, 0, 0), std::make_pair(0, 0)) << "the input frame stays as it was";
    }
}

TEST(KvCoreManagerGeometryEffects, QuarterTurnsMoveEveryPixelAndSwapTheSides)
{
    // Where source pixel (x, y) of the 4 x 3 frame lands after n clockwise quarter turns.
    const auto landing = [](int turns, std::uint32_t x, std::uint32_t y) -> std::pair<std::uint32_t, std::uint32_t> {
        // After one turn the frame is 3 wide and 4 high: the source's top row becomes the right
        // column, so (0, 0) lands at (2, 0) and (0, 2) at (0, 0). The unsigned subtractions cannot
        // wrap, because x is at most 3 and y at most 2.
        switch (turns)
        {
        case 1: return {2 - y, x};
        case 2: return {3 - x, 2 - y};
        case 3: return {y, 3 - x};
        default: return {x, y};
        }
    };
    // Zero turns is a case as well and must leave every pixel in its place.
    for (int turns = 0; turns < 4; ++turns)
    {
        const FramePtr original = Numbered();
        original->SetTimeStamp(1234);
        FramePtr frame = original;
        RunGeometry(Proc::SettingsEffectTranspose(turns), frame);
        const bool odd = turns % 2 != 0;
        ASSERT_EQ(frame->GetFrameInfo().width, odd ? 3u : 4u) << turns;
        ASSERT_EQ(frame->GetFrameInfo().height, odd ? 4u : 3u) << turns;
        EXPECT_EQ(frame->GetTimeStamp(), 1234) << turns;
        for (std::uint32_t y = 0; y < 3; ++y)
            for (std::uint32_t x = 0; x < 4; ++x)
            {
                const auto [tx, ty] = landing(turns, x, y);
                EXPECT_EQ(At(frame, tx, ty), std::make_pair(int(x), int(y))) << turns << " " << x << "," << y;
            }
        EXPECT_EQ(At(original, 1, 2), std::make_pair(1, 2)) << "the input frame stays as it was";
    }
}

TEST(KvCoreManagerGeometryEffects, QuarterTurnsOfLargeAndSubsampledFrames)
{
    // A frame larger than one tile of the turn, GRAY8, with an odd size: turning four times gives it back.
    FramePtr gray = Proc::DataVideoFF::Create(PIX_FMT_GRAY8, Conf::FrameInfo{131, 70, 2, 3});
    // This plane keeps pointing at the source's pixels and is the reference for the comparison
    // after the fourth turn, so gray must stay alive and unchanged until then.
    auto plane = gray->GetPlane(0);
    // The values wrap at 256, but a step of 7 repeats only after 256 pixels, so the 131 pixels of
    // a row all differ and a shifted row cannot pass.
    for (std::uint32_t y = 0; y < 70; ++y)
        for (std::uint32_t x = 0; x < 131; ++x)
            plane.GetRow(y)[x] = std::uint8_t(x * 7 + y * 13);
    FramePtr turned = gray;
    RunGeometry(Proc::SettingsEffectTranspose(1), turned);
    EXPECT_EQ(turned->GetFrameInfo(), (Conf::FrameInfo{70, 131, 3, 2})) << "the pixel aspect turns with the frame";
    // Source pixel (130, 69) lands at x = 69 - 69 = 0 and y = 130. Its value is 910 + 897 = 1807,
    // which is 15 in a byte.
    EXPECT_EQ(turned->GetPlane(0).GetRow(130)[0], std::uint8_t(130 * 7 + 69 * 13)) << "bottom left from the source's far corner";
    // With the turn above these make four, a full circle, so size and pixels must be those of the
    // source again.
    for (int i = 0; i < 3; ++i)
        RunGeometry(Proc::SettingsEffectTranspose(1), turned);
    // Only the 131 picture bytes of each row are compared; whatever may follow them in memory is
    // not part of the picture.
    for (std::uint32_t y = 0; y < 70; ++y)
        ASSERT_EQ(std::memcmp(turned->GetPlane(0).GetRow(y), plane.GetRow(y), 131), 0) << y;

    // 4:2:0 turns plane by plane; packed 4:2:2 chroma would not fit the turned frame.
    FramePtr yuv420 = Proc::DataVideoFF::Create(PIX_FMT_YUV420P, Conf::FrameInfo{8, 4, 1, 1});
    yuv420->GetPlane(1).GetRow(0)[3] = 200;
    RunGeometry(Proc::SettingsEffectTranspose(1), yuv420);
    EXPECT_EQ(yuv420->GetFrameInfo().width, 4u);
    EXPECT_EQ(yuv420->GetPlane(1).GetRow(3)[1], 200) << "chroma (3, 0) of a 4 x 2 plane lands at (1, 3)";
    FramePtr yuv422 = Proc::DataVideoFF::Create(PIX_FMT_YUYV422, Conf::FrameInfo{8, 4, 1, 1});
    // In YUYV two neighbours in a row share one U and one V. After a quarter turn these two lie
    // one above the other, which the format cannot express.
    EXPECT_THROW(RunGeometry(Proc::SettingsEffectTranspose(1), yuv422), Proc::EffectException);
}

TEST(KvCoreManagerGeometryEffects, RotationTurnsClockwiseAndFillsWhatItUncovers)
{
    // A quarter turn onto the bounding size at the nearest pixel equals the quarter-turn effect.
    Proc::SettingsEffectRotate quarter;
    quarter.SetAngle(90);
    // The bounding size is the one that holds the whole turned frame: 4 x 3 at 90 degrees needs 3
    // x 4.
    quarter.SetOutputSizeMode(Proc::SettingsEffectRotate::OUTPUT_SIZE_BOUNDING);
    // The pixels hold coordinates, and blending two of them could give the coordinates of a third.
    // Exact comparison needs whole source pixels.
    quarter.SetBilinear(false);
    FramePtr rotated = Numbered();
    RunGeometry(quarter, rotated);
    FramePtr turned = Numbered();
    RunGeometry(Proc::SettingsEffectTranspose(1), turned);
    ASSERT_EQ(rotated->GetFrameInfo().width, 3u);
    ASSERT_EQ(rotated->GetFrameInfo().height, 4u);
    for (std::uint32_t y = 0; y < 4; ++y)
        for (std::uint32_t x = 0; x < 3; ++x)
            EXPECT_EQ(At(rotated, x, y), At(turned, x, y)) << x << "," << y;

    // 45 degrees onto a custom size larger than the frame: the corners are the fill colour, the
    // centre keeps the frame's colour, bilinear or not.
    for (const bool bilinear : {false, true})
    {
        FramePtr frame = Proc::DataVideoFF::Create(PIX_FMT_BGRA, Conf::FrameInfo{20, 10, 1, 1});
        // The colour is given as red, green, blue, alpha, while the bytes are in BGRA order, hence
        // 30 in byte 0 and 10 in byte 2 below.
        frame->Fill(Proc::Color(10, 20, 30, 255));
        Proc::SettingsEffectRotate settings;
        settings.SetAngle(45);
        settings.SetOutputSizeMode(Proc::SettingsEffectRotate::OUTPUT_SIZE_CUSTOM);
        // The 20 x 10 frame has a diagonal of about 22.4, so it fits into 30 x 30 at any angle.
        // The output's corner is about 21 from the centre, far beyond the frame's reach of about
        // 11.2.
        settings.SetWidth(30);
        settings.SetHeight(30);
        settings.SetBilinear(bilinear);
        settings.SetColor(Proc::Color(255, 255, 255, 0));
        RunGeometry(settings, frame);
        ASSERT_EQ(frame->GetFrameInfo().width, 30u);
        const std::uint8_t* corner = frame->GetPlane(0).GetRow(0);
        EXPECT_EQ(corner[0], 255);
        EXPECT_EQ(corner[3], 0) << "transparent white";
        // The frame has a single colour, so blending neighbours near its centre gives the same
        // values as taking the nearest pixel, and both modes share one expectation.
        const std::uint8_t* centre = frame->GetPlane(0).GetRow(15) + 4 * 15;
        EXPECT_EQ(centre[0], 30);
        EXPECT_EQ(centre[2], 10);
        EXPECT_EQ(centre[3], 255);
    }

    // No turn: the frame itself.
    Proc::SettingsEffectRotate none;
    none.SetOutputSizeMode(Proc::SettingsEffectRotate::OUTPUT_SIZE_BOUNDING);
    FramePtr same = Numbered();
    // The address is kept to show that the effect hands back the same object and not an equal
    // copy.
    const Proc::IDataVideo* before = same.get();
    RunGeometry(none, same);
    EXPECT_EQ(same.get(), before);

    // Custom mode without a width and height being set: there is no size to produce, so the effect
    // must throw.
    Proc::SettingsEffectRotate empty;
    empty.SetOutputSizeMode(Proc::SettingsEffectRotate::OUTPUT_SIZE_CUSTOM);
    FramePtr refused = Numbered();
    EXPECT_THROW(RunGeometry(empty, refused), Proc::EffectException);
}

TEST(KvCoreManagerGeometryEffects, PadPutsTheFrameInsideABorderOfTheColour)
{
    FramePtr frame = Numbered();
    // The amounts are left 2, right 1, top 3 and bottom 0, so the 4 x 3 frame grows to 4 + 2 + 1 =
    // 7 by 3 + 3 + 0 = 6.
    RunGeometry(Proc::SettingsEffectPad(Proc::CropInfo{2, 1, 3, 0}, Proc::Color(9, 8, 7, 0)), frame);
    ASSERT_EQ(frame->GetFrameInfo().width, 7u);
    ASSERT_EQ(frame->GetFrameInfo().height, 6u);
    // The frame's pixel (0, 0) moves by the left and top amounts to (2, 3).
    for (std::uint32_t y = 0; y < 3; ++y)
        for (std::uint32_t x = 0; x < 4; ++x)
            EXPECT_EQ(At(frame, x + 2, y + 3), std::make_pair(int(x), int(y))) << x << "," << y;
    const std::uint8_t* corner = static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0).GetRow(0);
    EXPECT_EQ(corner[0], 7) << "BGRA: blue first";
    EXPECT_EQ(corner[2], 9);
    EXPECT_EQ(corner[3], 0);
    // Column 6 is the single column of border on the right, since the frame takes columns 2 to 5.
    // Row 4 runs through the frame, whose own alpha is 7, so the 0 can only come from the border.
    const std::uint8_t* right = static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0).GetRow(4) + 4 * 6;
    EXPECT_EQ(right[3], 0);

    // No amounts: the same frame object.
    FramePtr same = Numbered();
    Proc::IDataVideo* before = same.get();
    RunGeometry(Proc::SettingsEffectPad(), same);
    EXPECT_EQ(same.get(), before);
}
