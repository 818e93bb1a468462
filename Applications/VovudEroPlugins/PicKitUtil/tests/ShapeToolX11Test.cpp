/*
 * Tests the shape tool base through a small subclass whose groups are plain boxes with a handle.
 * Shapes go into the storage, the tool turns them into groups in the scene, and mouse or key
 * events then select or move those groups; the tests compare what is shown with what is stored and
 * what undo restores. Stored positions are fractions of the picture, while groups sit at scene
 * pixels. Groups can appear some time after a shape is stored, so tests wait for them before
 * touching the list.
 */
#include "ControlsSupport.h"
#include "DrawerSupport.h"
#include "SceneGroupSupport.h"
#include "ToolPointer.h"
#include "ToolWorkspace.h"

#include <Korvel/VovudEro/PicKitUtil/DrawingToolBaseShape.h>

#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/Proc/DataVideoFF.h>

#include <QGraphicsScene>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace VovudEro = Korvel::VovudEro;
namespace PhotoCore = Korvel::PhotoCore;
using PicKitUtilTesting::BoxGroup;
using PicKitUtilTesting::RunEvents;
using PicKitUtilTesting::Storage;
using PicKitUtilTesting::TestDrawer;
using PicKitUtilTesting::ToolWorkspace;
using PicKitUtilTesting::WaitFor;

namespace
{
// Turns fractions into pixels throughout: 0.1 of the width is 20, 0.2 of the height is 20. The
// scene has the same 200 x 100 size, so one scene unit is one picture pixel.
const Korvel::Conf::FrameInfo PICTURE{200, 100, 1, 1};
// The zero value of the id type. It has to differ from TEXT, which the hand-over test gives to its
// second tool.
constexpr auto BOX_TOOL = PhotoCore::IToolsId::Value{};

// A 40 x 40 box with a blue 10 x 10 handle just off its bottom-right corner.
class HandledBox : public BoxGroup
{
public:
    HandledBox(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store, const PhotoCore::ShapeInfoBase& shape)
        : BoxGroup(scene, store, shape, PICTURE, QSizeF(40, 40))
        , handle(new QGraphicsRectItem(0, 0, 10, 10))
    {
        handle->setBrush(Qt::blue);
        handle->setPen(Qt::NoPen);
        AddItem(VovudEro::SceneItemType::CloseHandle, handle);
        // Counted from the group's corner: for the box at (20, 20) the handle lies at scene point
        // (60, 60).
        handle->setPos(40, 40);
    }

    // Public so that the zoom test can read its scale and visibility.
    QGraphicsRectItem* const handle;
};

// A shape tool whose groups are 40 x 40 boxes with a handle.
class BoxTool : public VovudEro::DrawingToolBaseShape
{
public:
    // The drawer is copied, not moved, into the base, because store is bound to the same object
    // right afterwards. That reference keeps nothing alive; the fixture's pointer does, and it
    // outlives the tool.
    BoxTool(QGraphicsView& view, boost::intrusive_ptr<TestDrawer> drawer, PhotoCore::IToolsId::Value id)
        : DrawingToolBaseShape(view, drawer, id)
        , store(*drawer)
    {
    }

    using DrawingToolBaseShape::currentItem;
    using DrawingToolBaseShape::HandleFrameTemporary;
    using DrawingToolBaseShape::items;
    using DrawingToolBaseShape::options;

protected:
    // The base calls this for a shape it has to show; the new group goes into the scene of the
    // tool's own view.
    VovudEro::IShapeGroup* CreateItem(const PhotoCore::ShapeInfo& info) override
    {
        return new HandledBox(*view.scene(), store, info.GetImpl());
    }

private:
    PhotoCore::IPhotoCoreShape& store;
};

class ShapeTool : public ::testing::Test
{
protected:
    ShapeTool()
        : drawer(TestDrawer::Create(storage.undo))
        , view(&scene, *drawer)
    {
        storage.AddPicture(PICTURE.width, PICTURE.height);
        // The order of adding gives the stored indexes the tests rely on: this box is 0, the next
        // is 1.
        storage.AddBox(0.1, 0.2);  // at (20, 20)
        storage.AddBox(0.5, 0.2);  // at (100, 20)
        scene.setSceneRect(0, 0, 200, 100);
        // Larger than the scene, so view and scene coordinates need not agree; clicks go through
        // ViewPoint().
        view.setFixedSize(260, 160);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        tool = std::make_unique<BoxTool>(view, drawer, BOX_TOOL);
        view.SetTool(tool.get());
        EXPECT_TRUE(WaitFor([&] { return tool->items.size() == 2; }));
    }
    // Runs before the members are destroyed, so the view no longer points to the tool when it
    // goes.
    ~ShapeTool() override { view.SetTool(nullptr); }

