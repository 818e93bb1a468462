// The colour-space converter effect: listed formats pass, others are converted, alpha is kept
// when asked and composited over the pad colour when the target has none.

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace Korvel;
using Proc::SettingsColorspaceConverter;

namespace
{
// A 3 x 2 BGRA frame: row 0 opaque red, half-transparent green, fully transparent blue; row 1 white.
boost::intrusive_ptr<Proc::IDataVideo> SmallBgraFrame()
{
    // Created as BGRA, so the bytes below run blue, green, red, alpha. The transparent pixel still
    // has blue 255: a conversion that cleared colour under zero alpha would show up in the round
    // trip test.
    auto frame = Proc::DataVideoFF::Create(PIX_FMT_BGRA, Conf::FrameInfo{3, 2, 1, 1});
    const std::uint8_t row0[12] = {0, 0, 255, 255, 0, 255, 0, 128, 255, 0, 0, 0};
    auto plane = frame->GetPlane(0);
    std::copy(row0, row0 + 12, plane.GetRow(0));
    // Three pixels of four bytes, all 255: opaque white, which no pad colour may tint.
    std::fill(plane.GetRow(1), plane.GetRow(1) + 12, std::uint8_t(255));
    // A stamp other than zero lets a test see that a converted frame takes it over.
    frame->SetTimeStamp(4000);
    return frame;
}

// The frame comes by value, so the effect can put a new frame into this local pointer while the
// caller's pointer still names the source. The settings go in before Process, which works by them.
boost::intrusive_ptr<Proc::IDataVideo> Convert(boost::intrusive_ptr<Proc::IDataVideo> frame,
                                               const SettingsColorspaceConverter& settings)
{
    auto effect = Core::CoreManager::Instance().GetEffectFactory()->CreateOneInputEffectVideo(
        SettingsColorspaceConverter::CLASS_ID, Proc::ImplNames::DEFAULT);
    effect->SetSettings(settings);
    effect->Process(frame);
    return frame;
}

// The cast selects the const GetPlane. The bytes are copied, so the result outlives a temporary
// frame, and only the row's width is taken: 9 bytes for three BGR24 pixels.
std::vector<std::uint8_t> Row(const boost::intrusive_ptr<Proc::IDataVideo>& frame, std::uint32_t y)
{
    const auto plane = static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0);
    return std::vector<std::uint8_t>(plane.GetRow(y), plane.GetRow(y) + plane.GetRowWidth());
}
}

TEST(ColorspaceConverterTest, ChoosesTheListedFormatWithAlphaOnlyWhenAsked)
{
    struct Case
    {
        std::vector<PixFmt> targets;
        bool keepAlpha;
        PixFmt source;
        PixFmt expected;
    };
    // The order of the list matters. BGR24 stands first, so a source without alpha gets it, while
    // an RGBA source with the flag set passes over it to BGRA. An empty list gives no target at
    // all.
    const Case cases[] = {
        {{}, true, PIX_FMT_RGBA, PIX_FMT_NONE},
        {{PIX_FMT_BGR24, PIX_FMT_BGRA}, true, PIX_FMT_BGRA, PIX_FMT_BGRA},       // listed: kept
        {{PIX_FMT_BGR24, PIX_FMT_BGRA}, true, PIX_FMT_RGBA, PIX_FMT_BGRA},       // alpha kept
        {{PIX_FMT_BGR24, PIX_FMT_BGRA}, false, PIX_FMT_RGBA, PIX_FMT_BGR24},     // alpha dropped
        {{PIX_FMT_BGR24, PIX_FMT_BGRA}, true, PIX_FMT_YUV420P, PIX_FMT_BGR24},   // no alpha to keep
        {{PIX_FMT_BGR24}, true, PIX_FMT_RGBA, PIX_FMT_BGR24},                    // no listed alpha format
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingsColorspaceConverter(c.targets, c.keepAlpha).ChooseTargetFormat(c.source), c.expected)
            << "source " << c.source;
}

