/*
 * Exercises the drawer's observer base and the drawing tool base with a real event loop and, for
 * the last test, real X pointer input. The observer tests send an event, check that nothing has
 * run yet, then let the loop turn and look at what was handled and on which thread. The tool tests
 * share a fixture that stacks an undo storage, a drawer, a scene and a view. They read the brush
 * cursor pixel by pixel or watch the viewport's cursor, mouse tracking and items.
 */
#include "ControlsSupport.h"
#include "DrawerSupport.h"
#include "SceneGroupSupport.h"
#include "ToolWorkspace.h"
#include "XInput.h"

#include <Korvel/VovudEro/PicKitUtil/DrawerEventHandlerUI.h>
#include <Korvel/VovudEro/PicKitUtil/DrawingTool.h>

#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/Proc/DataVideoFF.h>

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace VovudEro = Korvel::VovudEro;
namespace PhotoCore = Korvel::PhotoCore;
using PicKitUtilTesting::RunEvents;
using PicKitUtilTesting::Storage;
using PicKitUtilTesting::TestDrawer;
using PicKitUtilTesting::ToolWorkspace;
using PicKitUtilTesting::WaitFor;
using PicKitUtilTesting::XInput;

namespace
{
// Notes where and with what the drawer events arrive.
class EventRecorder : public VovudEro::DrawerEventHandlerUI
{
public:
    std::vector<DrawerEventShapeItem> shapes;
    std::vector<DrawerEventFrameTemporary> temporaries;
    // Gets one entry for each handled event of either kind, in order of handling. The vectors have
    // no lock and rely on handlers running on the thread that reads them.
    std::vector<QThread*> threads;

protected:
    void HandleChangeShapeItemInternal(const DrawerEventShapeItem& event) override
    {
        shapes.push_back(event);
        threads.push_back(QThread::currentThread());
    }
    void HandleFrameTemporaryInternal(const DrawerEventFrameTemporary& event) override
    {
        temporaries.push_back(event);
        threads.push_back(QThread::currentThread());
    }
};

TEST(PicKitUtilToolBase, AShapeStoredOnAWorkerThreadIsHandledOnTheGuiThread)
{
    Storage storage;
    storage.AddPicture(200, 100);
    auto drawer = TestDrawer::Create(storage.undo);
    EventRecorder recorder;
    drawer->RegisterDrawerEventHandler(&recorder);

    std::thread worker([&] { storage.AddBox(0.25, 0.5); });
    // Joining first makes the check below meaningful: the storing is over, but this thread has not
    // processed events since, so anything recorded by now was handled directly by the worker.
    worker.join();
    EXPECT_TRUE(recorder.shapes.empty()) << "handled on the storing thread";

    ASSERT_TRUE(WaitFor([&] { return recorder.shapes.size() == 1; }));
    // The drawer was given the recorder's address, so it has to be unregistered while it still
    // exists; the recorder is destroyed before the drawer.
    drawer->UnregisterDrawerEventHandler(&recorder);
    EXPECT_EQ(recorder.threads.at(0), qApp->thread());
    const auto& event = recorder.shapes.at(0);
    EXPECT_EQ(event.shape, storage.Stored(0));
    EXPECT_EQ(event.shape->GetIndex(), 0);
    EXPECT_EQ(event.reason, PhotoCore::IDrawerEventHandler::FRAME_REASON_SHAPE_STORED);
}

TEST(PicKitUtilToolBase, AnEventFromTheGuiThreadRunsLaterAndKeepsItsFrame)
{
    EventRecorder recorder;
    {
        PhotoCore::IDrawerEventHandler::DrawerEventFrameTemporary event;
        event.frame = Korvel::Proc::DataVideoFF::Create(Korvel::PIX_FMT_BGRA, Korvel::Conf::FrameInfo{8, 4, 1, 1});
        // Enters through the observer interface. The recorder's own handler may run only once the
        // event loop turns.
        static_cast<PhotoCore::IDrawerEventHandler&>(recorder).HandleFrameTemporary(event);
        EXPECT_TRUE(recorder.temporaries.empty()) << "ran inside the observer call";
    } // the sender lets go of its frame

    ASSERT_TRUE(WaitFor([&] { return recorder.temporaries.size() == 1; }));
    // The sender's event went with the block above, so the frame is still here only if the queued
    // event holds its own reference.
    ASSERT_TRUE(recorder.temporaries.at(0).frame);
    EXPECT_EQ(recorder.temporaries.at(0).frame->GetFrameInfo().width, 8u);
    EXPECT_EQ(recorder.threads.at(0), qApp->thread());
}

// Counts the shape events it handles in a counter that outlives it.
class CountingObserver : public VovudEro::DrawerEventHandlerUI
{
public:
    explicit CountingObserver(int& handled) : handled(handled) {}

protected:
    void HandleChangeShapeItemInternal(const DrawerEventShapeItem&) override { ++handled; }

private:
    int& handled;
};

TEST(PicKitUtilToolBase, EventsQueuedForADestroyedObserverAreDropped)
{
    // The counters are declared before the observers so that they outlive them; the first one is
    // read after its observer is gone.
    int handledByGone = 0;
    int handledByLiving = 0;
    auto gone = std::make_unique<CountingObserver>(handledByGone);
    CountingObserver living(handledByLiving);
    PhotoCore::IDrawerEventHandler::DrawerEventShapeItem event;
    static_cast<PhotoCore::IDrawerEventHandler&>(*gone).HandleChangeShapeItem(event);
    static_cast<PhotoCore::IDrawerEventHandler&>(living).HandleChangeShapeItem(event);
    gone.reset();
    // The living observer's event was queued after the other's: once it has run, so has any
    // event that was not dropped.
    ASSERT_TRUE(WaitFor([&] { return handledByLiving == 1; }));
    // Turns the loop a little longer, so that an event delivered late would still be counted.
    RunEvents(50);
    EXPECT_EQ(handledByGone, 0);
}

// A view with the test drawer over a real undo storage holding a 200 x 100 picture.
class ToolBaseView : public ::testing::Test
{
protected:
    ToolBaseView()
        : drawer(TestDrawer::Create(storage.undo))
        , view(&scene, *drawer)
    {
        storage.AddPicture(200, 100);
        scene.setSceneRect(0, 0, 200, 100);
        view.setFixedSize(320, 200);
    }