    QPoint ViewPoint(QPointF scenePoint) const { return view.mapFromScene(scenePoint); }

    Storage storage;
    boost::intrusive_ptr<TestDrawer> drawer;
    QGraphicsScene scene;
    ToolWorkspace view;
    // Declared last and therefore destroyed first, while the view, scene and drawer it uses still
    // exist.
    std::unique_ptr<BoxTool> tool;
};

TEST_F(ShapeTool, StoredShapesBecomeGroupsAndAClickSelects)
{
    QSignalSpy selected(tool.get(), SIGNAL(itemSelected(int)));
    // Inside the first box, which covers (20, 20) to (60, 60).
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, ViewPoint({30, 30}));
    ASSERT_FALSE(selected.isEmpty());
    // Looks at the last signal, since one click may emit more than one.
    EXPECT_EQ(selected.last().at(0).toInt(), 0);
    ASSERT_TRUE(tool->currentItem);
    EXPECT_EQ(tool->currentItem->GetSettings().GetIndex(), 0);

    // Outside both boxes. Index -1 reports that nothing is selected.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, ViewPoint({180, 90}));
    EXPECT_EQ(selected.last().at(0).toInt(), -1);
    EXPECT_EQ(tool->currentItem, nullptr);
}

TEST_F(ShapeTool, HeldArrowNudgesByOnePixelAndStoresOneStep)
{
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, ViewPoint({110, 30}));
    ASSERT_TRUE(tool->currentItem);
    const double startX = storage.Stored(1)->GetPosition().GetX();
    const QPointF startPos = tool->currentItem->GetItemGroup()->pos();

    // Imitates a held key: one real press, then repeats, each preceded by a release marked as
    // auto-repeat. Such releases must not end the movement.
    for (int repeat = 0; repeat < 3; ++repeat)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), repeat > 0);
        EXPECT_TRUE(tool->HandleKeyPressEvent(&press));
        if (repeat < 2)
        {
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
            tool->HandleKeyReleaseEvent(&release);
        }
    }
    EXPECT_EQ(tool->currentItem->GetItemGroup()->pos(), startPos + QPointF(3, 0));
    // Until the real release the movement exists only on the screen.
    EXPECT_DOUBLE_EQ(storage.Stored(1)->GetPosition().GetX(), startX) << "stored before the key was let go";

    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    EXPECT_TRUE(tool->HandleKeyReleaseEvent(&release));
    // Three pixels of a 200 pixel wide picture are 0.015, so x goes from 0.5 to 0.515.
    EXPECT_DOUBLE_EQ(storage.Stored(1)->GetPosition().GetX(), startX + 3.0 / 200);
    EXPECT_FALSE(storage.Stored(1)->GetPosition().IsDefault());

    QKeyEvent again(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    // The distance was used up by the first release, so this one is reported as not handled.
    EXPECT_FALSE(tool->HandleKeyReleaseEvent(&again)) << "a release after no movement stores nothing";

    storage.undo->Undo();
    EXPECT_DOUBLE_EQ(storage.Stored(1)->GetPosition().GetX(), startX) << "the three steps were one undo step";
}

TEST_F(ShapeTool, UndoHidesTheAddedShapeAndRedoShowsItAgain)
{
    // Takes back the second box. Its group stays in the list, merely hidden, so the positions of
    // the items do not shift.
    storage.undo->Undo();
    ASSERT_TRUE(WaitFor([&] { return !tool->items.at(1)->GetSettings().IsVisible(); }));
    EXPECT_EQ(tool->items.size(), 2u);
    storage.undo->Redo();
    ASSERT_TRUE(WaitFor([&] { return tool->items.at(1)->GetSettings().IsVisible(); }));
    // Redo makes the returning item current too, although nothing was clicked.
    EXPECT_EQ(tool->currentItem, tool->items.at(1));
}

