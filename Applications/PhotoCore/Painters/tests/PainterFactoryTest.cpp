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
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelBrushRefineRemoveBackground.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelBrushRemoveBackground.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelEraser.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelEraserRemoveBackground.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelLasso.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelSmoothRemoveBackground.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelWand.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/SettingsPainterEffectBlender.h>
#include <Korvel/PhotoCore/SettingsPainterEffectsPackage.h>
#include <Korvel/PhotoCore/SettingsPainterRemoveBackground.h>

#include <Korvel/Exception.h>

#include <typeinfo>

namespace PaintersTest
{
// Runs painters made by the factory against an engine opened on a 40 by 30 RGB picture. The
// picture and brush must be set up before a painter is made, because the initializer takes both
// the brush and the undo storage of the engine. Start drops the previous painter before it makes
// the next one, so a painter reference it returned is dead after the next call. Results are read
// back from the painter's statistics, its frames, the undo storage and the reference counts.
class PainterFactory : public PainterFixture
{
};

TEST_F(PainterFactory, EachSettingsClassMakesItsPainterAndOthersAreRefused)
{
    Open(Picture(PIX_FMT_RGB24, 40, 30));
    brush = CoreUtil::PhotoCoreBrush::Create(Brush(5));
    struct Row
    {
        // The row owns its settings object, which stays alive until the table goes at the end of
        // the test.
        ISettingsPainter::Ptr settings;
        const char* classId;
        // A pointer, because type_info cannot be copied; the object typeid refers to lasts as long
        // as the program.
        const std::type_info* painter;
        bool slowSave;
    };
    // Every row of the factory, with the class id each settings class must carry.
    const std::vector<Row> rows{
        {new SettingsPainterSelBrush, "typePaintSelBrush", &typeid(Painters::PhotoCorePainterSelBrush), false},
        {new SettingsPainterSelEraser, "typePaintSelEraser", &typeid(Painters::PhotoCorePainterSelEraser), false},
        {new SettingsPainterSelWand, "typePaintSelWand", &typeid(Painters::PhotoCorePainterSelWand), false},
        {new SettingsPainterSelLasso, "typePaintSelLasso", &typeid(Painters::PhotoCorePainterSelLasso), false},
        {new SettingsPainterSelPolygon, "typePaintSelPolygon", &typeid(Painters::PhotoCorePainterSelLasso), false},
        {new SettingsPainterClone, "typePaintPaintClone", &typeid(Painters::PhotoCorePainterClone), false},
        {new SettingsPainterEffectBrush, "typePaintEffectBrush", &typeid(Painters::PhotoCorePainterEffectBrush), false},
        {new SettingsPainterEffectsPackageBlendSource, "typePaintEffectsPackageBlendSource",
         &typeid(Painters::PhotoCorePainterEffectsPackageBlendSource), true},
        {new SettingsPainterEffectsPackageOneInput, "typePaintEffectsPackage",
         &typeid(Painters::PhotoCorePainterEffectsPackageOneInput), true},
        {new SettingsPainterEffectsPackageTwoInput, "typePaintEffectsPackageTwoInput",
         &typeid(Painters::PhotoCorePainterEffectsPackageTwoInput), true},
        {new SettingsPainterSelBrushForegroundRemoveBackground, "typePaintSelBrushForeground",
         &typeid(Painters::PhotoCorePainterSelBrushRemoveBackground), true},
        {new SettingsPainterSelBrushBackgroundRemoveBackground, "typePaintSelBrushBackground",
         &typeid(Painters::PhotoCorePainterSelBrushRemoveBackground), true},
        {new SettingsPainterSelBrushRefineRemoveBackground, "typePaintSelBrushRefine",
         &typeid(Painters::PhotoCorePainterSelBrushRefineRemoveBackground), true},
        {new SettingsPainterSelEraserRemoveBackground, "typePaintSelEraserBackground",
         &typeid(Painters::PhotoCorePainterSelEraserRemoveBackground), true},
        {new SettingsPainterOneInputEffectBrush, "typePaintEffectsPackageBrush",
         &typeid(Painters::PhotoCorePainterEffectsPackageBrush), true},
        {new SettingsPainterOneInputEffectEraser, "typePaintEffectsPackageEraserBrush",
         &typeid(Painters::PhotoCorePainterEffectsPackageEraser), true},
        {new SettingsPainterEffectBlenderWithBrush, "typePaintEffectBlenderWithBrush",
         &typeid(Painters::PhotoCorePainterEffectBlenderWithBrush), false},
        {new SettingsPainterEffectBlenderWithErase, "typePaintEffectBlenderWithErase",
         &typeid(Painters::PhotoCorePainterEffectBlenderWithErase), false},
        {new SettingsPainterColorBrush, "typePaintColorBrush", &typeid(Painters::PhotoCorePainterColorBrush), false},
        {new SettingsPainterSelSmoothRemoveBackground, "typePaintSelSmoothRemoveBackground",
         &typeid(Painters::PhotoCorePainterSelSmoothRemoveBackground), false},
    };
    // Catches a row dropped or added by accident; a deliberate change of the table must change
    // this number too.
    ASSERT_EQ(rows.size(), 20u);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.classId);
        EXPECT_EQ(row.settings->GetClassId(), row.classId);
        painter.reset();
        painterSettings = row.settings;
        // Built here rather than through Start, so the painter is never started and its statistics
        // are still those of a fresh one. Start would also require each painter to be a
        // PhotoCorePainterBrush.
        const IPhotoCorePainter::Initializer init{painterSettings, brush, Undo(), engine.get(), blenders,
                                                  startMask, cacheInfo, false};
        painter.reset(PhotoCorePainterImpl::Create(init));
        ASSERT_TRUE(painter);
        // Applied to the dereferenced pointer, typeid gives the dynamic type and needs an exact
        // match: a class derived from the expected one fails. Two settings classes may share a
        // painter, as the lasso and polygon rows do.
        EXPECT_EQ(typeid(*painter), *row.painter);
        EXPECT_EQ(painter->IsSaveSlow(), row.slowSave);
        const Core::Property statistic = painter->GetStatistic();
        EXPECT_EQ(statistic["Painting time"].GetDouble(), 0.0);
        EXPECT_EQ(statistic["Painted count"].GetInt64(), 0);
        EXPECT_EQ(statistic["Patching time"].GetDouble(), 0.0);
        EXPECT_EQ(statistic["Patched count"].GetInt64(), 0);
    }
    painter.reset();

    // Both elements are spelled as Ptr because a braced list in a range-for needs a single type,
    // and two raw pointers to different classes have none. SettingsPainterSelSmooth is refused
    // although its RemoveBackground counterpart has a row above.
    for (const ISettingsPainter::Ptr& settings : {ISettingsPainter::Ptr(new SettingsPainter),
                                                  ISettingsPainter::Ptr(new SettingsPainterSelSmooth)})
    {
        try
        {
            // The exception leaves Start before the new painter is stored, so the member stays
            // empty for the next round.
            Start(settings);
            ADD_FAILURE() << settings->GetClassId() << " made a painter";
        }
        catch (const PhotoCoreException& e)
        {
            // Gives null when the exception carries no such tag, hence the assertion before the
            // pointer is read.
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
    // The point still counts as painted but yields no patch, which is why the totals below are 2
    // painted and 1 patched.
    EXPECT_FALSE(painter->PaintXY(10, 10).frame) << "the same point changes nothing";
    const Core::Property statistic = painter->GetStatistic();
    EXPECT_EQ(statistic["Painted count"].GetInt64(), 2);
    EXPECT_EQ(statistic["Patched count"].GetInt64(), 1);
    EXPECT_EQ(Core::GetValue<std::uint64_t>(statistic["count"]), 3u);
}

TEST_F(PainterFactory, TheWorkingMaskIsACopyOfTheStartMaskOrOfTheCurrentMask)
{
    Open(Picture(PIX_FMT_RGB24, 40, 30));
    // A hard brush with a nonzero index, so that a painted pixel can be told from the zeros of the
    // mask.
    brush = CoreUtil::PhotoCoreBrush::Create(Brush(3, 0, 91));
    const FramePtr given = MakeFilled(PIX_FMT_GRAY8, 40, 30, 0);
    PhotoCorePainterBrush& fromGiven = Start(new SettingsPainterSelBrush, given);
    // Holds even though this mask is all zeros: being given a mask is enough, whatever its
    // content.
    EXPECT_TRUE(fromGiven.AlphaExists()) << "a given mask may hold values anywhere";
    fromGiven.PaintXY(5, 5);
    EXPECT_EQ(ByteAt(given, 5, 5), 0) << "painting leaves the given mask alone";
    // Puts the painted mask into the undo storage, where it becomes the current mask that the next
    // painter starts from.
    painter->Save(false);
    const FramePtr stored = Undo()->GetMask(NO_INDEX);
    ASSERT_TRUE(stored);

    // With no mask given, the painter falls back to the current one. The first painter is
    // destroyed here, so fromGiven must not be used any more.
    PhotoCorePainterBrush& fromCurrent = Start(new SettingsPainterSelBrush);
    // A different frame with equal pixels is what proves a copy; sharing the stored frame would
    // let a stroke alter the undo history.
    EXPECT_NE(fromCurrent.GetAlpha().get(), stored.get());
    EXPECT_EQ(Pixels(fromCurrent.GetAlpha()), Pixels(stored));
    // Far from the first stroke at (5, 5), so the stored mask is 0 here and a write through to it
    // would show.
    fromCurrent.PaintXY(30, 20);
    EXPECT_EQ(ByteAt(stored, 30, 20), 0) << "painting leaves the stored mask alone";

    // The mask saved above is still current, yet this painter must not take it over.
    PhotoCorePainterBrush& clone = Start(new SettingsPainterClone);
    EXPECT_FALSE(clone.AlphaExists()) << "the clone stamp starts empty";
    // Compares addresses: without a stroke the preview is the very frame in the undo storage, not
    // an equal copy.
    EXPECT_EQ(clone.GetVideo().get(), Undo()->GetVideo(NO_INDEX).get()) << "nothing painted: the image itself";
}

// The painter does not hold the engine: the engine goes with its last outside reference, while a
// stroke is running, and the painter is ended without reaching it.
TEST_F(PainterFactory, APainterDoesNotKeepItsEngineAlive)
{
    Open(Picture(PIX_FMT_RGB24, 40, 30));
    // The engine is released inside this test, so the fixture's handlers are taken off it while it
    // still exists.
    engine->GetEventHandlerRegistrator().UnregisterDrawerEventHandler(&handlers);
    engine->UnregisterCoreEventHandler(&handlers);
    brush = CoreUtil::PhotoCoreBrush::Create(Brush(5));
    // Taken before the painter exists; an equal count in mid-stroke shows that the painter added
    // no reference.
    const long before = engine->GetRefCount();
    Start(new SettingsPainterSelBrush).PaintXY(10, 10);
    EXPECT_EQ(engine->GetRefCount(), before);

    // A reference of our own, since Undo() goes through the engine and cannot be called once that
    // is released.
    const IPhotoCoreUndo::Ptr undo = Undo();
    const long undoBefore = undo->GetRefCount();
    engine.reset();
    // A drop of exactly one is the engine's own reference. Had anything else kept the engine
    // alive, the count would not have moved.
    EXPECT_EQ(undo->GetRefCount(), undoBefore - 1) << "the engine went and let go of its undo storage";
    // The painter was given a plain engine pointer that now dangles, so its destructor must not
    // follow it.
    painter.reset();
}
}
