/*
 * Builds the group around a box shape and keeps its stored centre, scene position and turning
 * point in step. The constructor creates the main item before the handles and ends with Setup().
 * SetPosition() goes from stored fractions to the scene; Resize() goes the other way, moving the
 * group to the new centre and writing that centre back as fractions of the frame. Both finish by
 * placing the handles and then refreshing the metrics, and both return without changing anything
 * when the frame is not drawable.
 */
#include <Korvel/VovudEro/VovudEroShape/RectGroup.h>

#include <Korvel/VovudEro/VovudEroShape/ItemFrame.h>
#include <Korvel/VovudEro/VovudEroShape/RectItems.h>

#include <Korvel/VovudEro/PicKitUtil/BorderResizer.h>
#include <Korvel/VovudEro/PicKitUtil/BorderUtils.h>
#include <Korvel/VovudEro/PicKitUtil/CloseItem.h>
#include <Korvel/VovudEro/PicKitUtil/ResizeRotate.h>

#include <Korvel/Exception.h>

#include <QtMath>

#include <boost/throw_exception.hpp>

#include <cmath>
#include <stdexcept>

namespace Korvel::VovudEro::VovudEroShape
{
namespace
{
RectItemBase* CreateRectItem(PhotoCore::ShapeType type, IShapeGroup* group, PhotoCore::IPhotoCoreShape& store)
{
    switch (type)
    {
    case PhotoCore::SHAPE_TYPE_RECTANGLE:
        return new RectItem(group, store);
    case PhotoCore::SHAPE_TYPE_ELLIPSE:
        return new EllipseItem(group, store);
    case PhotoCore::SHAPE_TYPE_MARKER:
        return new MarkerItem(group, store);
    default:
        boost::throw_exception(AddStack(std::logic_error("Unhandled ShapeType")),
                               boost::source_location("Applications/VovudEroPlugins/VovudEroShape/SceneItems/Rect/RectGroup",
                                                      39, "CreateRectItem"));
    }
}

constexpr Positionable::Initializer BoxCloseButtonPlace{0, 0, 0, 0, -1, 0, 0, -1, 1, 1, 0, 0};
constexpr Positionable::Initializer ResizeHandlePlace{1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr Positionable::Initializer RotateHandlePlace{0.5, 0, 0, 0, -0.5, 0, 0, -1, 0.5, 1, 0, 0};

// Turns v about the origin; with y pointing down, a positive angle is clockwise. (60, 30) turned
// by 90 degrees gives (-30, 60).
QPointF TurnedBy(const QPointF& v, double radians)
{
    return {v.x() * std::cos(radians) - v.y() * std::sin(radians), v.x() * std::sin(radians) + v.y() * std::cos(radians)};
}
}

ShapeGroupOption RectGroup::DefaultOptions()
{
    return static_cast<ShapeGroupOption>(HasClose | HasResize | HasRotate | HasCornerResizers | HasSideResizers);
}

RectGroup* RectGroup::Create(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store,
                             const PhotoCore::ShapeInfo& settings)
{
    return Create(scene, store, settings, DefaultOptions());
}

RectGroup* RectGroup::Create(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store,
                             const PhotoCore::ShapeInfo& settings, ShapeGroupOption options)
{
    return new RectGroup(scene, store, settings, options, nullptr);
}

RectGroup::RectGroup(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store, const PhotoCore::ShapeInfo& settings,
                     ShapeGroupOption options, QGraphicsItem* parent)
    : ShapeGroup(scene, store, settings, parent), metrics(this, store)
{
    // The new item asks this group for its settings while it is being built, and throws
    // std::bad_cast if they are of another kind.
    RectItemBase* main = CreateRectItem(settings->GetShapeType(), this, store);
    AddItem(SceneItemType::Main, main);

    if (options & HasClose)
    {
        auto* close = new CloseItem(this, BoxCloseButtonPlace, QStringLiteral("CloseItemButton"));
        AddItem(SceneItemType::CloseHandle, close);
        AddNonRotatible(close);
    }
    if (options & HasResize)
        AddItem(SceneItemType::ResizeHandle,
                new ResizeRotate(this, ResizerRotaterType::Resizer, ResizeHandlePlace, QStringLiteral("resizeItem")));
    if (options & HasRotate)
        AddItem(SceneItemType::RotateHandle,
                new ResizeRotate(this, ResizerRotaterType::Rotater, RotateHandlePlace, QStringLiteral("rotateItem")));
    if (options & HasSideResizers)
        BorderResizer::AddSideResizers(this);
    if (options & HasCornerResizers)
        BorderResizer::AddCornerResizers(this);
    // The main item is drawn before the group itself, so the selection border from paint() lies on
    // top of the shape.
    main->setFlag(QGraphicsItem::ItemStacksBehindParent, true);

    // Lets the handles and border resizers receive their own mouse events instead of the group
    // taking them.
    setHandlesChildEvents(false);
    setFlag(QGraphicsItem::ItemIsMovable, true);
    Setup(settings.GetImpl());
}

IMetrics& RectGroup::GetMetrics()
{
    return metrics;
}

void RectGroup::UpdateMetrics()
{
    metrics.init();
}

void RectGroup::SetPosition(const Conf::FrameInfo& frame)
{
    if (!IsDrawableFrame(QSizeF(frame.width, frame.height)))
        return;
    prepareGeometryChange();
    shapeStore.SetDrawableFrameInfo(frame);
    const QRectF main = MainRect();
    const QPointF centre = main.topLeft() + QPointF(main.width() / 2, main.height() / 2);
    setTransformOriginPoint(centre);
    const PhotoCore::PositionType& position = GetSettings().GetPosition();
    const QPointF anchor(frame.width * position.GetX(), frame.height * position.GetY());
    rotationPoint = anchor;
    // The main rectangle's centre lands on the anchor. In a 1000 x 500 frame a stored (0.5, 0.4)
    // gives the anchor (500, 200); with the centre at (50, 30) the group goes to (450, 170).
    setPos(anchor - centre);
    PlaceHandles();
    RotateGroup(Angle());
    UpdateMetrics();
}

void RectGroup::Rotate(double delta)
{
    ShapeGroup::Rotate(delta);
    // Comes after the base class has applied the delta, so that the cursors follow the new angle.
    UpdateCursor();
}

void RectGroup::Resize(QSizeF delta, QPointF offset)
{
    const QSizeF frame = CurrentFrameSize(shapeStore);
    // The centre is divided by the frame's sides below, so an unusable frame has to stop here,
    // before the item is resized.
    if (!IsDrawableFrame(frame))
        return;
    prepareGeometryChange();
    if (auto* main = dynamic_cast<RectItemBase*>(MainItem()))
        main->Resize(delta.width(), delta.height());

    const double a = qDegreesToRadians(Angle());
    // Must be taken before the origin and position change, while mapToScene() still gives the old
    // turned corner. Pulling the left side of a 100 x 60 box out by 20 has the offset (40, 30):
    // measured from the old corner, the centre moves from 50 to 40.
    const QPointF anchor = mapToScene(QPointF(0, 0)) + TurnedBy(offset, a);
    rotationPoint = anchor;
    const QRectF main = MainRect();
    const QPointF half(main.width() / 2, main.height() / 2);
    setTransformOriginPoint(half);
    // Turning leaves the origin point in place, so this puts the box's centre on the anchor at any
    // angle.
    setPos(anchor - half);

    // scenePos() is the turned corner rather than the centre, so the half diagonal has to be
    // turned before it is added.
    const QPointF centre = scenePos() + TurnedBy(half, a);
    PhotoCore::PositionType& position = GetSettings().GetPosition();
    position.SetX(centre.x() / frame.width());
    position.SetY(centre.y() / frame.height());
    PlaceHandles();
    UpdateMetrics();
}

void RectGroup::SetEnabled(bool on)
{
    const QGraphicsItem* main = MainItem();
    // A group whose main item is absent or hidden is passed on as disabled even when asked to
    // enable.
    ShapeGroup::SetEnabled(main && main->isVisible() ? on : false);
    UpdateCursor();
    ForeachBorderResizer([on](BorderResizer& resizer) { resizer.SetEnabled(on); });
}

void RectGroup::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const auto* main = dynamic_cast<const RectItemBase*>(MainItem());
    if (IsEnabled() && main && main->showFrame())
        BorderUtils::PaintBorder(painter, MainRect());
    ShapeGroup::paint(painter, option, widget);
}

void RectGroup::UpdateCursor()
{
    const double angle = Angle();
    ForeachBorderResizer([angle](BorderResizer& resizer) { resizer.updateCursor(angle); });
}

template <class Fn>
void RectGroup::ForeachBorderResizer(Fn fn)
{
    // The cast picks out the border resizers among all items; when the options added none, fn is
    // not called.
    for (const auto& [type, item] : items)
        if (auto* resizer = dynamic_cast<BorderResizer*>(item))
            fn(*resizer);
}
}
