/*
 * Writes mask descriptions, helper settings and brush settings to JSON and reads them back,
 * checking defaults and exact stored values. Whole objects go through ToJson and ReadInto; a
 * Document is filled by hand where the stored value is one that the writers would not produce.
 * Reading fills an existing object, so several tests start the target with different values to
 * show that the result came from the document.
 */
#include "EffectTestSupport.h"

#include <Korvel/PhotoCore/BlenderInitializer.h>
#include <Korvel/PhotoCore/HelperSettings.h>
#include <Korvel/PhotoCore/MaskInfo.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/SettingsBrush.h>

#include <gtest/gtest.h>

namespace
{
using namespace EffectTest;
using Initializer = Blender::IBlender::Initializer;

TEST(MaskSettings, InitializerDefaultsChainAndCompare)
{
    Initializer initializer(Initializer::MASK_TYPE_FRAME, Proc::Color(255, 0, 0));
    const std::string json = ToJson(initializer);
    EXPECT_NE(json.find("\"keyBlenderSettingsMaskType\":1"), std::string::npos);
    // The colour is packed with red in the top byte and alpha in the lowest: (255, 0, 0) with
    // alpha 255 is 0xFF0000FF, or 4278190335.
    EXPECT_NE(json.find("\"keyBlenderSettingsMaskColor\":4278190335"), std::string::npos);
    EXPECT_NE(json.find("\"keyBlenderSettingsMaskOpacity\":255"), std::string::npos);
    EXPECT_NE(json.find("\"keyBlenderSettingsMaskRangeMin\":0"), std::string::npos);
    EXPECT_NE(json.find("\"keyBlenderSettingsMaskRangeMax\":255"), std::string::npos);

    Initializer other = initializer;
    // The setters return the initializer itself, which lets the calls be chained.
    other.SetOpacity(10).SetRangeMin(5);
    EXPECT_EQ(other.GetOpacity(), 10);
    EXPECT_EQ(other.GetRangeMin(), 5);
    Initializer read(Initializer::MASK_TYPE_PALETTE, Proc::Color::Black());
    ReadInto(ToJson(other), read);
    EXPECT_TRUE(read == other);
    // One differing field, 254 against the default 255, is enough to make two initializers
    // unequal.
    other.SetRangeMax(254);
    EXPECT_TRUE(read != other);
}

TEST(MaskSettings, OutOfRangeLevelsKeepTheirLowByte)
{
    Document document;
    // 0x1FF is 511; its low byte is 0xFF, so 255 is kept and the read does not fail.
    document.serializer->Set("keyBlenderSettingsMaskOpacity", 0x1FFLL);
    Initializer initializer(Initializer::MASK_TYPE_PALETTE, Proc::Color::Black());
    initializer.Deserialize(document.serializer);
    EXPECT_EQ(initializer.GetOpacity(), 255);
}

TEST(MaskSettings, MaskInfoRoundTripsAndKeepsPainterSettingsTheDocumentLacks)
{
    MaskInfo info(Proc::CropInfo::Empty(),
                  MaskInfo::MaskInfoEx(Initializer(Initializer::MASK_TYPE_FRAME, Proc::Color(1, 2, 3, 4))));
    const std::string json = ToJson(info);
    // The extension has no painter settings, and then no key is written for them.
    EXPECT_EQ(json.find("Painter"), std::string::npos);
    // Empty bounds are stored as the largest unsigned 32-bit value, not as 0 or a negative number.
    EXPECT_NE(json.find("\"Left\":4294967295"), std::string::npos);

    MaskInfo read(Proc::CropInfo{1, 2, 3, 4}, MaskInfo::MaskInfoEx(Initializer(Initializer::MASK_TYPE_PALETTE, {})));
    ReadInto(json, read);
    EXPECT_EQ(read.bounds, Proc::CropInfo::Empty());
    EXPECT_TRUE(read.extension.initializer == info.extension.initializer);
}

// Masks start with opaque black; a mask description stored while that colour was written as
// transparent black (rgba 0) reads back with the stored colour, not the new default.
TEST(MaskSettings, MasksStartOpaqueBlackAndStoredColoursReadBackUnchanged)
{
    HelperSettings helper;
    EXPECT_EQ(helper.maskInfo.extension.initializer.GetColor().rgba(), 0x000000FFu);
    for (const std::uint32_t stored : {0x00000000u, 0x000000FFu, 0x11223344u})
    {
        SCOPED_TRACE(stored);
        // The argument 0 is not an alpha value: the colour is written as 255, which is 0x000000FF
        // and so opaque black.
        MaskInfo info(Proc::CropInfo{1, 2, 3, 4},
                      MaskInfo::MaskInfoEx(Initializer(Initializer::MASK_TYPE_PALETTE, Proc::Color::Black(0))));
        const std::string json = ToJson(info);
        const std::string opaque = "\"keyBlenderSettingsMaskColor\":255";
        ASSERT_NE(json.find(opaque), std::string::npos) << json;
        std::string old = json;
        old.replace(old.find(opaque), opaque.size(), "\"keyBlenderSettingsMaskColor\":" + std::to_string(stored));
        // The target starts with the default colour, so a reader that skipped the stored value
        // would leave 255 there.
        MaskInfo read = helper.maskInfo;
        ReadInto(old, read);
        EXPECT_EQ(read.extension.initializer.GetColor().rgba(), stored);
        // Equal text shows that the bounds and other fields came through along with the colour.
        EXPECT_EQ(ToJson(read), old);
    }
}

TEST(MaskSettings, AnUnknownPainterClassFailsTheExtensionRead)
{
    Document document;
    document.serializer->AddItem("Painter");
    // The class id is stored under name. This one is the id of the plain painter, which the
    // painter factory does not know.
    document.root["Painter"]["name"] = std::string("typePaintEmpty");
    MaskInfo::MaskInfoEx extension(Initializer(Initializer::MASK_TYPE_FRAME, {}));
    EXPECT_THROW(extension.Deserialize(document.serializer), PhotoCoreException);
    // The painter is assigned after it has been created, so a failed lookup leaves the pointer
    // empty.
    EXPECT_FALSE(extension.painterSettings);
}

TEST(MaskSettings, HelperAndBrushDefaults)
{
    HelperSettings helper;
    EXPECT_EQ(helper.maskInfo.extension.initializer,
              Initializer(Initializer::MASK_TYPE_PALETTE, Proc::Color::Black(0)));
    const std::string json = ToJson(helper);
    // An unset frame index and unset size limits share the value 4294967295, the largest in 32
    // bits.
    EXPECT_NE(json.find("\"tagEffectSettingsHelperFrameIndex\":4294967295"), std::string::npos);
    EXPECT_NE(json.find("\"tagEffectSettingsHelperMaxWidth\":4294967295"), std::string::npos);
    EXPECT_NE(json.find("\"tagEffectSettingsHelperMaxHeight\":4294967295"), std::string::npos);
    EXPECT_EQ(json.find("Left"), std::string::npos) << "the mask info is not written";

    SettingsBrush brush;
    EXPECT_EQ(brush.GetClassId(), "typeBrush");
    const std::string brushJson = ToJson(brush);
    // Searching for one joined string checks the order of the three keys as well as their values.
    EXPECT_NE(brushJson.find("\"brushSmooth\":0,\"brushIndex\":90,\"brushSize\":0"), std::string::npos) << brushJson;
    brush.size = 12;
    brush.index = BrushIndex::INDEX_SELECT_BACKGROUND;
    SettingsBrush read;
    ReadInto(ToJson(brush), read);
    EXPECT_EQ(read.size, 12u);
    EXPECT_EQ(read.index, 91);
}
}
