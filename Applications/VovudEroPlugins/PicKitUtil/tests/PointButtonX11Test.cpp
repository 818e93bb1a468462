/*
 * Drives point handles in a graphics view, partly with real pointer input and partly with
 * hand-built scene events, and checks what reaches a recording callback and which pixels appear on
 * screen. The fixture places a handle on a scene point, and its callback records presses, moves,
 * releases and menu requests, so tests that loop over cases with it reset it first. Tests that use
 * the real pointer wait for the handle's pixel before the first input, because a window appears on
 * screen only some time after it is shown. The last test reuses the view for a shaded region and
 * compares probe points with a screenshot.
 */
#include "LassoSupport.h"

#include <Korvel/VovudEro/PicKitUtil/Custom/GreyRegionItem.h>
#include <Korvel/VovudEro/PicKitUtil/Custom/PointButtonItem.h>
#include <Korvel/VovudEro/PicKitUtil/Private/LassoHelper.h>

#include <QGraphicsSceneMouseEvent>
#include <QApplication>
#include <QMenu>

#include <memory>
#include <stdexcept>
#include <string>

namespace
{
using namespace PicKitUtilTesting;
using Korvel::VovudEro::GreyRegionItem;
namespace Helper = Korvel::VovudEro::Helper;

// The colours expected at a handle's centre, compared with a tolerance of 24. Their red channels
// are 255 and 79, so a match for one cannot pass for the other.
const QColor HANDLE_NORMAL(0xff, 0xff, 0xff);
const QColor HANDLE_SELECTED(0x4f, 0x7f, 0xc4);

class PicKitUtilPointButton : public LassoViewTest
{
protected:
    // A handle on this scene point, in the scene.
    PointButtonItem* AddButton(QPointF at)
    {
        auto* button = new PointButtonItem(&m_callback);
        // The scene takes ownership here, yet most callers keep the handle in a unique_ptr. That
        // works because deleting an item also removes it from its scene, so the scene does not
        // delete it again.
        m_scene.addItem(button);
        // The style comes before the placing: a style can change the handle's size, and
        // FixPositionBtn centres it by the size it has at that moment.
        button->SetStyleState(PointButtonItem::NORMAL);
        Helper::FixPositionBtn(at, button);
        return button;
    }

