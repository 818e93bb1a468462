/*
 * Tests drawing, selecting, nudging, deleting and rendering shapes through the painting
 * controller. One test drags with real X input to cover the path from the view through the scene;
 * the others hand scene events straight to the controller, which gives exact positions and needs
 * no waiting. The results are read from the shape items in the scene, from the recorder and from
 * the number of undo steps. The enabled state of a shape item serves as its selection state
 * throughout.
 */
#include "PaintingRig.h"

#include <Korvel/VovudEro/VovudEroShape/ShapeGroup.h>

#include <QGraphicsProxyWidget>
#include <QLineEdit>
#include <QPainter>

using namespace ScreenPaintingTesting;
using Korvel::VovudEro::VovudEroShape::ShapeGroup;
namespace PhotoCore = Korvel::PhotoCore;
using Strings = std::vector<std::string>;

namespace
{
class ScreenPaintingShapeTool : public PaintingRig
{
protected:
    // Bottom of the stacking order first, so with two drawn shapes the earlier one is at index 0.
    std::vector<ShapeGroup*> Shapes() const
    {
        std::vector<ShapeGroup*> shapes;
        for (QGraphicsItem* item : scene->items(Qt::AscendingOrder))
            if (auto* shape = dynamic_cast<ShapeGroup*>(item))
                shapes.push_back(shape);
        return shapes;
    }

    // Mouse input as the scene passes it on, at exact scene positions.
    void Mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        // The event never passes through the view or the items. button() is the left one in all
        // events; just buttons(), the set held down, varies, and a release passes NoButton because
        // nothing is held any more.
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setButton(Qt::LeftButton);
        event.setButtons(buttons);
        if (type == QEvent::GraphicsSceneMousePress)
            controller->OnMousePressed(&event);
        else if (type == QEvent::GraphicsSceneMouseMove)
            controller->OnMouseMoved(&event);
        else
            controller->OnMouseReleased(&event);
    }

    void Drag(QPointF from, QPointF to)
    {
        // The first move starts the shape, the next ones shape it.
        Mouse(QEvent::GraphicsSceneMousePress, from);
        Mouse(QEvent::GraphicsSceneMouseMove, to);
        Mouse(QEvent::GraphicsSceneMouseMove, to);
        Mouse(QEvent::GraphicsSceneMouseRelease, to, Qt::NoButton);
    }

    bool Key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false)
    {
        QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
        // A constructed key event counts as accepted. Without this the return value would be true
        // even for keys the controller leaves alone.
        event.ignore();
        if (type == QEvent::KeyPress)
            controller->OnKeyPressed(&event);
        else
            controller->OnKeyReleased(&event);
        return event.isAccepted();
    }

    // Undoes everything; how many steps there were.
    int UndoAll()
    {
        // The limit ends the loop should undo never run out; the returned 100 then fails the
        // caller's comparison.
        int steps = 0;
        for (; controller->IsUndoAvailable() && steps < 100; ++steps)
            controller->Undo();
        return steps;
    }

    // For a line the position is the point where the drag began, for a frame it is the centre:
    // dragged from x 100 to 260, a frame is at 180.
    static double X(const ShapeGroup& shape) { return shape.GetSettings().GetPosition().GetX(); }
    static double Y(const ShapeGroup& shape) { return shape.GetSettings().GetPosition().GetY(); }
    static double Angle(const ShapeGroup& shape) { return shape.GetSettings().GetPosition().GetAngle(); }
    // Throws std::bad_cast for shapes that are not line-like, so use it with those alone.
    static double Length(const ShapeGroup& shape)
    {
        return dynamic_cast<const PhotoCore::LineInfoDetails::RenderingType&>(shape.GetSettings().RenderingSettings())
            .length;
    }
    // The fields hold the full sides, not halves: a drag from (100, 100) to (260, 180) gives 160
    // by 80.
    static QSizeF Box(const ShapeGroup& shape)
    {
        const auto& box = dynamic_cast<const PhotoCore::RectangleInfoDetailsBase::QuarterBox&>(
            shape.GetSettings().RenderingSettings());
        return QSizeF(box.width, box.height);
    }
    // Built from red, green and blue alone, so the opacity of a shape does not take part in
    // comparisons.
    static QColor ColorOf(const ShapeGroup& shape)
    {
        const auto& common =
            dynamic_cast<const PhotoCore::RenderingTypeBase&>(shape.GetSettings().RenderingSettings());
        return QColor(common.color.red(), common.color.green(), common.color.blue());
    }
};
} // namespace

