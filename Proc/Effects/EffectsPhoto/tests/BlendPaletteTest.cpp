/*
 * Checks the palette blend on two levels. Through the effect factory, whole frames are blended and
 * compared with expected bytes, mostly computed by Mix, the reference formula; further cases cover
 * refused formats and partial settings updates. Below that, the row routines from PaletteRows.h
 * are compared with a separate look-up followed by the portable blend routines. Random data comes
 * from small generators with fixed seeds, so a failure can be repeated.
 */
#include "PaletteRows.h"

#include <Blend/Blend.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Exception.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsEffectBlendPalette.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace Korvel;

namespace
{
// The initialiser of the local static runs once per process, so the core is started by the first
// call and later calls just ask the factory for an effect.
boost::intrusive_ptr<Proc::ITwoInputEffectVideo> CreatePaletteBlend()
{
    static const bool loaded = [] {
        Core::CoreManager::Instance().Initialize(nullptr, {}, nullptr);
        Core::CoreManager::Instance().WaitUntilInitialized();
        return true;
    }();
    (void)loaded;
    return Core::CoreManager::Instance().GetEffectFactory()->CreateTwoInputEffectVideo(
        Proc::SettingsEffectBlendPalette::CLASS_ID, Proc::ImplNames::KORVEL);
}

// Creates a frame with square pixels and does not set its contents, so a test has to fill it
// before reading or blending.
boost::intrusive_ptr<Proc::IDataVideo> Frame(int format, std::uint32_t width, std::uint32_t height)
{
    Conf::FrameInfo info;
    info.width = width;
    info.height = height;
    info.aspectX = info.aspectY = 1;
    return Core::CoreManager::Instance().GetDataVideoFFFactory()->CreateDataVideo(PixFmt(format), info);
}

// Goes through GetRow for the row's start and so assumes nothing about the distance between rows.
// The caller passes the pixel size in bytes, which must match the frame's format.
std::uint8_t* Pixel(boost::intrusive_ptr<Proc::IDataVideo> const& frame, std::uint32_t x, std::uint32_t y,
                    std::uint32_t bytes)
{
    return frame->GetPlane(0).GetRow(y) + x * bytes;
}

// A frame whose bytes follow a pattern of their position.
boost::intrusive_ptr<Proc::IDataVideo> PatternFrame(int format, std::uint32_t width, std::uint32_t height,
                                                    std::uint32_t bytes)
{
    // The value wraps at 256: byte 40 of row 2 is 280 + 26 = 306, stored as 50. Neighbouring bytes
    // and rows differ, so a result shifted by a pixel or a row shows up.
    auto frame = Frame(format, width, height);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width * bytes; ++x)
            frame->GetPlane(0).GetRow(y)[x] = static_cast<std::uint8_t>(x * 7 + y * 13);
    return frame;
}

// The three entries cover an opaque, a half transparent and a fully transparent colour. Index 0
// and those from 4 up have no entry, which the tests use for pixels that must stay unchanged.
Proc::SettingsEffectBlendPalette Palette(int opacity, int x, int y)
{
    Proc::SettingsEffectBlendPalette settings;
    settings.palette[1] = Proc::Color(250, 10, 100, 255);
    settings.palette[2] = Proc::Color(0, 200, 30, 128);
    settings.palette[3] = Proc::Color(90, 90, 255, 0);
    settings.opacity = opacity;
    settings.offsetX = x;
    settings.offsetY = y;
    return settings;
}

// Both divisions truncate, and the tests expect exactly this rounding. Opacity 200 with alpha 128
// gives m = 25600 / 255 = 100; destination 40 and colour 200 then give (40 * 155 + 200 * 100) /
// 255 = 102. With m = 0 the destination comes back unchanged.
std::uint8_t Mix(std::uint8_t destination, std::uint8_t colour, unsigned int alpha, unsigned int opacity)
{
    const unsigned int m = opacity * alpha / 255;
    return static_cast<std::uint8_t>((destination * (255 - m) + colour * m) / 255);
}