    // The 30 x 30 brush cursor of a 20-pixel brush at scale 1.5.
    QImage Cursor(std::uint32_t smooth, VovudEro::DrawingTool::CursorType type)
    {
        // The brush comes before the typed cursor, which throws without one. The expected side is
        // brush size times view scale, 20 * 1.5 = 30.
        PhotoCore::SettingsBrush brush;
        brush.size = 20;
        brush.smooth = smooth;
        drawer->SetBrush(brush);
        view.SetScale(1.5);
        VovudEro::DrawingToolEmpty tool(view, drawer);
        tool.setTypedCursor(type);
        // Converted to plain ARGB so that the exact alpha and colour checks do not depend on the
        // pixmap's own format.
        return tool.GetCursorImage().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // The order of these members matters: the drawer is built from the storage, and the view from
    // the scene and the drawer, so each has to exist before the next and go after it.
    Storage storage;
    boost::intrusive_ptr<TestDrawer> drawer;
    QGraphicsScene scene;
    ToolWorkspace view;
};

enum class Seen
{
    Clear,
    Black,
    White,
    Other
};

// Only exact colours count as Black or White; a smoothed edge pixel comes out as Other, so the
// cursor tests also prove that the expected pixels are unblended.
Seen At(const QImage& image, int x, int y)
{
    const QColor colour = image.pixelColor(x, y);
    if (colour.alpha() == 0)
        return Seen::Clear;
    if (colour.alpha() == 255 && colour.rgb() == qRgb(0, 0, 0))
        return Seen::Black;
    if (colour.alpha() == 255 && colour.rgb() == qRgb(255, 255, 255))
        return Seen::White;
    return Seen::Other;
}

// The painted pixels met walking along row y from x by step.
std::vector<std::pair<int, Seen>> Walk(const QImage& image, int x, int y, int step)
{
    // The step may be negative; the walk ends at either image edge, but a step of 0 would not end.
    // Clear pixels are skipped, so the first entry is the first painted pixel met.
    std::vector<std::pair<int, Seen>> met;
    for (; x >= 0 && x < image.width(); x += step)
        if (At(image, x, y) != Seen::Clear)
            met.emplace_back(x, At(image, x, y));
    return met;
}

TEST_F(ToolBaseView, BrushCursorShowsTheOutlineAndTheHardCoreOfASoftBrush)
{
    using Tool = VovudEro::DrawingTool;
    const QImage hard = Cursor(0, Tool::CURSOR_PLAIN);
    ASSERT_EQ(hard.size(), QSize(30, 30));
    // From the left edge inwards: black outline, then its white inner line, then nothing up to the
    // middle.
    auto met = Walk(hard, 0, 14, 1);
    ASSERT_GE(met.size(), 2u);
    EXPECT_EQ(met[0], std::make_pair(0, Seen::Black));
    EXPECT_EQ(met[1], std::make_pair(1, Seen::White));
    EXPECT_EQ(At(hard, 14, 14), Seen::Clear);
    EXPECT_EQ(At(hard, 0, 0), Seen::Clear);
    // Walking outwards from the middle meets the white line at column 1 first, which proves that
    // columns 2 to 14 are empty.
    const auto inside = Walk(hard, 14, 14, -1);
    ASSERT_FALSE(inside.empty());
    EXPECT_EQ(inside[0], std::make_pair(1, Seen::White));

    EXPECT_EQ(Cursor(100, Tool::CURSOR_PLAIN), hard) << "no hard core is drawn for a fully soft brush";

    // Smooth 50: a black circle 14 pixels wide (7 to 21) with a white halo around it.
    const QImage soft = Cursor(50, Tool::CURSOR_PLAIN);
    const auto fromMiddle = Walk(soft, 14, 14, -1);
    ASSERT_GE(fromMiddle.size(), 2u);
    EXPECT_EQ(fromMiddle[0], std::make_pair(7, Seen::Black));
    EXPECT_EQ(fromMiddle[1], std::make_pair(6, Seen::White));
    // The core is symmetric about column 14: 7 pixels out on either side, at 7 and at 21.
    const auto toRight = Walk(soft, 14, 14, 1);
    ASSERT_FALSE(toRight.empty());
    EXPECT_EQ(toRight[0], std::make_pair(21, Seen::Black));
}

TEST_F(ToolBaseView, BrushCursorMarksAddAndSubtract)
{
    using Tool = VovudEro::DrawingTool;
    struct Case
    {
        Tool::CursorType type;
        Seen vertical;
        Seen horizontal;
    };
    for (const Case& c : {Case{Tool::CURSOR_ADD, Seen::Black, Seen::Black},
                          Case{Tool::CURSOR_SUBTRACT, Seen::Clear, Seen::Black},
                          Case{Tool::CURSOR_PLAIN, Seen::Clear, Seen::Clear}})
    {
        // A hard brush draws no inner circle, so whatever is painted near the middle belongs to
        // the mark.
        const QImage image = Cursor(0, c.type);
        SCOPED_TRACE(c.type);
        for (int d : {-4, -1, 1, 4})
        {
            EXPECT_EQ(At(image, 14, 14 + d), c.vertical) << d;
            EXPECT_EQ(At(image, 14 + d, 14), c.horizontal) << d;
        }
        // The middle belongs to both strokes, so it is checked apart from the offsets: for
        // subtract the column is clear, yet the middle is black from the horizontal stroke, which
        // covers columns 10 to 18.
        EXPECT_EQ(At(image, 14, 14), c.horizontal == Seen::Black ? Seen::Black : Seen::Clear);
        EXPECT_EQ(At(image, 9, 14), Seen::Clear) << "the stroke is 9 pixels long";
        EXPECT_EQ(At(image, 19, 14), Seen::Clear);
    }
}

TEST_F(ToolBaseView, WithoutABrushTheCursorIsRefused)
{
    // The tool can be built without a brush; only asking for the cursor image or a typed cursor
    // fails.
    VovudEro::DrawingToolEmpty tool(view, drawer);
    try
    {
        tool.GetCursorImage();
        FAIL() << "no exception";
    }
    catch (const std::logic_error& error)
    {
        // rfind with position 0 tests for a prefix, so the message may carry further details after
        // this text.
        EXPECT_EQ(std::string(error.what()).rfind("Brush is not configured! Settings are not available.", 0), 0u)
            << error.what();
    }
    EXPECT_THROW(tool.setTypedCursor(VovudEro::DrawingTool::CURSOR_ADD), std::logic_error);
}

TEST_F(ToolBaseView, TheHandToolKeepsItsCursor)
{
    PhotoCore::SettingsBrush brush;
    brush.size = 20;
    drawer->SetBrush(brush);
    view.setDragMode(QGraphicsView::ScrollHandDrag);
    VovudEro::DrawingToolEmpty tool(view, drawer);
    const auto hand = view.viewport()->cursor().shape();
    // If the hand were the plain arrow, the comparison after the three calls would prove nothing.
    ASSERT_NE(hand, Qt::ArrowCursor);
    tool.updateCursor();
    tool.setTypedCursor(VovudEro::DrawingTool::CURSOR_ADD);
    tool.UpdateCursorImpl(Qt::CrossCursor);
    EXPECT_EQ(view.viewport()->cursor().shape(), hand);

    // Out of hand mode the same calls take effect: the typed cursor becomes a bitmap of the
    // brush's 20 pixels at the untouched scale, and updateCursor puts the arrow back.
    view.setDragMode(QGraphicsView::NoDrag);
    tool.setTypedCursor(VovudEro::DrawingTool::CURSOR_ADD);
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(view.viewport()->cursor().pixmap().size(), QSize(20, 20));
    tool.updateCursor();
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::ArrowCursor);
}

// Makes SetMouseTracking callable from the test and inherits the constructors unchanged.
class TrackingTool : public VovudEro::DrawingToolEmpty
{
public:
    using DrawingToolEmpty::DrawingToolEmpty;
    using DrawingToolEmpty::SetMouseTracking;
};

TEST_F(ToolBaseView, ADestroyedToolSwitchesMouseTrackingOff)
{
    {
        TrackingTool tool(view, drawer);
        tool.SetMouseTracking(true);
        EXPECT_TRUE(view.testAttribute(Qt::WA_MouseTracking));
        // Both are checked because a scroll area gets its mouse moves through the viewport, a
        // widget with a tracking flag of its own.
        EXPECT_TRUE(view.viewport()->testAttribute(Qt::WA_MouseTracking));
    }
    EXPECT_FALSE(view.testAttribute(Qt::WA_MouseTracking));
    EXPECT_FALSE(view.viewport()->testAttribute(Qt::WA_MouseTracking));
    // The one reference left is the fixture's own pointer.
    EXPECT_EQ(drawer->GetRefCount(), 1) << "the tool let go of the drawer";
}

TEST_F(ToolBaseView, TheEmptyToolSwallowsARealDragButLetsKeysPass)
{
    XInput input;
    ASSERT_TRUE(input.Available());
    auto* box = scene.addRect(0, 0, 40, 40, QPen(Qt::NoPen), QBrush(Qt::red));
    box->setFlag(QGraphicsItem::ItemIsMovable);
    // With its corner at (20, 20) and sides of 40, the box has its middle at scene point (40, 40),
    // where the drag begins.
    box->setPos(20, 20);
    view.move(0, 0);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    RunEvents(100);

    // Drags 5 steps of 6 pixels, 30 in all. The events travel through the X server, so each move
    // is synced and the loop gets time to receive it before the next.
    const auto drag = [&] {
        const QPoint start = view.viewport()->mapToGlobal(view.mapFromScene(QPointF(40, 40)));
        input.MovePointer(start.x(), start.y());
        input.Sync();
        RunEvents(60);
        input.PressButton(1);
        for (int step = 1; step <= 5; ++step)
        {
            input.MovePointer(start.x() + 6 * step, start.y());
            input.Sync();
            RunEvents(40);
        }
        input.ReleaseButton(1);
        input.Sync();
        RunEvents(100);
    };

    VovudEro::DrawingToolEmpty tool(view, drawer);
    view.SetTool(&tool);
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::ArrowCursor);
    drag();
    EXPECT_EQ(box->pos(), QPointF(20, 20)) << "the empty tool let the press through";

    // The handlers are called directly here; false means the event was not consumed and is left to
    // the view.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    EXPECT_FALSE(tool.HandleKeyPressEvent(&key));
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(tool.HandleMouseDoubleClickEvent(&twice));

    // Repeats the drag without the tool as a control. The box now moves from 20 to 50, which shows
    // that the first drag did reach the view and was held back by the tool.
    view.SetTool(nullptr);
    drag();
    EXPECT_EQ(box->pos(), QPointF(50, 20)) << "without a tool the view moves the item";
}
}
