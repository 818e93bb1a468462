/*
 * Exercises shape groups in a scene with pointer and keyboard input, key events sent by hand and
 * direct calls, and reads the outcome from the groups, the undo storage, the log and the event
 * bus. The fixture shows one scene in one active view; a test stores boxes, builds groups from the
 * stored shapes and enables those that are to react. Input made through the X server reaches the
 * groups only while events are processed, so gestures are followed by RunEvents. Several tests
 * then call Undo once to show that a change was stored as a single step.
 */
#include "SceneGroupSupport.h"
#include "XInput.h"

#include <Korvel/VovudEro/PicKitUtil/Unrenderable.h>

#include <Korvel/Testing/LogCapture.h>
#include <Korvel/Util/ObjectsConnector.h>
#include <Korvel/VovudEro/IObjectsConnectorID.h>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cmath>

namespace VovudEro = Korvel::VovudEro;
using Korvel::Testing::LogCapture;
using PicKitUtilTesting::BoxGroup;
using PicKitUtilTesting::StatisticErrorProbe;
using PicKitUtilTesting::Storage;
using PicKitUtilTesting::XInput;

namespace PicKitUtilTesting
{
ApplicationBus::ApplicationBus()
{
    using ID = VovudEro::VovudEroInt::IObjectsConnectorID;
    // The strings are what Qt's SIGNAL and SLOT macros produce: a leading 2 marks a signal, a 1 a
    // slot. The rest has to match the declaration in the class as written there, so MenuActionType
    // stays unqualified.
    Korvel::Util::ObjectsConnector::registerEmitter(ID::EDIT_MENU_ACTION_TRIGGERED, this,
                                                    "2editMenuTriggered(MenuActionType)");
    Korvel::Util::ObjectsConnector::registerEmitter(ID::RENDERING_STARTED, this, "2renderingStarted(bool)");
    Korvel::Util::ObjectsConnector::registerReceiver(ID::EDIT_MENU_ACTION_COPY_ENABLE, this,
                                                     "1OnCopyEnabled(MenuActionType)");
    Korvel::Util::ObjectsConnector::registerReceiver(ID::COPY_SELECTED_SCENE_ITEMS_TO_CLIPBOARD, this,
                                                     "1OnShapeCopied()");
    Korvel::Util::ObjectsConnector::registerReceiver(ID::REQUEST_MENU_PROVIDER, this,
                                                     "1OnRequestMenuProvider(IAppMenuProvider*&)");
}
}

namespace
{
using PicKitUtilTesting::ApplicationBus;
using VovudEro::StackOrderAction;
// One scene unit is one picture pixel, so a stored fraction of 0.03 is x = 30 and 0.375 is y =
// 300.
const Korvel::Conf::FrameInfo PICTURE{1000, 800, 1, 1};

// Processes events for at least this long, and once even for 0. A plain sleep would leave input
// and timers undelivered in this process.
void RunEvents(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    while (timer.elapsed() < milliseconds);
}

// A 1000 x 800 scene shown at 100 % in a frameless view at the screen's top-left corner.
class PicKitUtilSceneGroup : public testing::Test
{
protected:
    // A skip or a failed ASSERT here keeps the test body from running. The picture step comes
    // before any shape, because positions are related to the picture's size, and the window has to
    // be active for typed keys to reach it.
    void SetUp() override
    {
        if (!m_input.Available())
            GTEST_SKIP() << "no XTEST on this display";
        m_storage.AddPicture(PICTURE.width, PICTURE.height);
        m_scene.setSceneRect(0, 0, PICTURE.width, PICTURE.height);
        PicKitUtilTesting::ShowPlainView(m_view, QSize(PICTURE.width, PICTURE.height));
        m_view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_view));
    }

    // Goes from the scene to the viewport and from there to the screen, which is the system the
    // pointer functions use. The scene point is rounded to whole pixels on the way.
    QPoint Global(QPointF scenePoint) const
    {
        return m_view.viewport()->mapToGlobal(m_view.mapFromScene(scenePoint));
    }

    // Presses the left button at one scene point, moves to the other step by step, and releases
    // after the magnet's hold.
    void Drag(QPointF from, QPointF to, int holdMilliseconds = 600)
    {
        const QPoint start = Global(from);
        m_input.MovePointer(start.x(), start.y());
        RunEvents(50);
        m_input.PressButton(1);
        RunEvents(50);
        const QPoint end = Global(to);
        // The whole distance is one pointer move, so a drag by 15 is a single step for the group.
        m_input.MovePointer(end.x(), end.y());
        // The default outlasts the time for which a clinging group holds the pointer. A shorter
        // wait will do where nothing clings.
        RunEvents(holdMilliseconds);
        m_input.ReleaseButton(1);
        RunEvents(50);
    }

    XInput m_input;
    Storage m_storage;
    // Members are destroyed in reverse order: the view before its scene, the scene before the
    // storage. Items that a test leaves in the scene are deleted by it.
    QGraphicsScene m_scene;
    QGraphicsView m_view{&m_scene};
};