// An exception without a description yields an empty string, so the comparison in the test fails
// cleanly and no null pointer is dereferenced.
std::string Description(Proc::EffectException const& error)
{
    const std::string* text = boost::get_error_info<TagDescription>(error);
    return text ? *text : std::string();
}
}

// BGRA frame 100 x 100 under an index image 100 x 50 at (-10, -5): the 90 x 45 overlap takes
// index pixel (x + 10, y + 5) at frame pixel (x, y); indices without a palette entry (and the
// transparent entry 3) leave the frame as it was, as does everything outside the overlap.
TEST(PicEffectsBlendPaletteTest, BlendsTheOverlapPixelByPixel)
{
    auto effect = CreatePaletteBlend();
    ASSERT_TRUE(effect);
    const unsigned int opacity = 200;
    effect->SetSettings(Palette(static_cast<int>(opacity), -10, -5));
    auto indices = Frame(8, 100, 50);
    // Cycles through the indices 0 to 4: three with a palette entry and two without. The factor 3
    // shifts the cycle from row to row, so a wrong vertical offset changes the result too.
    for (std::uint32_t y = 0; y < 50; ++y)
        for (std::uint32_t x = 0; x < 100; ++x)
            *Pixel(indices, x, y, 1) = static_cast<std::uint8_t>((x + 3 * y) % 5);
    // The effect writes into its first frame, so it works on a copy and the original keeps the
    // values needed for the comparison.
    const auto original = PatternFrame(28, 100, 100, 4);
    boost::intrusive_ptr<Proc::IDataVideo> frame = original->Copy(2);
    effect->Process(frame, indices);

    for (std::uint32_t y = 0; y < 100; ++y)
        for (std::uint32_t x = 0; x < 100; ++x)
        {
            const std::uint8_t* before = Pixel(original, x, y, 4);
            const std::uint8_t* after = Pixel(frame, x, y, 4);
            // Starts from the old pixel, and the fourth byte is not touched below. The comparison
            // therefore also proves that the frame's own alpha survives the blend.
            std::uint8_t expected[4] = {before[0], before[1], before[2], before[3]};
            if (x < 90 && y < 45)
            {
                const auto index = *Pixel(indices, x + 10, y + 5, 1);
                const auto found = Palette(0, 0, 0).palette.find(index);
                if (found != Palette(0, 0, 0).palette.end())
                {
                    const Proc::Color c = found->second;
                    // The frame stores blue, green, red, so the colour's channels are matched to
                    // the bytes in that order.
                    expected[0] = Mix(before[0], c.blue(), c.alpha(), opacity);
                    expected[1] = Mix(before[1], c.green(), c.alpha(), opacity);
                    expected[2] = Mix(before[2], c.red(), c.alpha(), opacity);
                }
            }
            // The assertion ends the test at the first wrong pixel and does not report up to 10000
            // of them.
            ASSERT_EQ(std::string(after, after + 4), std::string(expected, expected + 4)) << x << ", " << y;
        }
}

