// The painter factory and what every painter shares: the rows of the factory, the statistics of
// a fresh painter, the start mask, and the engine that owns the painter.

#include "PaintersTestSupport.h"

#include <Korvel/PhotoCore/Painters/EffectsPackageInputs.h>
#include <Korvel/PhotoCore/Painters/EffectsPackageWithBrush.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterClone.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterColorBrush.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterEffectBlender.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterEffectBrush.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelBrush.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelEraser.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelWand.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/SettingsPainterEffectBlender.h>
#include <Korvel/PhotoCore/SettingsPainterEffectsPackage.h>

#include <Korvel/Exception.h>

#include <typeinfo>

namespace PaintersTest
{
class PainterFactory : public PainterFixture
{
};

TEST_F(PainterFactory, EachSettingsClassMakesItsPainterAndOthersAreRefused)
{
    Open(Picture(PIX_FMT_RGB24, 40, 30));
    brush = CoreUtil::PhotoCoreBrush::Create(Brush(5));
    const std::vector<std::pair<ISettingsPainter::Ptr, const std::type_info*>> rows{
        {new SettingsPainterSelBrush, &typeid(Painters::PhotoCorePainterSelBrush)},
        {new SettingsPainterSelEraser, &typeid(Painters::PhotoCorePainterSelEraser)},
        {new SettingsPainterSelWand, &typeid(Painters::PhotoCorePainterSelWand)},
        {new SettingsPainterClone, &typeid(Painters::PhotoCorePainterClone)},
        {new SettingsPainterEffectBrush, &typeid(Painters::PhotoCorePainterEffectBrush)},
        {new SettingsPainterEffectBlenderWithBrush, &typeid(Painters::PhotoCorePainterEffectBlenderWithBrush)},
        {new SettingsPainterEffectBlenderWithErase, &typeid(Painters::PhotoCorePainterEffectBlenderWithErase)},
        {new SettingsPainterColorBrush, &typeid(Painters::PhotoCorePainterColorBrush)},
        {new SettingsPainterOneInputEffectBrush, &typeid(Painters::PhotoCorePainterEffectsPackageBrush)},
        {new SettingsPainterOneInputEffectEraser, &typeid(Painters::PhotoCorePainterEffectsPackageEraser)},
    };
    for (const auto& [settings, type] : rows)
    {
        Start(settings);
        EXPECT_EQ(typeid(*painter), *type) << settings->GetClassId();
        const Core::Property statistic = painter->GetStatistic();
        EXPECT_EQ(statistic["Painting time"].GetDouble(), 0.0);
        EXPECT_EQ(statistic["Painted count"].GetInt64(), 0);
        EXPECT_EQ(statistic["Patching time"].GetDouble(), 0.0);
        EXPECT_EQ(statistic["Patched count"].GetInt64(), 0);
    }

    // The whole-image package painters draw nothing per point: they are no brush painters.
    const std::vector<std::pair<ISettingsPainter::Ptr, const std::type_info*>> packageRows{
        {new SettingsPainterEffectsPackageOneInput, &typeid(Painters::PhotoCorePainterEffectsPackageOneInput)},
        {new SettingsPainterEffectsPackageTwoInput, &typeid(Painters::PhotoCorePainterEffectsPackageTwoInput)},
        {new SettingsPainterEffectsPackageBlendSource, &typeid(Painters::PhotoCorePainterEffectsPackageBlendSource)},
    };
    for (const auto& [settings, type] : packageRows)
    {
        painter.reset();
        painterSettings = settings;
        const IPhotoCorePainter::Initializer init{painterSettings, brush, Undo(), engine.get(), blenders,
                                                  startMask, cacheInfo, true};
        painter.reset(PhotoCorePainterImpl::Create(init));
        EXPECT_EQ(typeid(*painter), *type) << settings->GetClassId();
        EXPECT_TRUE(painter->IsSaveSlow()) << settings->GetClassId();
    }

    for (const ISettingsPainter::Ptr& settings : {ISettingsPainter::Ptr(new SettingsPainter),
                                                  ISettingsPainter::Ptr(new SettingsPainterSelSmooth)})
    {
        try
        {
            Start(settings);
            ADD_FAILURE() << settings->GetClassId() << " made a painter";
        }
        catch (const PhotoCoreException& e)
        {
            const std::string* description = boost::get_error_info<Korvel::TagDescription>(e);
            ASSERT_TRUE(description);
            EXPECT_EQ(*description, "Unknown painter type (" + settings->GetClassId() + ")!");
        }
    }
}

TEST_F(PainterFactory, PaintingCountsPointsAndPatches)
{
    Open(Picture(PIX_FMT_RGB24, 40, 30));
    brush = CoreUtil::PhotoCoreBrush::Create(Brush(5));
    Start(new SettingsPainterSelBrush);
    EXPECT_TRUE(painter->PaintXY(10, 10).frame);
    EXPECT_FALSE(painter->PaintXY(10, 10).frame) << "the same point changes nothing";
    const Core::Property statistic = painter->GetStatistic();
    EXPECT_EQ(statistic["Painted count"].GetInt64(), 2);
    EXPECT_EQ(statistic["Patched count"].GetInt64(), 1);
    EXPECT_EQ(Core::GetValue<std::uint64_t>(statistic["count"]), 3u);
}

TEST_F(PainterFactory, TheWorkingMaskIsACopyOfTheStartMaskOrOfTheCurrentMask)
{
    Open(Picture(PIX_FMT_RGB24, 40, 30));
    brush = CoreUtil::PhotoCoreBrush::Create(Brush(3, 0, 91));
    const FramePtr given = MakeFilled(PIX_FMT_GRAY8, 40, 30, 0);
    PhotoCorePainterBrush& fromGiven = Start(new SettingsPainterSelBrush, given);
    EXPECT_TRUE(fromGiven.AlphaExists()) << "a given mask may hold values anywhere";
    fromGiven.PaintXY(5, 5);
    EXPECT_EQ(ByteAt(given, 5, 5), 0) << "painting leaves the given mask alone";
    painter->Save(false);
    const FramePtr stored = Undo()->GetMask(NO_INDEX);
    ASSERT_TRUE(stored);

    PhotoCorePainterBrush& fromCurrent = Start(new SettingsPainterSelBrush);
    EXPECT_NE(fromCurrent.GetAlpha().get(), stored.get());
    EXPECT_EQ(Pixels(fromCurrent.GetAlpha()), Pixels(stored));
    fromCurrent.PaintXY(30, 20);
    EXPECT_EQ(ByteAt(stored, 30, 20), 0) << "painting leaves the stored mask alone";

    PhotoCorePainterBrush& clone = Start(new SettingsPainterClone);
    EXPECT_FALSE(clone.AlphaExists()) << "the clone stamp starts empty";
    EXPECT_EQ(clone.GetVideo().get(), Undo()->GetVideo(NO_INDEX).get()) << "nothing painted: the image itself";
}

// The painter does not hold the engine: the engine goes with its last outside reference, while a
// stroke is running, and the painter is ended without reaching it.
TEST_F(PainterFactory, APainterDoesNotKeepItsEngineAlive)
{
    Open(Picture(PIX_FMT_RGB24, 40, 30));
    engine->GetEventHandlerRegistrator().UnregisterDrawerEventHandler(&handlers);
    engine->UnregisterCoreEventHandler(&handlers);
    brush = CoreUtil::PhotoCoreBrush::Create(Brush(5));
    const long before = engine->GetRefCount();
    Start(new SettingsPainterSelBrush).PaintXY(10, 10);
    EXPECT_EQ(engine->GetRefCount(), before);

    const IPhotoCoreUndo::Ptr undo = Undo();
    const long undoBefore = undo->GetRefCount();
    engine.reset();
    EXPECT_EQ(undo->GetRefCount(), undoBefore - 1) << "the engine went and let go of its undo storage";
    painter.reset();
}
}
