// Keeping rectangles on the screens: moving sides with the minimum size, pulling a dragged side
// back onto the screens, cropping picked windows and moving rectangles back onto the screens.

#include "FakeCanvas.h"

#include "AreaSelector/RectAndPositioningTools.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
using namespace Korvel::Rv::Service::AreaSelector;

QRect Corners(int l, int t, int r, int b)
{
    return QRect(QPoint(l, t), QPoint(r, b));
}

TEST(RectToolsTest, OuterRectPutsTheOddUnitOnTopAndLeft)
{
    const QRect r = Corners(100, 100, 199, 149);
    EXPECT_EQ(GetOuterRect(r, 3), Corners(98, 98, 200, 150));
    EXPECT_EQ(GetOuterRect(r, 4), Corners(98, 98, 201, 151));
    EXPECT_EQ(GetOuterRect(r, 1), Corners(99, 99, 199, 149));
}

TEST(RectToolsTest, SidePointsAndSideMovesKeepSixteenPixels)
{
    const QRect r = Corners(10, 20, 109, 69);
    EXPECT_EQ(GetRectSidePoint(r, RectSide::Center), QPoint(59, 44));
    EXPECT_EQ(GetRectSidePoint(r, RectSide::Left), QPoint(10, 0));
    EXPECT_EQ(GetRectSidePoint(r, RectSide::Bottom), QPoint(0, 69));
    EXPECT_EQ(GetRectSidePoint(r, RectSide::TopRight), QPoint(109, 20));
    EXPECT_EQ(GetRectSidePoint(r, RectSide::None), QPoint(0, 0));

    struct Case
    {
        RectSide side;
        QPoint to;
        QRect expected;
    };
    const Case cases[] = {
        {RectSide::Left, {500, 0}, Corners(94, 20, 109, 69)},     // past the right edge: 16 wide
        {RectSide::Left, {0, 0}, Corners(0, 20, 109, 69)},
        {RectSide::Right, {0, 0}, Corners(10, 20, 25, 69)},
        {RectSide::Top, {0, 100}, Corners(10, 54, 109, 69)},
        {RectSide::Bottom, {0, 100}, Corners(10, 20, 109, 100)},
        {RectSide::BottomRight, {200, 300}, Corners(10, 20, 200, 300)},
        {RectSide::TopLeft, {500, 500}, Corners(94, 54, 109, 69)},
        {RectSide::Center, {200, 200}, Corners(151, 176, 250, 225)},
        {RectSide::None, {200, 200}, r},
    };
    for (const Case& c : cases)
    {
        QRect moved = r;
        MoveRectSide(moved, c.side, c.to);
        EXPECT_EQ(moved, c.expected) << static_cast<int>(c.side);
    }
}

TEST(RectToolsTest, BestRectangleStopsAtTheScreenEdge)
{
    const QRegion screen(0, 0, 1000, 800);
    const QRect r = Corners(100, 100, 299, 199);
    EXPECT_EQ(FindBestRectangle(r, RectSide::Right, QPoint(299, 0), QPoint(0, 0), screen), r);
    // Dragging the right side 1000 pixels to the right ends at the screen's last column.
    EXPECT_EQ(FindBestRectangle(r, RectSide::Right, QPoint(299, 0), QPoint(1000, 0), screen), Corners(100, 100, 999, 199));
    // A rectangle already off the screen: no move keeps it inside.
    const QRect outside = Corners(900, 100, 1099, 199);
    EXPECT_TRUE(FindBestRectangle(outside, RectSide::Left, QPoint(900, 0), QPoint(5, 0), screen).isNull());
    EXPECT_EQ(CorrectRectangle(outside, RectSide::Left, QPoint(900, 0), QPoint(5, 0), screen), outside);
}

TEST(RectToolsTest, CornerDraggedOutOfTheScreensKeepsTheAxisThatCarriesItFurthest)
{
    const QRegion screen(0, 0, 1000, 800);
    const QRect r = Corners(100, 100, 299, 199);
    // Down and right, past the bottom: two thirds of the full move fit and carry the corner
    // furthest.
    EXPECT_EQ(CorrectRectangle(r, RectSide::BottomRight, QPoint(299, 199), QPoint(500, 900), screen),
              Corners(100, 100, 633, 799));
    // Already on the bottom edge: only the horizontal move gets anywhere.
    const QRect low = Corners(100, 700, 299, 799);
    EXPECT_EQ(CorrectRectangle(low, RectSide::BottomRight, QPoint(299, 799), QPoint(300, 100), screen),
              Corners(100, 700, 599, 799));
    EXPECT_EQ(CorrectRectangle(r, RectSide::BottomRight, QPoint(299, 199), QPoint(0, 0), screen), r);
}

TEST(RectToolsTest, WidestUsablePieceAndCropping)
{
    EXPECT_TRUE(FindRectWithMaxWidth({}).isNull());
    EXPECT_EQ(FindRectWithMaxWidth({QRect(0, 0, 300, 10), QRect(0, 0, 100, 100)}), QRect(0, 0, 100, 100));
    EXPECT_EQ(FindRectWithMaxWidth({QRect(0, 0, 300, 10), QRect(0, 0, 200, 10)}), QRect(0, 0, 300, 10));
    // A window overlapping the screens in a 10 x 100 strip: 16 x 100 at the strip's top-left.
    EXPECT_EQ(CropRectByRegion(QRect(-190, 50, 200, 100), QRegion(0, 0, 1000, 800)), QRect(0, 50, 16, 100));
    EXPECT_EQ(CropRectByRegion(QRect(100, 100, 50, 50), QRegion(0, 0, 1000, 800)), QRect(100, 100, 50, 50));
}