TEST_F(ShapeTool, ARequestForAMissingItemIsLoggedNotThrown)
{
    // No item has index 99; the call has to return normally.
    EXPECT_NO_THROW(tool->OnCurrentItemChanged(BOX_TOOL, 99));
    QSignalSpy clicked(tool.get(), SIGNAL(emulateUserClick(int)));
    tool->OnCurrentItemChanged(BOX_TOOL, 1);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(tool->currentItem, tool->items.at(1));
}

TEST_F(ShapeTool, ATemporaryFrameCropsStoredItemsAndSkipsOnesBeingDrawn)
{
    PhotoCore::RectangleInfo drawing(BOX_TOOL);
    drawing.GetPosition().SetX(0.5);
    drawing.GetPosition().SetY(0.5);
    // An item with index -1 has no stored shape to look up, and it is in the list while the frame
    // is handled.
    tool->ShapeItemAdd(PhotoCore::ShapeInfo(drawing)); // not stored: index -1
    ASSERT_EQ(tool->items.size(), 3u);

    PhotoCore::IDrawerEventHandler::DrawerEventFrameTemporary event;
    // Half the picture's width and its full height: the crop takes (200 - 100) / 2 = 50 pixels off
    // the left and none off the top.
    event.frame = Korvel::Proc::DataVideoFF::Create(Korvel::PIX_FMT_BGRA, Korvel::Conf::FrameInfo{100, 100, 1, 1});
    tool->HandleFrameTemporary(event);
    RunEvents(50);
    // Cropped to the middle 100 x 100: the box at (100, 20) is now at (50, 20).
    EXPECT_EQ(tool->items.at(1)->GetItemGroup()->pos(), QPointF(50, 20));
}

TEST_F(ShapeTool, ARefusedNudgeIsLoggedAndTheItemGoesBackToItsStoredPlace)
{
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, ViewPoint({110, 30}));
    ASSERT_TRUE(tool->currentItem);
    const QPointF startPos = tool->currentItem->GetItemGroup()->pos();
    // Set after the selecting click, so that what gets refused is the nudge.
    drawer->refuseShapes = true;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    ASSERT_TRUE(tool->HandleKeyPressEvent(&press));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    bool consumed = false;
    // Assigned inside the macro so that the result can be checked separately: a refused nudge
    // still counts as a handled key.
    EXPECT_NO_THROW(consumed = tool->HandleKeyReleaseEvent(&release));
    EXPECT_TRUE(consumed);
    EXPECT_EQ(tool->currentItem->GetItemGroup()->pos(), startPos);
    // Storing works again from here, so a distance left over from the refusal would now get
    // through; false shows that none was kept.
    drawer->refuseShapes = false;
    EXPECT_FALSE(tool->HandleKeyReleaseEvent(&release)) << "the refused distance is not stored later";
}

TEST_F(ShapeTool, ANudgeOnAPictureWithoutPixelsStoresNothing)
{
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, ViewPoint({110, 30}));
    ASSERT_TRUE(tool->currentItem);
    const QPointF startPos = tool->currentItem->GetItemGroup()->pos();
    const auto before = storage.Stored(1)->GetPosition();
    // A nudge is stored as pixels divided by the picture's size, which has no meaning for a zero
    // side. Down changes just y, yet a zero width with height 100 stops the store as well: one
    // empty side is enough.
    for (const Korvel::Conf::FrameInfo picture : {Korvel::Conf::FrameInfo{0, 100, 1, 1}, Korvel::Conf::FrameInfo{200, 0, 1, 1}})
    {
        drawer->pictureInfo = picture;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        ASSERT_TRUE(tool->HandleKeyPressEvent(&press));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        // The key counts as handled even though nothing is stored.
        EXPECT_TRUE(tool->HandleKeyReleaseEvent(&release));
        EXPECT_DOUBLE_EQ(storage.Stored(1)->GetPosition().GetX(), before.GetX()) << picture.width;
        EXPECT_DOUBLE_EQ(storage.Stored(1)->GetPosition().GetY(), before.GetY()) << picture.width;
        EXPECT_EQ(tool->currentItem->GetItemGroup()->pos(), startPos) << "shown where it is stored";
    }
}

