/*
 * Tests the brush tool with pointer input on a shown window and a test drawer that records its
 * painting calls. The tests compare three things: the calls the drawer received, the patches the
 * tool holds on the scene, and the number of videos in the undo storage. Further cases cover
 * failing and slow painting, too many patches, and a scene deleted before its tool. Patches leave
 * the scene through the event loop, so the tests wait for that instead of checking at once.
 */
#include "ControlsSupport.h"
#include "DrawerSupport.h"
#include "SceneGroupSupport.h"
#include "ToolPointer.h"
#include "ToolWorkspace.h"

#include <Korvel/VovudEro/IObjectsConnectorID.h>
#include <Korvel/VovudEro/PicKitUtil/DrawingToolBaseBrush.h>

#include <Korvel/Testing/LogCapture.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Util/ObjectsConnector.h>

#include <QGraphicsScene>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace VovudEro = Korvel::VovudEro;
namespace PhotoCore = Korvel::PhotoCore;
using Korvel::Testing::LogCapture;
using PicKitUtilTesting::RunEvents;
using PicKitUtilTesting::ScreenPixel;
using PicKitUtilTesting::Storage;
using PicKitUtilTesting::TestDrawer;
using PicKitUtilTesting::ToolPointer;
using PicKitUtilTesting::ToolWorkspace;
using PicKitUtilTesting::WaitFor;
using PicKitUtilTesting::WaitForPixel;
using Strings = std::vector<std::string>;

namespace
{
// The colour expected where a dab is shown; it stands out from the white background.
const QColor PAINT(0, 160, 0);

// A brush tool with the cross cursor.
class CrossBrush : public VovudEro::DrawingToolBaseBrush
{
public:
    using DrawingToolBaseBrush::DrawingToolBaseBrush;
    using DrawingToolBaseBrush::HandleFrameInternal;
    using DrawingToolBaseBrush::patches;
    // A shape other than the default arrow, so that the busy cursor test can see the tool's own
    // cursor come back.
    void updateCursor() override { UpdateCursorImpl(Qt::CrossCursor); }
};

// A 200 x 100 picture on a white scene with a 50-pixel margin around it, shown at scale 1 with
// the margin's corner at the screen's top left, and a 10-pixel brush tool.
class BrushTool : public ::testing::Test
{
protected:
    BrushTool()
        : drawer(TestDrawer::Create(storage.undo))
        , view(&scene, *drawer)
    {
        // This picture is the one video the undo storage starts with: a count of 1 means nothing
        // was kept, 2 means one saved stroke.
        storage.AddPicture(200, 100);
        PhotoCore::SettingsBrush brush;
        brush.size = 10;
        drawer->SetBrush(brush);
        // As large as the view, so scene point (0, 0) lies at view pixel (50, 50) and nothing
        // scrolls.
        scene.setSceneRect(-50, -50, 300, 200);
        scene.setBackgroundBrush(Qt::white);
        PicKitUtilTesting::ShowPlainView(view, QSize(300, 200));
        // The pointer tests need a window that is really on the screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        tool = std::make_unique<CrossBrush>(view, drawer);
        view.SetTool(tool.get());
        RunEvents(100);
    }
    // The view must let go of the tool here: the tool is the last member and so is destroyed
    // before the view.
    ~BrushTool() override { view.SetTool(nullptr); }

    // The painting calls since the last look.
    Strings Calls()
    {
        // Swapping empties the drawer's list, so each check sees just the calls made since the one
        // before.
        Strings calls;
        calls.swap(drawer->calls);
        return calls;
    }

