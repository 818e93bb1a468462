/*
 * Compares the engine's constant tables with literal values, so that a changed entry fails here.
 */
#include <Korvel/PhotoCore/EngineTables.h>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel;
using namespace Korvel::PhotoCore;

TEST(EngineTables, HoldTheEngineConstants)
{
    EXPECT_EQ(Const::CorePixelFormats(), (std::vector<PixFmt>{PixFmt(2), PixFmt(28), PixFmt(123)}));
    EXPECT_EQ(Helpers::IApplyEffectHelper::ALPHA_HELPER, "applyEffectAlphaHelper");
    EXPECT_EQ(EngineTables::ProcessEffectSpecial(),
              (std::vector<std::string>{"effectSettingsTileStub", "EFFECT_REMOVE_BACKGROUND_S"}));
    EXPECT_EQ(EngineTables::APPLY_WITH_MASK_ALPHA_STOP, 18);
    EXPECT_TRUE(EngineTables::EmptySettings().effects.effects.empty());

    // Entries are read with at, which throws for a missing key where operator[] on a map would
    // insert one.
    const auto& palette = EngineTables::BrushPalette();
    EXPECT_EQ(palette.size(), 6u);
    EXPECT_EQ(palette.at(90), Proc::Color(18, 255, 46, 90));
    EXPECT_EQ(palette.at(88), Proc::Color::Transparent());
    EXPECT_EQ(palette.at(255), Proc::Color(0, 0, 0, 255));

    const auto& compression = EngineTables::Exif2FFCompressionMapping();
    EXPECT_EQ(compression.size(), 11u);
    // Names repeat: 5 and 32908 both give lzw, and 2 and 34676 both give packbits, so a name does
    // not lead back to one code.
    for (const auto& [code, name] : std::vector<std::pair<int, std::string>>{
             {1, "raw"}, {5, "lzw"}, {32908, "lzw"}, {32946, "deflate"}, {2, "packbits"}, {34676, "packbits"}})
        EXPECT_EQ(compression.at(code), name) << code;
    // An unmapped code has no entry at all.
    EXPECT_EQ(compression.count(7), 0u);
}
}