TEST_F(ShapeTool, ZoomKeepsTheHandlesTheirSizeOnScreen)
{
    PicKitUtilTesting::ToolPointer pointer(view);
    ASSERT_TRUE(pointer.Available());
    // The click is needed for the handle to be visible, which the pixel checks below depend on.
    ASSERT_TRUE(pointer.Click({30, 30})); // the box at (20, 20), its handle at (60, 60)
    ASSERT_EQ(tool->currentItem, tool->items.at(0));
    // A cast to a reference throws when the group is of another type, so a wrong item fails the
    // test instead of giving a null handle.
    const auto handleOf = [](VovudEro::IShapeGroup* item) { return dynamic_cast<HandledBox&>(*item).handle; };
    ASSERT_TRUE(handleOf(tool->items.at(0))->isVisible());

    // The handle's scale is the inverse of the zoom: 1 / 2.0 = 0.5.
    view.SetScale(2.0);
    for (VovudEro::IShapeGroup* item : tool->items)
        EXPECT_DOUBLE_EQ(handleOf(item)->scale(), 0.5);
    // 10 view pixels wide at 200 %, not 20.
    EXPECT_TRUE(PicKitUtilTesting::WaitForPixel(pointer.Root({62.5, 62.5}), Qt::blue));
    // At scale 0.5 the handle covers scene x 60 to 65, with 62.5 in its middle. Unscaled it would
    // reach 70 and colour this point too.
    EXPECT_FALSE(PicKitUtilTesting::Near(PicKitUtilTesting::ScreenPixel(pointer.Root({67.5, 62.5})), Qt::blue));

    // Added while zoomed in, at (60, 60), so its handle must get the scale without a further zoom
    // change.
    storage.AddBox(0.3, 0.6);
    ASSERT_TRUE(WaitFor([&] { return tool->items.size() == 3; }));
    EXPECT_DOUBLE_EQ(handleOf(tool->items.at(2))->scale(), 0.5) << "a new group starts at the present zoom";

    view.SetScale(1.0);
    EXPECT_DOUBLE_EQ(handleOf(tool->items.at(0))->scale(), 1.0);
}

TEST_F(ShapeTool, EmptySpaceKeepsTheSelectionWhenTheToolAsksSo)
{
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, ViewPoint({30, 30}));
    ASSERT_TRUE(tool->currentItem);
    tool->options = VovudEro::DrawingToolBaseShape::KEEP_SELECTION_ON_EMPTY_PRESS;
    // Created after the first click, so it counts only signals of the click on empty space.
    QSignalSpy selected(tool.get(), SIGNAL(itemSelected(int)));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, ViewPoint({180, 90}));
    EXPECT_TRUE(selected.isEmpty());
    EXPECT_TRUE(tool->currentItem);
}

TEST_F(ShapeTool, AnotherToolsItemIsHandedOverTheBus)
{
    PhotoCore::RectangleInfo text(PhotoCore::IToolsId::TEXT);
    text.GetPosition().SetX(0.1);
    text.GetPosition().SetY(0.7); // at (20, 70)
    // Stored after the two boxes, so its index is 2.
    storage.undo->SetShape(PhotoCore::ShapeInfo(text), nullptr);
    // Never made the view's current tool: the click below goes to the box tool, which has to pass
    // it on.
    BoxTool other(view, drawer, PhotoCore::IToolsId::TEXT);
    ASSERT_TRUE(WaitFor([&] { return other.items.size() == 1; }));
    QSignalSpy selected(tool.get(), SIGNAL(itemSelected(int)));
    QSignalSpy handed(tool.get(), SIGNAL(changeCurrentItem(int, int)));
    QSignalSpy clicked(&other, SIGNAL(emulateUserClick(int)));

    // Inside the text tool's box, whose corner is at (20, 70), and below the first box, which ends
    // at y 60.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, ViewPoint({30, 75}));
    ASSERT_EQ(selected.count(), 1);
    // The box tool reports no selection of its own before the other tool takes over.
    EXPECT_EQ(selected.at(0).at(0).toInt(), -1);
    ASSERT_EQ(handed.count(), 1);
    EXPECT_EQ(handed.at(0).at(0).toInt(), PhotoCore::IToolsId::TEXT);
    // The stored index, not a position in a list: the same item is at position 0 in the other
    // tool.
    EXPECT_EQ(handed.at(0).at(1).toInt(), 2);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), PhotoCore::IToolsId::TEXT);
    EXPECT_EQ(other.currentItem, other.items.at(0));
}
}