TEST(ColorspaceConverterTest, ListedFormatPassesAsTheSameFrame)
{
    const auto frame = SmallBgraFrame();
    // This compares pointers, not pixels: the very same frame must come back. BGRA stands second
    // in the list, yet a listed source is not moved to the first entry.
    EXPECT_EQ(Convert(frame, SettingsColorspaceConverter({PIX_FMT_BGR24, PIX_FMT_BGRA}, true)), frame);
}

TEST(ColorspaceConverterTest, AlphaIsKeptWhenTheFlagAsksForIt)
{
    // The flag is off, but RGBA is the only target and has room for alpha, so nothing may be
    // composited here; the row comparison below would fail otherwise.
    auto rgba = Convert(SmallBgraFrame(), SettingsColorspaceConverter({PIX_FMT_RGBA}, false));
    ASSERT_EQ(rgba->GetPixelFormat(), PIX_FMT_RGBA);
    // With the flag on, BGRA wins although BGR24 is listed first.
    const auto bgra = Convert(rgba, SettingsColorspaceConverter({PIX_FMT_BGR24, PIX_FMT_BGRA}, true));
    ASSERT_EQ(bgra->GetPixelFormat(), PIX_FMT_BGRA);
    // Equal bytes after two conversions mean that the half alpha and the blue under zero alpha
    // both survived, without colours being multiplied by alpha.
    EXPECT_EQ(Row(bgra, 0), Row(SmallBgraFrame(), 0));
    EXPECT_EQ(bgra->GetTimeStamp(), 4000);
}

TEST(ColorspaceConverterTest, DroppedAlphaIsCompositedOverThePadColour)
{
    // The flag asks for alpha, but the only listed format cannot hold it, so the pixels are
    // blended with the pad colour.
    SettingsColorspaceConverter settings({PIX_FMT_BGR24}, true);
    settings.SetPadColor(0, 0, 200); // blue background
    const auto bgr = Convert(SmallBgraFrame(), settings);
    ASSERT_EQ(bgr->GetPixelFormat(), PIX_FMT_BGR24);
    EXPECT_EQ(bgr->GetFrameInfo().width, 3u);
    // red stays red; half green over blue mixes; transparent shows the pad colour
    const std::vector<std::uint8_t> expected = {0, 0, 255, 100, 128, 0, 200, 0, 0};
    const auto row = Row(bgr, 0);
    ASSERT_EQ(row.size(), expected.size());
    // The second pixel has alpha 128 of 255: green becomes 128 and blue 200 * 127 / 255 = 99.6.
    // The tolerance of 1 leaves room for the rounding of such values.
    for (std::size_t i = 0; i < row.size(); ++i)
        EXPECT_NEAR(row[i], expected[i], 1) << "byte " << i;
    // Opaque white covers the pad colour completely, so this row must match exactly.
    EXPECT_EQ(Row(bgr, 1), std::vector<std::uint8_t>(9, 255));
}

TEST(ColorspaceConverterTest, DecoderOutputsReachBgrWithTheirColours)
{
    const PixFmt sources[] = {PIX_FMT_YUV420P, PIX_FMT_YUVJ420P, PIX_FMT_RGB24, PIX_FMT_RGBA, PIX_FMT_GRAY8};
    for (const PixFmt source : sources)
    {
        for (const PixFmt target : {PIX_FMT_BGR24, PIX_FMT_BGRA})
        {
            auto frame = Proc::DataVideoFF::Create(source, Conf::FrameInfo{34, 6, 1, 1});
            const bool gray = source == PIX_FMT_GRAY8;
            // A gray picture holds no colour, so it is filled with a gray whose three channels
            // come out alike.
            frame->Fill(gray ? Proc::Color(90, 90, 90) : Proc::Color(200, 100, 50));
            const auto converted = Convert(frame, SettingsColorspaceConverter({target}, true));
            ASSERT_EQ(converted->GetPixelFormat(), target);
            const auto row = Row(converted, 5);
            // Start of the last pixel in the last row, the far corner of the picture: byte 99 of
            // 102 in BGR24, 132 of 136 in BGRA.
            const std::size_t last = row.size() - (target == PIX_FMT_BGRA ? 4 : 3);
            // In the target's byte order, blue first, while the fill colour above names red first.
            // The tolerance of 4 below allows for rounding on the way through YUV.
            const int expected[3] = {gray ? 90 : 50, gray ? 90 : 100, gray ? 90 : 200};
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(row[last + c], expected[c], 4) << "source " << source << " target " << target << " channel " << c;
            if (target == PIX_FMT_BGRA)
            {
                EXPECT_EQ(row[last + 3], 255) << "source " << source;
            }
        }
    }
}

