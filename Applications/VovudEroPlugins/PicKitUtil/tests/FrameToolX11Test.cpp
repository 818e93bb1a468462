#include "ControlsSupport.h"
#include "DrawerSupport.h"
#include "SceneGroupSupport.h"
#include "ToolPointer.h"
#include "ToolWorkspace.h"

#include <Korvel/VovudEro/PicKitUtil/DrawingToolFrame.h>

#include <Lumetra/Testing/OnScreen.h>

#include <QApplication>
#include <QGraphicsScene>
#include <QTest>

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace VovudEro = Korvel::VovudEro;
namespace PhotoCore = Korvel::PhotoCore;
using Lumetra::Testing::RootShot;
using PicKitUtilTesting::RunEvents;
using PicKitUtilTesting::Storage;
using PicKitUtilTesting::TestDrawer;
using PicKitUtilTesting::ToolPointer;
using PicKitUtilTesting::ToolWorkspace;
using PicKitUtilTesting::WaitFor;

namespace
{
const QColor SHADE(0, 0, 128);
const QColor MARGIN(128, 128, 128);

// A frame tool that notes its hooks, with a solid shade and the cross as its frame cursor.
class TestFrame : public VovudEro::DrawingToolFrame
{
public:
    TestFrame(QGraphicsView& view, boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer)
        : DrawingToolFrame(view, std::move(drawer))
    {
        shadeColor = SHADE;
        SetFrameCursor(Qt::CrossCursor);
    }

    using DrawingToolFrame::firstPoint;
    using DrawingToolFrame::keepRatio;
    using DrawingToolFrame::ratio;
    using DrawingToolFrame::secondPoint;
    using DrawingToolFrame::state;

    int started = 0;
    std::vector<QRect> areas;

protected:
    void OnFramePaintStartedInternal() override { ++started; }
    void OnAreaChangedInternal(const QRect& area) override { areas.push_back(area); }
};

// A white 200 x 100 picture in a grey 50-pixel margin, shown at scale 1 with the margin's corner
// at the screen's top left, so view point = scene point + (50, 50); the frame tool is current.
class FrameTool : public ::testing::Test
{
protected:
    FrameTool()
        : drawer(TestDrawer::Create(storage.undo))
        , view(&scene, *drawer)
    {
        storage.AddPicture(200, 100);
        scene.setSceneRect(-50, -50, 300, 200);
        scene.setBackgroundBrush(MARGIN);
        scene.addRect(0, 0, 200, 100, Qt::NoPen, Qt::white);
        PicKitUtilTesting::ShowPlainView(view, QSize(300, 200));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        tool = std::make_unique<TestFrame>(view, drawer);
        view.SetTool(tool.get());
        pointer = std::make_unique<ToolPointer>(view);
        EXPECT_TRUE(pointer->Available());
        RunEvents(100);
    }
    ~FrameTool() override
    {
        pointer.reset();
        view.SetTool(nullptr);
    }

    QRectF Frame() const { return tool->GetFrameAreaF(); }
    // Drags from one scene point to another in one move.
    bool Drag(QPointF from, QPointF to) { return pointer->Stroke({from, to}); }
    QPoint ViewPoint(QPointF scenePoint) const { return view.mapFromScene(scenePoint); }

    Storage storage;
    boost::intrusive_ptr<TestDrawer> drawer;
    QGraphicsScene scene;
    ToolWorkspace view;
    std::unique_ptr<TestFrame> tool;
    std::unique_ptr<ToolPointer> pointer;
};

TEST_F(FrameTool, ANewFrameIsClampedToThePictureAndNormalisedOnRelease)
{
    ASSERT_TRUE(pointer->MoveTo({50, 50}));
    ASSERT_TRUE(pointer->Press());
    ASSERT_TRUE(pointer->MoveTo({-20, 140}));
    EXPECT_EQ(tool->state, VovudEro::DrawingToolFrame::STATE_DRAWING);
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::CrossCursor) << "the frame cursor while drawing";
    EXPECT_EQ(tool->secondPoint, QPointF(0, 100));
    ASSERT_TRUE(pointer->Release());

