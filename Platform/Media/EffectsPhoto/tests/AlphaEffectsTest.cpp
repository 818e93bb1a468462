/*
 * Checks three effects on small frames of one repeated pixel: taking the alpha channel out as a
 * grey frame, writing a grey mask into an alpha channel, and laying one frame over another. The
 * extractor test runs once per implementation name; the other two ask the factory for the default
 * one. Process takes its first argument as both input and result, so the tests look at that same
 * pointer afterwards. A format that does not suit gives a null frame from the extractor, but an
 * EffectException from the inserter and the blender.
 */
#include "PhotoEffectsTestSupport.h"

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Exception.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/ImplPhotoNames.h>
#include <Korvel/Proc/SettingsEffectAlphaExtractor.h>
#include <Korvel/Proc/SettingsEffectAlphaInserter.h>
#include <Korvel/Proc/SettingsEffectImageBlender.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace Korvel;
using Proc::ImplNames;
using namespace PhotoEffectsTestSupport;

namespace
{
// Copies one packed pixel out of plane 0 so that it can be compared and printed as a vector;
// `bytes` has to be the pixel size of the frame's format, or the offset lands inside another
// pixel.
std::vector<std::uint8_t> PixelAt(boost::intrusive_ptr<Proc::IDataVideo> const& frame, std::uint32_t x,
                                  std::uint32_t y, std::uint32_t bytes)
{
    const std::uint8_t* p = frame->GetPlane(0).GetRow(y) + x * bytes;
    // The braces pick the iterator-range constructor, since pointers do not convert to byte
    // elements.
    return {p, p + bytes};
}
}

class KvEffectsPhotoAlphaExtractorTest : public ::testing::TestWithParam<std::string>
{
};

TEST_P(KvEffectsPhotoAlphaExtractorTest, GivesGreyAlphaOrNothing)
{
    auto extractor = Factory()->CreateOneInputEffectVideo(Proc::SettingsEffectAlphaExtractor::CLASS_ID, GetParam());
    ASSERT_TRUE(extractor);
    extractor->SetSettings(Proc::SettingsEffectAlphaExtractor());
    struct Case
    {
        int format;
        std::vector<std::uint8_t> pixel;
        int alpha; // -1: no alpha channel
    };
    // The alpha is the last byte in formats 28 and 26 and the first in 25 and 27. The colour bytes
    // are 1, 2 and 3, so a wrong byte is noticed. An alpha of 0 must still give a frame, while 123
    // has a fourth byte that is padding and therefore counts as no alpha.
    for (const Case& c : {Case{28, {1, 2, 3, 77}, 77}, Case{26, {1, 2, 3, 0}, 0}, Case{25, {99, 1, 2, 3}, 99},
                          Case{27, {200, 1, 2, 3}, 200}, Case{3, {1, 2, 3}, -1}, Case{123, {1, 2, 3, 4}, -1}})
    {
        boost::intrusive_ptr<Proc::IDataVideo> frame = Frame(c.format, 5, 3, c.pixel);
        extractor->Process(frame);
        // The extractor resets the pointer when there is no alpha channel, so the pixel checks
        // below must be skipped: they would dereference null.
        if (c.alpha < 0)
        {
            EXPECT_FALSE(frame) << c.format;
            continue;
        }
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetPixelFormat(), PixFmt(8));
        EXPECT_EQ(frame->GetFrameInfo().width, 5u);
        for (std::uint32_t y = 0; y < 3; ++y)
            for (std::uint32_t x = 0; x < 5; ++x)
                ASSERT_EQ(frame->GetPlane(0).GetRow(y)[x], c.alpha) << c.format;
    }
}

// The suffix is chosen by index because GoogleTest accepts just letters, digits and underscores in
// it, whatever the implementation names contain.
INSTANTIATE_TEST_SUITE_P(Implementations, KvEffectsPhotoAlphaExtractorTest,
                         ::testing::Values(Proc::ImplNames::DEFAULT, Proc::ImplPhotoNames::OPENCV),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.index == 0 ? "Default" : "OpenCv"; });

