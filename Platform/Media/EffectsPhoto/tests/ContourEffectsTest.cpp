/*
 * Draws polygons into GRAY8 masks and traces the outlines of the regions in such masks, under both
 * the default and the OpenCV implementation. The search test paints its input with the drawing
 * effect, so a fault in drawing can make it fail as well. Drawing changes the mask passed to
 * Process, whereas the search leaves the mask alone and puts contours and hierarchy into the
 * settings that GetSettingsBase returns. Those results therefore have to be read after Process and
 * before the next SetSettings.
 */
#include "PhotoEffectsTestSupport.h"

#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/ImplPhotoNames.h>
#include <Korvel/Proc/SettingsEffectDrawContours.h>
#include <Korvel/Proc/SettingsEffectFindContours.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using namespace Korvel;
using namespace PhotoEffectsTestSupport;
using Proc::Contour;
using Find = Proc::SettingsEffectFindContours;

namespace
{
// Here x is a byte offset, which equals the pixel column just for one-byte formats such as GRAY8.
std::uint8_t& Byte(boost::intrusive_ptr<Proc::IDataVideo> const& frame, int x, int y)
{
    return frame->GetPlane(0).GetRow(static_cast<std::uint32_t>(y))[x];
}

// The corners are inclusive, as a filled polygon covers its border: Rectangle(2, 3, 9, 8) paints 8
// x 6 pixels. The last corner joins back to the first without being repeated.
Contour Rectangle(int left, int top, int right, int bottom)
{
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

class KvEffectsPhotoContoursTest : public ::testing::TestWithParam<std::string>
{
protected:
    boost::intrusive_ptr<Proc::IOneInputEffectVideo> Effect(const std::string& classId) const
    {
        auto effect = Factory()->CreateOneInputEffectVideo(classId, GetParam());
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions work just in functions
        // returning void. A null effect is therefore returned, and the callers have to stop on it
        // themselves.
        EXPECT_TRUE(effect) << classId << " under " << GetParam();
        return effect;
    }
};
}

// A filled polygon covers its own border pixels, uses the colour's luminance whatever its alpha,
// draws no half-tones along slanted edges, and later polygons paint over earlier ones.
TEST_P(KvEffectsPhotoContoursTest, DrawFillsPolygonsWithPlainGreyValues)
{
    auto draw = Effect(Proc::SettingsEffectDrawContours::CLASS_ID);
    ASSERT_TRUE(draw);
    boost::intrusive_ptr<Proc::IDataVideo> mask = Frame(8, 20, 16, {0});
    // White at alpha 0.5 must still give 255, and the black below with alpha 0 must still give 0:
    // the alpha neither blends nor suppresses the fill.
    draw->SetSettings(Proc::SettingsEffectDrawContours(Rectangle(2, 3, 9, 8), Proc::Color::White(0.5)));
    draw->Process(mask);
    draw->SetSettings(Proc::SettingsEffectDrawContours(Rectangle(4, 5, 5, 6), Proc::Color::Black(0)));
    draw->Process(mask);
    draw->SetSettings(Proc::SettingsEffectDrawContours(Contour{{12, 1}, {19, 14}, {12, 14}}, Proc::Color(128, 128, 128)));
    draw->Process(mask);
    int white = 0, grey = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x)
        {
            const int value = Byte(mask, x, y);
            ASSERT_TRUE(value == 0 || value == 255 || value == 128) << "half-tone " << value << " at " << x << ", " << y;
            const bool inRectangle = x >= 2 && x <= 9 && y >= 3 && y <= 8;
            const bool inHole = x >= 4 && x <= 5 && y >= 5 && y <= 6;
            // The triangle starts at column 12, so the columns to its left can be checked exactly
            // against the rectangle and its hole.
            if (x < 12)
            {
                ASSERT_EQ(value, inRectangle && !inHole ? 255 : 0) << x << ", " << y;
            }
            white += value == 255;
            grey += value == 128;
        }
    // The rectangle has 8 * 6 = 48 pixels and the 2 x 2 hole takes 4. As the count runs over the
    // whole mask, 44 also means that no white pixel lies in the triangle's part.
    EXPECT_EQ(white, 8 * 6 - 4);
    // Two corners of the triangle are painted, while the pixel right of its tip is not: the
    // slanted edge moves 7 columns in 13 rows, about half a pixel per row.
    EXPECT_EQ(Byte(mask, 12, 1), 128);
    EXPECT_EQ(Byte(mask, 19, 14), 128);
    EXPECT_EQ(Byte(mask, 13, 1), 0);
    EXPECT_GT(grey, 40);
    // Nothing to draw leaves the mask alone; other pixel formats are refused.
    draw->SetSettings(Proc::SettingsEffectDrawContours(std::vector<Contour>{Contour{}}, Proc::Color::White(0)));
    // A list holding one contour without points is valid input and must not throw.
    draw->Process(mask);
    EXPECT_EQ(Byte(mask, 0, 0), 0);
    boost::intrusive_ptr<Proc::IDataVideo> bgra = Frame(28, 4, 4, {0, 0, 0, 255});
    EXPECT_THROW(draw->Process(bgra), Proc::EffectException);
}

