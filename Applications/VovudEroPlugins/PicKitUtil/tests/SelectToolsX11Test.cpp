/*
 * Drives the lasso and polygon selection bases with a real pointer in a shown window and checks
 * two results: the calls the base makes on its subclass, and the outline's pixels read back from a
 * screenshot. Pointer events reach whichever tool the view holds as current, and the recording
 * subclass writes each call down as text. Reading the calls also empties them, so an expectation
 * covers just what happened since the previous reading. Painting is checked by polling the screen,
 * because it follows the events with a delay.
 */
#include "ControlsSupport.h"
#include "DrawerSupport.h"
#include "SceneGroupSupport.h"
#include "ToolPointer.h"
#include "ToolWorkspace.h"

#include <Korvel/VovudEro/PicKitUtil/DrawingToolBaseLasso.h>
#include <Korvel/VovudEro/PicKitUtil/DrawingToolBasePolygon.h>

#include <Lumetra/Testing/OnScreen.h>

#include <QApplication>
#include <QGraphicsScene>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace VovudEro = Korvel::VovudEro;
namespace PhotoCore = Korvel::PhotoCore;
using Lumetra::Testing::AreaOfColour;
using Lumetra::Testing::RootShot;
using PicKitUtilTesting::RunEvents;
using PicKitUtilTesting::Storage;
using PicKitUtilTesting::TestBrush;
using PicKitUtilTesting::TestDrawer;
using PicKitUtilTesting::ToolPointer;
using PicKitUtilTesting::ToolWorkspace;
using PicKitUtilTesting::WaitFor;
using Strings = std::vector<std::string>;

namespace
{
// Must equal the brush colour set in the fixture and differ from the white background, since the
// outline is found on the screen by this colour alone.
const QColor OUTLINE(200, 0, 200);

// A selection tool that notes what the base tells it.
template <class Base>
class Recording : public Base
{
public:
    Recording(QGraphicsView& view, boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer)
        : Base(view, std::move(drawer))
    {
    }

    void StartSelection(const QPoint& point) override { Note("Start", point); }
    void ContinueSelection(const QPoint& point) override { Note("Continue", point); }
    void FinishSelection(const QPoint& point) override { Note("Finish", point); }
    // Read from a public field, so a test can change the mode between two cursor updates.
    int GetSelectionMode() const override { return mode; }

    // The calls since the last look.
    Strings Calls()
    {
        Strings seen;
        // The swap leaves the member empty, which is what makes the next look start afresh.
        seen.swap(calls);
        return seen;
    }

    using Base::points;
    int mode = VovudEro::IDrawingToolSelectArea::DRAWING;

private:
    void Note(const char* name, const QPoint& point)
    {
        calls.push_back(std::string(name) + "(" + std::to_string(point.x()) + ", " + std::to_string(point.y()) + ")");
    }

    Strings calls;
};

// Makes a tool current for a scope.
class CurrentTool
{
public:
    CurrentTool(ToolWorkspace& view, VovudEro::IDrawingTool* tool)
        : view(view)
    {
        view.SetTool(tool);
    }
    // Declare the guard after its tool: it is then destroyed first, and the view lets go of the
    // tool before the tool dies. It sets null and does not bring back a tool that was current
    // before.
    ~CurrentTool() { view.SetTool(nullptr); }

private:
    ToolWorkspace& view;
};

using Lasso = Recording<VovudEro::DrawingToolBaseLasso>;
using Polygon = Recording<VovudEro::DrawingToolBasePolygon>;

// A white 300 x 200 scene shown at scale 1 at the screen's top left, a brush of the outline's
// colour, and the pointer.
class SelectTools : public ::testing::Test
{
protected:
    SelectTools()
        : drawer(TestDrawer::Create(storage.undo))
        , view(&scene, *drawer)
        , pointer(view)
    {
        storage.AddPicture(300, 200);
        // The same colour as OUTLINE; change both together.
        drawer->brush = new TestBrush(Korvel::Proc::Color(200, 0, 200));
        scene.setSceneRect(0, 0, 300, 200);
        scene.setBackgroundBrush(Qt::white);
        PicKitUtilTesting::ShowPlainView(view, QSize(300, 200));
        // Screenshots and real clicks need the window on the screen, so the fixture waits for that
        // before any test body runs.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        EXPECT_TRUE(pointer.Available());
        RunEvents(100);
    }

