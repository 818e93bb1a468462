/*
 * Turns a left-button drag in the view into a shape. The press records a start point or marks it
 * unusable, the first move past a small radius requests settings and adds a disabled group, later
 * moves reshape that group, and the release applies it. pressPoint and currentItem carry this
 * state between the events; a group whose settings have a negative index counts as not yet stored.
 * PlaceShape keeps the geometry as fractions of the scene rectangle.
 */
#include <Korvel/VovudEro/VovudEroShape/DrawingToolShape.h>

#include <Korvel/VovudEro/VovudEroShape/LineGroup.h>
#include <Korvel/VovudEro/VovudEroShape/RectGroup.h>
#include <Korvel/VovudEro/VovudEroShape/ShapeConnectorID.h>

#include <Korvel/VovudEro/PicKitUtil/SceneItemsConnectorID.h>

#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/Util/ObjectsConnector.h>

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineF>
#include <QMouseEvent>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <map>

namespace Korvel::VovudEro::VovudEroShape
{
namespace
{
// The current press starts no shape.
const QPointF INVALID_POINT(-1, -1);
// The radius, in view pixels, inside which a press belongs to an existing group.
constexpr double HIT_RADIUS = 10.0;
// Moves shorter than this, in scene units, leave a drawn shape as it is.
constexpr double MIN_RESHAPE = 0.001;
// Shape kinds are combined as bit flags, so one mask test covers a family: these are placed by
// start point, length and angle, the BOX_KINDS by centre, width and height.
constexpr int LINE_KINDS = PhotoCore::SHAPE_TYPE_LINE | PhotoCore::SHAPE_TYPE_ARROW | PhotoCore::SHAPE_TYPE_SHAPED_ARROW;
constexpr int BOX_KINDS = PhotoCore::SHAPE_TYPE_RECTANGLE | PhotoCore::SHAPE_TYPE_ELLIPSE | PhotoCore::SHAPE_TYPE_MARKER;

using GroupCreator =
    std::function<IShapeGroup*(QGraphicsScene&, PhotoCore::IPhotoCoreShape&, const PhotoCore::ShapeInfo&)>;

IShapeGroup* CreateLineGroup(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store, const PhotoCore::ShapeInfo& info)
{
    return LineGroup::Create(scene, store, info);
}

IShapeGroup* CreateRectGroup(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store, const PhotoCore::ShapeInfo& info)
{
    return RectGroup::Create(scene, store, info);
}

const std::map<PhotoCore::ShapeType, GroupCreator> g_creators{
    {PhotoCore::SHAPE_TYPE_LINE, CreateLineGroup},      {PhotoCore::SHAPE_TYPE_ARROW, CreateLineGroup},
    {PhotoCore::SHAPE_TYPE_SHAPED_ARROW, CreateLineGroup}, {PhotoCore::SHAPE_TYPE_RECTANGLE, CreateRectGroup},
    {PhotoCore::SHAPE_TYPE_ELLIPSE, CreateRectGroup},   {PhotoCore::SHAPE_TYPE_MARKER, CreateRectGroup},
};
}

std::shared_ptr<IDrawingTool> DrawingToolShape::Create(QGraphicsView& view,
                                                       boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer,
                                                       PhotoCore::IToolsId::Value toolId)
{
    return std::make_shared<DrawingToolShape>(view, std::move(drawer), toolId);
}

DrawingToolShape::DrawingToolShape(QGraphicsView& view, boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer,
                                   PhotoCore::IToolsId::Value toolId)
    : DrawingToolBaseShape(view, std::move(drawer), toolId)
    , pressPoint(0, 0)
{
    // The leading 1 is what Qt's SLOT macro puts before a signature, and the 2 below is the one
    // for SIGNAL.
    Util::ObjectsConnector::registerReceiver(IObjectsConnectorID::SHAPE_PRESET_CHANGED, this, "1OnResetSelection()",
                                             false);
    Util::ObjectsConnector::registerEmitter(PicKitShapes::IObjectsConnectorID::SHAPE_REQUEST_SETTINGS, this,
                                            "2RequestSettings(PhotoCore::ShapeInfo&)", false);
}

// Converts the radius from view pixels to scene units, so it looks the same at each zoom: at a
// scale of 2 it is 10 / 2 = 5 units. m11 is the horizontal scale as long as the view is not
// rotated.
double DrawingToolShape::IgnoreArea() const
{
    return HIT_RADIUS / view.transform().m11();
}

bool DrawingToolShape::HandleMousePressEvent(QMouseEvent* event)
{
    pressPoint = view.mapToScene(event->pos());
    if (QGraphicsScene* scene = view.scene())
    {
        QPainterPath near;
        near.addEllipse(pressPoint, IgnoreArea(), IgnoreArea());
        for (QGraphicsItem* item : scene->items(near, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform()))
        {
            if (dynamic_cast<IShapeGroup*>(item))
            {
                // The base class still gets the event; this value just keeps the following moves
                // from starting a shape.
                pressPoint = INVALID_POINT;
                break;
            }
        }
    }
    return DrawingToolBaseShape::HandleMousePressEvent(event);
}

bool DrawingToolShape::HasUnstoredGroup() const
{
    return currentItem && currentItem->GetSettings().GetIndex() < 0;
}

bool DrawingToolShape::HandleMouseMoveEvent(QMouseEvent* event)
{
    if (pressPoint == INVALID_POINT || !active || event->buttons() != Qt::LeftButton)
        return false;
    if (currentItem && !HasUnstoredGroup())
        return false;
    const QPointF current = view.mapToScene(event->pos());
    const double drag = QLineF(pressPoint, current).length();
    if (!currentItem)
    {
        if (drag <= IgnoreArea())
            return false;
        PhotoCore::ShapeInfo shape;
        // The receiver fills shape through the reference. If it stays empty, no group is made and
        // the next move asks again.
        emit RequestSettings(shape);
        if (!shape)
            return false;
        shape->SetZValue(PhotoCore::InfoTypeBase::ZValueMax);
        ShapeItemAdd(PlaceShape(shape.GetImpl(), current));
        if (currentItem)
            currentItem->SetEnabled(false);
        return false;
    }
    // drag is measured from the press point, so coming back to that point keeps the last drawn
    // size instead of collapsing the shape.
    if (drag > MIN_RESHAPE)
    {
        const PhotoCore::ShapeInfo placed = PlaceShape(currentItem->GetSettings(), current);
        currentItem->Setup(placed.GetImpl());
    }
    return false;
}

bool DrawingToolShape::HandleMouseReleaseEvent(QMouseEvent*)
{
    if (HasUnstoredGroup())
    {
        currentItem->Apply();
        pressPoint = INVALID_POINT;
    }
    return false;
}

PhotoCore::ShapeInfo DrawingToolShape::PlaceShape(const PhotoCore::ShapeInfoBase& source, QPointF current) const
{
    PhotoCore::ShapeInfo placed(source);
    const QRectF sceneRect = view.sceneRect();
    const double width = sceneRect.width();
    const double height = sceneRect.height();
    const int kind = placed->GetShapeType();
    PhotoCore::PositionType& position = placed->GetPosition();
    if (kind & LINE_KINDS)
    {
        const QLineF drag(pressPoint, current);
        auto& line = dynamic_cast<PhotoCore::LineInfoDetails::RenderingType&>(placed->RenderingSettings());
        // The length is a fraction of the scene width in any direction: 100 units in a scene 1000
        // wide give 0.1, also for a vertical line.
        line.length = drag.length() / width;
        const double angle = drag.angle();
        // QLineF counts counter-clockwise from 0 to 360, while the stored angle runs clockwise
        // between -180 and 180: 90 becomes -90, and 270 becomes 90.
        position.SetAngle(angle < 180 ? 0 - angle : 360 - angle);
        position.SetX(pressPoint.x() / width);
        position.SetY(pressPoint.y() / height);
    }
    else if (kind & BOX_KINDS)
    {
        auto& box = dynamic_cast<PhotoCore::RectangleInfoDetailsBase::QuarterBox&>(placed->RenderingSettings());
        // Dragging from (100, 50) to (300, 150) in a 1000 by 500 scene gives width 200 / 1000 =
        // 0.2, height 100 / 500 = 0.2 and the centre (0.2, 0.2). The absolute values allow a drag
        // in either direction.
        box.width = std::abs(current.x() - pressPoint.x()) / width;
        box.height = std::abs(current.y() - pressPoint.y()) / height;
        position.SetX((current.x() + pressPoint.x()) / 2 / width);
        position.SetY((current.y() + pressPoint.y()) / 2 / height);
    }
    return placed;
}

IShapeGroup* DrawingToolShape::CreateItem(const PhotoCore::ShapeInfo& info)
{
    // An unstored group is reused, so the finished drag does not leave a second group in the
    // scene. Clearing currentItem ends its role as the dragged group before the caller receives
    // it.
    if (HasUnstoredGroup())
    {
        IShapeGroup* dragged = currentItem;
        dragged->Setup(info.GetImpl());
        currentItem = nullptr;
        return dragged;
    }
    const auto creator = g_creators.find(info->GetShapeType());
    if (creator == g_creators.end() || !view.scene())
        return nullptr;
    return creator->second(*view.scene(), *drawer, info);
}
}
