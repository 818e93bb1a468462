/*
 * Creates effect settings from their class ids and checks what the factory returns. Rows lists
 * fifteen ids with the expected dynamic type, the input type and an optional edit. The first two
 * tests walk that table: one looks at fresh objects, the other writes each object to JSON,
 * recreates it from its id and writes it again. The other tests cover the grab cut defaults, the
 * exception text for ids that the effect or painter factory does not know, and the alpha mode of a
 * blend. Each call of Rows builds a new table, so the tests share no state.
 */
#include "EffectTestSupport.h"

#include <Korvel/PhotoCore/CutSettings.h>
#include <Korvel/PhotoCore/EffectsPackageWithBrushSettings.h>
#include <Korvel/PhotoCore/FrameGeometrySettings.h>
#include <Korvel/PhotoCore/ISettingsPainter.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/TileSettings.h>

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

namespace
{
using namespace EffectTest;

struct RegistryRow
{
    std::string classId;
    // A reference is enough, since type_info cannot be copied and the object behind typeid lives
    // until the program ends.
    const std::type_info& type;
    // The expected result of GetInputType on a new object: 2 for background removal, 1 for grab
    // cut and 0 in the other rows.
    int inputType;
    // Gives a default object values that differ from the defaults.
    std::function<void(IEffectSettings&)> change;
};

// The cast is to a reference, so a wrong class throws std::bad_cast instead of yielding null.
// Returning auto& lets an edit reach the settings inside the effect rather than a copy.
template <class T>
auto& ProcOf(IEffectSettings& effect)
{
    return dynamic_cast<T&>(effect).GetSettingsRef();
}

// A row whose change is nullptr still takes part in the round trip, with its default values and
// the helper values that the test sets.
std::vector<RegistryRow> Rows()
{
    return {
        {Proc::SettingsEffectAlphaExtractor::CLASS_ID, typeid(AlphaExtractorSettings), 0, nullptr},
        {Proc::SettingsColorspaceConverter::CLASS_ID, typeid(ColorspaceConverterSettings), 0,
         [](IEffectSettings& e) {
             auto& s = ProcOf<ColorspaceConverterSettings>(e);
             s.SetTargetFormats({PixFmt(2), PixFmt(28)});
             s.SetKeepAlpha(false);
             s.SetPadColor(10, 20, 30);
         }},
        {Proc::SettingsEffectCrop::CLASS_ID, typeid(CropSettings), 0,
         [](IEffectSettings& e) { ProcOf<CropSettings>(e) = Proc::SettingsEffectCrop(10, 20, 100, 50); }},
        {Proc::SettingsEffectEmpty::CLASS_ID, typeid(EmptySettings), 0, nullptr},
        {Proc::SettingsEffectFlip::CLASS_ID, typeid(FlipSettings), 0,
         [](IEffectSettings& e) { ProcOf<FlipSettings>(e).SetHorizontalFlip(true); }},
        {Proc::SettingsEffectRemoveBackground::CLASS_ID, typeid(RemoveBackgroundSettings), 2,
         [](IEffectSettings& e) {
             auto& s = ProcOf<RemoveBackgroundSettings>(e);
             s.SetMorph(3);
             s.SetScaleY(0.25);
         }},
        {Proc::SettingsResizer::CLASS_ID, typeid(ResizeSettings), 0,
         [](IEffectSettings& e) {
             // The cast is spelled out here because resolution and unitOfMeasure belong to
             // ResizeSettings itself, not to the settings object that ProcOf would return.
             auto& resize = dynamic_cast<ResizeSettings&>(e);
             resize.GetSettingsRef() = Proc::SettingsResizer(4, 2, 640, 480, 4, 3);
             // SetCrop has to follow the assignment above, which replaces the whole settings
             // object and would discard an earlier crop.
             resize.GetSettingsRef().SetCrop(2, 3, 4, 5);
             resize.resolution = 300.0;
             resize.unitOfMeasure = ResizeSettings::UNIT_INCHES;
         }},
        {Proc::SettingsEffectRotate::CLASS_ID, typeid(RotateSettings), 0,
         [](IEffectSettings& e) {
             auto& s = ProcOf<RotateSettings>(e);
             s.SetAngle(12.5);
             s.SetBilinear(false);
             s.SetColor(Proc::Color(1, 2, 3, 4));
         }},
        {Proc::SettingsEffectShapeMask::CLASS_ID, typeid(ShapeMaskSettings), 0,
         [](IEffectSettings& e) {
             auto& s = ProcOf<ShapeMaskSettings>(e);
             s.SetShape(Proc::SettingsEffectShapeMask::SHAPE_SQUARE);
             s.SetForeground(7);
             s.SetRotationAngle(30.0);
         }},
        {Proc::SettingsEffectTranspose::CLASS_ID, typeid(TransposeSettings), 0,
         [](IEffectSettings& e) {
             ProcOf<TransposeSettings>(e).AddAngle90();
             ProcOf<TransposeSettings>(e).AddAngle90();
         }},
        {"EffectsPackageOneInputWithBrush", typeid(EffectsPackageWithBrushSettings), 0,
         [](IEffectSettings& e) {
             auto& s = ProcOf<EffectsPackageWithBrushSettings>(e);
             // Filled lists make the round trip recreate nested effects by their own class ids, in
             // addition to the package around them.
             s.foregroundEffects.push_back(FlipSettings::Create(Proc::SettingsEffectFlip(true, false)));
             s.backgroundEffects.push_back(CropSettings::Create(Proc::SettingsEffectCrop(1, 2, 3, 4)));
             s.optimization = -2;
             s.mask.SetWidth(0.25);
             s.useExternalMask = true;
         }},
        {"effectSettingsCutStub", typeid(CutSettings), 0, nullptr},
        {"effectSettingsTileStub", typeid(TileSettings), 0,
         [](IEffectSettings& e) {
             auto& tile = dynamic_cast<TileSettings&>(e);
             // The grid gets its two cells before one of them is filled below.
             tile.SetSize(2, 1);
             tile.Pre().push_back(CropSettings::Create(Proc::SettingsEffectCrop(1, 1, 8, 8)));
             tile.At(0, 1).push_back(FlipSettings::Create(Proc::SettingsEffectFlip(false, true)));
         }},
        {"EFFECT_GRAB_CUT_S", typeid(GrabCutSettings), 1,
         [](IEffectSettings& e) { ProcOf<GrabCutSettings>(e).SetSmooth(9); }},
        {"effectSettingsSimple", typeid(EffectSettingsSimple), 0, nullptr},
    };
}

TEST(EffectRegistry, FifteenIdsEachGiveANewDefaultObjectOfTheirClass)
{
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 15u);
    for (const RegistryRow& row : rows)
    {
        SCOPED_TRACE(row.classId);
        const IEffectSettings::Ptr first = IEffectSettings::CreateEffectSettings(row.classId);
        const IEffectSettings::Ptr second = IEffectSettings::CreateEffectSettings(row.classId);
        // ASSERT stops the test here, because the lines below dereference both pointers.
        ASSERT_TRUE(first && second);
        EXPECT_NE(first.get(), second.get());
        // typeid on the dereferenced pointer gives the dynamic type, not IEffectSettings.
        EXPECT_EQ(typeid(*first), row.type);
        EXPECT_EQ(first->GetClassId(), row.classId);
        EXPECT_EQ(first->GetInputType(), row.inputType);
        // The factory hands over a single reference, which the returned pointer owns.
        EXPECT_EQ(first->GetRefCount(), 1);
        // GetEffectSettings throws std::logic_error when a simple effect holds no settings, so the
        // object is asked first.
        if (IEffectSettings::HasEffectSettings(*first))
        {
            EXPECT_EQ(first->GetEffectSettings().GetClassId(), row.classId);
            EXPECT_TRUE(*first == *second);
        }
    }
}