TEST(KvEffectsPhotoAlphaTest, InserterWritesTheMaskIntoTheAlphaChannel)
{
    auto inserter = Factory()->CreateTwoInputEffectVideo(Proc::SettingsEffectAlphaInserter::CLASS_ID, ImplNames::DEFAULT);
    ASSERT_TRUE(inserter);
    // The mask is 0 except at x = 4, y = 1, so swapped coordinates or one value used for the whole
    // frame would show.
    auto mask = Frame(8, 5, 3, {0});
    mask->GetPlane(0).GetRow(1)[4] = 123;
    boost::intrusive_ptr<Proc::IDataVideo> bgra = Frame(28, 5, 3, {1, 2, 3, 255});
    inserter->Process(bgra, mask);
    EXPECT_EQ(PixelAt(bgra, 4, 1, 4), (std::vector<std::uint8_t>{1, 2, 3, 123}));
    // The alpha was 255 before, so the 0 proves that the mask replaces the old value and is not
    // combined with it.
    EXPECT_EQ(PixelAt(bgra, 0, 0, 4), (std::vector<std::uint8_t>{1, 2, 3, 0}));
    boost::intrusive_ptr<Proc::IDataVideo> argb = Frame(25, 5, 3, {255, 1, 2, 3});
    inserter->Process(argb, mask);
    EXPECT_EQ(PixelAt(argb, 4, 1, 4), (std::vector<std::uint8_t>{123, 1, 2, 3}));
    boost::intrusive_ptr<Proc::IDataVideo> rgb = Frame(2, 5, 3, {1, 2, 3});
    // RGB24 has no alpha byte to write to, which is an error here and not a silent no-op.
    EXPECT_THROW(inserter->Process(rgb, mask), Proc::EffectException);
}

// Mode 0 mixes the colours by the settings' alpha and keeps the destination's alpha; mode 1 is
// the "over" of the layer's own alpha times the settings' alpha; the layer lands at (x, y).
TEST(KvEffectsPhotoAlphaTest, ImageBlenderLaysTheLayerOverTheFrame)
{
    auto blender = Factory()->CreateTwoInputEffectVideo(Proc::SettingsEffectImageBlender::CLASS_ID, ImplNames::DEFAULT);
    ASSERT_TRUE(blender);
    struct Case
    {
        const char* name;
        int format;
        Proc::SettingsEffectImageBlender settings;
        std::vector<std::uint8_t> frame, layer, expected;
    };
    using S = Proc::SettingsEffectImageBlender;
    // Constant mix: (100 * 128 + 200 * 127) / 255 = 149.8, expected as 149, so the fraction is
    // dropped. Over, with both alphas 128: the result's alpha is 128 + 128 * 127 / 255 = 191.75,
    // so 192, and the first colour is (200 * 0.502 + 10 * 0.25) / 0.752 = 136.8, so 137. BGR0 has
    // no alpha of its own, so the per-pixel mode falls back to the constant mix and its padding
    // byte 7 stays.
    const Case cases[] = {
        {"BGRA constant", 28, S(1, 1, 128, S::BLEND_ALPHA_CONSTANT), {200, 200, 200, 255}, {100, 100, 100, 0}, {149, 149, 149, 255}},
        {"RGBA over", 26, S(1, 1, 255, S::BLEND_ALPHA_PER_PIXEL), {10, 20, 30, 128}, {200, 100, 50, 128}, {137, 73, 43, 192}},
        {"ARGB over", 25, S(1, 1, 255, S::BLEND_ALPHA_PER_PIXEL), {128, 10, 20, 30}, {128, 200, 100, 50}, {192, 137, 73, 43}},
        {"BGR0 per pixel is constant", 123, S(1, 1, 128, S::BLEND_ALPHA_PER_PIXEL), {200, 200, 200, 7}, {100, 100, 100, 9}, {149, 149, 149, 7}},
        {"BGR24", 3, S(1, 1, 128, S::BLEND_ALPHA_CONSTANT), {200, 200, 200}, {100, 100, 100}, {149, 149, 149}},
        {"GRAY8", 8, S(1, 1, 255, S::BLEND_ALPHA_CONSTANT), {200}, {100}, {100}},
    };
    for (const Case& c : cases)
    {
        blender->SetSettings(c.settings);
        const auto bytes = static_cast<std::uint32_t>(c.frame.size());
        boost::intrusive_ptr<Proc::IDataVideo> frame = Frame(c.format, 6, 4, c.frame);
        const auto layer = Frame(c.format, 3, 2, c.layer);
        blender->Process(frame, layer);
        for (std::uint32_t y = 0; y < 4; ++y)
            for (std::uint32_t x = 0; x < 6; ++x)
            {
                // The 3 x 2 layer placed at (1, 1) covers columns 1 to 3 and rows 1 to 2; the
                // pixels around it must keep the frame's value.
                const bool covered = x >= 1 && x < 4 && y >= 1 && y < 3;
                ASSERT_EQ(PixelAt(frame, x, y, bytes), covered ? c.expected : c.frame) << c.name << " at " << x << ", " << y;
            }
    }
    // A BGR24 layer on a BGRA frame: the blender does not convert between formats, it throws.
    boost::intrusive_ptr<Proc::IDataVideo> frame = Frame(28, 6, 4, {0, 0, 0, 0});
    EXPECT_THROW(blender->Process(frame, Frame(3, 2, 2, {1, 2, 3})), Proc::EffectException);
}
