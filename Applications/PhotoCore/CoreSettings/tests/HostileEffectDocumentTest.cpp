// Documents that a careless reader would spend unbounded memory or time on, or crash over.

#include "EffectTestSupport.h"

#include <Korvel/PhotoCore/BlenderInitializer.h>
#include <Korvel/PhotoCore/EffectSettings.h>
#include <Korvel/PhotoCore/FrameGeometrySettings.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/SettingsCore.h>
#include <Korvel/PhotoCore/TileSettings.h>

#include <gtest/gtest.h>

#include <chrono>

namespace
{
using namespace EffectTest;

// A 2 x 1 tile with one effect in each list, to see that a failed read changes none of them.
IEffectSettings::Ptr SmallTile()
{
    const auto tile = TileSettings::CreateBase();
    auto& grid = As<TileSettings>(tile);
    grid.SetSize(2, 1);
    grid.Pre().push_back(CropSettings::Create(Proc::SettingsEffectCrop(1, 1, 1, 1)));
    grid.At(0, 1).push_back(FlipSettings::Create(Proc::SettingsEffectFlip(true, false)));
    return tile;
}

struct TileRow
{
    const char* name;
    long long width;
    long long height;
    int cells; // elements in the grid collection; -1 for none
};

// The grid size and cell count come from the document, so both must be checked before memory is
// reserved or cells are walked. A rejected read leaves the target exactly as it was.
TEST(HostileEffectDocument, OversizedOrMiscountedTileGridsFailAndKeepTheGrid)
{
    // The limit is on each side as well as on the product: 0 x 4294967295 is 0 cells and still
    // fails. 65537 is one more than 256 x 256, the largest grid read below. The last two rows have
    // an allowed size but the wrong count, 5 cells for 3 x 2 = 6 and 2 cells for 1 x 1.
    const TileRow rows[] = {
        {"100000 x 100000", 100000, 100000, 0},
        {"100000 x 100000 without cells", 100000, 100000, -1},
        {"no columns, 2^32 - 1 rows", 0, 4294967295LL, -1},
        {"2^32 - 1 columns, no rows", 4294967295LL, 0, -1},
        {"2^32 - 1 columns, no rows, no cells", 4294967295LL, 0, 0},
        {"65537 columns, no rows", 65537, 0, -1},
        {"65537 cells", 65537, 1, -1},
        {"fewer cells than the grid", 3, 2, 5},
        {"more cells than the grid", 1, 1, 2},
    };
    for (const TileRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        Document document;
        const auto data = document.serializer->AddItem("item");
        data->Set("keyTileSettingsWidth", row.width);
        data->Set("keyTileSettingsHeight", row.height);
        // An empty list is stored so that a reader which applied it before checking the grid would
        // visibly clear the crop in the target's own list.
        EffectSettings::Serialize(data, "keyTileSettingsPre", {});
        // -1 leaves the collection key out, while 0 writes a collection without elements.
        if (row.cells >= 0)
        {
            const auto cells = data->SetCollection("keyEffectsCollection");
            for (int i = 0; i < row.cells; ++i)
                EffectSettings::Serialize(cells->AddItem(), "keyEffectItem", {});
        }
        const auto tile = SmallTile();
        // The clone is taken before the read and serves as the reference for the unchanged state.
        const auto before = tile->Clone();
        // A steady clock cannot jump when the system time is adjusted.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_THROW(tile->Deserialize(document.Item()), PhotoCoreException);
        // Throwing is not enough: walking 10^10 cells first would also end in an exception, but
        // far too late.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_TRUE(*tile == *before);
        EXPECT_EQ(As<TileSettings>(tile).Pre().size(), 1u);
    }
}

// 256 x 256 gives 65536 cells, which is accepted. The document has neither a cell collection nor a
// list for the whole image, so a missing collection is no error by itself.
TEST(HostileEffectDocument, TheLargestAllowedGridReads)
{
    Document document;
    const auto data = document.serializer->AddItem("item");
    data->Set("keyTileSettingsWidth", 256LL);
    data->Set("keyTileSettingsHeight", 256LL);
    const auto tile = TileSettings::CreateBase();
    tile->Deserialize(document.Item());
    EXPECT_EQ(As<TileSettings>(tile).GetWidth(), 256u);
    EXPECT_EQ(As<TileSettings>(tile).GetHeight(), 256u);
}

// The angle fits a signed 64-bit value. Divided by 90 it is 10^17 quarter turns, which leaves 0
// after the remainder by 4. Adding the turns one at a time would never finish in practice, hence
// the time limit.
TEST(HostileEffectDocument, AHugeTransposeAngleFinishesAtOnceWithTheSameTurns)
{
    const long long angle = 9000000000000000000LL;
    Document document;
    document.serializer->Set("effectTransposeAngle", angle);
    const auto transpose = TransposeSettings::CreateBase();
    const auto start = std::chrono::steady_clock::now();
    transpose->Deserialize(document.serializer);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(As<TransposeSettings>(transpose).GetSettings().GetAngle90(), static_cast<int>((angle / 90) % 4));
}

TEST(HostileEffectDocument, AMaskTypeOutsideTheBlenderTableFailsTheRead)
{
    using Initializer = Blender::IBlender::Initializer;
    // 0 and 1 are the palette and frame types, so 2 is the first value past them. 4294967296 is
    // 2^32 and would become a valid 0 if it were narrowed to 32 bits before the check.
    for (const long long type : {7LL, -1LL, 2LL, 4294967296LL})
    {
        SCOPED_TRACE(type);
        Initializer initializer(Initializer::MASK_TYPE_FRAME, Proc::Color(1, 2, 3));
        Document document;
        document.serializer->Set("keyBlenderSettingsMaskType", type);
        // This valid value would replace the default of 255 if the read applied fields before
        // rejecting the type.
        document.serializer->Set("keyBlenderSettingsMaskOpacity", 7LL);
        EXPECT_THROW(initializer.Deserialize(document.serializer), PhotoCoreException);
        EXPECT_TRUE(initializer == Initializer(Initializer::MASK_TYPE_FRAME, Proc::Color(1, 2, 3)));
    }
    // The counterpart: type 0 is accepted and turns a frame initializer into a palette one.
    Initializer initializer(Initializer::MASK_TYPE_FRAME, Proc::Color(1, 2, 3));
    Document document;
    document.serializer->Set("keyBlenderSettingsMaskType", 0LL);
    initializer.Deserialize(document.serializer);
    EXPECT_EQ(initializer.GetMaskType(), Initializer::MASK_TYPE_PALETTE);
}

TEST(HostileEffectDocument, AnEmptySimpleHandleMatchesNothing)
{
    // A document may name the simple class, which then has no settings to look at.
    Document document;
    EffectSettings::Serialize(document.serializer, "list",
                              {EffectSettingsSimple::Create(std::make_shared<Proc::SettingsEffectCrop>()),
                               FlipSettings::CreateBase(), CropSettings::CreateBase()});
    // Clearing the body keeps the element's class id, so the list still gets an object, but one
    // without settings. The index is cast because a literal 0 could also be taken for a null
    // pointer.
    document.root["list"][std::size_t(0)]["keyEffectItem"]["data"].Clear();
    IEffectSettings::List list;
    EffectSettings::Deserialize(document.serializer, "list", list);
    ASSERT_EQ(list.size(), 3u);
    ASSERT_FALSE(IEffectSettings::HasEffectSettings(*list[0]));

    // The first element was written from a crop but no longer holds it, so the search has to pass
    // it and return the third.
    EXPECT_EQ(IEffectSettings::Find(list, Proc::SettingsEffectCrop::CLASS_ID), list[2]);
    EXPECT_EQ(IEffectSettings::Find(IEffectSettings::ToConstList(list), ""), nullptr);
    EXPECT_THROW(list[0]->GetEffectSettings(), std::logic_error);
    EXPECT_FALSE(*list[2] == *list[0]);
    EXPECT_FALSE(*list[0] == *list[2]);

    SettingsEffectMaskBlender blender;
    blender.foregroundEffects = list;
    // The flip is the second element, so the erase must step over the empty one to reach it.
    EXPECT_TRUE(blender.EraseEffectImpl(Proc::SettingsEffectFlip::CLASS_ID, false));
    EXPECT_FALSE(blender == SettingsEffectMaskBlender());

    EffectsSettings step;
    step.effects = list;
    EffectsSettings copy(step);
    EXPECT_FALSE(copy == step) << "a simple element never equals another object";
    EXPECT_NO_THROW(ToJson(step));
}

TEST(HostileEffectDocument, NullEffectsNeverEnterAStep)
{
    const SettingsCore fromMutable{IEffectSettings::Ptr()};
    EXPECT_TRUE(fromMutable.effects.effects.empty());
    EXPECT_NO_THROW(ToJson(fromMutable));
    EXPECT_TRUE(fromMutable.effects == SettingsCore().effects);
    // The pointer type selects the behaviour: a null mutable pointer gives an empty step, while a
    // null const pointer is refused. EffectsSettings below accepts a null const pointer and stays
    // empty.
    EXPECT_THROW(SettingsCore{IEffectSettings::ConstPtr()}, std::invalid_argument);
    EXPECT_TRUE(EffectsSettings(IEffectSettings::ConstPtr()).effects.empty());
}
}
