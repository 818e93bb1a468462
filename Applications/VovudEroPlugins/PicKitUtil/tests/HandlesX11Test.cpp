#include "ControlsSupport.h"
#include "HandlesSupport.h"
#include "XInput.h"

#include <Lumetra/Testing/OnScreen.h>

#include <QApplication>
#include <QCursor>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace VovudEro = Korvel::VovudEro;
using PicKitUtilTesting::HandleBox;
using PicKitUtilTesting::RunEvents;
using PicKitUtilTesting::SaveShot;
using PicKitUtilTesting::Storage;
using PicKitUtilTesting::XInput;
using VovudEro::Positionable;

namespace
{
const Korvel::Conf::FrameInfo PICTURE{1000, 800, 1, 1};
// X key code of the left Shift key.
constexpr std::uint8_t LeftShift = 50;

// Boxes with handles on the program's style sheet, on a 1000 x 800 scene shown in a frameless
// view at the screen's top-left corner.
class PicKitUtilHandles : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_input.Available())
            GTEST_SKIP() << "no XTEST on this display";
        PicKitUtilTesting::UseProgramStyleSheet();
        m_storage.AddPicture(PICTURE.width, PICTURE.height);
        m_scene.setSceneRect(0, 0, PICTURE.width, PICTURE.height);
        m_scene.setBackgroundBrush(Qt::white);
        PicKitUtilTesting::ShowPlainView(m_view, QSize(PICTURE.width, PICTURE.height));
        m_view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_view));
    }

    void TearDown() override { qApp->setStyleSheet(QString()); }

    QPoint Global(QPointF scenePoint) const { return m_view.viewport()->mapToGlobal(m_view.mapFromScene(scenePoint)); }

    // A box of this size with its top-left corner at the scene point, stored as a new shape.
    std::unique_ptr<HandleBox> MakeBox(QPointF at, QSizeF size, int options)
    {
        const auto stored = m_storage.AddBox(at.x() / PICTURE.width, at.y() / PICTURE.height);
        auto box = std::make_unique<HandleBox>(m_scene, *m_storage.undo, stored.GetImpl(), PICTURE, size, options);
        box->SetEnabled(true);
        RunEvents(50);
        return box;
    }

    // Presses at one root point and moves through the others, then releases after the magnet's
    // hold.
    void Drag(std::vector<QPoint> path, int holdMilliseconds = 100)
    {
        m_input.MovePointer(path.front().x(), path.front().y());
        RunEvents(60);
        m_input.PressButton(1);
        RunEvents(60);
        for (std::size_t i = 1; i < path.size(); ++i)
        {
            m_input.MovePointer(path[i].x(), path[i].y());
            RunEvents(60);
        }
        RunEvents(holdMilliseconds);
        m_input.ReleaseButton(1);
        RunEvents(60);
    }

    // The root position of a handle's centre.
    QPoint CentreOf(const QGraphicsItem& handle) const
    {
        return Global(handle.mapToScene(handle.boundingRect().center()));
    }

    XInput m_input;
    Storage m_storage;
    QGraphicsScene m_scene;
    QGraphicsView m_view{&m_scene};
};