TEST_F(ScreenPaintingShapeTool, ADragDrawsOneShapeOfTheActivePresetWithTheSettings)
{
    // Set once before the loop: the colour has to survive Reset() and apply to all five tools.
    controller->GetSettings()->SetColor(QColor(Qt::blue));
    for (ToolType tool : {ToolType::ClassicArrows, ToolType::ShapedArrows, ToolType::Lines, ToolType::Markers,
                          ToolType::Frames})
    {
        SCOPED_TRACE(int(tool));
        controller->Reset(scene);
        controller->ActivateTool(tool);
        const std::string presetId = controller->GetActivePreset(tool).GetPresetId();
        ASSERT_FALSE(presetId.empty());
        recorder.Take();

        // A real drag on the view.
        const QPoint from = Global({150, 120});
        const QPoint to = Global({320, 260});
        input.MoveTo(from.x(), from.y());
        input.Sync();
        QTest::qWait(30);
        input.ButtonDown(1);
        for (int step = 1; step <= 5; ++step)
        {
            // Multiplying before dividing makes the last step land exactly on the end point. The
            // whole way is 170 by 140 pixels, so each step moves 34 by 28, and the first one
            // already exceeds the distance at which a shape starts.
            input.MoveTo(from.x() + (to.x() - from.x()) * step / 5, from.y() + (to.y() - from.y()) * step / 5);
            input.Sync();
            QTest::qWait(20);
        }
        input.ButtonUp(1);
        input.Sync();
        // X input arrives some time later, so this waits for the notification that ends the
        // drawing.
        ASSERT_TRUE(WaitFor([&] { return !recorder.events.empty() && recorder.events.back() == "added " + presetId; }));

        ASSERT_EQ(Shapes().size(), 1u);
        const ShapeGroup& shape = *Shapes().front();
        EXPECT_EQ(shape.GetSettings().GetPresetId(), presetId);
        EXPECT_EQ(ColorOf(shape), QColor(Qt::blue));
        EXPECT_GE(shape.GetSettings().GetIndex(), 0);
        // The whole sequence is compared: a drag of many moves makes one shape and one undo step,
        // and undo availability is reported before the shape.
        EXPECT_EQ(recorder.Take(), (Strings{"undo on", "added " + presetId}));
        EXPECT_EQ(UndoAll(), 1);
        EXPECT_EQ(recorder.Take(), (Strings{"undo off", "redo on", "removed " + presetId}));
    }
}