    EXPECT_EQ(tool->started, 1);
    EXPECT_EQ(Frame(), QRectF(QPointF(0, 50), QPointF(50, 100)));
    EXPECT_EQ(tool->firstPoint, QPointF(0, 50)) << "the first point is the top left after the release";
    ASSERT_FALSE(tool->areas.empty());
    EXPECT_EQ(tool->areas.back(), QRect(QPoint(0, 50), QPoint(49, 99))) << "corners included";
    EXPECT_EQ(tool->GetFrameArea(), tool->areas.back());

    // A press beside the picture starts nothing.
    const auto areas = tool->areas.size();
    ASSERT_TRUE(Drag({-20, -20}, {100, 30}));
    EXPECT_EQ(tool->started, 1);
    EXPECT_EQ(tool->areas.size(), areas);
    EXPECT_EQ(Frame(), QRectF(QPointF(0, 50), QPointF(50, 100)));
}

TEST_F(FrameTool, HandlesAreGrabbedWithinTheirReachAndShowTheirCursors)
{
    tool->SetFrameArea(QRectF(50, 20, 100, 60)); // (50, 20) to (150, 80)
    struct Case
    {
        QPointF at;
        int place;
        Qt::CursorShape cursor;
    };
    for (const Case& c : {
             Case{{147, 50}, VovudEro::AREA_RIGHT, Qt::SizeHorCursor},      // 3 pixels left of the right edge
             Case{{154, 50}, VovudEro::AREA_RIGHT, Qt::SizeHorCursor},      // 4 pixels right of it
             Case{{155, 50}, VovudEro::AREA_OUTSIDE, Qt::CrossCursor},      // 5 pixels: beside the frame
             Case{{53, 23}, VovudEro::AREA_TOP_LEFT, Qt::SizeFDiagCursor},  // 6 pixels from the corner
             Case{{54, 23}, VovudEro::AREA_TOP, Qt::SizeVerCursor},         // 7 pixels: the top edge
             Case{{147, 23}, VovudEro::AREA_TOP_RIGHT, Qt::SizeBDiagCursor},
             Case{{100, 82}, VovudEro::AREA_BOTTOM, Qt::SizeVerCursor},
             Case{{48, 76}, VovudEro::AREA_BOTTOM_LEFT, Qt::SizeBDiagCursor},
             Case{{100, 50}, VovudEro::AREA_INSIDE, Qt::BitmapCursor},      // the move cursor
             Case{{-20, 50}, VovudEro::AREA_OUTSIDE, Qt::ArrowCursor},      // beside the picture
         })
    {
        SCOPED_TRACE(std::to_string(c.at.x()) + ", " + std::to_string(c.at.y()));
        EXPECT_EQ(tool->AreaForMousePosition(ViewPoint(c.at)), c.place);
        ASSERT_TRUE(pointer->MoveTo(c.at));
        EXPECT_EQ(view.viewport()->cursor().shape(), c.cursor);
        if (c.cursor == Qt::BitmapCursor)
        {
            EXPECT_EQ(view.viewport()->cursor().hotSpot(), QPoint(16, 16));
        }
    }

    // Real drags: 3 pixels from the right edge grabs it; 6 pixels from the bottom-right corner
    // grabs the corner; at 7 pixels only the right edge is grabbed.
    ASSERT_TRUE(Drag({147, 50}, {157, 60}));
    EXPECT_EQ(Frame(), QRectF(QPointF(50, 20), QPointF(160, 80)));
    ASSERT_TRUE(Drag({157, 77}, {147, 67}));
    EXPECT_EQ(Frame(), QRectF(QPointF(50, 20), QPointF(150, 70)));
    ASSERT_TRUE(Drag({146, 67}, {156, 77}));
    EXPECT_EQ(Frame(), QRectF(QPointF(50, 20), QPointF(160, 70)));
}

