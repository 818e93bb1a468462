/*
 * Creates painter settings by class id and checks their types, defaults, written keys, round trips
 * and clones. Painters holds the expectations for each id, with key lists that are built up from
 * shared prefixes. PainterKeysOf reports what an object writes and PainterRoundTrip recreates one
 * from it. Comparing the two with clones shows which values are stored and which live in memory
 * alone, such as statistics and the wand fields. Further tests read empty or wrongly typed
 * documents, and follow a painter through the mask that holds it.
 */
#include "EffectTestSupport.h"

#include <Korvel/PhotoCore/BlenderInitializer.h>
#include <Korvel/PhotoCore/MaskInfo.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/SettingsPainterBrush.h>
#include <Korvel/PhotoCore/SettingsPainterEffectBlender.h>
#include <Korvel/PhotoCore/SettingsPainterEffectsPackage.h>
#include <Korvel/PhotoCore/SettingsPainterRemoveBackground.h>
#include <Korvel/PhotoCore/SettingsPainterSelection.h>

#include <gtest/gtest.h>

#include <typeindex>
#include <vector>

namespace
{
using namespace EffectTest;
using PainterKeys = std::vector<std::string>;

// The keys a painter settings object writes, in order, when nested under "item".
PainterKeys PainterKeysOf(const ISettingsPainter& painter)
{
    Document document;
    document.serializer->Set("item", painter);
    PainterKeys keys;
    // An object's fields sit under data, beside its class id. The children come in the order in
    // which they were written, so comparing the names also checks that order.
    for (const auto& child : document.root["item"]["data"])
        keys.push_back(child.GetName());
    return keys;
}

// The left list is taken by value and extended, so the shared constants stay unchanged and several
// lists can be joined in one expression.
PainterKeys operator+(PainterKeys keys, const PainterKeys& more)
{
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// Writes the painter nested under "item" and recreates it the way a mask or a document does.
ISettingsPainter::Ptr PainterRoundTrip(const ISettingsPainter& painter)
{
    Document document;
    document.serializer->Set("item", painter);
    const auto item = document.Item();
    // The stored class id picks the class, and the fields are read into the new object afterwards.
    // An id that is not registered throws before anything is read.
    ISettingsPainter::Ptr read = ISettingsPainter::CreatePainterSettings(item->GetClassId());
    read->Deserialize(item);
    return read;
}

// These lists are initialized from top to bottom, and later ones use earlier ones, so a list must
// stay below those it is built from.
const PainterKeys kPainter{"keySettingsPainterDrawingTool", "ToolName", "PreserveToolId"};
const PainterKeys kBrush = kPainter + PainterKeys{"keySettingsPainterBrushOpacity"};
// The painter's three keys come first, then the opacity, then the two smoothing keys, six in
// total.
const PainterKeys kSmooth = kBrush + PainterKeys{"keyPainterSelSmoothColor", "keyPainterSelSmoothIsEraser"};
const PainterKeys kRemoveBackground = kPainter + PainterKeys{"removeBackgroundSmoothBoundary"};
const PainterKeys kPackage = kPainter
                      + PainterKeys{"keyPainterSettingsPackageName", "keyPainterSettingsPackagePresetName",
                             "keyPainterSettingsPackageRestoreAlpha", "keyPainterSettingsPackageInvertFrames",
                             "keyPainterSettingsPackagePrioritiesCollection"};
// It extends the brush list, so the opacity is written before the nested settings and their mode.
const PainterKeys kBlender = kBrush + PainterKeys{"keySettingsCore", "keySettingsCoreMode"};

struct PainterRow
{
    std::string classId;
    // Unlike std::type_info, a type_index can be copied, so the row can hold it by value.
    std::type_index type;
    PainterKeys keys;
};

// The registry in its insertion order.
const std::vector<PainterRow>& Painters()
{
    // The table is built at the first call, which comes from a running test, when the key lists
    // above are already initialized.
    static const std::vector<PainterRow> rows{
        {"typePaintSelBrush", typeid(SettingsPainterSelBrush), kPainter},
        {"typePaintSelEraser", typeid(SettingsPainterSelEraser), kPainter},
        {"typePaintSelLasso", typeid(SettingsPainterSelLasso), kPainter},
        {"typePaintSelPolygon", typeid(SettingsPainterSelPolygon), kPainter},
        {"typePaintSelWand", typeid(SettingsPainterSelWand), kPainter},
        {"typePaintPaintClone", typeid(SettingsPainterClone), kBrush + PainterKeys{"cloneOffsetX", "cloneOffsetY"}},
        {"typePaintEffectBrush", typeid(SettingsPainterEffectBrush),
         kPainter
             + PainterKeys{"keyPainterEffectBrushPackageName", "keyPainterEffectBrushPackagePresetName",
                    "keyPainterEffectBrushPackageIndex", "keyPainterEffectBrushSingleEffect"}},
        {"typePaintEffectsPackage", typeid(SettingsPainterEffectsPackageOneInput), kPackage},
        {"typePaintEffectsPackageTwoInput", typeid(SettingsPainterEffectsPackageTwoInput), kPackage},
        {"typePaintEffectsPackageBlendSource", typeid(SettingsPainterEffectsPackageBlendSource),
         kPackage + PainterKeys{"keyPainterSettingsBlendSourceMaskMode", "keyPainterSettingsBlendSourceValue"}},
        {"typePaintSelBrushForeground", typeid(SettingsPainterSelBrushForegroundRemoveBackground), kRemoveBackground},
        {"typePaintSelBrushBackground", typeid(SettingsPainterSelBrushBackgroundRemoveBackground), kRemoveBackground},
        {"typePaintSelBrushRefine", typeid(SettingsPainterSelBrushRefineRemoveBackground), kRemoveBackground},
        {"typePaintSelEraserBackground", typeid(SettingsPainterSelEraserRemoveBackground), kRemoveBackground},
        // The package's keys, then the opacity after the painter part written a second time in place.
        {"typePaintEffectsPackageBrush", typeid(SettingsPainterOneInputEffectBrush),
         kPackage + PainterKeys{"keySettingsPainterBrushOpacity"}},
        {"typePaintEffectsPackageEraserBrush", typeid(SettingsPainterOneInputEffectEraser), kPackage},
        {"typePaintEffectBlenderWithBrush", typeid(SettingsPainterEffectBlenderWithBrush), kBlender},
        {"typePaintEffectBlenderWithErase", typeid(SettingsPainterEffectBlenderWithErase), kBlender},
        {"typePaintColorBrush", typeid(SettingsPainterColorBrush), kSmooth},
        {"typePaintSelSmoothRemoveBackground", typeid(SettingsPainterSelSmoothRemoveBackground), kSmooth},
    };
    return rows;
}

// For each row the test goes from defaults to written keys, then to a changed object, its round
// trip and its clone. The later parts rely on the values set in the middle.
TEST(PainterSettings, EveryRegisteredClassHasItsDefaultsKeysAndRoundTrip)
{
    // The count catches a row that was dropped from the table, which the loop below could not
    // notice.
    ASSERT_EQ(Painters().size(), 20u);
    for (const auto& row : Painters())
    {
        SCOPED_TRACE(row.classId);
        const ISettingsPainter::Ptr painter = ISettingsPainter::CreatePainterSettings(row.classId);
        ASSERT_TRUE(painter);
        EXPECT_EQ(std::type_index(typeid(*painter)), row.type);
        EXPECT_EQ(painter->GetClassId(), row.classId);
        EXPECT_EQ(painter->GetRefCount(), 1);
        EXPECT_EQ(painter->GetDrawingToolName(), "");
        EXPECT_EQ(painter->GetCurrentToolID(), IToolsId::NONE);
        EXPECT_TRUE(painter->GetStatisticSettings().name.empty());
        EXPECT_TRUE(painter->GetStatisticSettings().settings.empty());
        // The pointer cast gives null for painters that do not derive from this brush class, so
        // the opacity default is checked just where the field exists.
        if (const auto* brush = dynamic_cast<const SettingsPainterSelBrushNonIndexed*>(painter.get()))
        {
            EXPECT_EQ(brush->opacity, 100);
        }
        // An extra, missing or reordered key fails here, even if reading would still work.
        EXPECT_EQ(PainterKeysOf(*painter), row.keys);

        // The name contains the class id, so it differs from row to row and from the default.
        painter->SetDrawingToolName("tool of " + row.classId);
        painter->SetCurrentTool(IToolsId::RETOUCH);
        // The statistics are set so that their absence after the round trip means something.
        painter->SetStatisticSettings(StatisticSettings("stat", {{"k", "v"}}));
        const ISettingsPainter::Ptr read = PainterRoundTrip(*painter);
        EXPECT_EQ(std::type_index(typeid(*read)), row.type);
        EXPECT_EQ(read->GetDrawingToolName(), "tool of " + row.classId);
        EXPECT_EQ(read->GetCurrentToolID(), IToolsId::RETOUCH);
        // The text comparison covers the class's own fields without naming them for each type.
        EXPECT_EQ(ToJson(*read), ToJson(*painter));
        EXPECT_TRUE(read->GetStatisticSettings().settings.empty()) << "statistics are never written";

        const ISettingsPainter::Ptr clone = painter->Clone();
        EXPECT_EQ(std::type_index(typeid(*clone)), row.type);
        // A clone starts with its own single reference; the count of the original must not be
        // copied along with the fields.
        EXPECT_EQ(clone->GetRefCount(), 1);
        EXPECT_EQ(ToJson(*clone), ToJson(*painter));
        // Unlike the round trip, cloning does carry the statistics over.
        EXPECT_EQ(clone->GetStatisticSettings().name, "stat");
        EXPECT_EQ(clone->GetStatisticSettings().settings.at("k"), "v");
        // The clone is changed last, to show that the original keeps its own name and tool.
        clone->SetDrawingToolName("changed");
        clone->SetCurrentTool(IToolsId::CROP);
        EXPECT_EQ(painter->GetDrawingToolName(), "tool of " + row.classId);
        EXPECT_EQ(painter->GetCurrentToolID(), IToolsId::RETOUCH);
    }
}

TEST(PainterSettings, RegistryIsExactAndSeparateFromTheEffectRegistry)
{
    // Both returns must have the same type for the lambda, hence the explicit std::string. The
    // text created equals no expected message, so an id that is accepted by mistake fails the
    // comparison.
    const auto descriptionOf = [](const std::string& id) {
        try
        {
            ISettingsPainter::CreatePainterSettings(id);
        }
        catch (const PhotoCoreException& e)
        {
            return GetDescription(e);
        }
        return std::string("created");
    };
    // The list holds registered names in the wrong case, a bare prefix and two ids from the effect
    // side. None may match, so the lookup neither ignores case nor accepts part of a name.
    for (const std::string id : {"typePaintEmpty", "typepaintselbrush", "TYPEPAINTSELWAND", "", "effectSettingsSimple",
                                 "EFFECT_EMPTY_S", "typePaint"})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(descriptionOf(id), "Unknown Painter Setting type (" + id + ")!");
    }
    // The reverse direction: no painter id in the table is known to the effect factory.
    for (const auto& row : Painters())
        EXPECT_THROW(IEffectSettings::CreateEffectSettings(row.classId), PhotoCoreException) << row.classId;
    // Each call makes a new object.
    EXPECT_NE(ISettingsPainter::CreatePainterSettings("typePaintSelBrush"),
              ISettingsPainter::CreatePainterSettings("typePaintSelBrush"));
}

TEST(PainterSettings, PlainPainterIsNoToolAndIsNotRegistered)
{
    // The plain class is made through its own Create, because the factory rejects the id it
    // reports.
    const auto plain = SettingsPainter::Create();
    EXPECT_EQ(plain->GetClassId(), "typePaintEmpty");
    EXPECT_EQ(plain->Clone()->GetClassId(), "typePaintEmpty");
    // It writes just the three keys that the lists above share as their beginning.
    EXPECT_EQ(PainterKeysOf(*plain), kPainter);
}

TEST(PainterSettings, CloneStampWritesItsKeysInOrderAndReadsThemBack)
{
    SettingsPainterClone stamp;
    // A negative offset shows that the value is stored with its sign; 64-bit access returns -5,
    // not a large positive number.
    stamp.offsetX = -5;
    stamp.offsetY = 7;
    Document document;
    document.serializer->Set("item", stamp);
    const auto& body = document.root["item"]["data"];
    // The opacity was not set, so this is the default of 100, which is written all the same.
    EXPECT_EQ(body["keySettingsPainterBrushOpacity"].GetInt64(), 100);
    EXPECT_EQ(body["cloneOffsetX"].GetInt64(), -5);
    EXPECT_EQ(body["cloneOffsetY"].GetInt64(), 7);

    SettingsPainterClone read;
    read.Deserialize(document.Item());
    EXPECT_EQ(read.opacity, 100);
    EXPECT_EQ(read.offsetX, -5);
    EXPECT_EQ(read.offsetY, 7);
}

// A missing key means that the field is left alone, not that it goes back to its default. The
// fields therefore start with values such as opacity 40, where a reset would give 100.
TEST(PainterSettings, AnEmptyBodyLeavesEveryOwnFieldAsItIs)
{
    SettingsPainterClone stamp;
    stamp.SetDrawingToolName("stamp");
    stamp.opacity = 40;
    stamp.offsetX = 3;
    SettingsPainterColorBrush colour;
    colour.color = Proc::Color(1, 2, 3, 4);
    colour.isEraser = true;
    SettingsPainterSelBrushRefineRemoveBackground refine;
    refine.smoothBoundary = 9;

    // One document serves the three reads, since it has no keys and reading does not change it.
    // The root serializer is passed directly, without a nested item.
    Document empty;
    stamp.Deserialize(empty.serializer);
    colour.Deserialize(empty.serializer);
    refine.Deserialize(empty.serializer);
    EXPECT_EQ(stamp.GetDrawingToolName(), "stamp");
    EXPECT_EQ(stamp.opacity, 40);
    EXPECT_EQ(stamp.offsetX, 3);
    EXPECT_EQ(colour.color, Proc::Color(1, 2, 3, 4));
    EXPECT_TRUE(colour.isEraser);
    EXPECT_EQ(refine.smoothBoundary, 9);
}

TEST(PainterSettings, WandFieldsAreNeverWritten)
{
    SettingsPainterSelWand wand;
    EXPECT_EQ(wand.floodFillParameter, 4);
    EXPECT_EQ(wand.morphology.operation, 0);
    EXPECT_EQ(wand.morphology.parameter, 1);
    EXPECT_EQ(wand.removeHoles, 0);

    // The three fields move away from the defaults checked above, so that a lost value and a kept
    // value can be told apart.
    wand.floodFillParameter = 8;
    wand.morphology = Proc::SettingsEffectMorphology(Proc::SettingsEffectMorphology::OPERATION_CLOSE, 3);
    wand.removeHoles = 1;
    // The keys are those of the plain painter, so nothing in the document tells that the wand was
    // changed.
    EXPECT_EQ(PainterKeysOf(wand), kPainter);
    const auto read = PainterRoundTrip(wand);
    const auto& readWand = dynamic_cast<const SettingsPainterSelWand&>(*read);
    // The new wand has its default 4, not the 8 that was set before writing; the morphology and
    // the hole setting fall back in the same way.
    EXPECT_EQ(readWand.floodFillParameter, 4);
    EXPECT_EQ(readWand.morphology, Proc::SettingsEffectMorphology(Proc::SettingsEffectMorphology::OPERATION_NONE, 1));
    EXPECT_EQ(readWand.removeHoles, 0);

    // A clone keeps them.
    const auto clone = wand.Clone();
    const auto& cloneWand = dynamic_cast<const SettingsPainterSelWand&>(*clone);
    EXPECT_EQ(cloneWand.floodFillParameter, 8);
    EXPECT_EQ(cloneWand.morphology.parameter, 3);
    EXPECT_EQ(cloneWand.removeHoles, 1);
}

TEST(PainterSettings, SmoothingColourIsStoredAsUnsignedBgra)
{
    SettingsPainterSelSmoothRemoveBackground smooth;
    EXPECT_EQ(smooth.color, Proc::Color(0, 0, 0, 255));
    Document document;
    document.serializer->Set("item", smooth);
    EXPECT_EQ(document.root["item"]["data"]["keyPainterSelSmoothColor"].GetInt64(), 255);

    // Blue in the top byte: negative if it were stored signed.
    SettingsPainterColorBrush colour;
    // The bytes are stored in the order blue, green, red, alpha: 0xF0, 0x20, 0x10 and 0x80 give
    // 0xF0201080. Mask colours are packed with red first, so the two stored forms cannot be
    // exchanged.
    colour.color = Proc::Color(0x10, 0x20, 0xF0, 0x80);
    colour.isEraser = true;
    colour.opacity = 7;
    Document coloured;
    coloured.serializer->Set("item", colour);
    EXPECT_EQ(coloured.root["item"]["data"]["keyPainterSelSmoothColor"].GetInt64(), 0xF0201080LL);

    // Reading must undo the byte order: if red and blue stayed swapped, this colour would come
    // back with 0xF0 as red.
    const auto read = PainterRoundTrip(colour);
    const auto& readColour = dynamic_cast<const SettingsPainterColorBrush&>(*read);
    EXPECT_EQ(readColour.color, colour.color);
    EXPECT_TRUE(readColour.isEraser);
    EXPECT_EQ(readColour.opacity, 7);

    const auto clone = colour.Clone();
    // The clone has its own colour, so writing to it leaves the original as it was.
    dynamic_cast<SettingsPainterColorBrush&>(*clone).color = Proc::Color(1, 1, 1);
    EXPECT_EQ(colour.color, Proc::Color(0x10, 0x20, 0xF0, 0x80));
}

// A painter read is not all or nothing. The tool name comes before the offset, so it is already in
// place when the wrong type is found, and it stays there after the exception.
TEST(PainterSettings, WrongTypedValueThrowsAndKeepsWhatWasRead)
{
    Document document;
    document.serializer->Set("keySettingsPainterDrawingTool", "brush");
    // The key is present but holds text, which is an error, whereas a missing key would be
    // skipped. The exception comes from the property layer and is not a PhotoCoreException.
    document.serializer->Set("cloneOffsetX", "not a number");
    SettingsPainterClone stamp;
    EXPECT_THROW(stamp.Deserialize(document.serializer), Core::WrongTypeIsRequested);
    EXPECT_EQ(stamp.GetDrawingToolName(), "brush");
}

TEST(PainterSettings, MaskKeepsThePainterSettingsItWasDrawnWith)
{
    using Initializer = Blender::IBlender::Initializer;
    const boost::intrusive_ptr<SettingsPainterClone> stamp(new SettingsPainterClone());
    stamp->offsetY = 12;
    stamp->SetDrawingToolName("stamp");
    // The mask extension takes the painter by its base type, so reading it back depends on the
    // stored class id to find SettingsPainterClone again.
    MaskInfo::MaskInfoEx extension(stamp, Initializer(Initializer::MASK_TYPE_FRAME, {}));

    // The target starts with a different mask type and without a painter, so the one found later
    // was created by the read.
    MaskInfo::MaskInfoEx read(Initializer(Initializer::MASK_TYPE_PALETTE, {}));
    ReadInto(ToJson(extension), read);
    // ASSERT is needed because the next line dereferences the pointer.
    ASSERT_TRUE(read.painterSettings);
    const auto& readStamp = dynamic_cast<const SettingsPainterClone&>(*read.painterSettings);
    EXPECT_EQ(readStamp.offsetY, 12);
    EXPECT_EQ(readStamp.GetDrawingToolName(), "stamp");
    // The read makes an object of its own and does not share the one that was written.
    EXPECT_NE(read.painterSettings.get(), stamp.get());
}
}