// Random 3-byte pictures, whole and narrowed to a part (rows longer than the picture), reach each
// 4-byte format with alpha with their colour bytes moved into place and alpha 255.
TEST(ColorspaceConverterTest, ThreeBytePicturesReachEveryAlphaOrderByteForByte)
{
    struct Order
    {
        // The numbers after the format are byte offsets inside one four-byte pixel.
        PixFmt format;
        int alpha, red, green, blue;
    };
    const Order orders[] = {{PIX_FMT_ARGB, 0, 1, 2, 3}, {PIX_FMT_RGBA, 3, 0, 1, 2}, {PIX_FMT_ABGR, 0, 3, 2, 1},
                            {PIX_FMT_BGRA, 3, 2, 1, 0}};
    // A fixed seed gives the same pictures on each run, so a failure can be repeated. The unsigned
    // product wraps at 32 bits, and the top byte is used because the low bits of such a generator
    // repeat quickly.
    std::uint32_t state = 3;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<std::uint8_t>(state >> 24);
    };
    for (const PixFmt source : {PIX_FMT_BGR24, PIX_FMT_RGB24})
        for (const bool narrowed : {false, true})
        {
            auto frame = Proc::DataVideoFF::Create(source, Conf::FrameInfo{41, 7, 1, 1});
            auto plane = frame->GetPlane(0);
            for (std::uint32_t y = 0; y < 7; ++y)
                for (std::uint32_t x = 0; x < plane.GetRowWidth(); ++x)
                    plane.GetRow(y)[x] = next();
            if (narrowed)
                frame->Crop(3, 1, 37, 5);
            // Taken after the crop, so that it describes the narrowed picture. Each row is then
            // addressed through GetRow, because rows do not follow one another directly in memory.
            const auto in = static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0);
            // Red is at byte 0 or 2, blue at the other end (2 - red), and green in the middle for
            // both sources. A BGR24 pixel 10, 20, 30 must become 255, 30, 20, 10 in ARGB.
            const int red = source == PIX_FMT_RGB24 ? 0 : 2;
            for (const Order& order : orders)
            {
                const auto converted = Convert(frame, SettingsColorspaceConverter({order.format}, true));
                ASSERT_EQ(converted->GetPixelFormat(), order.format);
                ASSERT_EQ(converted->GetFrameInfo().width, frame->GetFrameInfo().width);
                for (std::uint32_t y = 0; y < in.GetRowCount(); ++y)
                {
                    const auto row = Row(converted, y);
                    std::vector<std::uint8_t> expected(row.size());
                    for (std::uint32_t x = 0; x < frame->GetFrameInfo().width; ++x)
                    {
                        const std::uint8_t* pixel = in.GetRow(y) + 3 * x;
                        expected[4 * x + order.alpha] = 255;
                        expected[4 * x + order.red] = pixel[red];
                        expected[4 * x + order.green] = pixel[1];
                        expected[4 * x + order.blue] = pixel[2 - red];
                    }
                    // Whole rows are compared without tolerance, since moving bytes involves no
                    // rounding.
                    ASSERT_EQ(row, expected) << "source " << source << " to " << order.format << ", row " << y
                                             << (narrowed ? ", narrowed" : "");
                }
            }
        }
}