TEST_F(FrameTool, ResizingKeepsEdgesApartAndTheRatioAndStaysInside)
{
    // The left edge dragged 150 pixels right stops at the right edge.
    tool->SetFrameArea(QRectF(50, 20, 100, 60));
    ASSERT_TRUE(Drag({50, 50}, {200, 50}));
    EXPECT_EQ(Frame(), QRectF(QPointF(150, 20), QPointF(150, 80)));

    // With the ratio 2.0 the bottom-right corner dragged down by 10 widens the frame by 20.
    tool->SetFrameArea(QRectF(50, 20, 40, 20));
    tool->UpdateKeepRatio(true);
    EXPECT_FLOAT_EQ(tool->ratio, 2.0f);
    ASSERT_TRUE(Drag({90, 40}, {90, 50}));
    EXPECT_EQ(Frame(), QRectF(QPointF(50, 20), QPointF(110, 50)));

    // The right edge dragged 60 pixels grows the frame by 30 downwards, past the bottom: it is
    // pushed back up.
    tool->SetFrameArea(QRectF(50, 60, 40, 20));
    ASSERT_TRUE(Drag({90, 70}, {150, 70}));
    EXPECT_EQ(Frame(), QRectF(QPointF(50, 50), QPointF(150, 100)));

    // A corner dragged past the border stops there, the ratio kept by the other side.
    tool->SetFrameArea(QRectF(100, 20, 40, 20));
    ASSERT_TRUE(Drag({140, 40}, {220, 80}));
    EXPECT_EQ(Frame(), QRectF(100, 20, 100, 50));
}

TEST_F(FrameTool, MovingAndArrowsKeepTheFrameInside)
{
    tool->SetFrameArea(QRectF(50, 20, 50, 40));
    ASSERT_TRUE(Drag({75, 40}, {200, 45}));
    EXPECT_EQ(Frame(), QRectF(QPointF(150, 25), QPointF(200, 65))) << "stopped at the right border";

    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    view.setFocus();
    Lumetra::Testing::UserInput keys;
    keys.PressKeys({XK_Right}); // refused at the border
    keys.PressKeys({XK_Up});
    ASSERT_TRUE(WaitFor([&] { return Frame().top() == 24; }));
    EXPECT_EQ(Frame(), QRectF(QPointF(150, 24), QPointF(200, 64)));
    keys.PressKeys({XK_Left});
    ASSERT_TRUE(WaitFor([&] { return Frame().left() == 149; }));

    tool->SetFrameArea(QRectF(0, 0, 40, 40));
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    EXPECT_FALSE(tool->HandleKeyPressEvent(&left));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    EXPECT_TRUE(tool->HandleKeyPressEvent(&down));
    EXPECT_EQ(Frame(), QRectF(0, 1, 40, 40));

    // A frame over the whole picture cannot be moved: a press inside starts a new one.
    tool->SetFrameArea(QRectF(0, 0, 200, 100));
    ASSERT_TRUE(pointer->MoveTo({100, 50}));
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::CrossCursor);
    ASSERT_TRUE(Drag({100, 50}, {120, 60}));
    EXPECT_EQ(tool->started, 1);
    EXPECT_EQ(Frame(), QRectF(QPointF(100, 50), QPointF(120, 60)));
}

TEST_F(FrameTool, TurningSwapsPortraitAndLandscapeInsideThePicture)
{
    struct Case
    {
        QRectF frame;
        bool keep;
        QRectF turned;
    };
    for (const Case& c : {Case{{20, 20, 80, 40}, true, {40, 0, 40, 80}}, Case{{0, 0, 200, 50}, false, {75, 0, 50, 100}},
                          Case{{0, 0, 200, 50}, true, {75, 0, 25, 100}}})
    {
        SCOPED_TRACE(c.keep);
        tool->SetFrameArea(c.frame);
        tool->UpdateKeepRatio(c.keep);
        const float ratio = tool->ratio;
        tool->RotateFrameInternal();
        EXPECT_EQ(Frame(), c.turned);
        EXPECT_FLOAT_EQ(tool->ratio, 1 / ratio);
    }
    tool->UpdateKeepRatio(false);
    tool->SetFrameArea(QRectF(20, 20, 80, 40));
    tool->RotateFrameInternal();
    tool->RotateFrameInternal();
    EXPECT_EQ(Frame(), QRectF(20, 20, 80, 40)) << "twice is the way back";
}

TEST_F(FrameTool, TheRatioStartsAtOneAndZeroIsNeverInverted)
{
    TestFrame fresh(view, drawer);
    EXPECT_EQ(fresh.ratio, 1.0f);
    fresh.RotateFrameInternal();
    EXPECT_EQ(fresh.ratio, 1.0f);
    fresh.keepRatio = true; // a tool that keeps the ratio without measuring one first
    fresh.ChangeAreaInternal(QRect(10, 10, 50, 40));
    EXPECT_EQ(fresh.GetFrameAreaF(), QRectF(10, 10, 40, 40)) << "square";

    fresh.ratio = 0;
    fresh.keepRatio = false;
    fresh.RotateFrameInternal();
    EXPECT_EQ(fresh.ratio, 0.0f);
    EXPECT_TRUE(std::isfinite(fresh.firstPoint.x()) && std::isfinite(fresh.secondPoint.y()));
}