// Takes one drag apart: the press, the step that clings, a move during the hold and the release,
// with a check after each stage that changes something.
TEST_F(PicKitUtilSceneGroup, DragNearTheLeftEdgeSnapsPinsThePointerAndStoresOneUndoStep)
{
    const auto stored = m_storage.AddBox(0.03, 0.375);
    BoxGroup group(m_scene, *m_storage.undo, stored.GetImpl(), PICTURE);
    group.SetEnabled(true);
    ASSERT_EQ(group.scenePos(), QPointF(30, 300));

    // The middle of the 100 x 100 box at (30, 300), so the pointer grips it 50 from its left edge.
    const QPoint start = Global({80, 350});
    m_input.MovePointer(start.x(), start.y());
    RunEvents(50);
    m_input.PressButton(1);
    RunEvents(50);
    m_input.MovePointer(start.x() - 15, start.y());
    RunEvents(50);

    // The step brought the left edge to 15: the group clings to the edge and the pointer follows.
    EXPECT_EQ(group.scenePos(), QPointF(0, 300));
    // The pointer is shifted by the same 15 as the group, from 65 to 50, and so still grips the
    // box 50 from its left edge.
    EXPECT_EQ(QCursor::pos(), QPoint(start.x() - 30, start.y()));
    // Within the hold the user's own moves are pulled back and the group stays.
    m_input.MovePointer(start.x() - 26, start.y());
    // The move above put the pointer 4 to the right of its held place; this wait gives the group
    // time to pull it back.
    RunEvents(100);
    EXPECT_EQ(QCursor::pos(), QPoint(start.x() - 30, start.y()));
    EXPECT_EQ(group.scenePos(), QPointF(0, 300));

    // Reads one pixel from the screen at the left edge of the scene: red there means the clung
    // position was painted, not just set.
    const QImage shot = m_view.screen()->grabWindow(0, Global({0, 350}).x(), Global({0, 350}).y(), 1, 1).toImage();
    EXPECT_EQ(QColor(shot.pixel(0, 0)), QColor(Qt::red));

    // Together with the waits above this goes past the hold, so the release ends an ordinary drag.
    RunEvents(500);
    m_input.ReleaseButton(1);
    RunEvents(50);

    const auto after = m_storage.Stored(0);
    EXPECT_DOUBLE_EQ(after->GetPosition().GetX(), 0.0);
    EXPECT_DOUBLE_EQ(after->GetPosition().GetY(), 0.375);
    EXPECT_FALSE(after->GetPosition().IsDefault());

    // One undo leads from 0 straight back to 0.03. Had the clinging been stored apart from the
    // drag, it would stop in between.
    m_storage.undo->Undo();
    EXPECT_DOUBLE_EQ(m_storage.Stored(0)->GetPosition().GetX(), 0.03);
}

// A real drag of a turned group towards the left edge: a quarter turn clings, an eighth never does.
TEST_F(PicKitUtilSceneGroup, DraggedTurnedGroupsClingOnlyAtWholeQuarterTurns)
{
    struct Case
    {
        double rotation;
        // 0 when the group clung, 15 when it stayed where the drag from 30 left it.
        double expectedLeft;
    };
    for (const Case& c : {Case{90, 0}, Case{45, 15}})
    {
        SCOPED_TRACE(c.rotation);
        const auto stored = m_storage.AddBox(0.3, 0.3);
        BoxGroup group(m_scene, *m_storage.undo, stored.GetImpl(), PICTURE);
        group.setRotation(c.rotation);
        // Turning changes the scene rectangle; a 100 x 100 square at 45 degrees is about 141.4
        // wide. Shifting the position by the difference puts the rectangle's corner at (30, 300)
        // for either angle.
        group.setPos(group.pos() + QPointF(30, 300) - group.sceneBoundingRect().topLeft());
        group.SetEnabled(true);
        const QPointF centre = group.sceneBoundingRect().center();
        Drag(centre, centre - QPointF(15, 0));
        EXPECT_NEAR(group.sceneBoundingRect().left(), c.expectedLeft, 1e-6);
        group.SetEnabled(false);
        group.hide();
    }
}

TEST_F(PicKitUtilSceneGroup, PressAndReleaseWithoutMoveStoresNothing)
{
    const auto stored = m_storage.AddBox(0.3, 0.3);
    BoxGroup group(m_scene, *m_storage.undo, stored.GetImpl(), PICTURE);
    group.SetEnabled(true);

    // The box covers 300 to 400 by 240 to 340, so this is its middle. Both points are equal: the
    // pointer does not move between press and release.
    Drag({350, 290}, {350, 290}, 50);

    // The last undo step is still the shape's creation.
    m_storage.undo->Undo();
    // Had the release stored an unchanged version, the undo would have taken back that one and the
    // shape would still count as active.
    EXPECT_EQ(m_storage.undo->GetShapeActiveItemCount(Korvel::PhotoCore::SHAPE_TYPE_ALL), 0u);
}

