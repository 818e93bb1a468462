// Docking arithmetic of the sidebar: nearest edge, target rectangle and default place.

#include "UI/Sidebar/SidebarPlacement.h"

#include "Common/PlatformHelpers.h"

#include <gtest/gtest.h>

namespace
{
using namespace Korvel::Rv;
using namespace Korvel::Rv::UI;
namespace Placement = Korvel::Rv::UI::SidebarPlacement;

DockGeometry NoDock()
{
    return DockGeometry{};
}

// `screen` is the index compared with the panel's screen. `edge` is a plain number; the tables
// below use 1 for a Dock on the left, 2 for the bottom and 3 for the right.
DockGeometry Dock(int screen, int edge, QSize size)
{
    DockGeometry dock;
    dock.screen = screen;
    dock.edge = edge;
    dock.size = size;
    return dock;
}

// One row of the nearest-edge table: `current` is the edge the panel is docked to beforehand,
// which decides between equally near edges.
struct EdgeCase
{
    const char* what;
    QRect window;
    ScreenEdge current;
    DockGeometry dock;
    ScreenEdge expected;
};

TEST(SidebarPlacement, NearestEdgeTakesTheSmallestDistanceAndBreaksTiesByCurrentEdgeThenRightLeftTopBottom)
{
    const QRect area(0, 0, 1000, 800);
    // Each distance runs from a window side to the same side of the area. QRect(900, 300, 76, 300)
    // is 24 from the right, 200 from the bottom, 300 from the top and 900 from the left, so Right
    // wins. QRect(100, 300, 800, 76) is 100 from both left and right: Right comes first unless the
    // panel is already on the left. At -40 from the left, a window sticking out beats any positive
    // distance. In the first Dock row the bottom is nearest at 34 but taken, which leaves Right at
    // 100.
    const EdgeCase cases[] = {
        {"near the right", QRect(900, 300, 76, 300), NoEdge, NoDock(), Right},
        {"near the left", QRect(10, 300, 76, 300), Right, NoDock(), Left},
        {"near the top", QRect(400, 5, 300, 76), NoEdge, NoDock(), Top},
        {"near the bottom", QRect(400, 720, 300, 76), NoEdge, NoDock(), Bottom},
        {"top-left corner keeps the current top", QRect(0, 0, 76, 300), Top, NoDock(), Top},
        {"top-left corner keeps the current left", QRect(0, 0, 76, 300), Left, NoDock(), Left},
        {"top-left corner goes left otherwise", QRect(0, 0, 76, 300), Bottom, NoDock(), Left},
        {"left and right equal: right", QRect(100, 300, 800, 76), NoEdge, NoDock(), Right},
        {"left and right equal: left stays", QRect(100, 300, 800, 76), Left, NoDock(), Left},
        {"sticking out counts negative", QRect(-40, 300, 76, 300), Right, NoDock(), Left},
        {"just above a bottom Dock of its screen: another edge", QRect(600, 690, 300, 76), NoEdge,
         Dock(0, 2, QSize(1000, 48)), Right},
        {"a bottom Dock of another screen does not count", QRect(600, 690, 300, 76), NoEdge,
         Dock(1, 2, QSize(1000, 48)), Bottom},
        {"right of a right Dock's screen: the next nearest", QRect(922, 100, 76, 300), NoEdge,
         Dock(0, 3, QSize(48, 800)), Top},
    };
    for (const EdgeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The 0 is the index of the panel's screen. A Dock rules out its edge only when its own
        // screen index matches, which is why Dock(1, ...) leaves Bottom available.
        EXPECT_EQ(Placement::NearestEdge(area, c.window, c.dock, 0, c.current), c.expected);
    }
}

// One row of the target table. `position` is the panel's top-left corner before docking; only its
// coordinate along the edge influences the result, the other being fixed by the edge.
struct RectCase
{
    const char* what;
    QRect area;
    ScreenEdge edge;
    QPoint position;
    DockGeometry dock;
    QRect expected;
};

TEST(SidebarPlacement, TargetRectIsFlushWithTheEdgeInsideTheAreaAndClearOfTheDock)
{
    const QSize vertical(76, 300);
    const QSize horizontal(300, 76);
    const QRect area(0, 0, 1000, 800);
    // A second screen right of a 1280 wide one, with a panel strut at its bottom.
    const QRect secondArea(1280, 0, 1024, 720);
    // Worked rows: on the right, x is 1000 - 76 = 924 and y is kept. From y 700 a 300 high panel
    // would end at 1000, so it is pushed up to 500. Beside a Dock a gap of 30 is kept: with a 48
    // high bottom Dock the panel may reach down to 722, so y 480 becomes 422 while y 100 stays. A
    // 60 wide left Dock moves a top panel from x 20 to 90. On the second screen the right border
    // is 1280 + 1024 = 2304, so results must be offset by the area's origin.
    const RectCase cases[] = {
        {"right keeps its place along the edge", area, Right, QPoint(10, 200), NoDock(), QRect(924, 200, 76, 300)},
        {"left", area, Left, QPoint(500, 200), NoDock(), QRect(0, 200, 76, 300)},
        {"above the area is pushed down", area, Right, QPoint(0, -50), NoDock(), QRect(924, 0, 76, 300)},
        {"below the area is pushed up", area, Left, QPoint(0, 700), NoDock(), QRect(0, 500, 76, 300)},
        {"top", area, Top, QPoint(200, 500), NoDock(), QRect(200, 0, 300, 76)},
        {"bottom beyond the right is pushed in", area, Bottom, QPoint(900, 0), NoDock(), QRect(700, 724, 300, 76)},
        {"top left of the area is pushed in", area, Top, QPoint(-30, 0), NoDock(), QRect(0, 0, 300, 76)},
        {"a bottom Dock lifts a low panel clear", area, Right, QPoint(0, 480), Dock(0, 2, QSize(1000, 48)),
         QRect(924, 800 - 48 - 300 - 30, 76, 300)},
        {"a bottom Dock leaves a high panel", area, Right, QPoint(0, 100), Dock(0, 2, QSize(1000, 48)),
         QRect(924, 100, 76, 300)},
        {"a left Dock pushes a top panel right", area, Top, QPoint(20, 0), Dock(0, 1, QSize(60, 800)),
         QRect(90, 0, 300, 76)},
        {"a right Dock pushes a top panel left", area, Top, QPoint(680, 0), Dock(0, 3, QSize(60, 800)),
         QRect(1000 - 60 - 300 - 30, 0, 300, 76)},
        {"on a screen away from (0, 0) a bottom strut still lifts the panel clear", secondArea, Right,
         QPoint(2000, 600), Dock(1, 2, QSize(1024, 48)), QRect(2304 - 76, 720 - 48 - 300 - 30, 76, 300)},
        {"on a screen away from (0, 0) a right Dock keeps a bottom panel clear", secondArea, Bottom,
         QPoint(2100, 0), Dock(1, 3, QSize(60, 720)), QRect(2304 - 60 - 300 - 30, 720 - 76, 300, 76)},
    };
    for (const RectCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The side edges take the tall size and the top and bottom the wide one, so a row need not
        // state its size.
        const QSize size = c.edge == Left || c.edge == Right ? vertical : horizontal;
        EXPECT_EQ(Placement::TargetRect(c.area, c.edge, size, c.position, c.dock), c.expected);
    }
}

TEST(SidebarPlacement, TargetSizeFollowsEdgeAndState)
{
    // The order is full and compacted for the side edges, then full and compacted for top and
    // bottom. Mixing up two members would still compile, as all four are QSize.
    const Placement::Sizes sizes{QSize(76, 300), QSize(18, 64), QSize(300, 76), QSize(64, 18)};
    EXPECT_EQ(Placement::TargetSize(sizes, Right, Maximized), QSize(76, 300));
    EXPECT_EQ(Placement::TargetSize(sizes, Left, Compacted), QSize(18, 64));
    // Hidden has no size of its own and uses the full one.
    EXPECT_EQ(Placement::TargetSize(sizes, Top, Hidden), QSize(300, 76));
    EXPECT_EQ(Placement::TargetSize(sizes, Bottom, Compacted), QSize(64, 18));
}

TEST(SidebarPlacement, DefaultIsVerticallyCentredAtTheRightUnlessTheDockIsOnTheRightOfTheFirstScreen)
{
    const QRect primary(0, 24, 1920, 1031);
    ScreenEdge edge = NoEdge;
    // Half of 1031 is 515 in integer division, so y is 24 + 515 - 150 = 389, and x is 1920 - 76 =
    // 1844. The chosen edge comes back through the last argument.
    EXPECT_EQ(Placement::DefaultRect(primary, QSize(76, 300), NoDock(), edge), QRect(1844, 24 + 515 - 150, 76, 300));
    EXPECT_EQ(edge, Right);
    EXPECT_EQ(Placement::DefaultRect(primary, QSize(76, 300), Dock(0, 3, QSize(60, 1080)), edge),
              QRect(0, 24 + 515 - 150, 76, 300));
    EXPECT_EQ(edge, Left);
    // edge still holds Left from the call before, so finding Right afterwards proves that the call
    // wrote it.
    Placement::DefaultRect(primary, QSize(76, 300), Dock(1, 3, QSize(60, 1080)), edge);
    EXPECT_EQ(edge, Right) << "a Dock on the right of another screen";
}
}