TEST_F(ScreenPaintingShapeTool, DragGeometry)
{
    controller->ActivateTool(ToolType::Lines);
    const QPointF press(200, 200);

    // Up to 5 units nothing starts; beyond, a line; then moves closer than 1.0 are ignored.
    Mouse(QEvent::GraphicsSceneMousePress, press);
    // Exactly 5 units is still a click; 5.01 is a drag.
    Mouse(QEvent::GraphicsSceneMouseMove, press + QPointF(5, 0));
    EXPECT_TRUE(Shapes().empty());
    Mouse(QEvent::GraphicsSceneMouseMove, press + QPointF(5.01, 0));
    ASSERT_EQ(Shapes().size(), 1u);
    Mouse(QEvent::GraphicsSceneMouseMove, press + QPointF(40, 0));
    EXPECT_DOUBLE_EQ(Length(*Shapes().front()), 40.0);
    // The distance is measured from the press point, not from the last move: 0.9 is below 1.0, so
    // the line keeps its length of 40.
    Mouse(QEvent::GraphicsSceneMouseMove, press + QPointF(0.9, 0));
    EXPECT_DOUBLE_EQ(Length(*Shapes().front()), 40.0);
    Mouse(QEvent::GraphicsSceneMouseRelease, press, Qt::NoButton);

    struct Row
    {
        const char* name;
        QPointF end;
        double angle;
    };
    // Scene y grows downwards, so dragging up gives -90 and down gives 90. Left is 180, not -180.
    for (const Row& row : {Row{"right", {300, 200}, 0}, Row{"up", {200, 100}, -90}, Row{"down", {200, 300}, 90},
                           Row{"left", {100, 200}, 180}})
    {
        SCOPED_TRACE(row.name);
        // Clears the shapes but keeps the active tool; the next drag draws a line again without
        // another ActivateTool().
        controller->Reset(scene);
        Drag(press, row.end);
        ASSERT_EQ(Shapes().size(), 1u);
        EXPECT_DOUBLE_EQ(Angle(*Shapes().front()), row.angle);
        EXPECT_DOUBLE_EQ(X(*Shapes().front()), 200);
        EXPECT_DOUBLE_EQ(Length(*Shapes().front()), 100);
    }

    // A box is the same dragged either way.
    controller->ActivateTool(ToolType::Frames);
    controller->Reset(scene);
    Drag({100, 100}, {260, 180});
    // Runs from bottom right to top left. The centre is still the middle of both ends: (500 + 340)
    // / 2 = 420 and (380 + 300) / 2 = 340.
    Drag({500, 380}, {340, 300});
    ASSERT_EQ(Shapes().size(), 2u);
    EXPECT_EQ(Box(*Shapes()[0]), QSizeF(160, 80));
    EXPECT_EQ(Box(*Shapes()[1]), QSizeF(160, 80));
    EXPECT_DOUBLE_EQ(X(*Shapes()[0]), 180);
    EXPECT_DOUBLE_EQ(Y(*Shapes()[0]), 140);
    EXPECT_DOUBLE_EQ(X(*Shapes()[1]), 420);
    EXPECT_DOUBLE_EQ(Y(*Shapes()[1]), 340);

    // The right button, or both, draw nothing.
    controller->Reset(scene);
    // The same drag with the left button alone would draw; here another button is held as well or
    // instead.
    for (Qt::MouseButtons buttons : {Qt::MouseButtons(Qt::RightButton), Qt::LeftButton | Qt::RightButton})
    {
        Mouse(QEvent::GraphicsSceneMousePress, {100, 100}, buttons);
        Mouse(QEvent::GraphicsSceneMouseMove, {200, 200}, buttons);
        Mouse(QEvent::GraphicsSceneMouseRelease, {200, 200}, Qt::NoButton);
    }
    EXPECT_TRUE(Shapes().empty());
    EXPECT_FALSE(controller->IsUndoAvailable());
}