    // The order matters: the drawer is made from the storage, and the view from the scene and the
    // drawer. Destruction runs the other way round.
    Storage storage;
    boost::intrusive_ptr<TestDrawer> drawer;
    QGraphicsScene scene;
    ToolWorkspace view;
    std::unique_ptr<CrossBrush> tool;
};

TEST_F(BrushTool, AStrokeShowsItsPatchesAtOnceAndTheNewPictureClearsThem)
{
    ToolPointer pointer(view);
    ASSERT_TRUE(pointer.Available());
    ASSERT_TRUE(pointer.MoveTo({40, 50}));
    ASSERT_TRUE(pointer.Press());
    ASSERT_TRUE(pointer.MoveTo({60, 50}));
    ASSERT_TRUE(pointer.MoveTo({80, 50}));
    // The press paints the first dab and each move one more, which makes three patches.
    EXPECT_EQ(Calls(), (Strings{"PaintStart(40, 50)", "Paint(60, 50)", "Paint(80, 50)"}));
    EXPECT_EQ(tool->patches.size(), 3u);
    // Handed to the tool directly, since the pointer already holds the button down.
    QMouseEvent again(QEvent::MouseButtonPress, view.mapFromScene(QPointF(90, 50)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    EXPECT_FALSE(tool->HandleMousePressEvent(&again)) << "a second press during the stroke";
    EXPECT_TRUE(Calls().empty());
    for (const QPointF dab : {QPointF(40, 50), QPointF(60, 50), QPointF(80, 50)})
        EXPECT_TRUE(WaitForPixel(pointer.Root(dab), PAINT)) << dab.x();
    // Dabs of 10 pixels around 40 and 60 reach to about 45 and from about 55, so 50 lies in the
    // gap between them.
    EXPECT_EQ(ScreenPixel(pointer.Root({50, 50})), QColor(Qt::white)) << "only the dabs are shown";

    // Beyond the picture the stroke goes on along its border.
    ASSERT_TRUE(pointer.MoveTo({230, 130}));
    ASSERT_TRUE(pointer.MoveTo({-30, -20}));
    ASSERT_TRUE(pointer.Release());
    // Positions are clamped to the pixels of the 200 x 100 picture: (230, 130) becomes (199, 99)
    // and (-30, -20) becomes (0, 0). The release ends the stroke at the clamped point too.
    EXPECT_EQ(Calls(), (Strings{"Paint(199, 99)", "Paint(0, 0)", "PaintStop(0, 0)"}));
    EXPECT_EQ(storage.undo->GetVideoCount(), 2u) << "the stroke is one editing step";

    // The new picture arrives as a frame event and the patches leave the scene.
    ASSERT_TRUE(WaitFor([&] { return tool->patches.size() == 0; }));
    EXPECT_TRUE(PicKitUtilTesting::WaitForPixel(pointer.Root({60, 50}), Qt::white));
    EXPECT_EQ(scene.items().size(), 0);

    ASSERT_TRUE(pointer.MoveTo({100, 50}));
    EXPECT_TRUE(Calls().empty()) << "a move after the stroke paints nothing";
}

TEST_F(BrushTool, APressBesideThePictureOrWithAnotherButtonStartsNothing)
{
    ToolPointer pointer(view);
    ASSERT_TRUE(pointer.Available());
    struct Case
    {
        QPointF at;
        int button;
    };
    // One press beyond each side of the picture, where 200 and 100 are the first coordinates past
    // the last pixels 199 and 99, and one inside it with button 3, the right button in X11.
    for (const Case& c : {Case{{-10, 20}, 1}, Case{{20, -1}, 1}, Case{{200, 20}, 1}, Case{{20, 100}, 1},
                          Case{{20, 20}, 3}})
    {
        SCOPED_TRACE(std::to_string(c.at.x()) + ", " + std::to_string(c.at.y()));
        ASSERT_TRUE(pointer.MoveTo(c.at));
        ASSERT_TRUE(pointer.Press(c.button));
        // The first two cases move from outside into the picture, so entering it with the button
        // held must not start a stroke either.
        ASSERT_TRUE(pointer.MoveTo(c.at + QPointF(20, 20)));
        ASSERT_TRUE(pointer.Release(c.button));
        EXPECT_TRUE(Calls().empty());
        EXPECT_EQ(tool->patches.size(), 0u);
    }
    EXPECT_EQ(storage.undo->GetVideoCount(), 1u);
}

TEST_F(BrushTool, AFailedPaintEndsTheStrokeUnsavedAndLogsIt)
{
    ToolPointer pointer(view);
    ASSERT_TRUE(pointer.Available());
    struct Case
    {
        // Names the drawer call that fails, and with it the start of the expected log line.
        const char* failing;
        Strings calls;
        bool stopped;
    };
    // A failed PaintStart leaves no stroke to end. A failure in Paint or PaintStop is followed by
    // PaintStopWithoutSaving, and later moves paint nothing: in the second case the move to (70,
    // 50) leaves no call.
    for (const Case& c :
         {Case{"PaintStart", {"PaintStart(40, 50)"}, false},
          Case{"Paint", {"PaintStart(40, 50)", "Paint(60, 50)", "PaintStopWithoutSaving(false)"}, true},
          Case{"PaintStop",
               {"PaintStart(40, 50)", "Paint(60, 50)", "Paint(70, 50)", "PaintStop(70, 50)",
                "PaintStopWithoutSaving(false)"},
               true}})
    {
        SCOPED_TRACE(c.failing);
        drawer->failingCall = c.failing;
        // Made anew for each case, so the counts below do not include errors of the case before.
        const LogCapture log;
        ASSERT_TRUE(pointer.MoveTo({40, 50}));
        ASSERT_TRUE(pointer.Press());
        ASSERT_TRUE(pointer.MoveTo({60, 50}));
        ASSERT_TRUE(pointer.MoveTo({70, 50}));
        ASSERT_TRUE(pointer.Release());
        EXPECT_EQ(Calls(), c.calls);
        EXPECT_EQ(log.Count(std::string(c.failing) + " failed"), 1);
        // Together with the line above: the failure is the only error, and the rest of the drag
        // adds none.
        EXPECT_EQ(log.Texts(google::GLOG_ERROR).size(), 1u);
        EXPECT_EQ(storage.undo->GetVideoCount(), 1u) << "nothing was kept";
        // Waiting here also means that the next case starts without leftover patches.
        EXPECT_TRUE(WaitFor([&] { return tool->patches.size() == 0; })) << "the picture was shown anew";
    }

    // The same tool is used again, to show that a failure does not leave it stuck.
    drawer->failingCall.clear();
    ASSERT_TRUE(pointer.Stroke({{40, 50}, {60, 50}}));
    EXPECT_EQ(Calls(), (Strings{"PaintStart(40, 50)", "Paint(60, 50)", "PaintStop(60, 50)"}))
        << "the next stroke paints again";
}

TEST_F(BrushTool, ASlowStopShowsTheBusyCursorMeanwhile)
{
    ToolPointer pointer(view);
    ASSERT_TRUE(pointer.Available());
    for (const bool slow : {true, false})
    {
        SCOPED_TRACE(slow);
        drawer->paintStopSlow = slow;
        // A value neither case expects, so the test fails if the callback never runs.
        Qt::CursorShape during = Qt::BlankCursor;
        // Runs while the drawer is inside PaintStop, the one moment at which the busy cursor can
        // be seen.
        drawer->onPaintStop = [&] { during = view.viewport()->cursor().shape(); };
        ASSERT_EQ(view.viewport()->cursor().shape(), Qt::CrossCursor);
        ASSERT_TRUE(pointer.Stroke({{40, 50}, {60, 50}}));
        EXPECT_EQ(during, slow ? Qt::BusyCursor : Qt::CrossCursor);
        // The tool's own cursor is back once the stroke has ended, slow or not.
        EXPECT_EQ(view.viewport()->cursor().shape(), Qt::CrossCursor);
    }
}

// Receives the reset requests of the event bus.
class ResetListener : public QObject
{
    Q_OBJECT
public:
    int heard = 0;
public slots:
    // Has to be a slot, because registerReceiver() is given it by its SLOT() text.
    void OnResetFrame() { ++heard; }
};

TEST_F(BrushTool, TooManyPatchesAreDroppedAndThePictureIsReset)
{
    ResetListener listener;
    // The reset is expected in two ways: over the event bus, counted by the listener, and as the
    // tool's own signal, counted by the spy.
    Korvel::Util::ObjectsConnector::registerReceiver(VovudEro::VovudEroInt::IObjectsConnectorID::RESET_FRAME,
                                                     &listener, SLOT(OnResetFrame()), false);
    QSignalSpy reset(tool.get(), SIGNAL(resetFrame()));
    // Patches that stand for 10000 x 1000 changed pixels each.
    const auto patch = [] {
        // The frame is a mere 8 x 8 pixels; the crop beside it claims the 10000000 that the tool
        // counts, so the limit is reached without large images.
        auto frame = Korvel::Proc::DataVideoFF::Create(Korvel::PIX_FMT_BGRA, Korvel::Conf::FrameInfo{8, 8, 1, 1});
        frame->Fill(Korvel::Proc::Color(0, 160, 0));
        return PhotoCore::IPhotoCoreDrawerPainter::PaintPatch{frame, Korvel::Proc::CropInfo{0, 10000, 0, 1000}};
    };

    const LogCapture log;
    // A patch without a frame is logged and not shown.
    tool->ApplyPatch(PhotoCore::IPhotoCoreDrawerPainter::PaintPatch{});
    EXPECT_EQ(log.Count("Returned NULL frame when drawing patch."), 1);
    EXPECT_EQ(tool->patches.size(), 0u);

    // 50000000 pixels are still allowed: the sixth patch is shown too.
    for (int i = 0; i < 6; ++i)
        tool->ApplyPatch(patch());
    EXPECT_EQ(tool->patches.size(), 6u);
    EXPECT_EQ(scene.items().size(), 6);
    EXPECT_EQ(reset.count(), 0);

    // Six patches make 60000000, which is above the limit, so the seventh triggers the reset. The
    // sixth still passed because the five before it came to exactly 50000000.
    tool->ApplyPatch(patch());
    EXPECT_EQ(tool->patches.size(), 0u) << "the overflowing patch is not shown and the others go";
    EXPECT_EQ(scene.items().size(), 0);
    EXPECT_EQ(log.Count("Patch size too big! Reset picture."), 1);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(listener.heard, 1);

    tool->ApplyPatch(patch());
    EXPECT_EQ(tool->patches.size(), 1u) << "counting starts again";

    // A new picture takes the patches away but not the count: six more overflow again.
    for (int i = 0; i < 5; ++i)
        tool->ApplyPatch(patch());
    // The frame takes effect through the event loop, hence the wait that follows.
    static_cast<PhotoCore::IDrawerEventHandler&>(*tool).HandleFrame({});
    ASSERT_TRUE(WaitFor([&] { return tool->patches.size() == 0; }));
    // Six patches since the reset stand at 60000000 although none is on the scene any more, so
    // this one brings the second reset.
    tool->ApplyPatch(patch());
    EXPECT_EQ(reset.count(), 2);
    EXPECT_EQ(tool->patches.size(), 0u);
}

TEST_F(BrushTool, PatchesOfAGoneSceneAreLeftAlone)
{
    // Hides the fixture's scene of the same name, so it can be deleted in the middle of the test
    // while the fixture's view stays intact.
    auto scene = std::make_unique<QGraphicsScene>(0, 0, 200, 100);
    QGraphicsView plain(scene.get());
    auto brush = std::make_unique<CrossBrush>(plain, drawer);
    // The patch goes straight from the drawer to the tool; no pointer is needed.
    brush->ApplyPatch(drawer->PaintStart(20, 20));
    ASSERT_EQ(scene->items().size(), 1);
    scene.reset(); // takes the patch's item along
    // A patch and a new picture still arrive: nothing is shown on or taken from the gone scene.
    brush->ApplyPatch(drawer->Paint(30, 20));
    EXPECT_EQ(brush->patches.size(), 0u);
    // Called directly instead of through the event loop, so the result can be checked at once.
    brush->HandleFrameInternal(PhotoCore::IDrawerEventHandler::DrawerEventFrame{});
    EXPECT_EQ(brush->patches.size(), 0u);
    // Destroys the tool while its view still exists but the scene is gone; the tool's destructor
    // has to cope with that as well.
    brush.reset();
}
}

#include "BrushToolX11Test.moc"