TEST_F(PicKitUtilHandles, CloseButtonSitsWhereItsInitializerSays)
{
    struct Case
    {
        const char* name;
        Positionable::Initializer init;
        QPointF position;
        QPointF origin;
    };
    const Case cases[] = {
        {"top-right corner", Positionable::CentredAt(1, 0), {190, -10}, {10, 10}},
        {"the box group's close button", HandleBox::CloseAtTopLeft, {-20, -20}, {20, 20}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto box = MakeBox({100, 100}, {200, 100}, 0);
        auto* button = new VovudEro::CloseItem(box.get(), c.init, QStringLiteral("CloseItemButton"));
        box->AddItem(VovudEro::SceneItemType::CloseHandle, button);
        button->SetPosition();
        // The style sheet makes the button 20 x 20.
        ASSERT_EQ(button->boundingRect().size(), QSizeF(20, 20));
        EXPECT_EQ(button->pos(), c.position);
        EXPECT_EQ(button->transformOriginPoint(), c.origin);
    }
}

TEST_F(PicKitUtilHandles, CloseButtonStaysUprightOnATurnedGroupAndClosesOncePerClick)
{
    auto box = MakeBox({300, 300}, {200, 100}, VovudEro::HasClose);
    box->RotateGroup(30);
    RunEvents(200);
    EXPECT_DOUBLE_EQ(box->close->rotation(), -30);
    const QTransform onScene = box->close->sceneTransform();
    EXPECT_NEAR(onScene.m12(), 0, 1e-9);
    EXPECT_NEAR(onScene.m21(), 0, 1e-9);

    // On screen its dark square is upright: its filled area is as wide as high and its corners
    // are filled.
    const QRect button(Global(box->close->mapToScene(QPointF(0, 0))), QSize(20, 20));
    QRect fill;
    ASSERT_TRUE(PicKitUtilTesting::WaitFor([&] {
        fill = Lumetra::Testing::AreaOfColour(Lumetra::Testing::RootShot(), button.adjusted(-10, -10, 10, 10),
                                              qRgb(0x2b, 0x2d, 0x31), 10, 2);
        return !fill.isNull();
    }));
    SaveShot(QStringLiteral("handles-close-turned"));
    // Inside the light edge, within a pixel: the button stands at a fraction of a pixel. A square
    // turned by 30 degrees would take 24 pixels each way and leave its box's corners empty.
    EXPECT_NEAR(fill.width(), 18, 1);
    EXPECT_NEAR(fill.height(), 18, 1);
    EXPECT_TRUE(button.adjusted(0, 0, 1, 1).contains(fill));
    const QImage shot = Lumetra::Testing::RootShot();
    for (const QPoint corner : {fill.topLeft() + QPoint(1, 1), fill.topRight() + QPoint(-1, 1),
                                fill.bottomLeft() + QPoint(1, -1), fill.bottomRight() + QPoint(-1, -1)})
        EXPECT_TRUE(PicKitUtilTesting::Near(QColor(shot.pixel(corner)), QColor(0x2b, 0x2d, 0x31), 10)) << corner.x() << "," << corner.y();

    const QPoint centre = button.center();
    for (int clicks = 1; clicks <= 2; ++clicks)
    {
        Drag({centre});
        EXPECT_EQ(box->closed, clicks);
    }
}

// A drag of a side handle at 200 % zoom: the handles keep their size on screen (view scale 0.5),
// so a move of 2n root pixels is n scene units and 2n handle units.
TEST_F(PicKitUtilHandles, BorderResizersResizeByTheDragInTheGroupsUnitsAndStoreOneUndoStep)
{
    m_view.scale(2, 2);
    struct Case
    {
        const char* name;
        const char* handle;
        QSizeF size;
        int rootDx;
        QSizeF expected;
        QPointF firstAnchor;
    };
    const Case cases[] = {
        {"right handle 10 pixels right", "rightBorderResizer", {100, 60}, 10, {5, 0}, {52.5, 30}},
        {"left handle 20 pixels right", "leftBorderResizer", {100, 60}, 20, {-10, 0}, {55, 30}},
        {"left handle held at the minimum width", "leftBorderResizer", {10, 60}, 40, {-8, 0}, {}},
        {"bottom handle 12 pixels down", "bottomBorderResizer", {100, 60}, 0, {0, 6}, {50, 33}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto box = MakeBox({100, 100}, c.size, VovudEro::HasSideResizers);
        box->SetViewScale(0.5);
        const auto index = static_cast<Korvel::Index>(box->GetSettings().GetIndex());
        auto widthStored = [&] {
            return dynamic_cast<const Korvel::PhotoCore::RectangleInfo&>(m_storage.Stored(index).GetImpl()).Settings().width;
        };
        const double widthBefore = widthStored();
        QGraphicsItem* handle = nullptr;
        box->ForeachItem([&](QGraphicsItem* item) {
            if (auto* resizer = dynamic_cast<VovudEro::BorderResizer*>(item); resizer && resizer->objectName() == c.handle)
                handle = resizer;
        });
        ASSERT_TRUE(handle);
        const QPoint from = CentreOf(*handle);
        const QPoint to = from + (c.rootDx != 0 ? QPoint(c.rootDx, 0) : QPoint(0, 12));
        Drag({from, to});

        QSizeF total(0, 0);
        std::vector<PicKitUtilTesting::SizeResize> steps;
        for (const auto& step : box->sizeResizes)
            if (!step.change.isNull())
                steps.push_back(step);
        for (const auto& step : steps)
            total += step.change;
        ASSERT_FALSE(steps.empty());
        EXPECT_NEAR(total.width(), c.expected.width(), 1e-9);
        EXPECT_NEAR(total.height(), c.expected.height(), 1e-9);
        if (!c.firstAnchor.isNull())
        {
            ASSERT_EQ(steps.size(), 1u);
            EXPECT_EQ(steps[0].anchor, c.firstAnchor);
        }
        const QSizeF now = box->Box().rect().size();
        EXPECT_EQ(now, c.size + c.expected);

        // One undo step: the store has the new width, and one undo brings the old one back.
        EXPECT_DOUBLE_EQ(widthStored(), now.width() / PICTURE.width);
        m_storage.undo->Undo();
        EXPECT_DOUBLE_EQ(widthStored(), widthBefore);
        box->SetEnabled(false);
        box->hide();
    }
}

TEST_F(PicKitUtilHandles, BorderResizerCursorFollowsTheGroupsRotation)
{
    struct Case
    {
        const char* handle;
        double angle;
        Qt::CursorShape cursor;
    };
    const Case cases[] = {
        {"leftBorderResizer", 0, Qt::SizeHorCursor},      {"rightBorderResizer", 0, Qt::SizeHorCursor},
        {"topBorderResizer", 0, Qt::SizeVerCursor},       {"leftBorderResizer", 90, Qt::SizeVerCursor},
        {"leftBorderResizer", 45, Qt::SizeFDiagCursor},   {"leftBorderResizer", -180, Qt::SizeHorCursor},
        {"topLeftBorderResizer", 0, Qt::SizeFDiagCursor}, {"topRightBorderResizer", 0, Qt::SizeBDiagCursor},
        {"topLeftBorderResizer", 90, Qt::SizeBDiagCursor}, {"topBorderResizer", -180, Qt::SizeVerCursor},
    };
    auto box = MakeBox({100, 100}, {100, 60}, VovudEro::HasSideResizers | VovudEro::HasCornerResizers);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.handle) + " at " + std::to_string(c.angle));
        box->ForeachItem([&](QGraphicsItem* item) {
            auto* resizer = dynamic_cast<VovudEro::BorderResizer*>(item);
            if (!resizer || resizer->objectName() != c.handle)
                return;
            resizer->updateCursor(c.angle);
            EXPECT_EQ(resizer->widget()->cursor().shape(), c.cursor);
        });
    }
}