TEST(PicEffectsBlendPaletteTest, RgbAndBgrFramesShowTheSameColours)
{
    auto indices = Frame(8, 21, 3);
    for (std::uint32_t y = 0; y < 3; ++y)
        for (std::uint32_t x = 0; x < 21; ++x)
            *Pixel(indices, x, y, 1) = static_cast<std::uint8_t>((x + y) % 4);
    // The second frame holds the same picture with the first and third byte of each pixel swapped.
    // If the effect respects the channel order, the two results are again mirror images of each
    // other.
    auto rgb = PatternFrame(2, 21, 3, 3);
    auto bgr = Frame(3, 21, 3);
    for (std::uint32_t y = 0; y < 3; ++y)
        for (std::uint32_t x = 0; x < 21; ++x)
            for (int c = 0; c < 3; ++c)
                Pixel(bgr, x, y, 3)[c] = Pixel(rgb, x, y, 3)[2 - c];
    auto before = rgb->Copy(2);
    // Each frame gets a new effect, so nothing kept from the first run can influence the second.
    for (auto* frame : {&rgb, &bgr})
    {
        auto effect = CreatePaletteBlend();
        effect->SetSettings(Palette(255, 0, 0));
        effect->Process(*frame, indices);
    }
    for (std::uint32_t y = 0; y < 3; ++y)
        for (std::uint32_t x = 0; x < 21; ++x)
        {
            const std::uint8_t* r = Pixel(rgb, x, y, 3);
            const std::uint8_t* b = Pixel(bgr, x, y, 3);
            EXPECT_EQ(r[0], b[2]);
            EXPECT_EQ(r[1], b[1]);
            EXPECT_EQ(r[2], b[0]);
            // Entry 1 is opaque and the opacity is 255, so m = 255 and the colour replaces the
            // pixel: red becomes exactly 250. Index 0 has no entry, so its pixels must equal the
            // copy taken before.
            if (*Pixel(indices, x, y, 1) == 1)
            {
                EXPECT_EQ(r[0], 250) << "opaque red channel of entry 1 at " << x;
            }
            if (*Pixel(indices, x, y, 1) == 0)
            {
                EXPECT_EQ(std::string(r, r + 3), std::string(Pixel(before, x, y, 3), Pixel(before, x, y, 3) + 3));
            }
        }
}

// GRAY8 under an overlapping index image is refused; outside the frame, or at opacity 0,
// nothing happens whatever the format.
TEST(PicEffectsBlendPaletteTest, RefusesUnsupportedFormatsOnlyWhenThereIsWork)
{
    // Index 1 is the opaque entry, so a blend that did take place would be visible in the frame.
    auto indices = Frame(8, 10, 10);
    for (std::uint32_t y = 0; y < 10; ++y)
        for (std::uint32_t x = 0; x < 10; ++x)
            *Pixel(indices, x, y, 1) = 1;
    struct Case
    {
        int opacity, x, y;
        bool refused;
    };
    // The first case overlaps fully and must be refused. The next three put the 10 x 10 index
    // image just past the right edge, just before the left edge and just below the frame, so there
    // is no common pixel. The last overlaps fully, but at opacity 0.
    for (const Case& c : {Case{255, 0, 0, true}, Case{255, 10, 0, false}, Case{255, -10, 3, false},
                          Case{255, 2, 10, false}, Case{0, 0, 0, false}})
    {
        auto effect = CreatePaletteBlend();
        effect->SetSettings(Palette(c.opacity, c.x, c.y));
        auto frame = PatternFrame(8, 10, 10, 1);
        auto before = frame->Copy(2);
        try
        {
            // Both outcomes are checked: reaching the next line means that no exception came, and
            // the handler covers the other case, including the exact message.
            effect->Process(frame, indices);
            EXPECT_FALSE(c.refused) << c.x << ", " << c.y;
        }
        catch (Proc::EffectException const& error)
        {
            EXPECT_TRUE(c.refused) << c.x << ", " << c.y;
            EXPECT_EQ(Description(error), "Pixel format is not supported!");
        }
        // The first row must be unchanged in all cases, including the refused one, so a refusal
        // may not leave it half blended.
        EXPECT_EQ(std::string(Pixel(frame, 0, 0, 1), Pixel(frame, 0, 0, 1) + 10),
                  std::string(Pixel(before, 0, 0, 1), Pixel(before, 0, 0, 1) + 10));
    }
}

