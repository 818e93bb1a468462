// The painter factory's rows of the selection tools: which painter each settings class makes, and
// which of them take long to save.

#include "SelectionTestSupport.h"

#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelBrushRefineRemoveBackground.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelBrushRemoveBackground.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelEraserRemoveBackground.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelLasso.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelSmoothRemoveBackground.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelWand.h>
#include <Korvel/PhotoCore/SettingsPainterRemoveBackground.h>

#include <typeinfo>

namespace SelectionTest
{
// Adds nothing to the fixture; the empty subclass gives these rows a suite name of their own while
// StartPainter and the brush come from SelectionFixture.
class PicCoreSelectionPainterRows : public SelectionFixture
{
};

// Lasso and polygon expect the same painter type, and so do the foreground and background brushes,
// so the class id is what tells those settings apart.
TEST_F(PicCoreSelectionPainterRows, EachSelectionToolsSettingsMakeItsPainter)
{
    Open(Picture(PIX_FMT_RGB24, 40, 30));
    brush = CoreUtil::PhotoCoreBrush::Create(Brush(5, 0, BrushIndex::INDEX_SELECT_FOREGROUND));
    const struct
    {
        // The intrusive pointer owns the new settings object, which therefore lives until the
        // table goes out of scope.
        ISettingsPainter::Ptr settings;
        const char* classId;
        // A pointer, because std::type_info cannot be copied; the object behind it lasts for the
        // whole program.
        const std::type_info* painter;
        bool slowSave;
    } rows[] = {
        {new SettingsPainterSelWand, "typePaintSelWand", &typeid(Painters::PhotoCorePainterSelWand), false},
        {new SettingsPainterSelLasso, "typePaintSelLasso", &typeid(Painters::PhotoCorePainterSelLasso), false},
        {new SettingsPainterSelPolygon, "typePaintSelPolygon", &typeid(Painters::PhotoCorePainterSelLasso), false},
        {new SettingsPainterSelBrushForegroundRemoveBackground, "typePaintSelBrushForeground",
         &typeid(Painters::PhotoCorePainterSelBrushRemoveBackground), true},
        {new SettingsPainterSelBrushBackgroundRemoveBackground, "typePaintSelBrushBackground",
         &typeid(Painters::PhotoCorePainterSelBrushRemoveBackground), true},
        {new SettingsPainterSelBrushRefineRemoveBackground, "typePaintSelBrushRefine",
         &typeid(Painters::PhotoCorePainterSelBrushRefineRemoveBackground), true},
        {new SettingsPainterSelEraserRemoveBackground, "typePaintSelEraserBackground",
         &typeid(Painters::PhotoCorePainterSelEraserRemoveBackground), true},
        {new SettingsPainterSelSmoothRemoveBackground, "typePaintSelSmoothRemoveBackground",
         &typeid(Painters::PhotoCorePainterSelSmoothRemoveBackground), false},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(row.settings->GetClassId(), row.classId);
        // The reference points into the fixture's painter, which the next StartPainter call
        // resets, so it must not be kept beyond this round.
        IPhotoCorePainter& made = StartPainter(row.settings);
        // On a reference to a polymorphic class typeid gives the type of the object itself, so a
        // painter merely derived from the expected class would fail here.
        EXPECT_EQ(typeid(made), *row.painter) << row.classId;
        EXPECT_EQ(made.IsSaveSlow(), row.slowSave) << row.classId;
    }
}
}