TEST(EffectRegistry, ChangedValuesReadBackEqualAndRewriteToTheSameText)
{
    for (const RegistryRow& row : Rows())
    {
        SCOPED_TRACE(row.classId);
        const IEffectSettings::Ptr written = IEffectSettings::CreateEffectSettings(row.classId);
        // An empty std::function converts to false; calling it would throw std::bad_function_call.
        if (row.change)
            row.change(*written);
        // The helper values are set on each row, so that rows without a change also carry
        // something to lose.
        written->HelperSetting().frameIndex = 7;
        written->HelperSetting().applyMode = -3;
        written->HelperSetting().undoSet = true;

        const std::string json = ToJson(*written);
        const IEffectSettings::Ptr read = ReadEffect(json);
        EXPECT_EQ(typeid(*read), row.type);
        EXPECT_EQ(read->GetImplName(), written->GetImplName());
        EXPECT_EQ(read->GetHelperSettings().frameIndex, 7u);
        EXPECT_EQ(read->GetHelperSettings().applyMode, -3);
        EXPECT_TRUE(read->GetHelperSettings().undoSet);
        // Comparing text also covers the two classes that the equality check below treats
        // differently.
        EXPECT_EQ(ToJson(*read), json);
        if (row.classId == "EFFECT_GRAB_CUT_S")
        {
            // The row set smooth to 9, yet the read object equals a new one. As the rewritten text
            // matches as well, the 9 was never in it. The read object has frame index 7 and the
            // new one does not, so this equality ignores the helper settings.
            EXPECT_TRUE(*read == *IEffectSettings::CreateEffectSettings(row.classId)) << "grab cut keeps its defaults";
        }
        else if (row.classId != "effectSettingsSimple")
        {
            // A simple effect is left out because it does not compare equal to another object,
            // even one with the same contents.
            EXPECT_TRUE(*read == *written);
        }
    }
}

