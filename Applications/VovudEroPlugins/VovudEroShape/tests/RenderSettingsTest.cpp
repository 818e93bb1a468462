#include <Korvel/VovudEro/VovudEroShape/RenderSettings.h>

#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/Testing/LogCapture.h>

#include <gtest/gtest.h>

#include <typeinfo>
#include <utility>

using namespace Korvel::PhotoCore;
using Korvel::Testing::LogCapture;
using Korvel::VovudEro::VovudEroShape::GetRenderSettings;
using LineSettings = LineInfoBaseDetails::RenderingTypeLineBase;

// A marker has no line settings: the quiet lookup answers null without a word, the loud one logs
// the caller's message as an error and raises the cast's own std::bad_cast.
TEST(RenderSettings, MissingSettingsAreNullWhenQuietAndAnErrorOtherwise)
{
    ShapeInfo marker{MarkerInfo(IToolsId::NONE)};
    const ShapeInfo& constMarker = marker;
    {
        LogCapture log;
        EXPECT_EQ(GetRenderSettings<LineSettings>(marker, true, "marker has no line"), nullptr);
        EXPECT_EQ(GetRenderSettings<LineSettings>(constMarker, true, "marker has no line"), nullptr);
        EXPECT_TRUE(log.Texts().empty());
    }
    {
        LogCapture log;
        EXPECT_THROW(GetRenderSettings<LineSettings>(marker, false, "marker has no line"), std::bad_cast);
        EXPECT_THROW(GetRenderSettings<LineSettings>(constMarker, false, "const marker has no line"),
                     std::bad_cast);
        const auto errors = log.Texts(google::GLOG_ERROR);
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_EQ(errors[0], "marker has no line");
        EXPECT_EQ(errors[1], "const marker has no line");
    }
}

// Each kind answers for the settings it has, through any of its bases.
TEST(RenderSettings, KindsAnswerForTheSettingsTheyHave)
{
    ShapeInfo marker{MarkerInfo(IToolsId::NONE)};
    ShapeInfo text{TextInfo(IToolsId::NONE)};
    ShapeInfo rectangle{RectangleInfo(IToolsId::NONE)};
    EXPECT_NE(GetRenderSettings<RenderingTypeBase>(marker, true, ""), nullptr);
    EXPECT_NE(GetRenderSettings<TextInfoDetails::RenderingType>(text, true, ""), nullptr);
    EXPECT_EQ(GetRenderSettings<LineSettings>(text, true, ""), nullptr);
    EXPECT_NE(GetRenderSettings<LineSettings>(rectangle, true, ""), nullptr);
    EXPECT_EQ(GetRenderSettings<TextInfoDetails::RenderingType>(rectangle, true, ""), nullptr);
}

// The pointer leads into the shape itself: every handle sharing the shape sees a write.
TEST(RenderSettings, ReturnedPointerWritesThroughToTheShape)
{
    ShapeInfo arrow{ArrowInfo(IToolsId::NONE)};
    const ShapeInfo sharing = arrow;

    LineSettings* line = GetRenderSettings<LineSettings>(arrow, false, "arrow has a line");
    ASSERT_NE(line, nullptr);
    line->thickness = 17;

    const auto& stored = dynamic_cast<const ArrowInfoDetails::RenderingType&>(sharing.GetImpl().RenderingSettings());
    EXPECT_EQ(stored.thickness, 17);
    EXPECT_EQ(GetRenderSettings<LineSettings>(sharing, false, "")->thickness, 17);
}