TEST_F(FrameTool, APictureWithoutPixelsTakesNoFrame)
{
    tool->SetFrameArea(QRectF(10, 10, 40, 20));
    const auto areas = tool->areas.size();
    for (const Korvel::Conf::FrameInfo picture : {Korvel::Conf::FrameInfo{0, 100, 1, 1}, Korvel::Conf::FrameInfo{200, 0, 1, 1}})
    {
        SCOPED_TRACE(picture.width);
        drawer->pictureInfo = picture;
        tool->UpdateKeepRatio(true);
        tool->ChangeAreaInternal(QRect(0, 0, 30, 30));
        tool->RotateFrameInternal();
        for (const int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            EXPECT_FALSE(tool->HandleKeyPressEvent(&press));
        }
        ASSERT_TRUE(Drag({30, 20}, {60, 60}));
        EXPECT_EQ(Frame(), QRectF(10, 10, 40, 20));
        EXPECT_EQ(tool->areas.size(), areas) << "no new frame was told";
        EXPECT_EQ(tool->started, 0);
    }
}

// The class of a screen colour as the frame's drawing uses them.
char Seen(const QImage& shot, int x, int y)
{
    const QColor colour = shot.pixelColor(x, y);
    if (PicKitUtilTesting::Near(colour, Qt::white))
        return 'w';
    if (PicKitUtilTesting::Near(colour, Qt::black))
        return 'b';
    if (PicKitUtilTesting::Near(colour, QColor(210, 210, 210)))
        return 'g';
    if (PicKitUtilTesting::Near(colour, SHADE))
        return 's';
    return '?';
}

// The classes met along a line, each run of one class noted once.
std::string Runs(const QImage& shot, QPoint from, QPoint step, int count)
{
    std::string runs;
    for (QPoint at = from; count-- > 0; at += step)
    {
        const char seen = Seen(shot, at.x(), at.y());
        if (runs.empty() || runs.back() != seen)
            runs += seen;
    }
    return runs;
}

TEST_F(FrameTool, TheViewShowsTheShadeTheTwoToneDashesAndTheCornerMarks)
{
    tool->SetFrameArea(QRectF(50, 20, 100, 60)); // view (100, 70) to (199, 129)
    ASSERT_TRUE(pointer->MoveTo({-40, -40}));
    ASSERT_TRUE(WaitFor([&] { return Seen(RootShot(), 60, 100) == 's'; })) << "the shade outside the frame";
    const QImage shot = RootShot();
    PicKitUtilTesting::SaveShot("frame-tool");
    EXPECT_EQ(Seen(shot, 150, 100), 'w') << "the picture inside";
    EXPECT_EQ(Seen(shot, 10, 10), 's') << "the shade covers the whole view";

    // Up through the top-left corner mark: picture, mark (black rim, light middle), the border's
    // black outer half, shade.
    EXPECT_EQ(Runs(shot, {106, 85}, {0, -1}, 25), "wbgbs");
    EXPECT_EQ(Runs(shot, {85, 76}, {1, 0}, 30), "sbgbw") << "the left arm";
    // Along the middle of the top edge: the light dashes over the picture's top row, the black
    // ones just outside.
    const std::string light = Runs(shot, {120, 70}, {1, 0}, 60);
    const std::string dark = Runs(shot, {120, 68}, {1, 0}, 60);
    EXPECT_EQ(light.find_first_not_of("gwb"), std::string::npos) << light; // black only at the dash ends
    EXPECT_GE(light.size(), 5u) << light;
    EXPECT_EQ(dark.find_first_not_of("bs"), std::string::npos) << dark;
    EXPECT_GE(dark.size(), 5u) << dark;

    // While a new frame is drawn nothing is shaded.
    tool->SetState(VovudEro::DrawingToolFrame::STATE_DRAWING);
    EXPECT_TRUE(WaitFor([&] { return Seen(RootShot(), 60, 100) == 'w'; }));
    EXPECT_EQ(Seen(RootShot(), 10, 10), '?') << "the margin shows";
    tool->SetState(VovudEro::DrawingToolFrame::STATE_IDLE);
}
}