// The integer root point nearest to `from` turned by `degrees` around `centre` whose distance from
// the centre differs least from that of `from` (a turn that keeps the radius on screen).
QPoint TurnedOnScreen(QPoint from, double degrees, QPoint centre)
{
    const QPointF ideal = VovudEro::RotatePoint(from, degrees, centre);
    const double radius = std::hypot(from.x() - centre.x(), from.y() - centre.y());
    QPoint best = ideal.toPoint();
    double bestError = 1e9;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
        {
            const QPoint p(qRound(ideal.x()) + dx, qRound(ideal.y()) + dy);
            const double angleError = std::abs(VovudEro::PolarPoint(p - centre).angle()
                                               - VovudEro::PolarPoint(ideal - centre).angle());
            const double error = std::abs(std::hypot(p.x() - centre.x(), p.y() - centre.y()) - radius);
            if (angleError < 0.6 && error < bestError)
            {
                best = p;
                bestError = error;
            }
        }
    return best;
}

TEST_F(PicKitUtilHandles, RotateHandleTurnsTheGroupByTheAngleSweptAroundItsCentre)
{
    auto box = MakeBox({300, 300}, {200, 100}, VovudEro::HasRotate);
    // The rotate cursor comes from the library's resources.
    EXPECT_EQ(box->rotater->widget()->cursor().pixmap().size(), QSize(32, 32));
    const QPoint centre = Global({400, 350});
    const QPoint start = CentreOf(*box->rotater);
    const int radius = centre.y() - start.y();
    ASSERT_EQ(start.x(), centre.x());
    std::vector<QPoint> path{start};
    for (int degrees = 10; degrees <= 90; degrees += 10)
        path.push_back(VovudEro::RotatePoint(start, degrees, centre).toPoint());
    path.back() = centre + QPoint(radius, 0);
    Drag(path);

    EXPECT_NEAR(box->rotation(), 90, 1e-9);
    SaveShot(QStringLiteral("handles-rotated"));
    const auto stored = m_storage.Stored(static_cast<Korvel::Index>(box->GetSettings().GetIndex()));
    EXPECT_NEAR(stored->GetPosition().GetAngle(), 90, 1e-9);
    m_storage.undo->Undo();
    EXPECT_DOUBLE_EQ(m_storage.Stored(static_cast<Korvel::Index>(box->GetSettings().GetIndex()))->GetPosition().GetAngle(), 0);
}