// One drag step of a 100 x 100 group: where its scene rectangle's top-left was and is after Qt's
// move, and where clinging leaves it.
struct ClingCase
{
    const char* name;
    double rotation;
    // The edges that attract are those of the scene rectangle, not of the picture: with a scene
    // that starts at x = 100, a left edge at 115 goes to 100.
    QRectF sceneRect;
    QPointF before;
    QPointF after;
    QPointF expected;
};

// Calls ClingToEdge directly, without pointer input, so each case is exactly one step with chosen
// positions.
TEST_F(PicKitUtilSceneGroup, ClingsOnlyWhenCloseToAnEdgeAndMovingTowardsIt)
{
    // A distance of 15 clings and 25 alone does not, but once the left edge has clung, 25 at the
    // top is within the doubled reach: (15, 25) ends at (0, 0) while (300, 25) stays. On the
    // right, 885 + 100 is 15 short of 1000, so the left side goes to 900. From 10 to 15 the box is
    // near enough but moves away, so it stays.
    const ClingCase cases[] = {
        {"left edge 30 to 15", 0, {0, 0, 1000, 800}, {30, 300}, {15, 300}, {0, 300}},
        {"left and top: the second threshold doubles", 0, {0, 0, 1000, 800}, {30, 40}, {15, 25}, {0, 0}},
        {"top alone to 25 is too far", 0, {0, 0, 1000, 800}, {300, 40}, {300, 25}, {300, 25}},
        {"moving away from the edge", 0, {0, 0, 1000, 800}, {10, 300}, {15, 300}, {15, 300}},
        {"right edge", 0, {0, 0, 1000, 800}, {870, 300}, {885, 300}, {900, 300}},
        {"turned by 45 degrees", 45, {0, 0, 1000, 800}, {30, 300}, {15, 300}, {15, 300}},
        {"turned by 90 degrees", 90, {0, 0, 1000, 800}, {30, 300}, {15, 300}, {0, 300}},
        {"turned by -90 degrees", -90, {0, 0, 1000, 800}, {30, 300}, {15, 300}, {0, 300}},
        {"a tiny rotation counts as none", 0.000005, {0, 0, 1000, 800}, {30, 300}, {15, 300}, {0, 300}},
        {"a scene that does not start at the origin", 0, {100, 50, 1000, 800}, {130, 300}, {115, 300}, {100, 300}},
    };
    const auto stored = m_storage.AddBox(0.3, 0.3);
    for (const ClingCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_scene.setSceneRect(c.sceneRect);
        BoxGroup group(m_scene, *m_storage.undo, stored.GetImpl(), PICTURE);
        group.setRotation(c.rotation);
        // Places the group's scene rectangle with its top-left corner at the point.
        const auto placeAt = [&](QPointF topLeft) {
            group.setPos(group.pos() + topLeft - group.sceneBoundingRect().topLeft());
        };
        placeAt(c.before);
        // Taken between the two placements: ClingToEdge gets the old rectangle as its argument,
        // the group already stands at the new one, and the two together give the direction.
        const QRectF before = group.sceneBoundingRect();
        placeAt(c.after);
        group.ClingToEdge(before);
        EXPECT_NEAR(group.sceneBoundingRect().left(), c.expected.x(), 1e-6);
        EXPECT_NEAR(group.sceneBoundingRect().top(), c.expected.y(), 1e-6);
    }
}

TEST_F(PicKitUtilSceneGroup, StoreFailuresAtAGesturesEndReachTheBus)
{
    // Registers on the bus in its constructor, so it has to exist before the first gesture.
    StatisticErrorProbe probe;

    // A shape whose index the storage lacks: the store refuses it.
    auto missing = m_storage.AddBox(0.3, 0.3);
    missing = Korvel::PhotoCore::ShapeInfo(missing.GetImpl());
    // The storage holds one shape, with index 0, so 57 names none.
    missing->SetIndex(57);
    BoxGroup refused(m_scene, *m_storage.undo, missing.GetImpl(), PICTURE);
    refused.SetEnabled(true);
    Drag({350, 290}, {450, 290});
    // ASSERT and not EXPECT, since the next lines read the first element.
    ASSERT_EQ(probe.errors.size(), 1u);
    EXPECT_NE(probe.errors[0].first.find("Shape item 57"), std::string::npos) << probe.errors[0].first;
    EXPECT_EQ(probe.errors[0].second, "");
    // This group stays alive while the next one is dragged from the same point. Disabled and
    // hidden, it cannot take that press.
    refused.SetEnabled(false);
    refused.hide();

    // A storage without a picture step has no picture size to relate the position to.
    Storage empty;
    BoxGroup unplaced(m_scene, *empty.undo, missing.GetImpl(), PICTURE);
    unplaced.SetEnabled(true);
    Drag({350, 290}, {450, 290});
    // One more than before: the second gesture adds exactly one error.
    EXPECT_EQ(probe.errors.size(), 2u);
}