TEST(RectToolsTest, AdjustingMovesRectanglesBackOntoTheScreens)
{
    const auto one = std::make_shared<FakeCanvas>(std::vector<QRect>{QRect(0, 0, 1280, 800)});
    EXPECT_EQ(AdjustRectToScreens(QRect(100, 100, 200, 100), one), QRect(100, 100, 200, 100));
    // Half beyond the right edge: moved left, same size, until it fits.
    EXPECT_EQ(AdjustRectToScreens(QRect(1180, 100, 200, 100), one), QRect(1080, 100, 200, 100));
    // Larger than every screen: the screen it overlapped most.
    EXPECT_EQ(AdjustRectToScreens(QRect(-10, -10, 1400, 900), one), QRect(0, 0, 1280, 800));

    const auto two = std::make_shared<FakeCanvas>(std::vector<QRect>{QRect(0, 0, 1280, 800), QRect(1280, 0, 1024, 768)});
    // Below the shorter second screen: moved up onto it.
    EXPECT_EQ(AdjustRectToScreens(QRect(1400, 700, 200, 100), two), QRect(1400, 668, 200, 100));
    // A picked window reaching off the desktop is cropped, then kept.
    EXPECT_EQ(CropAndAdjustRectToScreens(QRect(2200, 100, 300, 200), two), QRect(2200, 100, 104, 200));
}

// The move onto the screens as a walk one unit at a time states it: the reference the tools'
// result must equal.
std::optional<QRect> WalkTowards(const QRect& r, const QPoint& target, const QRegion& screens)
{
    const QPoint c = r.center();
    const int sx = target.x() < c.x() ? -1 : 1;
    const int sy = target.y() < c.y() ? -1 : 1;
    const int halfWidth = (r.right() - r.left()) / 2;
    const int halfHeight = (r.bottom() - r.top()) / 2;
    int cx = c.x();
    for (; cx != target.x() + sx; cx += sx)
    {
        const QRect candidate(QPoint(cx - halfWidth, c.y() - halfHeight), r.size());
        if ((screens & candidate).boundingRect().width() == candidate.width())
            break;
    }
    for (int cy = c.y(); cy != target.y() + sy; cy += sy)
    {
        const QRect candidate(QPoint(cx - halfWidth, cy - halfHeight), r.size());
        if (IsRectEntirelyInRegion(candidate, screens))
            return candidate;
    }
    return std::nullopt;
}

QRect WalkOntoTheScreens(const QRect& r, const std::vector<QRect>& screens)
{
    QRegion region;
    for (const QRect& screen : screens)
        region += screen;
    if (IsRectEntirelyInRegion(r, region))
        return r;
    QRect best;
    qint64 bestArea = 0;
    QRect all;
    for (const QRect& screen : screens)
    {
        const QRect overlap = screen & r;
        if (qint64(overlap.width()) * overlap.height() > bestArea)
        {
            bestArea = qint64(overlap.width()) * overlap.height();
            best = screen;
        }
        all = all | screen;
    }
    if (const auto found = WalkTowards(r, best.center(), region))
        return *found;
    if (const auto found = WalkTowards(r, all.center(), region))
        return *found;
    return best;
}

// Every rectangle of a grid over and around three unevenly placed screens ends where the walk
// ends: the same stops, without walking every unit.
TEST(RectToolsTest, AdjustingStopsWhereAWalkOneUnitAtATimeStops)
{
    const std::vector<QRect> screens{QRect(0, 0, 1280, 800), QRect(1280, 200, 1024, 768), QRect(-640, 500, 640, 480)};
    const auto view = std::make_shared<FakeCanvas>(screens);
    int compared = 0;
    for (int left = -900; left <= 2500; left += 170)
        for (int top = -300; top <= 1200; top += 130)
            for (const QSize size : {QSize(200, 100), QSize(700, 450), QSize(1100, 300), QSize(90, 900)})
            {
                const QRect r(QPoint(left, top), size);
                ASSERT_EQ(AdjustRectToScreens(r, view), WalkOntoTheScreens(r, screens)) << left << "," << top << " "
                                                                                         << size.width() << "x"
                                                                                         << size.height();
                ++compared;
            }
    EXPECT_GT(compared, 1000);
}

// A rectangle from a damaged store, two billion pixels away, comes back onto the screens at once.
TEST(RectToolsTest, ARectangleFarOffTheScreensComesBackAtOnce)
{
    const auto view = std::make_shared<FakeCanvas>(std::vector<QRect>{QRect(0, 0, 1280, 800)});
    // Nothing overlaps it, so the second search, towards the desktop's centre, brings it down onto
    // the screen below that centre.
    EXPECT_EQ(AdjustRectToScreens(QRect(2000000000, -2000000000, 200, 100), view), QRect(539, 0, 200, 100));
}
}