    // The root rectangle of a scene rectangle.
    QRect Root(const QRectF& sceneRect) const { return QRect(pointer.Root(sceneRect.topLeft()), sceneRect.size().toSize()); }
    // Where the outline's colour shows on the screen within a scene rectangle (in scene
    // coordinates); null when nowhere.
    QRect OutlineWithin(const QRectF& sceneRect) const
    {
        // Root() maps the corner but takes the size over unscaled, so this search fits only a view
        // at scale 1.
        const QRect found = AreaOfColour(RootShot(), Root(sceneRect), OUTLINE.rgb());
        return found.isNull() ? found : found.translated(-pointer.Root({0, 0}));
    }
    // Waits between two clicks so the second is no double click.
    static void Pause() { RunEvents(QApplication::doubleClickInterval() + 100); }

    // The order of the members matters: the drawer is built from the storage, the view from the
    // scene and drawer, and the pointer from the view. Destruction runs the other way round.
    Storage storage;
    boost::intrusive_ptr<TestDrawer> drawer;
    QGraphicsScene scene;
    ToolWorkspace view;
    ToolPointer pointer;
};

TEST_F(SelectTools, AFreehandStrokeIsOneOutlineClosedAtItsStart)
{
    Lasso lasso(view, drawer);
    const CurrentTool currentLasso(view, &lasso);
    ASSERT_TRUE(pointer.MoveTo({20, 20}));
    ASSERT_TRUE(pointer.Press());
    ASSERT_TRUE(pointer.MoveTo({80, 25}));
    ASSERT_TRUE(pointer.MoveTo({120, 60}));
    ASSERT_TRUE(pointer.MoveTo({60, 90}));
    EXPECT_EQ(lasso.Calls(), (Strings{"Start(20, 20)", "Continue(80, 25)", "Continue(120, 60)", "Continue(60, 90)"}));
    // The open outline in the brush's colour, dashed.
    QRect outline;
    // Polls until the stroke has been painted, and leaves the last measured rectangle in outline
    // for the check below.
    EXPECT_TRUE(WaitFor([&] {
        outline = OutlineWithin({0, 0, 300, 200});
        // The corners span 100 x 70 pixels (x 20 to 120, y 20 to 90). The lower limits leave room
        // for gaps of the dashed line at the extremes.
        return outline.width() > 90 && outline.height() > 60;
    }));
    // One pixel of slack on each side of the corners' bounds.
    EXPECT_TRUE(QRect(QPoint(19, 19), QPoint(121, 91)).contains(outline)) << outline.x() << ", " << outline.y();

    ASSERT_TRUE(pointer.Release());
    // The release first repeats the last position as a Continue, then finishes at the point of the
    // press, not where the button was let go.
    EXPECT_EQ(lasso.Calls(), (Strings{"Continue(60, 90)", "Finish(20, 20)"}));
    EXPECT_TRUE(lasso.points.isEmpty());
    EXPECT_TRUE(WaitFor([&] { return OutlineWithin({0, 0, 300, 200}).isNull(); }));

    ASSERT_TRUE(pointer.MoveTo({100, 100}));
    // Button 3 is the right button in X11.
    ASSERT_TRUE(pointer.Click({100, 100}, 3));
    EXPECT_TRUE(lasso.Calls().empty()) << "moves without an outline and a right click do nothing";
}

TEST_F(SelectTools, APolygonClosesByAClickNearItsStartFromTheThirdCornerOn)
{
    Polygon polygon(view, drawer);
    const CurrentTool currentPolygon(view, &polygon);
    ASSERT_TRUE(pointer.Click({40, 40}, 3));
    EXPECT_TRUE(polygon.Calls().empty()) << "a right click";
    ASSERT_TRUE(pointer.Click({40, 40}));
    Pause();
    ASSERT_TRUE(pointer.Click({140, 40}));
    Pause();
    // Near enough to close, but with two corners there is no area yet, so the click becomes the
    // third corner.
    ASSERT_TRUE(pointer.Click({64, 40})); // 24 pixels from the start, but only two corners yet
    Pause();
    // Three corners exist now, so only the distance decides: exactly 25 pixels is still too far,
    // and the click becomes a corner.
    ASSERT_TRUE(pointer.Click({40, 65})); // 25 pixels
    Pause();
    EXPECT_EQ(polygon.Calls(), (Strings{"Start(40, 40)", "Continue(140, 40)", "Continue(64, 40)", "Continue(40, 65)"}));
    EXPECT_EQ(polygon.points.size(), 4);
    // 17 pixels each way gives sqrt(578), about 24.04, which is under 25. The closing click adds
    // no corner of its own: Finish comes without a Continue.
    ASSERT_TRUE(pointer.Click({57, 57})); // 24.04 pixels
    EXPECT_EQ(polygon.Calls(), (Strings{"Finish(40, 40)"}));
    EXPECT_TRUE(polygon.points.isEmpty());

    // A double click adds its corner and closes.
    Pause();
    ASSERT_TRUE(pointer.Click({200, 100}));
    Pause();
    ASSERT_TRUE(pointer.Click({260, 100}));
    Pause();
    // This corner is about 67 pixels from the start, so nearness cannot close the outline. Both
    // presses of the double click report the corner, hence two equal Continue calls before Finish.
    ASSERT_TRUE(pointer.DoubleClick({230, 160}));
    EXPECT_EQ(polygon.Calls(), (Strings{"Start(200, 100)", "Continue(260, 100)", "Continue(230, 160)",
                                        "Continue(230, 160)", "Finish(200, 100)"}));
    EXPECT_TRUE(polygon.points.isEmpty());
}

TEST_F(SelectTools, ThePolygonShowsTheClosingCircleWhereAClickWouldClose)
{
    Polygon polygon(view, drawer);
    const CurrentTool currentPolygon(view, &polygon);
    const QPointF start(100, 80);
    // Three corners are needed before a click can close, and the later two lie well beyond 25
    // pixels from the start.
    for (const QPointF corner : {start, QPointF(180, 80), QPointF(180, 30)})
    {
        ASSERT_TRUE(pointer.Click(corner));
        Pause();
    }
    // Left of the start only the circle is drawn; the sides and the rubber band lie to its right.
    const QRectF left(start.x() - 40, start.y() - 40, 38, 80);
    ASSERT_TRUE(pointer.MoveTo(start + QPointF(24, 0)));
    QRect circle;
    EXPECT_TRUE(WaitFor([&] { return !(circle = OutlineWithin(left)).isNull(); }));
    // The radius is 25, the same limit as for closing: the left edge is near x 75 and the top near
    // y 55. The bottom is expected at 104 rather than 105, because QRect::bottom() names the last
    // pixel inside.
    EXPECT_NEAR(circle.left(), start.x() - 25, 1);
    EXPECT_NEAR(circle.top(), start.y() - 25, 1);
    EXPECT_NEAR(circle.bottom(), start.y() + 24, 1);

    ASSERT_TRUE(pointer.MoveTo(start + QPointF(25, 0)));
    EXPECT_TRUE(WaitFor([&] { return OutlineWithin(left).isNull(); })) << "no circle 25 pixels away";
    // A strip along the side from (100, 80) to (180, 80). It shows that just the circle went away,
    // not the whole outline.
    EXPECT_FALSE(OutlineWithin({start.x() + 10, start.y() - 5, 60, 10}).isNull()) << "the outline is still shown";
}

TEST_F(SelectTools, CancellingClosesTheOutlineOnePixelRightOfItsStart)
{
    // At scale 5, view pixel (52, 103) is the scene point (10.4, 20.6).
    scene.setSceneRect(0, 0, 60, 40);
    view.SetScale(5);
    RunEvents(50);
    const QPointF start(10.4, 20.6);

    Lasso lasso(view, drawer);
    lasso.cancelDrawing();
    EXPECT_TRUE(lasso.Calls().empty()) << "nothing to cancel";
    const CurrentTool currentLasso(view, &lasso);
    ASSERT_TRUE(pointer.MoveTo(start));
    ASSERT_TRUE(pointer.Press());
    lasso.cancelDrawing();
    // The start (10.4, 20.6) is reported rounded, as (10, 21); cancelling then finishes at x + 1,
    // which sets it apart from a normal close at the start itself.
    EXPECT_EQ(lasso.Calls(), (Strings{"Start(10, 21)", "Finish(11, 21)"}));
    ASSERT_TRUE(pointer.MoveTo({20, 20}));
    ASSERT_TRUE(pointer.Release());
    EXPECT_TRUE(lasso.Calls().empty()) << "the cancelled outline is over";

    Polygon polygon(view, drawer);
    // Replaces the lasso as the view's current tool; the lasso's guard stays in scope until the
    // end.
    const CurrentTool currentPolygon(view, &polygon);
    ASSERT_TRUE(pointer.Click(start));
    ASSERT_TRUE(pointer.Click({30, 10}));
    polygon.cancelDrawing();
    EXPECT_EQ(polygon.Calls(), (Strings{"Start(10, 21)", "Continue(30, 10)", "Finish(11, 21)"}));
    // A second cancel finds no outline and must stay silent.
    polygon.cancelDrawing();
    EXPECT_TRUE(polygon.Calls().empty());
}

TEST_F(SelectTools, TheCursorFollowsTheSelectionMode)
{
    Lasso lasso(view, drawer);
    Polygon polygon(view, drawer);
    const QImage lassoImage(":/PicKitUtil/Cursors/lasso.png");
    const QImage polygonImage(":/PicKitUtil/Cursors/polygon.png");
    const QImage moveImage(":/PicKitUtil/Cursors/move.png");
    // A resource that failed to load gives a null image, and comparing cursors with that would
    // prove nothing.
    ASSERT_FALSE(lassoImage.isNull());
    ASSERT_FALSE(polygonImage.isNull());
    ASSERT_FALSE(moveImage.isNull());
    struct Case
    {
        int mode;
        const QImage* lasso;
        const QImage* polygon;
    };
    // A null image pointer stands for the plain arrow.
    for (const Case& c : {Case{8, &lassoImage, &polygonImage}, Case{-2, &lassoImage, &polygonImage},
                          Case{-1, &moveImage, &moveImage}, Case{0, nullptr, nullptr}})
    {
        SCOPED_TRACE(c.mode);
        lasso.mode = c.mode;
        polygon.mode = c.mode;
        for (auto [tool, image] : {std::pair<VovudEro::DrawingTool*, const QImage*>{&lasso, c.lasso},
                                   std::pair<VovudEro::DrawingTool*, const QImage*>{&polygon, c.polygon}})
        {
            // Neither tool is made current here; the direct call alone has to change the
            // viewport's cursor.
            tool->updateCursor();
            const QCursor cursor = view.viewport()->cursor();
            if (!image)
            {
                EXPECT_EQ(cursor.shape(), Qt::ArrowCursor);
                continue;
            }
            ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
            // QImage equality also compares the pixel format, so both sides are brought to the
            // same one first.
            EXPECT_EQ(cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                      image->convertToFormat(QImage::Format_ARGB32));
            EXPECT_EQ(cursor.hotSpot(), QPoint(1, 1));
        }
    }

    // In this drag mode QGraphicsView puts its own hand cursor on the viewport.
    view.setDragMode(QGraphicsView::ScrollHandDrag);
    const auto hand = view.viewport()->cursor().shape();
    lasso.mode = 8;
    lasso.updateCursor();
    // The polygon still has mode 0 from the last case, so this call covers the arrow while the
    // lasso's covers an image: neither may replace the hand.
    polygon.updateCursor();
    EXPECT_EQ(view.viewport()->cursor().shape(), hand) << "the hand tool keeps its cursor";
}
}