// The store writes the list in order and keeps what it wrote before the refusal: the group shows
// what the store holds, and the neighbour, whose version never reached the store, keeps its own.
TEST_F(PicKitUtilSceneGroup, ARefusedSwapLeavesBothGroupsAsStored)
{
    StatisticErrorProbe probe;
    const auto a = m_storage.AddBox(0.1, 0.1, 200.5);
    auto absent = Korvel::PhotoCore::ShapeInfo(m_storage.AddBox(0.5, 0.5, 201.5).GetImpl());
    // The storage holds the indexes 0 and 1. With 9 in its place, the neighbour's part of the swap
    // is the one refused.
    absent->SetIndex(9);
    BoxGroup first(m_scene, *m_storage.undo, a.GetImpl(), PICTURE);
    BoxGroup second(m_scene, *m_storage.undo, absent.GetImpl(), PICTURE);
    first.SetEnabled(true);

    // Ctrl+] at the key position of ']' (X key code 35).
    QKeyEvent press(QEvent::KeyPress, Qt::Key_BracketRight, Qt::ControlModifier, 35, 0, 0);
    // A scene passes key events to its focus item. sendEvent delivers at once, so the result can
    // be checked without running events.
    m_scene.setFocusItem(&first);
    QCoreApplication::sendEvent(&m_scene, &press);

    ASSERT_EQ(probe.errors.size(), 1u);
    EXPECT_NE(probe.errors[0].first.find("Shape item 9"), std::string::npos) << probe.errors[0].first;
    // Compared with the store and not with a number: what matters is that the group and the store
    // agree after the partial write.
    EXPECT_DOUBLE_EQ(first.GetSettings().GetZValue(), m_storage.Stored(0)->GetZValue());
    EXPECT_DOUBLE_EQ(second.GetSettings().GetZValue(), 201.5);
}

// Three stored shapes A, B and C; each move is one undo step of the store, read back from it.
struct StackCase
{
    const char* name;
    // Start values of A, B and C. The position in the array is also the index in the store, as
    // each case has a storage of its own.
    double z[3];
    int mover;
    StackOrderAction action;
    double expected[3];
    // The exact message expected in the log, or null when the move must log none of this kind.
    const char* logged;
};

TEST_F(PicKitUtilSceneGroup, StackingMovesStoreTheNewOrderAsOneUndoStep)
{
    const double MAX = Korvel::PhotoCore::InfoTypeBase::ZValueMax;
    // Forward and backward change two shapes: A forward turns 200.5 and 201.5 into 201.5 and 200,
    // C backward turns 201.5 and 202.5 into 202 and 201. Front and back change the mover alone, to
    // 203 above the highest 202.5 or 199 below the lowest 200.5. At a bound the mover gets the
    // bound itself, shares it with the shape already there, and a message is logged.
    const StackCase cases[] = {
        {"A forward", {200.5, 201.5, 202.5}, 0, StackOrderAction::MoveForward, {201.5, 200, 202.5}, nullptr},
        {"C backward", {200.5, 201.5, 202.5}, 2, StackOrderAction::MoveBackward, {200.5, 202, 201}, nullptr},
        {"A to front", {200.5, 201.5, 202.5}, 0, StackOrderAction::MoveToFront, {203, 201.5, 202.5}, nullptr},
        {"C to back", {200.5, 201.5, 202.5}, 2, StackOrderAction::MoveToBack, {200.5, 201.5, 199}, nullptr},
        {"to front at the top bound", {200.5, 201.5, MAX}, 0, StackOrderAction::MoveToFront, {MAX, 201.5, MAX},
         "ZValue for new ShapeInfo item is greater than maximum allowed! Cannot move to Front!"},
        {"to back at the bottom bound", {100.0, 201.5, 202.5}, 2, StackOrderAction::MoveToBack, {100.0, 201.5, 100.0},
         "ZValue for new ShapeInfo item is less than minimum allowed! Cannot move to Back!"},
    };
    for (const StackCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Storage storage;
        storage.AddPicture(PICTURE.width, PICTURE.height);
        // Declared after the storage, so the groups are destroyed first: they refer to the
        // storage, and they must be out of the shared scene before the next case adds its own.
        std::vector<std::unique_ptr<BoxGroup>> groups;
        for (int i = 0; i < 3; ++i)
            groups.push_back(std::make_unique<BoxGroup>(m_scene, *storage.undo,
                                                        storage.AddBox(0.1 * i, 0.1, c.z[i]).GetImpl(), PICTURE));
        BoxGroup& mover = *groups[static_cast<std::size_t>(c.mover)];
        mover.SetEnabled(true);

        const LogCapture log;
        // Hands over the chosen action directly instead of clicking through a menu;
        // RightClickMiddle further down goes the whole way.
        mover.HandleContextMenu(mover.StackAction(c.action), QPoint());
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(storage.Stored(static_cast<Korvel::Index>(i))->GetZValue(), c.expected[i]) << i;
        // Counts the part common to both messages, so the other message appearing as well would
        // fail here. The check below then settles which one it was.
        EXPECT_EQ(log.Count("ZValue for new ShapeInfo item"), c.logged ? 1 : 0);
        if (c.logged)
        {
            EXPECT_EQ(log.Count(c.logged), 1);
        }

        // A swap writes two shapes, yet one undo has to bring all three start values back.
        storage.undo->Undo();
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(storage.Stored(static_cast<Korvel::Index>(i))->GetZValue(), c.z[i]) << i;
    }
}

