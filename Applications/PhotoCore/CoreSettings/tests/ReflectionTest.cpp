/*
 * Checks the reflection container, which maps a class id to a meta class that reads and writes
 * effect settings by property name. Lookups go through MetaOf, and the meta class then acts on a
 * settings object passed to each call, so it holds no values of its own. The tests cover listing,
 * type hints, refusals, conversions and registration, then the serialized form built on the same
 * property names. The global container is shared by the tests, so a change to what is registered
 * there reaches beyond one test.
 */
#include "EffectTestSupport.h"

#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/Reflection.h>

#include <gtest/gtest.h>

namespace
{
using namespace EffectTest;
using Names = std::vector<std::string>;

std::shared_ptr<Reflection::IMetaClass> MetaOf(const std::string& classId)
{
    // A missing id is reported together with the id, but the null pointer is still returned and
    // the callers dereference it, so pass registered ids only.
    auto metaClass = GetReflectionContainer()->GetMetaClass(classId);
    EXPECT_TRUE(metaClass) << classId;
    return metaClass;
}

TEST(Reflection, PropertiesAreListedInByteOrder)
{
    EXPECT_EQ(MetaOf(Proc::SettingsEffectCrop::CLASS_ID)->GetProperties(), (Names{"Height", "Width", "X", "Y"}));
    // In byte order a name sorts before a longer one that starts with it: "Threshold" comes before
    // "ThresholdMode".
    EXPECT_EQ(MetaOf("EFFECT_SHAPE_MASK_S")->GetProperties(),
              (Names{"Background", "BackgroundTilt", "Foreground", "ForegroundTilt", "Height", "RotationAngle", "Shape",
                     "Threshold", "ThresholdMode", "Width", "X", "Y"}));
    // A registered class without properties gives an empty list, while an unknown id gives a null
    // meta class.
    EXPECT_EQ(MetaOf(Proc::SettingsEffectAlphaExtractor::CLASS_ID)->GetProperties(), Names{});
    EXPECT_EQ(MetaOf("EFFECT_GRAB_CUT_S")->GetProperties().size(), 6u);
    EXPECT_FALSE(GetReflectionContainer()->GetMetaClass("EFFECT_EMPTY_S"));
}

TEST(Reflection, TypeHintsFollowThePropertyTypes)
{
    const auto rotate = MetaOf(Proc::SettingsEffectRotate::CLASS_ID);
    EXPECT_EQ(rotate->GetTypeHint("Bilinear"), 2);
    EXPECT_EQ(rotate->GetTypeHint("Width"), 7);
    EXPECT_EQ(rotate->GetTypeHint("Color"), 8);
    EXPECT_EQ(rotate->GetTypeHint("Angle"), 12);
    EXPECT_EQ(rotate->GetTypeHint("OutputSizeMode"), 13);
    EXPECT_EQ(MetaOf("EFFECT_SHAPE_MASK_S")->GetTypeHint("Foreground"), 4);
    EXPECT_EQ(MetaOf(Proc::SettingsEffectCrop::CLASS_ID)->GetTypeHint("X"), 8);
    // Queries about an unknown name do not throw as the setters do: the hint falls back to 1 and
    // the alternative name to the name itself.
    EXPECT_EQ(rotate->GetTypeHint("NoSuchProperty"), 1);
    EXPECT_EQ(rotate->GetPropertyAlternativeName("NoSuchProperty"), "NoSuchProperty");
}

TEST(Reflection, UnknownNamesAndWrongSettingsAreRefused)
{
    const auto crop = MetaOf(Proc::SettingsEffectCrop::CLASS_ID);
    Proc::SettingsEffectCrop settings(1, 2, 3, 4);
    // The catch is written out because EXPECT_THROW would check the exception type but not its
    // text.
    try
    {
        crop->SetInt64(settings, "Depth", 5);
        FAIL() << "no exception";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ(e.what(), "Invalid property");
    }
    Proc::SettingsEffectFlip flip;
    EXPECT_THROW(crop->GetInt64(flip, "X"), std::bad_cast);
    EXPECT_THROW(crop->SetString(settings, "X", "twelve"), std::invalid_argument);
    // Neither the unknown name nor the unparsable text may have altered a field before throwing.
    EXPECT_EQ(settings, Proc::SettingsEffectCrop(1, 2, 3, 4));
}

TEST(Reflection, ValuesConvertBetweenTheThreeKinds)
{
    const auto mask = MetaOf("EFFECT_SHAPE_MASK_S");
    const auto rotate = MetaOf(Proc::SettingsEffectRotate::CLASS_ID);
    Proc::SettingsEffectShapeMask shape;
    // 0x1FF is 511, and 255 is both its low byte and the largest byte value, so this pins the
    // result and not the rule behind it.
    mask->SetInt64(shape, "Foreground", 0x1FF);
    EXPECT_EQ(shape.GetForeground(), 255);
    // The fraction is cut off, not rounded: 12.9 gives 12.
    mask->SetDouble(shape, "Background", 12.9);
    EXPECT_EQ(shape.GetBackground(), 12);
    EXPECT_EQ(mask->GetString(shape, "Background"), "12");
    EXPECT_EQ(mask->GetString(shape, "X"), "0.500000");

    Proc::SettingsEffectRotate settings;
    // A tiny value counts as zero, yet -0.5 counts as true, so the conversion is neither a plain
    // nonzero test nor a test for positive numbers.
    rotate->SetDouble(settings, "Bilinear", 0.000001);
    EXPECT_FALSE(settings.GetBilinear());
    rotate->SetDouble(settings, "Bilinear", -0.5);
    EXPECT_TRUE(settings.GetBilinear());
    EXPECT_EQ(rotate->GetString(settings, "Bilinear"), "1");
    // This is 2^32 + 5, and only the low 32 bits reach the field, leaving 5.
    rotate->SetInt64(settings, "Width", 0x100000005LL);
    EXPECT_EQ(settings.GetWidth(), 5);
    rotate->SetInt64(settings, "Height", -7);
    EXPECT_EQ(rotate->GetInt64(settings, "Height"), -7);
    // The highest byte becomes the first constructor argument of the colour.
    rotate->SetInt64(settings, "Color", 0x01020304);
    EXPECT_EQ(settings.GetColor(), Proc::Color(1, 2, 3, 4));
    // 1e300 exceeds the range of a float, so getting it back shows that no narrowing happens.
    rotate->SetDouble(settings, "Angle", 1e300);
    EXPECT_EQ(rotate->GetDouble(settings, "Angle"), 1e300);
}

TEST(Reflection, TheFirstMetaClassOfAClassIdStays)
{
    // This meta class has no properties. Had it replaced the registered one, crop would list none
    // instead of four, also for later tests.
    GetReflectionContainerPrivate()->Add(Reflection::MetaClass<Proc::SettingsEffectCrop>::Create());
    EXPECT_EQ(MetaOf(Proc::SettingsEffectCrop::CLASS_ID)->GetProperties().size(), 4u);

    Reflection::MetaClassContainer container;
    auto first = Reflection::MetaClass<Proc::SettingsEffectFlip>::Create();
    first->Add("VerticalFlip", &Proc::SettingsEffectFlip::SetVerticalFlip, &Proc::SettingsEffectFlip::GetVerticalFlip);
    // Both have the same class id, and the pointer comparison below shows that the first object is
    // the one kept.
    container.Add(first).Add(Reflection::MetaClass<Proc::SettingsEffectFlip>::Create());
    EXPECT_EQ(container.GetMetaClass(Proc::SettingsEffectFlip::CLASS_ID), first);
    EXPECT_EQ(container.FindMetaClass(Proc::SettingsEffectFlip()), Proc::SettingsEffectFlip::CLASS_ID);
    EXPECT_EQ(container.FindMetaClass(Proc::SettingsEffectCrop()), "");
}

TEST(Reflection, ANullMemberFunctionIsReported)
{
    Reflection::MetaClass<Proc::SettingsEffectFlip> meta;
    // The template arguments are spelled out because nullptr gives nothing to deduce the setter
    // type from. Adding a null setter succeeds and reading still works; the error comes only when
    // the setter is called.
    meta.Add<bool, bool>("VerticalFlip", nullptr, &Proc::SettingsEffectFlip::GetVerticalFlip);
    Proc::SettingsEffectFlip flip;
    EXPECT_EQ(meta.GetInt64(flip, "VerticalFlip"), 0);
    try
    {
        meta.SetInt64(flip, "VerticalFlip", 1);
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Trying to call null function");
    }
}

TEST(Reflection, ReflectedFormWritesSortedKeysAndRotateColourSurvives)
{
    Proc::SettingsEffectRotate settings;
    // Four different components make a swapped channel visible after the round trip.
    settings.SetColor(Proc::Color(250, 128, 3, 77));
    settings.SetBilinear(false);
    settings.SetAngle(-33.25);
    const auto rotate = RotateSettings::Create(settings);
    const std::string json = ToJson(*rotate);
    const auto read = ReadEffect(json);
    EXPECT_EQ(As<RotateSettings>(read).GetSettings().GetColor(), Proc::Color(250, 128, 3, 77));
    EXPECT_FALSE(As<RotateSettings>(read).GetSettings().GetBilinear());
    EXPECT_TRUE(*read == *rotate);

    const auto crop = CropSettings::Create(Proc::SettingsEffectCrop(1, 2, 3, 4));
    const std::string cropJson = ToJson(*crop);
    // The quotes are part of the search, so "X" cannot match inside a longer key. A key that is
    // absent gives npos, which fails any comparison where it stands on the left.
    const auto at = [&](const std::string& key) { return cropJson.find("\"" + key + "\""); };
    EXPECT_LT(at("implName"), at("tagEffectSettingsHelper"));
    EXPECT_LT(at("tagEffectSettingsHelper"), at("Height"));
    EXPECT_LT(at("Height"), at("Width"));
    EXPECT_LT(at("Width"), at("X"));
    EXPECT_LT(at("X"), at("Y"));
}

TEST(Reflection, AMissingKeyKeepsThatProperty)
{
    Document document;
    // The item has no "Width", so 99 must survive while X, Y and Height become 5, 6 and 8.
    const auto data = document.serializer->AddItem("item");
    data->Set("X", 5LL);
    data->Set("Y", 6LL);
    data->Set("Height", 8LL);
    CropSettings crop(Proc::SettingsEffectCrop(1, 2, 99, 4));
    crop.Deserialize(document.Item());
    EXPECT_EQ(crop.GetSettings(), Proc::SettingsEffectCrop(5, 6, 99, 8));
}
}
