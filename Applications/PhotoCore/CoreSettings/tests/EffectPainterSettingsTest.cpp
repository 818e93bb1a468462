/*
 * Pins what painter settings store, what they keep when a key is missing, and what their clones
 * share. Some fields are only read and others only cloned, so a round trip alone would not
 * describe them; the tests therefore look into the written body under "item" and "data" as well.
 * Brush packages hold effects through shared handles, and a read must put new objects behind them
 * and never write into the old ones. The blender, in contrast, owns its editing step by value.
 */
#include "EffectTestSupport.h"
#include "LogCapture.h"

#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/SettingsPainterEffectBlender.h>
#include <Korvel/PhotoCore/SettingsPainterEffectsPackage.h>

#include <gtest/gtest.h>

#include <type_traits>

namespace
{
using namespace EffectTest;

// The optimization number serves as a marker by which a test recognises these settings after
// storing and reading. The returned handle takes ownership of the new object.
boost::intrusive_ptr<EffectsPackageWithBrushSettings> InitialSettings(std::int32_t optimization)
{
    SettingsEffectMaskBlender blender;
    blender.optimization = optimization;
    return new EffectsPackageWithBrushSettings(blender);
}

std::int32_t OptimizationOf(const EffectsPackageWithBrushSettings& settings)
{
    return settings.GetSettings().optimization;
}

TEST(EffectPainterSettings, EffectBrushWritesNoPackageAsAllBitsAndOnlyReadsApplyLocal)
{
    SettingsPainterEffectBrush brush;
    Document document;
    document.serializer->Set("item", brush);
    const auto& body = document.root["item"]["data"];
    // A brush without a package writes its index as an unsigned 32-bit value with all bits set, so
    // the stored number is 4294967295 and not -1.
    EXPECT_EQ(body["keyPainterEffectBrushPackageIndex"].GetInt64(), 4294967295LL);
    // The flag is not written although Deserialize accepts it, so it has to be put into a document
    // by hand to be read at all.
    EXPECT_FALSE(body.ChildExists("keyPainterEffectBrushApplyLocal"));

    Document stored;
    stored.serializer->Set("keyPainterEffectBrushApplyLocal", true);
    // Needs 33 bits: the read keeps the low 32, so 0x100000002 becomes 2.
    stored.serializer->Set("keyPainterEffectBrushPackageIndex", 0x100000002LL);
    brush.Deserialize(stored.serializer);
    EXPECT_TRUE(brush.applyLocal);
    EXPECT_EQ(brush.packageIndex, 2u);
}

TEST(EffectPainterSettings, PrioritiesAreWrittenByNameAndReadingReplacesThem)
{
    SettingsPainterEffectsPackageOneInput package;
    package.priorities = {{"b", 2}, {"a", 1}};
    Document document;
    document.serializer->Set("item", package);
    const auto& collection = document.root["item"]["data"]["keyPainterSettingsPackagePrioritiesCollection"];
    ASSERT_EQ(collection.Count(), 2u);
    // The priorities are held in a map, so they are written sorted by name: "a" comes first
    // although "b" was listed first.
    EXPECT_EQ(collection[std::size_t(0)]["keyPainterSettingsPackageEffectName"].GetString(), "a");
    EXPECT_EQ(collection[std::size_t(0)]["keyPainterSettingsPackageEffectPriority"].GetInt64(), 1);
    EXPECT_EQ(collection[std::size_t(1)]["keyPainterSettingsPackageEffectName"].GetString(), "b");

    // A body without the collection empties the map.
    Document withoutPriorities;
    package.Deserialize(withoutPriorities.serializer);
    EXPECT_TRUE(package.priorities.empty());

    // A name stored twice keeps its later priority.
    Document twice;
    const auto elements = twice.serializer->SetCollection("keyPainterSettingsPackagePrioritiesCollection");
    // Written element by element, because a map cannot hold the name "x" twice.
    for (const auto& [name, priority] : std::vector<std::pair<std::string, int>>{{"x", 5}, {"y", 1}, {"x", 9}})
    {
        const auto element = elements->AddItem();
        element->Set("keyPainterSettingsPackageEffectName", name);
        element->Set("keyPainterSettingsPackageEffectPriority", priority);
    }
    package.priorities = {{"old", 3}};
    package.Deserialize(twice.serializer);
    // The entry "old" is gone as well: the stored collection replaces the map and is not merged
    // into it.
    EXPECT_EQ(package.priorities, (std::map<std::string, std::int32_t>{{"x", 9}, {"y", 1}}));
}

TEST(EffectPainterSettings, RegionAndSkipOnceSurviveCloneButAreNotWritten)
{
    SettingsPainterEffectsPackageBlendSource source;
    source.region = Proc::CropInfo{1, 2, 3, 4};
    source.skipOnce = true;
    source.maskMode = -3;
    source.value = 8;
    const auto clone = source.Clone();
    const auto& cloned = dynamic_cast<const SettingsPainterEffectsPackageBlendSource&>(*clone);
    // Clone carries both fields over, so a copy made in memory behaves like its source.
    EXPECT_EQ(cloned.region, source.region);
    EXPECT_TRUE(cloned.skipOnce);

    // A fresh object, so the zero region and the false flag seen below are its own defaults, which
    // the document does not touch. maskMode and value do come back, including the negative -3.
    SettingsPainterEffectsPackageBlendSource read;
    ReadInto(ToJson(source), read);
    EXPECT_EQ(read.region, (Proc::CropInfo{0, 0, 0, 0}));
    EXPECT_FALSE(read.skipOnce);
    EXPECT_EQ(read.maskMode, -3);
    EXPECT_EQ(read.value, 8);
    EXPECT_EQ(SettingsPainterEffectsPackageBlendSource::Create()->GetClassId(), "typePaintEffectsPackageBlendSource");
}

TEST(EffectPainterSettings, BrushPackageWritesItsEffectsOnlyWhenSetAndReadsThemBack)
{
    SettingsPainterOneInputEffectBrush brush;
    Document bare;
    // With nothing set, the three effect keys are left out entirely and not written as empty
    // values, while the opacity is written with its default of 100.
    bare.serializer->Set("item", brush);
    const auto& bareBody = bare.root["item"]["data"];
    EXPECT_FALSE(bareBody.ChildExists("keyPainterPackageBrushInitialSettings"));
    EXPECT_FALSE(bareBody.ChildExists("keyPainterPackageBrushDefaultName"));
    EXPECT_FALSE(bareBody.ChildExists("keyPainterPackageBrushDefaultSetting"));
    EXPECT_EQ(bareBody["keySettingsPainterBrushOpacity"].GetInt64(), 100);

    brush.initialSettings = InitialSettings(3);
    brush.defaultName = "crop";
    brush.defaultSettings = Crop(1, 2, 30, 40);
    brush.opacity = 55;
    SettingsPainterOneInputEffectBrush read;
    ReadInto(ToJson(brush), read);
    ASSERT_TRUE(read.initialSettings);
    EXPECT_EQ(OptimizationOf(*read.initialSettings), 3);
    EXPECT_EQ(read.defaultName, "crop");
    ASSERT_TRUE(read.defaultSettings);
    // The class is compared as well as the value, since the effect has to be created from its
    // stored id before its values can be read.
    EXPECT_EQ(read.defaultSettings->GetClassId(), brush.defaultSettings->GetClassId());
    EXPECT_TRUE(*read.defaultSettings == *brush.defaultSettings);
    EXPECT_EQ(read.opacity, 55);
}

TEST(EffectPainterSettings, ClonesShareTheirEffectsAndReadingReplacesThemInTheCloneOnly)
{
    SettingsPainterOneInputEffectBrush source;
    source.initialSettings = InitialSettings(1);
    source.defaultName = "crop";
    source.defaultSettings = Crop(0, 0, 10, 10);
    const auto clone = source.Clone();
    auto& cloned = dynamic_cast<SettingsPainterOneInputEffectBrush&>(*clone);
    // Both handles point to the source's own objects; cloning a brush does not clone its effects.
    EXPECT_EQ(cloned.initialSettings, source.initialSettings);
    EXPECT_EQ(cloned.defaultSettings, source.defaultSettings);

    SettingsPainterOneInputEffectBrush other;
    other.initialSettings = InitialSettings(7);
    other.defaultName = "flip";
    other.defaultSettings = Flip(true, false);
    // Extra handles keep the original objects alive, so the identity checks after the read compare
    // with the real ones.
    const auto sharedInitial = source.initialSettings;
    const auto sharedDefault = source.defaultSettings;
    // Reads into the clone while it still shares its effects with the source. Filling the held
    // objects in place would change the source too, so the read must create new ones and swap the
    // clone's handles.
    ReadInto(ToJson(other), cloned);

    EXPECT_EQ(OptimizationOf(*cloned.initialSettings), 7);
    EXPECT_EQ(cloned.defaultName, "flip");
    EXPECT_TRUE(*cloned.defaultSettings == *other.defaultSettings);
    EXPECT_EQ(source.initialSettings, sharedInitial);
    // Identity alone would not notice a write into the shared object, so the value is checked too:
    // still 1 and not the 7 that was read.
    EXPECT_EQ(OptimizationOf(*source.initialSettings), 1);
    EXPECT_EQ(source.defaultSettings, sharedDefault);
    EXPECT_TRUE(*source.defaultSettings == *Crop(0, 0, 10, 10));
    EXPECT_EQ(source.defaultName, "crop");
}

TEST(EffectPainterSettings, AnUnknownDefaultEffectClassKeepsTheHeldSettings)
{
    SettingsPainterOneInputEffectEraser eraser;
    eraser.defaultName = "kept";
    eraser.defaultSettings = Crop(1, 1, 2, 2);
    const auto previous = eraser.defaultSettings;
    Document stored;
    stored.serializer->Set("keyPainterPackageBrushDefaultName", "other");
    stored.serializer->AddItem("keyPainterPackageBrushDefaultSetting");
    // Gives the stored effect an id that no class has, so creating it fails after the settings
    // object was found.
    stored.root["keyPainterPackageBrushDefaultSetting"]["name"] = std::string("noSuchEffect");
    EXPECT_THROW(eraser.Deserialize(stored.serializer), PhotoCoreException);
    // The handle is the same as before, so the new effect has to exist before the old one is let
    // go.
    EXPECT_EQ(eraser.defaultSettings, previous);
}

TEST(EffectPainterSettings, DefaultNameWithoutSettingsIsNeitherWrittenNorTakenOver)
{
    // Has to exist before the brush is written, or the error logged during Set would be missed.
    LogCapture log;
    SettingsPainterOneInputEffectEraser broken;
    broken.defaultName = "lonely";
    Document document;
    document.serializer->Set("item", broken);
    const auto& body = document.root["item"]["data"];
    // A name is only of use together with its settings, so neither key is written; the loss is
    // reported by one logged error that contains the name.
    EXPECT_FALSE(body.ChildExists("keyPainterPackageBrushDefaultName"));
    EXPECT_FALSE(body.ChildExists("keyPainterPackageBrushDefaultSetting"));
    EXPECT_EQ(log.Count(google::GLOG_ERROR, "lonely"), 1);

    // A stored name whose settings object is missing keeps the name and settings held.
    SettingsPainterOneInputEffectEraser held;
    held.defaultName = "crop";
    held.defaultSettings = Crop(1, 2, 3, 4);
    const auto previous = held.defaultSettings;
    Document nameOnly;
    nameOnly.serializer->Set("keyPainterPackageBrushDefaultName", "flip");
    // A stored name without settings is no failure: the read does not throw, and it ignores "flip"
    // so that name and settings still belong together.
    ASSERT_NO_THROW(held.Deserialize(nameOnly.serializer));
    EXPECT_EQ(held.defaultName, "crop");
    EXPECT_EQ(held.defaultSettings, previous);
}

TEST(EffectPainterSettings, EraserHasNoOpacity)
{
    SettingsPainterOneInputEffectEraser eraser;
    Document document;
    document.serializer->Set("item", eraser);
    EXPECT_FALSE(document.root["item"]["data"].ChildExists("keySettingsPainterBrushOpacity"));
    // Checked at compile time: deriving the eraser from the class that has an opacity would stop
    // the build and not just fail a test.
    static_assert(!std::is_base_of_v<SettingsPainterSelBrushNonIndexed, SettingsPainterOneInputEffectEraser>,
                  "the eraser's settings are no brush with an opacity");
}

TEST(EffectPainterSettings, BlenderEmptiesAMissingCoreModeAndKeepsAMissingCore)
{
    SettingsPainterEffectBlenderWithErase blender;
    blender.coreMode = "paint";
    blender.core.passThrough.resolution = 300.0;
    blender.opacity = 20;

    SettingsPainterEffectBlenderWithBrush read;
    // Written by the erase variant and read by the brush variant, so both must use the same keys
    // for the mode, the step and the opacity.
    ReadInto(ToJson(blender), read);
    EXPECT_EQ(read.coreMode, "paint");
    EXPECT_DOUBLE_EQ(read.core.passThrough.resolution, 300.0);
    EXPECT_EQ(read.opacity, 20);

    Document empty;
    // The same missing key has different effects: the mode is emptied, while the step keeps its
    // resolution of 300 and the opacity stays at 20.
    read.Deserialize(empty.serializer);
    EXPECT_EQ(read.coreMode, "");
    EXPECT_DOUBLE_EQ(read.core.passThrough.resolution, 300.0);
    EXPECT_EQ(read.opacity, 20);

    // The clone owns its editing step.
    const auto clone = blender.Clone();
    dynamic_cast<SettingsPainterEffectBlenderWithErase&>(*clone).core.passThrough.resolution = 1.0;
    EXPECT_DOUBLE_EQ(blender.core.passThrough.resolution, 300.0);
}
}