// Ctrl+[ and Ctrl+] by their key positions (X key codes 34 and 35), whatever the layout gives as
// the key: the us layout's brackets and the ru layout's letters.
TEST_F(PicKitUtilSceneGroup, StackingKeysWorkByKeyPositionWithExactlyControl)
{
    struct KeyCase
    {
        const char* name;
        int key;
        quint32 scanCode;
        Qt::KeyboardModifiers modifiers;
        bool enabled;
        // The z-value of the middle group, which starts at 201.5: 202.5 after a move up, 200 after
        // a move down, unchanged when the key must be ignored.
        double expectedB;
    };
    // The ru rows pass a letter's Unicode value as the key but the same scan code as the us rows,
    // so matching by key alone would fail them. Shift added to Control must stop the command.
    const KeyCase cases[] = {
        {"us Ctrl+]", Qt::Key_BracketRight, 35, Qt::ControlModifier, true, 202.5},
        {"ru Ctrl+]", 0x42A, 35, Qt::ControlModifier, true, 202.5},
        {"us Ctrl+[", Qt::Key_BracketLeft, 34, Qt::ControlModifier, true, 200},
        {"ru Ctrl+[", 0x425, 34, Qt::ControlModifier, true, 200},
        {"Ctrl+Shift+]", Qt::Key_BracketRight, 35, Qt::ControlModifier | Qt::ShiftModifier, true, 201.5},
        {"disabled group", Qt::Key_BracketRight, 35, Qt::ControlModifier, false, 201.5},
    };
    for (const KeyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Storage storage;
        storage.AddPicture(PICTURE.width, PICTURE.height);
        BoxGroup a(m_scene, *storage.undo, storage.AddBox(0.1, 0.1, 200.5).GetImpl(), PICTURE);
        BoxGroup b(m_scene, *storage.undo, storage.AddBox(0.2, 0.1, 201.5).GetImpl(), PICTURE);
        BoxGroup cGroup(m_scene, *storage.undo, storage.AddBox(0.3, 0.1, 202.5).GetImpl(), PICTURE);
        b.SetEnabled(c.enabled);
        // Set in every case, because a scene refuses focus to an item that is not focusable. A
        // missing flag then cannot be what keeps the key from the disabled group.
        b.setFlag(QGraphicsItem::ItemIsFocusable, true);
        m_scene.setFocusItem(&b);

        const LogCapture log;
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.scanCode, 0, 0);
        QCoreApplication::sendEvent(&m_scene, &press);
        EXPECT_DOUBLE_EQ(storage.Stored(1)->GetZValue(), c.expectedB);
        // An ignored key must be silent too, so this holds for the cases without a move as well.
        EXPECT_EQ(log.Texts(google::GLOG_ERROR).size(), 0u);
    }
}

// Sends the same command before and after enabling the group; the first one must leave no trace on
// the bus.
TEST_F(PicKitUtilSceneGroup, EditCommandsFromTheBusActOnEnabledGroupsOnly)
{
    ApplicationBus bus;
    const auto stored = m_storage.AddBox(0.3, 0.3);
    BoxGroup group(m_scene, *m_storage.undo, stored.GetImpl(), PICTURE);
    // This entry comes from the group's own signal, not from the bus. Going into the same list, it
    // shows the order of copying and closing.
    QObject::connect(&group, &BoxGroup::itemClosed, [&] { bus.heard.push_back("closed"); });

    emit bus.editMenuTriggered(VovudEro::Copy);
    EXPECT_TRUE(bus.heard.empty());

    group.SetEnabled(true);
    emit bus.editMenuTriggered(VovudEro::Copy);
    emit bus.editMenuTriggered(VovudEro::Cut);
    emit bus.editMenuTriggered(VovudEro::Delete);
    group.SetEnabled(false);
    // Enabling announces the available commands, Copy gives "copied", Cut gives "copied" and
    // "closed", Delete gives "closed", and disabling announces 0. The group can still answer
    // Delete after Cut because BoxGroup::Close just counts and emits.
    const std::vector<std::string> expected = {"copyEnabled 14", "copied", "copied", "closed", "closed",
                                               "copyEnabled 0"};
    EXPECT_EQ(bus.heard, expected);
}