TEST_F(PicKitUtilHandles, ShiftSnapsTheRotationToTheNearestMultipleOf45)
{
    struct Case
    {
        const char* name;
        double from;
        double turn;
        bool shift;
        double expected; // NaN: no snap, the turn itself
    };
    const double none = std::nan("");
    const Case cases[] = {
        {"40 turned to 43 with Shift", 40, 3, true, 45},
        {"170 turned to -175 with Shift", 170, 15, true, -180},
        {"40 turned to 43 without Shift", 40, 3, false, none},
        {"44 turned to 47 with Shift moves away from 45", 44, 3, true, none},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto box = MakeBox({300, 300}, {200, 100}, VovudEro::HasRotate);
        box->Rotate(c.from);
        RunEvents(50);
        const QPoint centre = Global({400, 350});
        const QPoint from = CentreOf(*box->rotater);
        const QPoint to = TurnedOnScreen(from, c.turn, centre);
        const double turned = VovudEro::PolarPoint(to - centre).angle() - VovudEro::PolarPoint(from - centre).angle();

        m_input.MovePointer(from.x(), from.y());
        RunEvents(60);
        if (c.shift)
            m_input.PressKeyCode(LeftShift);
        RunEvents(60);
        m_input.PressButton(1);
        RunEvents(60);
        m_input.MovePointer(to.x(), to.y());
        RunEvents(100);
        const QPoint pointer = QCursor::pos();
        RunEvents(450);
        m_input.ReleaseButton(1);
        if (c.shift)
            m_input.ReleaseKeyCode(LeftShift);
        RunEvents(60);

        if (std::isnan(c.expected))
        {
            // The handle's origin follows the pointer's sweep up to a small shift along its radius.
            EXPECT_NEAR(box->rotation(), c.from + turned, 0.05);
            EXPECT_EQ(pointer, to);
        }
        else
        {
            EXPECT_NEAR(box->rotation(), c.expected, 1e-9);
            // The pointer jumped to where the snapped turn puts it.
            const QPoint jumped = VovudEro::RotatePoint(to, c.expected - (c.from + turned), centre).toPoint();
            EXPECT_LE((pointer - jumped).manhattanLength(), 2) << pointer.x() << "," << pointer.y();
        }
        box->SetEnabled(false);
        box->hide();
    }
}

// Coming close to the natural size (corner resize handle) or aspect (side resizer) resizes once
// more to reach it and moves the pointer by that much; moving away never snaps.
TEST_F(PicKitUtilHandles, NearingTheNaturalSizeOrAspectSnapsAndMovesThePointer)
{
    struct Case
    {
        const char* name;
        int options;
        const char* handle;
        QPoint move;
        bool snaps;
    };
    const Case cases[] = {
        {"corner handle towards the natural size", VovudEro::HasResize, "bottomRightBorderResizer", {10, 5}, true},
        {"corner handle away from the natural size", VovudEro::HasResize, "bottomRightBorderResizer", {-10, -5}, false},
        {"right side towards the natural aspect", VovudEro::HasSideResizers, "rightBorderResizer", {15, 0}, true},
        {"right side away from the natural aspect", VovudEro::HasSideResizers, "rightBorderResizer", {-6, 0}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto box = MakeBox({300, 300}, {200, 100}, c.options);
        // Away from the natural size (90 %) or the natural aspect (170 x 100) to begin with.
        if (c.options & VovudEro::HasResize)
            box->Resize(-0.1 * std::hypot(200, 100), QPointF());
        else
            box->Resize(QSizeF(-30, 0), QPointF(85, 50));
        box->sizeResizes.clear();
        box->diagonalResizes.clear();
        RunEvents(50);
        QGraphicsItem* handle = nullptr;
        box->ForeachItem([&](QGraphicsItem* item) {
            if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item); proxy && proxy->objectName() == c.handle)
                handle = proxy;
        });
        ASSERT_TRUE(handle);
        const QPoint from = CentreOf(*handle);
        const QPoint to = from + c.move;
        m_input.MovePointer(from.x(), from.y());
        RunEvents(60);
        m_input.PressButton(1);
        RunEvents(60);
        m_input.MovePointer(to.x(), to.y());
        RunEvents(100);
        const QPoint pointer = QCursor::pos();
        RunEvents(450);
        m_input.ReleaseButton(1);
        RunEvents(60);

        const std::size_t steps = (c.options & VovudEro::HasResize) ? box->diagonalResizes.size() : box->sizeResizes.size();
        if (c.snaps)
        {
            EXPECT_EQ(steps, 2u);
            EXPECT_NEAR(box->Box().rect().width(), 200, 1e-6);
            EXPECT_NEAR(box->Box().rect().height(), 100, 1e-6);
            // The pointer went on by the second resize, read back from the X server.
            EXPECT_LE((pointer - (to + c.move)).manhattanLength(), 2) << pointer.x() << "," << pointer.y();
        }
        else
        {
            EXPECT_EQ(steps, 1u);
            EXPECT_EQ(pointer, to);
        }
        box->SetEnabled(false);
        box->hide();
    }
}