// A palette-less update moves the overlay and keeps palette and opacity.
TEST(PicEffectsBlendPaletteTest, AnUpdateWithoutPaletteOnlyMovesTheOverlay)
{
    auto effect = CreatePaletteBlend();
    effect->SetSettings(Palette(255, 0, 0));
    // Its palette stays empty, which marks it as a move. The opacity of 0 is a trap: if the effect
    // took it over, nothing would be blended below and the check for 255 would fail.
    Proc::SettingsEffectBlendPalette move;
    move.offsetX = 1;
    move.opacity = 0;
    effect->SetSettings(move);
    const auto& now = dynamic_cast<Proc::SettingsEffectBlendPalette const&>(effect->GetSettingsBase());
    EXPECT_EQ(now.offsetX, 1);
    EXPECT_EQ(now.opacity, 255);
    EXPECT_EQ(now.palette.size(), 3u);
    // The stored settings are a merge of both calls, so they equal neither the first nor the
    // second one passed in.
    EXPECT_FALSE(now == move);

    // Shifted right by 1, index pixel 0 (the opaque entry) lands on frame pixel 1, and index pixel
    // 1 falls outside the frame. So frame pixel 0 keeps red 0 and pixel 1 gets red 250, which also
    // shows that the old palette and opacity are still in use.
    auto indices = Frame(8, 2, 1);
    *Pixel(indices, 0, 0, 1) = 1;
    *Pixel(indices, 1, 0, 1) = 0;
    auto frame = Frame(28, 2, 1);
    std::fill(Pixel(frame, 0, 0, 4), Pixel(frame, 0, 0, 4) + 8, 0);
    effect->Process(frame, indices);
    EXPECT_EQ(Pixel(frame, 0, 0, 4)[2], 0);
    EXPECT_EQ(Pixel(frame, 1, 0, 4)[2], 250);
}

// The looked-up row blended in one step equals the looked-up row blended by the portable routine,
// byte for byte, for every entry and alpha, at the opacities' edges, over random indices and runs
// of one index (some of transparent entries), at widths with and without a tail of fewer than
// eight pixels, and touches no byte past the row.
TEST(PicEffectsBlendPaletteTest, RowsBlendedAsTheyAreLookedUpEqualThePortableBlend)
{
    std::uint32_t table[256];
    std::uint32_t state = 7;
    // A linear congruential generator with wrapping 32-bit arithmetic. The low bits of such a
    // generator repeat after short periods, so they are shifted out.
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (std::uint32_t& entry : table)
        entry = next();
    table[0] = table[5] = 0x00FFFFFFu; // transparent
    constexpr std::uint32_t guard = 16;
    // Widths around the step of eight: 1 and 7 are tail only, 8 and 256 have no tail, and 9, 17
    // and 69 (8 * 8 + 5) have both whole steps and a tail.
    for (const std::uint32_t width : {1u, 7u, 8u, 9u, 17u, 69u, 256u})
        for (const unsigned int opacity : {0u, 1u, 128u, 254u, 255u})
            for (const bool runs : {false, true})
            {
                // Runs last 11 pixels, longer than a step of eight: indices 0, 5 and 10, then 1, 6
                // and 11, and so on. Without runs, width 256 counts from 0 to 255 and so visits
                // each table entry once; other widths draw random indices.
                std::vector<std::uint8_t> indices(width);
                for (std::uint32_t p = 0; p < width; ++p)
                    indices[p] = static_cast<std::uint8_t>(runs ? (p / 11 % 3) * 5 + p / 33 : width == 256 ? p : next());
                // The guard bytes behind the row are random as well and equal in both buffers.
                // They take part in the comparison, so a write past the end makes the test fail.
                std::vector<std::uint8_t> expected(4 * width + guard);
                for (std::uint8_t& byte : expected)
                    byte = static_cast<std::uint8_t>(next());
                std::vector<std::uint8_t> actual = expected;
                std::vector<std::uint8_t> looked(4 * width);
                // The reference takes two passes, a look-up of the whole row and then the portable
                // blend. The routine under test gets the same indices and table, and a scratch row
                // of its own, so it cannot profit from the row looked up here.
                Proc::Details::LookUpPackedRow(looked.data(), indices.data(), table, width);
                BlendRGB0_A_32_CPP(expected.data(), 0, looked.data(), 0, width, 1, opacity);
                std::vector<std::uint8_t> scratch(4 * width);
                Proc::Details::BlendPackedRow(actual.data(), indices.data(), table, width, opacity, scratch.data());
                EXPECT_EQ(actual, expected) << "width " << width << ", opacity " << opacity << ", runs " << runs;
            }
}