// The order of the bases matters: the rectangle item is constructed first, so Unrenderable gets a
// pointer to a finished item.
class HelperItem : public QGraphicsRectItem, private VovudEro::Unrenderable
{
public:
    HelperItem() : Unrenderable(this) {}
};

// An item that was already hidden must not appear when rendering ends, so its visibility has to be
// remembered at the start.
TEST_F(PicKitUtilSceneGroup, UnrenderableItemsStayOutOfARenderedScene)
{
    ApplicationBus bus;
    auto* shown = new HelperItem;
    shown->setRect(0, 0, 10, 10);
    auto* hidden = new HelperItem;
    hidden->hide();
    m_scene.addItem(shown);
    m_scene.addItem(hidden);

    emit bus.renderingStarted(true);
    EXPECT_FALSE(shown->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    emit bus.renderingStarted(false);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    // What was remembered at the start outlives the end: a second false with no true before it
    // shows the item again, although it was hidden in between.
    shown->hide();
    emit bus.renderingStarted(false);
    EXPECT_TRUE(shown->isVisible());
}

// Writes a separator as "|", so one list comparison covers the texts, their order and the dividing
// line.
QStringList Titles(QMenu& menu)
{
    QStringList titles;
    for (QAction* action : menu.actions())
        titles << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return titles;
}

// Prefixes every text of the group's translation context.
class MarkingTranslator : public QTranslator
{
public:
    // A QTranslator without a loaded file reports itself empty, and Qt sends no language change
    // when such a one is installed.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // A null string tells Qt that this translator has no text, so other contexts keep their
        // source text.
        if (QByteArray(context) != "Korvel::VovudEro::ShapeGroupBase")
            return {};
        return QStringLiteral("~") + QString::fromUtf8(source);
    }
};

TEST_F(PicKitUtilSceneGroup, MenuHoldsTheApplicationsCommandsThenTheStackingOnesRetranslatedAlone)
{
    const auto stored = m_storage.AddBox(0.3, 0.3);
    {
        // No ApplicationBus exists yet, so the menu has the stacking commands alone. The block
        // ends this group before the bus appears.
        BoxGroup alone(m_scene, *m_storage.undo, stored.GetImpl(), PICTURE);
        EXPECT_EQ(alone.ContextMenu().objectName(), "workspaceContextMenu");
        EXPECT_EQ(Titles(alone.ContextMenu()),
                  QStringList({"Move Forward", "Move to Front", "Move Backward", "Move to Back"}));
    }

    ApplicationBus bus;
    BoxGroup group(m_scene, *m_storage.undo, stored.GetImpl(), PICTURE);
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The texts are looked up during this call. The actions keep them after the translator is
    // removed, which is why the check can come later.
    group.UpdateLocale();
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(Titles(group.ContextMenu()), QStringList({"Cut", "Copy", "Delete", "|", "~Move Forward",
                                                        "~Move to Front", "~Move Backward", "~Move to Back"}));
}

// Three groups at 200.5, 201.5 and 202.5; a right click on the middle one.
class PicKitUtilSceneGroupMenu : public PicKitUtilSceneGroup
{
protected:
    void SetUp() override
    {
        PicKitUtilSceneGroup::SetUp();
        // A skip or fatal failure in the base leaves only the base's SetUp, so it has to be asked
        // for here before groups are added.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (int i = 0; i < 3; ++i)
            m_groups.push_back(new BoxGroup(m_scene, *m_storage.undo,
                                            m_storage.AddBox(0.1 + 0.15 * i, 0.1, 200.5 + i).GetImpl(), PICTURE));
        m_groups[1]->SetEnabled(true);
    }

    void TearDown() override
    {
        // A group that a test has already deleted leaves a null QPointer, and deleting null does
        // nothing. The others go while the scene and the storage still exist.
        for (const QPointer<BoxGroup>& group : m_groups)
            delete group.data();
    }