// A resize handle dragged so that its origin lands on the group's rotation point has no
// direction left to move it along: the step resizes once and does not snap.
TEST_F(PicKitUtilHandles, ADragOntoTheRotationPointDoesNotSnapTheSize)
{
    // 5 % larger than its natural 200 x 20, so that shrinking nears the natural size; no minimum.
    auto box = MakeBox({300, 300}, {210, 21}, 0);
    box->SetNaturalSize(QSizeF(200, 20));
    box->SetMinimumSize(QSizeF(0, 0));
    auto* handle = new VovudEro::ResizeRotate(box.get(), VovudEro::ResizerRotaterType::Resizer,
                                              Positionable::CentredAt(0.5, 0), QString());
    box->AddItem(VovudEro::SceneItemType::ResizeHandle, handle);
    handle->SetPosition();
    const QPointF centre = box->GetRotationPoint(VovudEro::ResizerRotaterType::Resizer, QPointF());
    ASSERT_EQ(centre, QPointF(405, 310.5));
    ASSERT_EQ(handle->GetOriginScenePosition(), QPointF(405, 300));

    const auto send = [&](QEvent::Type type, QPointF scenePos) {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(scenePos);
        event.setPos(handle->mapFromScene(scenePos));
        event.setButton(Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        m_scene.sendEvent(handle, &event);
    };
    // Pressed 2 above the origin, moved to 2 above the centre: the origin comes onto the centre.
    send(QEvent::GraphicsSceneMousePress, QPointF(405, 298));
    send(QEvent::GraphicsSceneMouseMove, QPointF(405, 308.5));
    ASSERT_EQ(box->diagonalResizes.size(), 1u);
    EXPECT_DOUBLE_EQ(box->diagonalResizes[0], -10.5);
    send(QEvent::GraphicsSceneMouseRelease, QPointF(405, 308.5));
}
}

namespace
{
// A gesture on a handle of a box whose shape the store does not hold: the store's refusal at the
// release reaches the event bus, and the program goes on (the refusal is a range error of the
// store, not the kit's own exception).
TEST_F(PicKitUtilHandles, AStoreRefusalAtAHandlesReleaseReachesTheBusInsteadOfEndingTheProgram)
{
    using PicKitUtilTesting::StatisticErrorProbe;
    struct Case
    {
        const char* name;
        int options;
        const char* handle;
    };
    const Case cases[] = {
        {"side resizer", VovudEro::HasSideResizers, "rightBorderResizer"},
        {"rotate handle", VovudEro::HasRotate, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StatisticErrorProbe probe;
        auto missing = Korvel::PhotoCore::ShapeInfo(m_storage.AddBox(0.3, 0.3).GetImpl());
        missing->SetIndex(57);
        HandleBox box(m_scene, *m_storage.undo, missing.GetImpl(), PICTURE, {200, 100}, c.options);
        box.SetEnabled(true);
        RunEvents(50);
        QGraphicsItem* handle = box.rotater;
        box.ForeachItem([&](QGraphicsItem* item) {
            if (auto* resizer = dynamic_cast<VovudEro::BorderResizer*>(item); resizer && c.handle
                && resizer->objectName() == c.handle)
                handle = resizer;
        });
        ASSERT_TRUE(handle);
        const QPoint from = CentreOf(*handle);
        Drag({from, from + QPoint(30, 20)});
        ASSERT_EQ(probe.errors.size(), 1u);
        EXPECT_NE(probe.errors[0].first.find("Shape item 57"), std::string::npos) << probe.errors[0].first;
        box.SetEnabled(false);
        box.hide();
    }
}
}
