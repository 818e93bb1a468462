/*
 * Pins the value rules of effects that are more than a plain record: folding one into another,
 * reading resize and conversion fields, a grid of effect lists, and a mask blender that keeps a
 * list of effects. The tests reach concrete settings by downcasting a handle with As, and compare
 * through dereferenced handles, so equality means equal values and not the same object. A Document
 * filled key by key feeds Deserialize with partial or odd input, while ToJson with ReadEffect
 * covers the whole stored form.
 */
#include "EffectTestSupport.h"

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/PhotoCore/EffectsPackageWithBrushSettings.h>
#include <Korvel/PhotoCore/FrameGeometrySettings.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/TileSettings.h>

#include <gtest/gtest.h>

namespace
{
using namespace EffectTest;




TEST(EffectMerge, CropsFlipsAndTransposesFold)
{
    // The added crop is relative to the area the first one leaves: x is 10 + 5 = 15 and y is 20 +
    // 5 = 25, while the size is taken from the added crop.
    const auto crop = Crop(10, 20, 100, 50);
    crop->Add(*Crop(5, 5, 40, 30));
    EXPECT_TRUE(*crop == *Crop(15, 25, 40, 30));

    // Flags fold by exclusive or, since two flips on one axis cancel: (false, true) with (true,
    // true) gives (true, false).
    const auto flip = FlipSettings::Create(Proc::SettingsEffectFlip(false, true));
    flip->Add(*FlipSettings::Create(Proc::SettingsEffectFlip(true, true)));
    EXPECT_TRUE(*flip == *FlipSettings::Create(Proc::SettingsEffectFlip(true, false)));

    // Quarter turns add up, here 1 + 2 = 3.
    const auto transpose = Transpose(1);
    transpose->Add(*Transpose(2));
    EXPECT_EQ(TurnsOf(transpose), 3);

    EXPECT_TRUE(crop->IsAdditive() && flip->IsAdditive() && transpose->IsAdditive());
    EXPECT_FALSE(ResizeSettings::CreateBase()->IsAdditive());
    EXPECT_FALSE(RotateSettings::CreateBase()->IsAdditive());
}

TEST(TransposeSettingsTest, TheAngleIsWrittenInDegreesAndReadAsTurns)
{
    EXPECT_NE(ToJson(*Transpose(1)).find("\"effectTransposeAngle\":90"), std::string::npos);
    // Reading keeps whole quarter turns only: 270 gives 3 and 89 gives 0. A full circle drops out,
    // so 450 is 5 turns and reads as 1, but a negative angle becomes 0 and does not wrap to 3.
    for (const auto& [angle, turns] : std::vector<std::pair<long long, int>>{{270, 3}, {89, 0}, {-90, 0}, {450, 1}})
    {
        SCOPED_TRACE(angle);
        Document document;
        document.serializer->Set("effectTransposeAngle", angle);
        const auto read = TransposeSettings::CreateBase();
        read->Deserialize(document.serializer);
        EXPECT_EQ(TurnsOf(read), turns);
    }
}

// The reference points into the effect behind the handle, so writes through it change that effect,
// and it must not outlive the last handle.
ResizeSettings& Resize(const IEffectSettings::Ptr& effect)
{
    return As<ResizeSettings>(effect);
}

TEST(ResizeSettingsTest, ReadingEvensTheLeftAndTopCropsAndResetsTheMaximum)
{
    const auto resize = ResizeSettings::CreateBase();
    // Both maxima are preset so that a reset can be told from a value never set. The document
    // holds only the height, so the width must fall from 1000 to 0 and the height change to 300.
    Resize(resize).GetSettingsRef().SetMaxFrameSize(1000, 900);
    Resize(resize).unitOfMeasure = ResizeSettings::UNIT_POINTS;
    Document document;
    document.serializer->Set("cropLeft", 7LL);
    document.serializer->Set("cropTop", 5LL);
    document.serializer->Set("cropRight", 7LL);
    // The key has to match the stored spelling letter for letter, or the maximum height is not
    // found.
    document.serializer->Set("frameSizeMaxHight", 300LL);
    resize->Deserialize(document.serializer);
    const Proc::SettingsResizer& s = Resize(resize).GetSettings();
    // Left and top are rounded down to even numbers, 7 to 6 and 5 to 4; the right crop keeps its
    // odd 7.
    EXPECT_EQ(s.GetCropLeft(), 6u);
    EXPECT_EQ(s.GetCropTop(), 4u);
    EXPECT_EQ(s.GetCropRight(), 7u);
    EXPECT_EQ(s.GetMaxFrameWidth(), 0u);
    EXPECT_EQ(s.GetMaxFrameHeight(), 300u);
    // The unit is not among the document's keys, so the value set before the read stays, unlike
    // the maximum width.
    EXPECT_EQ(Resize(resize).unitOfMeasure, ResizeSettings::UNIT_POINTS);
    EXPECT_EQ(resize->GetImplName(), "FFMPEG_IMPL");
}

TEST(ResizeSettingsTest, AnExplicitSizeWithoutAspectFails)
{
    const auto resize = ResizeSettings::CreateBase();
    Document document;
    // A frameSize of 4 makes the read demand the aspect. Only the Y part is stored here, which is
    // not enough.
    document.serializer->Set("frameSize", 4LL);
    document.serializer->Set("cropLeft", 9LL);
    document.serializer->Set(Conf::IFormatCodecVideo::TAG_WIDTH, 640LL);
    document.serializer->Set(Conf::IFormatCodecVideo::TAG_ASPECTY, 1LL);
    // The exception is caught by hand because its description is checked too, which EXPECT_THROW
    // alone cannot do.
    try
    {
        resize->Deserialize(document.serializer);
        FAIL() << "no exception";
    }
    catch (const PhotoCoreException& e)
    {
        EXPECT_EQ(GetDescription(e), "Aspect is not specified");
    }
    // The read is not atomic: the left crop, 9 evened to 8, was already stored when the aspect
    // check threw. A caller that catches the exception holds a partly read object.
    EXPECT_EQ(Resize(resize).GetSettings().GetCropLeft(), 8u) << "fields read before the failure stay";

    document.serializer->Set("frameSize", 9LL);
    EXPECT_ANY_THROW(ResizeSettings::CreateBase()->Deserialize(document.serializer));
}

TEST(ResizeSettingsTest, EqualityIgnoresTheUnitAndComparesTheResolutionStrictly)
{
    const auto a = ResizeSettings::CreateBase();
    const auto b = ResizeSettings::CreateBase();
    Resize(b).unitOfMeasure = ResizeSettings::UNIT_INCHES;
    EXPECT_TRUE(*a == *b);
    // The resolutions must differ by less than 0.00001 to be equal: 1.00001 fails against 1.0, and
    // 1.000009 passes. The unit still differs in both comparisons.
    Resize(a).resolution = 1.0;
    Resize(b).resolution = 1.00001;
    EXPECT_FALSE(*a == *b);
    Resize(b).resolution = 1.000009;
    EXPECT_TRUE(*a == *b);
}

TEST(ColorspaceConverterSettingsTest, PadColourAndFormatsReadBack)
{
    const auto converter = ColorspaceConverterSettings::CreateBase();
    EXPECT_TRUE(As<ColorspaceConverterSettings>(converter).GetSettings().GetKeepAlpha());
    As<ColorspaceConverterSettings>(converter).GetSettingsRef().SetPadColor(10, 20, 30);
    As<ColorspaceConverterSettings>(converter).GetSettingsRef().SetTargetFormats({PixFmt(2), PixFmt(123)});
    Document document;
    document.serializer->Set("item", *converter);
    // Appends an element without a value after the two real formats. It must read back as
    // PIX_FMT_NONE in third place and not be dropped, so the count of formats is kept.
    document.root["item"]["data"]["FORMATS"].Add(Core::Property());

    const auto read = ColorspaceConverterSettings::CreateBase();
    read->Deserialize(document.Item());
    const auto& s = As<ColorspaceConverterSettings>(read).GetSettings();
    EXPECT_EQ(s.GetPadColor(), Proc::Color(10, 20, 30));
    EXPECT_EQ(s.GetTargetFormats(), (std::vector<PixFmt>{PixFmt(2), PixFmt(123), PIX_FMT_NONE}));
}

TEST(TileSettingsTest, SizesFollowTheRows)
{
    TileSettings tile(3, 2);
    EXPECT_EQ(tile.GetWidth(), 3u);
    EXPECT_EQ(tile.GetHeight(), 2u);
    // Four rows of no cells still count as a height of 4.
    tile.SetSize(0, 4);
    EXPECT_EQ(tile.GetWidth(), 0u);
    EXPECT_EQ(tile.GetHeight(), 4u);
    // The width is taken from the rows, so with no rows the requested 5 is lost and both sizes
    // read 0.
    tile.SetSize(5, 0);
    EXPECT_EQ(tile.GetWidth(), 0u);
    EXPECT_EQ(tile.GetHeight(), 0u);
}

TEST(TileSettingsTest, GridRoundTripsAndCopiesAreDeep)
{
    const auto tile = TileSettings::CreateBase();
    auto& grid = As<TileSettings>(tile);
    grid.SetSize(3, 2);
    grid.Post().push_back(Crop(1, 1, 1, 1));
    // At takes the row first and then the column: in a grid 3 wide and 2 high, (1, 2) is the last
    // cell. Swapping the arguments would leave the grid.
    grid.At(1, 2) = {Crop(2, 2, 2, 2), Transpose(1)};
    grid.At(0, 0) = {Transpose(3)};

    const std::string json = ToJson(*tile);
    const auto read = ReadEffect(json);
    EXPECT_TRUE(*read == *tile);
    EXPECT_EQ(As<TileSettings>(read).GetWidth(), 3u);
    EXPECT_EQ(As<TileSettings>(read).GetHeight(), 2u);
    ASSERT_EQ(As<TileSettings>(read).At(1, 2).size(), 2u);
    EXPECT_EQ(TurnsOf(As<TileSettings>(read).At(1, 2)[1]), 1);

    const auto copy = tile->Clone();
    // Changes an effect inside a cell of the copy. If Clone shared the cell's elements, the
    // original's x would turn to 99 as well.
    As<CropSettings>(As<TileSettings>(copy).At(1, 2)[0]).GetSettingsRef().SetX(99);
    EXPECT_FALSE(*copy == *tile);
    EXPECT_EQ(As<CropSettings>(grid.At(1, 2)[0]).GetSettings().GetX(), 2u);
}

TEST(MaskBlenderTest, DefaultsAndListEditing)
{
    SettingsEffectMaskBlender blender;
    EXPECT_EQ(blender.mask.GetForeground(), 0);
    EXPECT_EQ(blender.mask.GetBackground(), 255);
    // Without effects, the blender counts as empty exactly when its mask is foreground only.
    // Setting the background to 0, equal to the foreground, makes that true.
    EXPECT_EQ(blender.IsEmpty(), blender.mask.IsForegroundOnly());
    blender.mask.SetBackground(0);
    EXPECT_TRUE(blender.IsEmpty());

    // A class not yet in the list goes to the front, so the transpose ends up before the crop. A
    // class already there is replaced where it stands: the second crop takes index 1 and the size
    // stays 2.
    blender.SetEffectImpl(Crop(1, 1, 1, 1), false);
    blender.SetEffectImpl(Transpose(1), false);
    ASSERT_EQ(blender.foregroundEffects.size(), 2u);
    EXPECT_EQ(TurnsOf(blender.foregroundEffects[0]), 1);
    blender.SetEffectImpl(Crop(2, 2, 2, 2), false);
    ASSERT_EQ(blender.foregroundEffects.size(), 2u);
    EXPECT_TRUE(*blender.foregroundEffects[1] == *Crop(2, 2, 2, 2));
    EXPECT_FALSE(blender.IsEmpty());

    // Erasing reports whether something was removed. The flip was never set, and the crop is not
    // found when the flag is true, because it was set with false.
    EXPECT_FALSE(blender.EraseEffectImpl(Proc::SettingsEffectFlip::CLASS_ID, false));
    EXPECT_FALSE(blender.EraseEffectImpl(Proc::SettingsEffectCrop::CLASS_ID, true));
    EXPECT_TRUE(blender.EraseEffectImpl(Proc::SettingsEffectCrop::CLASS_ID, false));
    EXPECT_EQ(blender.foregroundEffects.size(), 1u);

    SettingsEffectMaskBlender other = blender;
    EXPECT_TRUE(other == blender);
    EXPECT_EQ(other.foregroundEffects[0], blender.foregroundEffects[0]) << "copies share the elements";
    // The optimization value counts for equality but not for IsAlphaEqual.
    other.optimization = 3;
    EXPECT_FALSE(other == blender);
    EXPECT_TRUE(other.IsAlphaEqual(blender));
}
}