    // Right-clicks the middle group; `inside` runs within the menu's own event loop as soon as the
    // menu is up (null when none came within 10 s). A menu a failed check leaves open is closed, so
    // that its loop ends and the test goes on.
    void RightClickMiddle(std::function<void(QMenu*)> inside)
    {
        bool ran = false;
        QElapsedTimer waited;
        waited.start();
        QTimer poll;
        poll.setInterval(20);
        // The open menu blocks in its own event loop, so code after the click cannot reach it. The
        // timer fires inside that loop and does the work from there.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // After 10 s the callback runs with null, so that the test's own check reports the
            // missing menu.
            if (!menu && waited.elapsed() < 10000)
                return;
            // Stopped before the callback, which may process events itself and would otherwise be
            // entered again.
            poll.stop();
            ran = true;
            // The callback may delete the group and its menu with it; the QPointer turns null
            // then, where a plain pointer would dangle.
            const QPointer<QMenu> open(menu);
            inside(menu);
            if (open && open->isVisible())
                open->close();
        });
        poll.start();
        // The boxes start at x = 100, 250 and 400 and at y = 80, so this is the centre of the
        // middle one and outside the others.
        const QPoint at = Global({300, 130});
        m_input.MovePointer(at.x(), at.y());
        RunEvents(50);
        m_input.PressButton(3);
        m_input.ReleaseButton(3);
        // Longer than the 10 s of the poll, so the null case is still reached within this wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 12000)) << "the context menu opened";
        RunEvents(300);
    }

    std::vector<QPointer<BoxGroup>> m_groups;
};

TEST_F(PicKitUtilSceneGroupMenu, RightClickShowsTheMenuAndItsChoiceIsOneUndoStep)
{
    std::vector<bool> enabledStates;
    RightClickMiddle([&](QMenu* menu) {
        // A failed ASSERT leaves just this lambda; RightClickMiddle goes on and closes the menu.
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), "workspaceContextMenu");
        for (QAction* action : menu->actions())
            enabledStates.push_back(action->isEnabled());
        // Selects the entry by its action and confirms with Return, so the test does not depend on
        // where the entry is drawn.
        menu->setActiveAction(m_groups[1]->StackAction(StackOrderAction::MoveToFront));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // Comparing whole vectors checks the number of entries too: four, as no bus adds the
    // application's commands.
    EXPECT_EQ(enabledStates, std::vector<bool>(4, true));
    EXPECT_DOUBLE_EQ(m_storage.Stored(1)->GetZValue(), 203);
    m_storage.undo->Undo();
    EXPECT_DOUBLE_EQ(m_storage.Stored(1)->GetZValue(), 201.5);
}