// A grab cut read from a document ends up with these values too, whatever it held when it was
// written.
TEST(EffectRegistry, GrabCutDefaultsDifferFromTheProcessingClassDefaults)
{
    const IEffectSettings::Ptr grabCut = IEffectSettings::CreateEffectSettings("EFFECT_GRAB_CUT_S");
    const Proc::SettingsEffectGrabCut& s = As<GrabCutSettings>(grabCut).GetSettings();
    EXPECT_EQ(s.GetAlgorithm(), 0);
    EXPECT_EQ(s.GetForeground(), 255);
    EXPECT_EQ(s.GetBackground(), 0);
    EXPECT_EQ(s.GetAlpha(), 255);
    EXPECT_EQ(s.GetSmooth(), 0);
    EXPECT_FALSE(s.GetKeepSelection());
    EXPECT_TRUE(s.GetFlag());
}

// Another exception type is not caught and fails the calling test. The final text matches no
// expected message, so a call that succeeds by mistake shows up as a mismatch.
std::string DescriptionOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const PhotoCoreException& e)
    {
        return GetDescription(e);
    }
    return "no exception";
}

TEST(EffectRegistry, UnregisteredIdsFailNamingTheId)
{
    const std::string blender = Proc::SettingsEffectImageBlender::CLASS_ID;
    // The braces need one element type, so each entry is a std::string. The lower-case id differs
    // from the registered effectSettingsSimple in case alone, which shows that the lookup is
    // case-sensitive.
    for (const std::string& id : {blender, std::string("effectsettingssimple"), std::string(), std::string("typePaintEmpty")})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(DescriptionOf([&] { IEffectSettings::CreateEffectSettings(id); }),
                  "Unknown Effect Setting type (" + id + ")!");
    }
    // The two factories keep separate tables: the painter factory rejects effectSettingsSimple
    // below, although the effect factory accepts it.
    EXPECT_EQ(DescriptionOf([] { ISettingsPainter::CreatePainterSettings("typePaintEmpty"); }),
              "Unknown Painter Setting type (typePaintEmpty)!");
    EXPECT_EQ(DescriptionOf([] { ISettingsPainter::CreatePainterSettings("effectSettingsSimple"); }),
              "Unknown Painter Setting type (effectSettingsSimple)!");
}

// The blender's class id is not registered, as the test above shows, so the object comes from
// Create. The arguments do not mention a mode; the 1 is what Create is expected to set.
TEST(EffectRegistry, BlendCreateSetsPerPixelAlphaAndClonesKeepIt)
{
    const auto blend = BlendSettings::Create(Proc::SettingsEffectImageBlender(3, 4, 128));
    const auto clone = blend->Clone();
    EXPECT_EQ(As<BlendSettings>(blend).GetSettings().GetBlendAlphaMode(), 1);
    EXPECT_EQ(As<BlendSettings>(clone).GetSettings().GetBlendAlphaMode(), 1);
    EXPECT_EQ(blend->GetInputType(), 1);
    EXPECT_TRUE(*blend == *clone);
}
}