// Regions nested three deep: the outer outline (no previous sibling, no parent), its hole as its
// child and an island in the hole as the hole's child; a second region beside it as the next
// sibling. Every boundary pixel is a point of its outline, and the frame is left alone.
TEST_P(KvEffectsPhotoContoursTest, FindReturnsEveryPointWithTheFullTree)
{
    auto draw = Effect(Proc::SettingsEffectDrawContours::CLASS_ID);
    auto find = Effect(Find::CLASS_ID);
    ASSERT_TRUE(draw && find);
    boost::intrusive_ptr<Proc::IDataVideo> mask = Frame(8, 40, 30, {0});
    // The order matters, as later shapes cover earlier ones: white square, black hole in it, white
    // island in the hole, then a grey region apart from them.
    const std::pair<Contour, Proc::Color> paint[] = {
        {Rectangle(2, 2, 21, 21), Proc::Color::White(0)},  {Rectangle(6, 6, 17, 17), Proc::Color::Black(0)},
        {Rectangle(10, 10, 13, 13), Proc::Color::White(0)}, {Rectangle(28, 4, 35, 8), Proc::Color(128, 128, 128)},
    };
    for (const auto& [contour, colour] : paint)
    {
        draw->SetSettings(Proc::SettingsEffectDrawContours(contour, colour));
        draw->Process(mask);
    }
    // With no mask values listed, any non-zero byte belongs to a region, so the white and the grey
    // shapes are found together.
    Find settings({}, Find::APPROX_NONE);
    settings.flag = true;
    find->SetSettings(settings);
    find->Process(mask);
    ASSERT_TRUE(mask);
    EXPECT_EQ(Byte(mask, 11, 11), 255);
    EXPECT_EQ(Byte(mask, 7, 7), 0);
    // The reference form of dynamic_cast throws std::bad_cast if the effect hands back settings of
    // another type.
    const auto& found = dynamic_cast<const Find&>(find->GetSettingsBase());
    ASSERT_EQ(found.contours.size(), 4u);
    ASSERT_EQ(found.hierarchy.size(), 4u);

    // Gives left, top, right and bottom, all inclusive. It starts from the first point, so the
    // contour must not be empty.
    auto boundsOf = [](const Contour& contour) {
        std::array<int, 4> box{contour[0].x, contour[0].y, contour[0].x, contour[0].y};
        for (const auto& p : contour)
            box = {std::min(box[0], p.x), std::min(box[1], p.y), std::max(box[2], p.x), std::max(box[3], p.y)};
        return box;
    };
    // A hierarchy entry holds the next sibling, the previous sibling, the first child and the
    // parent, with -1 for none. Two contours have no parent, and the left edge at column 2 tells
    // the outer one from the one beside it.
    int outer = -1, beside = -1;
    for (int i = 0; i < 4; ++i)
        if (found.hierarchy[i][3] == -1)
            (boundsOf(found.contours[i])[0] == 2 ? outer : beside) = i;
    ASSERT_GE(outer, 0);
    ASSERT_GE(beside, 0);
    // Either region may come first in the list, so the links are checked for both orders.
    EXPECT_TRUE(found.hierarchy[outer][0] == beside || found.hierarchy[beside][0] == outer);
    const int first = found.hierarchy[outer][1] == -1 ? outer : beside;
    EXPECT_EQ(found.hierarchy[first][1], -1);
    const int hole = found.hierarchy[outer][2];
    ASSERT_GE(hole, 0);
    EXPECT_EQ(found.hierarchy[hole][3], outer);
    const int island = found.hierarchy[hole][2];
    ASSERT_GE(island, 0);
    EXPECT_EQ(found.hierarchy[island][3], hole);
    EXPECT_EQ(found.hierarchy[island][2], -1);
    EXPECT_EQ(boundsOf(found.contours[outer]), (std::array<int, 4>{2, 2, 21, 21}));
    EXPECT_EQ(boundsOf(found.contours[island]), (std::array<int, 4>{10, 10, 13, 13}));
    // A closed outline counts a corner once: a side of 20 pixels adds 19 points, so 4 * 19 = 76.
    // The 8 x 5 grey region gives 2 * (7 + 4) = 22 in the same way.
    EXPECT_EQ(found.contours[outer].size(), 4u * 19u); // every boundary pixel of a 20 x 20 square
    EXPECT_EQ(found.contours[island].size(), 4u * 3u);
    EXPECT_EQ(found.contours[beside].size(), 2u * (7u + 4u));

    // Listed mask values pick the regions: only the grey one is traced.
    find->SetSettings(Find({128}, Find::APPROX_SIMPLE));
    find->Process(mask);
    const auto& grey = dynamic_cast<const Find&>(find->GetSettingsBase());
    ASSERT_EQ(grey.contours.size(), 1u);
    // The simple approximation keeps just the ends of straight runs, so the 22 points of this
    // rectangle shrink to its 4 corners.
    EXPECT_EQ(grey.contours[0].size(), 4u);
    EXPECT_EQ(grey.hierarchy[0], (std::array<std::int32_t, 4>{-1, -1, -1, -1}));

    // An empty mask has no outline.
    boost::intrusive_ptr<Proc::IDataVideo> empty = Frame(8, 5, 5, {0});
    // The search before this one found a contour, so the empty list also shows that an old result
    // does not linger in the settings.
    find->Process(empty);
    EXPECT_TRUE(dynamic_cast<const Find&>(find->GetSettingsBase()).contours.empty());
    boost::intrusive_ptr<Proc::IDataVideo> bgra = Frame(28, 4, 4, {0, 0, 0, 255});
    EXPECT_THROW(find->Process(bgra), Proc::EffectException);
}

INSTANTIATE_TEST_SUITE_P(Implementations, KvEffectsPhotoContoursTest,
                         ::testing::Values(Proc::ImplNames::DEFAULT, Proc::ImplPhotoNames::OPENCV),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.index == 0 ? "Default" : "OpenCv"; });