// The same for 3-byte pixels: the colour and alpha rows looked up and blended by the portable
// routine, against the row blended sixteen pixels a step, over random entries (some transparent,
// some opaque), random indices and runs of one index, with and without a tail of fewer than
// sixteen pixels; no byte past the row is touched.
TEST(PicEffectsBlendPaletteTest, ThreeByteRowsBlendedAsTheyAreLookedUpEqualThePortableBlend)
{
    std::uint32_t state = 11;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    std::uint32_t table[256];
    std::uint32_t alphas[256];
    for (std::uint32_t i = 0; i < 256; ++i)
    {
        // Of five consecutive entries one is transparent, one opaque and three have random alpha,
        // so the special cases and the general formula are all covered.
        const std::uint32_t alpha = i % 5 == 0 ? 0u : i % 5 == 1 ? 255u : next() & 0xFF;
        // The colour takes the low three bytes and the alpha the top one. The second table repeats
        // the alpha in three bytes, 128 becoming 0x808080, so that each colour byte of a pixel
        // finds its own weight.
        table[i] = (next() & 0xFFFFFF) | alpha << 24;
        alphas[i] = alpha * 0x010101u;
    }
    constexpr std::uint32_t guard = 16;
    // Widths around the step of sixteen: 1 and 15 stay below it, 16, 48 and 256 are exact
    // multiples, and 17, 69 and 1000 (62 * 16 + 8) leave a tail.
    for (const std::uint32_t width : {1u, 15u, 16u, 17u, 48u, 69u, 256u, 1000u})
        for (const unsigned int opacity : {0u, 1u, 128u, 254u, 255u})
            for (const bool runs : {false, true})
            {
                // Runs last 40 pixels, so whole steps see a single index. The first 120 pixels use
                // entries 0, 5 and 10, which are transparent, the next 120 use 1, 6 and 11, which
                // are opaque, and after that come entries with random alpha.
                std::vector<std::uint8_t> indices(width);
                for (std::uint32_t p = 0; p < width; ++p)
                    indices[p] = static_cast<std::uint8_t>(runs ? (p / 40 % 3) * 5 + p / 120 : next());
                std::vector<std::uint8_t> expected(3 * width + guard);
                for (std::uint8_t& byte : expected)
                    byte = static_cast<std::uint8_t>(next());
                std::vector<std::uint8_t> actual = expected;
                // One spare byte, because four bytes are copied per three-byte pixel: the copy for
                // the last pixel ends at offset 3 * width. Going upwards matters as well, since
                // each copy overwrites the surplus byte of the one before.
                std::vector<std::uint8_t> colours(3 * width + 1);
                std::vector<std::uint8_t> weights(3 * width + 1);
                for (std::uint32_t p = 0; p < width; ++p)
                {
                    std::memcpy(&colours[3 * p], &table[indices[p]], 4);
                    std::memcpy(&weights[3 * p], &alphas[indices[p]], 4);
                }
                // The row is passed as 3 * width separate bytes, each with its own weight, so this
                // routine needs no notion of pixels.
                BlendPlaneAlpha_CPP(expected.data(), 0, colours.data(), 0, weights.data(), 0, 3 * width, 1, opacity);
                // The scratch rows have the same spare byte as the reference rows above.
                std::vector<std::uint8_t> colourScratch(3 * width + 1);
                std::vector<std::uint8_t> alphaScratch(3 * width + 1);
                Proc::Details::BlendTripletRow(actual.data(), indices.data(), table, alphas, width, opacity,
                                               colourScratch.data(), alphaScratch.data());
                EXPECT_EQ(actual, expected) << "width " << width << ", opacity " << opacity << ", runs " << runs;
            }
}