TEST_F(ScreenPaintingShapeTool, SelectionNudgesAndDeletion)
{
    controller->ActivateTool(ToolType::Frames);
    controller->GetSettings()->SetColor(QColor(Qt::blue));
    Drag({100, 100}, {200, 200});
    ASSERT_EQ(Shapes().size(), 1u);
    // The reference stays usable through the deletion below, because deleting hides the item and
    // does not destroy it.
    ShapeGroup& shape = *Shapes().front();
    // A shape is selected as soon as it has been drawn.
    ASSERT_TRUE(shape.IsEnabled());

    // A click on empty space deselects the shape.
    Mouse(QEvent::GraphicsSceneMousePress, {500, 350});
    Mouse(QEvent::GraphicsSceneMouseRelease, {500, 350}, Qt::NoButton);
    EXPECT_FALSE(shape.IsEnabled());
    EXPECT_TRUE(Shapes().size() == 1u);

    // A click on the shape selects it and loads its settings.
    controller->GetSettings()->SetColor(QColor(Qt::green));
    // With nothing selected the new colour is for later shapes; the deselected one stays blue.
    EXPECT_EQ(ColorOf(shape), QColor(Qt::blue));
    // The middle of the top edge of the frame.
    Mouse(QEvent::GraphicsSceneMousePress, {150, 100});
    Mouse(QEvent::GraphicsSceneMouseRelease, {150, 100}, Qt::NoButton);
    EXPECT_TRUE(shape.IsEnabled());
    EXPECT_EQ(controller->GetSettings()->GetColor(), QColor(Qt::blue));
    const double x = X(shape);
    recorder.Take();

    // Three taps: three steps; a held key: one; Shift+Left: nothing.
    for (int tap = 0; tap < 3; ++tap)
    {
        EXPECT_TRUE(Key(QEvent::KeyPress, Qt::Key_Left));
        EXPECT_TRUE(Key(QEvent::KeyRelease, Qt::Key_Left));
    }
    EXPECT_DOUBLE_EQ(X(shape), x - 3);
    EXPECT_TRUE(Key(QEvent::KeyPress, Qt::Key_Right));
    EXPECT_TRUE(Key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, true));
    EXPECT_TRUE(Key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, true));
    // A held key sends repeated presses and releases. The repeated release is not taken, so the
    // nudge goes on and its three presses, one unit each, become a single undo step at the real
    // release.
    EXPECT_FALSE(Key(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, true));
    EXPECT_TRUE(Key(QEvent::KeyRelease, Qt::Key_Right));
    EXPECT_DOUBLE_EQ(X(shape), x);
    EXPECT_FALSE(Key(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier));
    EXPECT_DOUBLE_EQ(X(shape), x);

    // While a line edit of a proxy widget has the keyboard, the keys are its own.
    auto* edit = new QLineEdit;
    QGraphicsProxyWidget* proxy = scene->addWidget(edit);
    proxy->setPos(400, 20);
    proxy->setFocus();
    edit->setFocus();
    // Both are needed: the proxy has the focus of the scene and the edit has the focus inside the
    // proxy.
    ASSERT_TRUE(WaitFor([&] { return scene->focusItem() == proxy && edit->hasFocus(); }));
    EXPECT_FALSE(Key(QEvent::KeyPress, Qt::Key_Left));
    EXPECT_FALSE(Key(QEvent::KeyPress, Qt::Key_Delete));
    EXPECT_DOUBLE_EQ(X(shape), x);
    // Gives the keyboard back; otherwise the Delete below would be left to the line edit as well.
    proxy->clearFocus();
    scene->setFocusItem(nullptr);

    // Delete hides the shape; undo shows it again.
    const std::string presetId = shape.GetSettings().GetPresetId();
    EXPECT_TRUE(Key(QEvent::KeyPress, Qt::Key_Delete));
    EXPECT_FALSE(shape.isVisible());
    // Changes of undo and redo availability may come before it, so just the last entry is
    // compared.
    EXPECT_EQ(recorder.Take().back(), "removed " + presetId);
    controller->Undo();
    EXPECT_TRUE(shape.isVisible());
    EXPECT_EQ(recorder.Take().back(), "added " + presetId);

    // Draw, 3 taps, 1 held nudge, delete (undone): one step each; storing the unchanged shape
    // when it was deselected added none.
    EXPECT_EQ(UndoAll(), 1 + 3 + 1);
}

TEST_F(ScreenPaintingShapeTool, StillsShowASelectedArrowWithoutItsHandles)
{
    // An opaque, single-coloured background of the given size; any pixel that differs from it was
    // painted by the controller.
    auto pattern = [](const QRect& rect) {
        QImage image(rect.size(), QImage::Format_ARGB32);
        image.fill(qRgb(30, 90, 150));
        return image;
    };
    controller->ActivateTool(ToolType::ClassicArrows);
    Drag({150, 150}, {350, 250});
    ASSERT_EQ(Shapes().size(), 1u);
    ASSERT_TRUE(Shapes().front()->IsEnabled());

    const QRect rect(100, 100, 300, 200);
    // Source and target have the same size, so the scene is drawn unscaled and shifted: scene
    // point (150, 150) lands on pixel (50, 50).
    auto still = [&] {
        QImage image = pattern(rect);
        QPainter painter(&image);
        controller->RenderWithoutControls(painter, QRectF(image.rect()), QRectF(rect));
        return image;
    };
    const QImage selected = still();
    // Without this check two stills with no arrow in them would pass the comparison at the end.
    EXPECT_NE(selected, pattern(rect)) << "no arrow in the still";
    // Leaving the handles out must not cost the arrow its selection.
    EXPECT_TRUE(Shapes().front()->IsEnabled());

    // A click on empty space, outside the rendered area, deselects the arrow. The second still
    // then has no handles to hide, and the two must match pixel for pixel.
    Mouse(QEvent::GraphicsSceneMousePress, {50, 380});
    Mouse(QEvent::GraphicsSceneMouseRelease, {50, 380}, Qt::NoButton);
    ASSERT_FALSE(Shapes().front()->IsEnabled());
    EXPECT_EQ(selected, still()) << "the selected arrow's handles reached the still";
}
