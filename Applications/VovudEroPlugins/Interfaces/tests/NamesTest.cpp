/*
 * Pins the texts that other code may match literally: the position names that are parsed and a
 * selection of the shared constants. Both tests walk a table of cases with EXPECT checks, so one
 * wrong row is reported and the remaining rows still run.
 */
#include <Korvel/VovudEro/IDrawingTool.h>
#include <Korvel/VovudEro/IObjectsConnectorID.h>
#include <Korvel/VovudEro/PaintTools.h>
#include <Korvel/VovudEro/PluginNames.h>
#include <Korvel/VovudEro/Position.h>
#include <Korvel/VovudEro/PropertyConstants.h>
#include <Korvel/VovudEro/WorkspaceConstants.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace VovudEro = Korvel::VovudEro;
using VovudEro::Position;
using VovudEro::VovudEroInt::IObjectsConnectorID;

TEST(PaintToolRegistryNames, PositionFromStringTakesOnlyTheExactTexts)
{
    // The zero rows after Position::Right each break the match in one way: letter case, a missing
    // prefix, empty text, stray spaces, or two names joined. The joined text gives 0, not 4+2=6,
    // because flags are not combined while parsing.
    const std::vector<std::pair<QString, int>> cases{
        {"Position::None", 0},
        {"Position::Bottom", 1},
        {"Position::Top", 2},
        {"Position::Left", 4},
        {"Position::Right", 8},
        {"Position::left", 0},
        {"Left", 0},
        {"", 0},
        {"Position::None ", 0},
        {" Position::Right", 0},
        {"Position::Left|Position::Top", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(static_cast<int>(VovudEro::PositionFromString(text)), value) << text.toStdString();
}

TEST(PaintToolRegistryNames, ConstantsHaveTheirShippedValues)
{
    // Holding both sides as std::string makes the comparison one of content; the property names
    // are plain char pointers, which EXPECT_EQ would otherwise compare by address.
    const std::vector<std::pair<std::string, std::string>> cases{
        {VovudEro::PaintTools::EMPTY, "EMPTY"},
        {VovudEro::PaintTools::SHAPE_ARROW, "SHAPE_ARROW"},
        {VovudEro::PaintTools::TEXT, "TEXT"},
        {VovudEro::PaintTools::RETOUCH_FACE_SHAPE, "RETOUCH_FACE_SHAPE"},
        {VovudEro::PaintTools::TEST_ERASE, "TEST_ERASE"},
        {VovudEro::PluginNames::SHAPE, "PicKitShape"},
        {VovudEro::PluginNames::TEXT, "PicKitText"},
        {VovudEro::PluginNames::CROP, "PicKitCrop"},
        {VovudEro::IDrawingTool::EMPTY_DRAWER, ""},
        {VovudEro::IRestorable::VALUE, "Value"},
        {VovudEro::IWorkspaceController::LOCK_NAME.toStdString(), "lock"},
        {IObjectsConnectorID::SHOW_IMAGE_WITH_MASK.toStdString(), "SHOW_SCENE_ITEMS_WITH_MASK"},
        {IObjectsConnectorID::SCALE_CANCHED.toStdString(), "SCALE_CANCHED"},
        {IObjectsConnectorID::EDIT_TEXT_MODE_ACTIVATED.toStdString(), "EDIT_TEXT_MODE_ACTIVATED"},
        {IObjectsConnectorID::RESET_MODE_ACTIVATED.toStdString(), "RESET_MODE_ACTIVATED"},
        {VovudEro::PropertyConstants::TOOLTIP, "tooltipText"},
        {VovudEro::PropertyConstants::HOVERED, "hover"},
        {VovudEro::PropertyConstants::UI_INTERACTION, "interaction"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(value, expected);
}