    // Handles are given the address of this member. Tests clear it by assigning a fresh value,
    // which leaves that address valid.
    RecordingCallback m_callback;
};

TEST_F(PicKitUtilPointButton, DragDeltasAddUpToThePointersTravelAtEveryZoom)
{
    for (const double zoom : {1.0, 3.0})
    {
        SCOPED_TRACE(zoom);
        m_callback = RecordingCallback();
        ShowView(zoom);
        std::unique_ptr<PointButtonItem> button(AddButton({60, 50}));
        const QPoint centre = Global({60, 50});
        // The user sees the handle where its point is, at its own size whatever the zoom.
        ASSERT_TRUE(WaitForPixel(centre, HANDLE_NORMAL, 24));
        // At zoom 3 the handle may cover only a third of its widget's width in scene units for
        // this to hold; the 2 pixels allow for rounding to whole pixels.
        const QRect onScreen = m_view.mapFromScene(button->sceneBoundingRect()).boundingRect();
        EXPECT_NEAR(onScreen.width(), button->widget()->width(), 2);

        Drag(centre, centre + QPoint(90, 45), 9);
        EXPECT_EQ(m_callback.presses, 1);
        EXPECT_EQ(m_callback.releases, 1);
        // A single move would not show that separate deltas add up to the whole way.
        EXPECT_GE(m_callback.moves.size(), 2u);
        // The travel is in scene units: the drag of 90 by 45 pixels must come to 30 by 15 at zoom
        // 3.
        EXPECT_NEAR(m_callback.Travel().x(), 90 / zoom, 1e-6);
        EXPECT_NEAR(m_callback.Travel().y(), 45 / zoom, 1e-6);
    }
}

TEST_F(PicKitUtilPointButton, SelectedStyleShowsOnScreen)
{
    ShowView(1.0);
    std::unique_ptr<PointButtonItem> button(AddButton({60, 50}));
    // Seeing the normal colour first shows that the selected colour below comes from the change of
    // state.
    ASSERT_TRUE(WaitForPixel(Global({60, 50}), HANDLE_NORMAL, 24));
    button->SetStyleState(PointButtonItem::SELECTED);
    EXPECT_TRUE(WaitForPixel(Global({60, 50}), HANDLE_SELECTED, 24));
}

TEST_F(PicKitUtilPointButton, HandleStaysOnItsPointWhenAStyleChangesItsSize)
{
    // A theme whose selected handle is larger than the others.
    qApp->setStyleSheet(qApp->styleSheet() + QStringLiteral(
        "QToolButton#PointButtonItem[SubStyle=\"SELECTED\"] { min-width: 24px; max-width: 24px;"
        " min-height: 24px; max-height: 24px; border-radius: 13px; }"));
    ShowView(1.0);
    std::unique_ptr<PointButtonItem> button(AddButton({200, 150}));
    ASSERT_TRUE(WaitForPixel(Global({200, 150}), HANDLE_NORMAL, 24));
    const QPointF placed = button->pos();
    button->SetStyleState(PointButtonItem::SELECTED);
    RunEvents(100);
    // Makes sure the added rule took effect; without a change of size, the unchanged position
    // below would prove nothing.
    EXPECT_GT(button->size().width(), 20);
    // The larger handle grows from where it stood and is centred again when it is placed.
    EXPECT_EQ(button->pos(), placed);
    Helper::FixPositionBtn({200, 150}, button.get());
    EXPECT_EQ(button->sceneBoundingRect().center(), QPointF(200, 150));
    EXPECT_TRUE(WaitForPixel(Global({200, 150}), HANDLE_SELECTED, 24));
    EXPECT_TRUE(WaitForPixel(Global({200 + 10, 150 + 10}), HANDLE_SELECTED, 24));
}

// Sends one scene mouse event of this kind to the handle.
void Send(QGraphicsScene& scene, PointButtonItem* button, QEvent::Type type, QPointF at, QPointF last)
{
    QGraphicsSceneMouseEvent event(type);
    // Follows Qt's convention: button() names the button that changed, so a move has none, while
    // buttons() is the state after the event, so a release has none left.
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setScenePos(at);
    event.setLastScenePos(last);
    event.setPos(button->mapFromScene(at));
    event.setLastPos(button->mapFromScene(last));
    // Goes straight to the handle, past hit testing and the mouse grab, which makes sequences such
    // as a release without a press possible.
    scene.sendEvent(button, &event);
}

TEST_F(PicKitUtilPointButton, OnePressIsReportedOnceAndOnlyWhilePressedAreMovesAndReleasesReported)
{
    struct Case
    {
        const char* name;
        std::vector<QEvent::Type> events;
        int presses;
        int moves;
        int releases;
    };
    const QEvent::Type press = QEvent::GraphicsSceneMousePress;
    const QEvent::Type move = QEvent::GraphicsSceneMouseMove;
    const QEvent::Type release = QEvent::GraphicsSceneMouseRelease;
    // In the first case the second press is swallowed because the handle is already pressed. In
    // the last one the second release and the final move come after the press has ended, so only
    // the first three events count.
    const Case cases[] = {
        {"two presses", {press, press, release}, 1, 0, 1},
        {"a release without a press", {release}, 0, 0, 0},
        {"a move without a press", {move}, 0, 0, 0},
        {"press, move, release, release", {press, move, release, release, move}, 1, 1, 1},
    };
    ShowView(1.0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_callback = RecordingCallback();
        std::unique_ptr<PointButtonItem> button(AddButton({60, 50}));
        for (const QEvent::Type type : c.events)
            Send(m_scene, button.get(), type, {63, 52}, {60, 50});
        EXPECT_EQ(m_callback.presses, c.presses);
        EXPECT_EQ(int(m_callback.moves.size()), c.moves);
        EXPECT_EQ(m_callback.releases, c.releases);
        // Every event goes from (60, 50) to (63, 52), so a reported delta must be (3, 2).
        for (const QPointF& delta : m_callback.moves)
            EXPECT_EQ(delta, QPointF(3, 2));
    }
}

TEST_F(PicKitUtilPointButton, HandleEnteringAViewInADragModeTakesNoClicksUntilTheModeEnds)
{
    HostBus bus;
    ShowView(1.0);
    for (const auto mode : {QGraphicsView::ScrollHandDrag, QGraphicsView::RubberBandDrag})
    {
        SCOPED_TRACE(mode);
        m_callback = RecordingCallback();
        m_view.setDragMode(mode);
        std::unique_ptr<PointButtonItem> button(AddButton({60, 50}));
        ASSERT_TRUE(WaitForPixel(Global({60, 50}), HANDLE_NORMAL, 24));
        // Nothing on the bus announced this mode, so the handle must have found it in the view
        // when it was added.
        EXPECT_EQ(button->acceptedMouseButtons(), Qt::NoButton);
        Drag(Global({60, 50}), Global({90, 70}), 3);
        EXPECT_EQ(m_callback.presses, 0);
        EXPECT_TRUE(m_callback.moves.empty());

        // The host's hand tool is put away.
        m_view.setDragMode(QGraphicsView::NoDrag);
        // QGraphicsView emits no signal when its drag mode changes, so the handle is told over the
        // bus. The mode is reset first, so view and signal agree when the handle reacts.
        emit bus.dragModeActivated(false);
        Drag(Global({60, 50}), Global({90, 70}), 3);
        EXPECT_EQ(m_callback.presses, 1);
        EXPECT_EQ(m_callback.releases, 1);
    }
}

TEST_F(PicKitUtilPointButton, HandleInASceneWithoutAViewTakesInputAsUsual)
{
    QGraphicsScene bare(0, 0, 100, 100);
    // No unique_ptr here: the local scene deletes the handle at the end of the test, while
    // m_callback still exists.
    auto* button = new PointButtonItem(&m_callback);
    bare.addItem(button);
    Helper::FixPositionBtn({40, 40}, button);
    EXPECT_EQ(button->acceptedMouseButtons(), Qt::LeftButton);
    // Without a view there is no zoom to make up for.
    EXPECT_EQ(button->scale(), 1.0);
}

TEST_F(PicKitUtilPointButton, RightClickAsksForAContextMenuAtTheScreenPosition)
{
    ShowView(1.0);
    std::unique_ptr<PointButtonItem> button(AddButton({60, 50}));
    const QPoint centre = Global({60, 50});
    ASSERT_TRUE(WaitForPixel(centre, HANDLE_NORMAL, 24));
    m_input.MovePointer(centre.x(), centre.y());
    RunEvents(60);
    // X11 numbers the right button 3.
    m_input.PressButton(3);
    m_input.ReleaseButton(3);
    ASSERT_TRUE(WaitFor([&] { return !m_callback.menus.empty(); }, 5000));
    EXPECT_EQ(m_callback.menus.front(), QPointF(centre));
    EXPECT_EQ(m_callback.presses, 0);
}

TEST_F(PicKitUtilPointButton, UnknownStyleStateThrowsWithItsValue)
{
    PointButtonItem button(nullptr);
    try
    {
        // The cast gets a value past the type check that is not a valid state.
        button.SetStyleState(static_cast<PointButtonItem::StyleState>(3));
        FAIL() << "no exception";
    }
    catch (const std::logic_error& e)
    {
        const std::string message = e.what();
        // Only the first line is compared. Without a line break find returns npos, and substr then
        // keeps the whole message.
        EXPECT_EQ(message.substr(0, message.find('\n')), "Invalid StyleState3");
    }
}

// The grey region over a white scene: which of four probe points are shaded.
TEST_F(PicKitUtilPointButton, GreyRegionShadesThePolygonsInListOrder)
{
    // A spans 20 to 100 on both axes and B 60 to 140, so they overlap from 60 to 100, where the
    // probe at (80, 80) lies.
    const QPolygon a(QRect(20, 20, 80, 80));
    const QPolygon b(QRect(60, 60, 80, 80));
    // Probes: in A only, in A and B, in B only, in neither.
    const QPointF probes[] = {{30, 30}, {80, 80}, {120, 120}, {250, 200}};
    struct Case
    {
        const char* name;
        std::vector<std::pair<QPolygon, bool>> polygons;
        bool shaded[4];
    };
    // The flag says whether a polygon is added to the shading or cut from it. A list that starts
    // with a cut begins with everything shaded, so "B cut" leaves (30, 30) and (250, 200) grey;
    // one that starts with an addition begins with nothing. Adding A after the cut shades the
    // overlap again.
    const Case cases[] = {
        {"A added, B cut", {{a, true}, {b, false}}, {true, false, false, false}},
        {"B cut", {{b, false}}, {true, false, false, true}},
        {"B cut, A added", {{b, false}, {a, true}}, {true, true, false, true}},
        {"empty", {}, {false, false, false, false}},
    };
    for (const double zoom : {1.0, 2.0})
    {
        ShowView(zoom);
        GreyRegionItem region(nullptr);
        m_scene.addItem(&region);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + " at zoom " + std::to_string(zoom));
            // The cases are const and run again at the next zoom, so a copy is moved into the
            // region.
            auto polygons = c.polygons;
            region.Update(std::move(polygons));
            m_view.viewport()->update();
            const auto expected = [&](int i) { return c.shaded[i] ? QColor(127, 127, 127) : QColor(Qt::white); };
            QImage shot;
            // The result is not checked here: after a timeout shot still holds the last
            // screenshot, and the loop below names each probe that is wrong and its colour.
            WaitFor([&] {
                shot = Lumetra::Testing::RootShot();
                for (int i = 0; i < 4; ++i)
                    if (!Near(QColor(shot.pixel(Global(probes[i]))), expected(i), 3))
                        return false;
                return true;
            }, 5000);
            for (int i = 0; i < 4; ++i)
                EXPECT_TRUE(Near(QColor(shot.pixel(Global(probes[i]))), expected(i), 3))
                    << "probe " << i << " is " << qPrintable(QColor(shot.pixel(Global(probes[i]))).name());
        }
        // addItem made the scene the owner; this hands the region back before it is destroyed as a
        // local.
        m_scene.removeItem(&region);
    }
}
}