// The menu runs its own event loop: the groups may change under it.
TEST_F(PicKitUtilSceneGroupMenu, GroupsDestroyedWhileTheMenuIsOpenAreNotTouchedAfterwards)
{
    // The neighbour above goes away, then "Move Forward" is chosen: there is nothing to swap with.
    RightClickMiddle([&](QMenu* menu) {
        ASSERT_NE(menu, nullptr);
        // Removes the group from the scene but not its shape from the store, so shape 2 can still
        // be read below.
        delete m_groups[2].data();
        menu->setActiveAction(m_groups[1]->StackAction(StackOrderAction::MoveForward));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    EXPECT_DOUBLE_EQ(m_storage.Stored(1)->GetZValue(), 201.5);
    EXPECT_DOUBLE_EQ(m_storage.Stored(2)->GetZValue(), 202.5);

    // The group itself goes away with its menu.
    RightClickMiddle([&](QMenu* menu) {
        ASSERT_NE(menu, nullptr);
        // The menu goes with its group while its own loop is running; nothing is chosen, and shape
        // 1 must keep its value.
        delete m_groups[1].data();
    });
    EXPECT_TRUE(m_groups[1].isNull());
    EXPECT_DOUBLE_EQ(m_storage.Stored(1)->GetZValue(), 201.5);
}

TEST_F(PicKitUtilSceneGroup, RegistryViewsAndSerialisation)
{
    const auto stored = m_storage.AddBox(0.3, 0.3);
    BoxGroup group(m_scene, *m_storage.undo, stored.GetImpl(), PICTURE);
    auto* first = new QGraphicsRectItem(0, 0, 5, 5);
    auto* second = new QGraphicsRectItem(0, 0, 5, 5);
    group.AddItem(VovudEro::SceneItemType::BorderHandle, first);
    group.AddItem(VovudEro::SceneItemType::BorderHandle, second);
    // With two items of one type, the one added first is returned.
    EXPECT_EQ(group.GetItem(VovudEro::SceneItemType::BorderHandle), first);
    EXPECT_EQ(second->parentItem(), &group);
    std::vector<QGraphicsItem*> visited;
    group.ForeachItem([&](QGraphicsItem* item) { visited.push_back(item); });
    // The visit follows the order of adding, beginning with the main item from the BoxGroup
    // constructor.
    EXPECT_EQ(visited, std::vector<QGraphicsItem*>({group.MainItem(), first, second}));
    EXPECT_THROW(group.ForeachItem({}), std::bad_function_call);
    EXPECT_THROW(group.Deserialize(nullptr), std::runtime_error);

    // The view whose scene rectangle holds the point, else the first one.
    QGraphicsView secondView(&m_scene);
    secondView.setSceneRect(2000, 0, 500, 500);
    EXPECT_EQ(group.GetBestViewForScenePoint({2100, 10}), &secondView);
    // This point lies in neither view's scene rectangle, so the fixture's view, created first, is
    // the answer.
    EXPECT_EQ(group.GetBestViewForScenePoint({5000, 10}), &m_view);

    QGraphicsScene viewless;
    BoxGroup unseen(viewless, *m_storage.undo, stored.GetImpl(), PICTURE);
    // Without a view the scene point itself is rounded, halves towards the larger number: 2.5
    // becomes 3 and -2.5 becomes -2.
    EXPECT_EQ(unseen.MapSceneToGlobal({2.5, -2.5}), QPoint(3, -2));
    EXPECT_EQ(unseen.MapSceneToGlobal({-2.6, 0}), QPoint(-3, 0));
}

// Ctrl+] and Ctrl+[ typed on the keyboard in the us and the ru layout.
TEST_F(PicKitUtilSceneGroup, StackingKeysTypedInEitherLayoutAreOneUndoStepEach)
{
    const int xtestKeyboard = m_input.XTestKeyboardDevice();
    ASSERT_GE(xtestKeyboard, 0);
    // The first pass sets the layouts without naming a device, the second on the XTEST keyboard,
    // which has a keymap of its own.
    for (const QStringList& device : {QStringList(), QStringList{"-device", QString::number(xtestKeyboard)}})
    {
        QProcess layout;
        layout.start("setxkbmap", QStringList{"-layout", "us,ru"} + device);
        ASSERT_TRUE(layout.waitForFinished(10000) && layout.exitCode() == 0) << "setxkbmap failed";
    }
    const std::uint8_t controlKey = 37;
    const std::uint8_t bracketLeftKey = 34;
    const std::uint8_t bracketRightKey = 35;
    // Typed before any group is locked: the first key makes the XTEST keyboard's keymap current,
    // and that would reset a group locked earlier.
    m_input.TapKeyCode(controlKey);

    BoxGroup a(m_scene, *m_storage.undo, m_storage.AddBox(0.1, 0.1, 200.5).GetImpl(), PICTURE);
    BoxGroup b(m_scene, *m_storage.undo, m_storage.AddBox(0.3, 0.1, 201.5).GetImpl(), PICTURE);
    BoxGroup c(m_scene, *m_storage.undo, m_storage.AddBox(0.5, 0.1, 202.5).GetImpl(), PICTURE);
    b.SetEnabled(true);
    m_view.setFocus();
    m_scene.setFocusItem(&b);

    // As the owner of the groups does when the store reports an undo.
    const auto undo = [&] {
        // A group works on its own clone of the settings. Without Setup it would keep the moved
        // z-values, and the next move would start from 202.5 instead of 201.5.
        m_storage.undo->Undo();
        a.Setup(m_storage.Stored(0).GetImpl());
        b.Setup(m_storage.Stored(1).GetImpl());
        c.Setup(m_storage.Stored(2).GetImpl());
    };
    const auto typeWithControl = [&](std::uint8_t key) {
        m_input.PressKeyCode(controlKey);
        m_input.TapKeyCode(key);
        m_input.ReleaseKeyCode(controlKey);
        RunEvents(200);
    };
    // The numbers follow the order in "us,ru": group 0 is us, group 1 is ru.
    for (int group : {0, 1})
    {
        SCOPED_TRACE(group == 0 ? "us" : "ru");
        ASSERT_TRUE(m_input.LockKeyboardGroup(group));
        // Gives the application time to take over the new group before a key is typed.
        RunEvents(300);
        const LogCapture log;

        typeWithControl(bracketRightKey);
        EXPECT_DOUBLE_EQ(m_storage.Stored(1)->GetZValue(), 202.5);
        // The neighbour above moves as well, from 202.5 to 201, and the single undo below has to
        // restore both.
        EXPECT_DOUBLE_EQ(m_storage.Stored(2)->GetZValue(), 201);
        undo();
        EXPECT_DOUBLE_EQ(m_storage.Stored(1)->GetZValue(), 201.5);

        typeWithControl(bracketLeftKey);
        EXPECT_DOUBLE_EQ(m_storage.Stored(1)->GetZValue(), 200);
        // Moving down, b goes under a: 200 and 201, where they were 201.5 and 200.5.
        EXPECT_DOUBLE_EQ(m_storage.Stored(0)->GetZValue(), 201);
        undo();
        EXPECT_DOUBLE_EQ(m_storage.Stored(0)->GetZValue(), 200.5);
        EXPECT_TRUE(log.Texts(google::GLOG_ERROR).empty());
    }
    // Leaves the us group active for whatever types on this server next.
    m_input.LockKeyboardGroup(0);
}
}