// Every supported format over random pixels, a random palette and random indices: each colour
// byte is blended by the formula, each fourth byte of a 4-byte pixel stays.
TEST(PicEffectsBlendPaletteTest, EveryFormatBlendsRandomPixelsByTheFormula)
{
    // The last three fields are the byte offsets of the channels within a pixel, so one loop can
    // check all channel orders.
    struct Case
    {
        int format;
        std::uint32_t bytes;
        int red, green, blue;
    };
    std::uint32_t state = 5;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    Proc::SettingsEffectBlendPalette settings;
    // Steps of 1 to 3 leave gaps, so some indices have no entry. The order in which the arguments
    // of Color are evaluated is unspecified, so the palette may differ between compilers; the
    // expected values are read back from it and stay right either way.
    for (int index = 0; index < 256; index += 1 + static_cast<int>(next() % 3))
        settings.palette[static_cast<std::uint8_t>(index)] =
            Proc::Color(static_cast<std::uint8_t>(next()), static_cast<std::uint8_t>(next()),
                        static_cast<std::uint8_t>(next()),
                        static_cast<std::uint8_t>(index % 7 == 0 ? 0 : index % 7 == 1 ? 255 : next()));
    // The same number is written into the Mix calls below and has to be changed together with
    // them.
    settings.opacity = 231;
    // A width of 67 leaves a tail of 3 pixels for steps of eight as well as sixteen.
    const std::uint32_t width = 67, height = 9;
    auto indices = Frame(8, width, height);
    // Every third row consists of runs of 20 pixels with the indices 0 to 3; the others are
    // random. Both kinds of row thus occur in one frame.
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            *Pixel(indices, x, y, 1) = static_cast<std::uint8_t>(y % 3 == 0 ? x / 20 : next());
    for (const Case& c : {Case{2, 3, 0, 1, 2}, Case{3, 3, 2, 1, 0}, Case{26, 4, 0, 1, 2}, Case{121, 4, 0, 1, 2},
                          Case{28, 4, 2, 1, 0}, Case{123, 4, 2, 1, 0}})
    {
        // The generator runs on from format to format, so each format is tested with different
        // pixels.
        auto original = Frame(c.format, width, height);
        for (std::uint32_t y = 0; y < height; ++y)
            for (std::uint32_t x = 0; x < width * c.bytes; ++x)
                original->GetPlane(0).GetRow(y)[x] = static_cast<std::uint8_t>(next());
        boost::intrusive_ptr<Proc::IDataVideo> frame = original->Copy(2);
        auto effect = CreatePaletteBlend();
        effect->SetSettings(settings);
        effect->Process(frame, indices);
        for (std::uint32_t y = 0; y < height; ++y)
            for (std::uint32_t x = 0; x < width; ++x)
            {
                const std::uint8_t* before = Pixel(original, x, y, c.bytes);
                // A three-byte pixel has no fourth byte: reading it would touch the next pixel or
                // run past the row. The zero put in its place is not compared, as the comparison
                // covers c.bytes bytes.
                std::uint8_t expected[4] = {before[0], before[1], before[2], c.bytes == 4 ? before[3] : std::uint8_t(0)};
                const auto found = settings.palette.find(*Pixel(indices, x, y, 1));
                // An index without an entry skips the blend, so the expected pixel stays the
                // original one.
                if (found != settings.palette.end())
                {
                    const Proc::Color colour = found->second;
                    expected[c.red] = Mix(before[c.red], colour.red(), colour.alpha(), 231);
                    expected[c.green] = Mix(before[c.green], colour.green(), colour.alpha(), 231);
                    expected[c.blue] = Mix(before[c.blue], colour.blue(), colour.alpha(), 231);
                }
                const std::uint8_t* after = Pixel(frame, x, y, c.bytes);
                ASSERT_EQ(std::string(after, after + c.bytes), std::string(expected, expected + c.bytes))
                    << "format " << c.format << " at " << x << ", " << y;
            }
    }
}
