/*
 * Joins a shape's Main item and its handles into one scene item that can be dragged, snapped to
 * the scene's edges and written to the shape store. A press resets the drag state, moves shift the
 * group and may snap it, and the release turns the scene position into fractions of the frame and
 * calls Apply. When the store refuses, the error is signalled and the stored version is set up
 * again. Whether the handles show and the group can move depends on the Main item being visible.
 */
#include <Korvel/VovudEro/PicKitUtil/ShapeGroupBase.h>

#include <Korvel/VovudEro/PicKitUtil/ITransformProvider.h>
#include <Korvel/VovudEro/PicKitUtil/Magnet.h>

#include <Korvel/Exception.h>
#include <Korvel/Index.h>
#include <Korvel/PhotoCore/IUndoManager.h>
#include <Korvel/PhotoCore/ShapeInfo.h>
#include <Korvel/Util/ObjectsConnector.h>
#include <Korvel/VovudEro/IObjectsConnectorID.h>

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>

#include <glog/logging.h>

#include <cmath>
#include <stdexcept>

namespace Korvel::VovudEro
{
namespace
{
using ConnectorID = VovudEroInt::IObjectsConnectorID;

bool IsCloseToZero(double value)
{
    return std::abs(value) <= 0.00001;
}

// Close to the edge (distance d) and moving towards it (o was the distance before the step).
bool Attracts(int threshold, double d, double o)
{
    // Absolute values also pull back a shape slightly past the edge: with threshold 20, a step
    // from 12 to -5 attracts, while one from 3 to 5 does not.
    return threshold > std::abs(d) && std::abs(o) > std::abs(d);
}

QRectF Widened(const QRectF& rect, const IShapeProvider::RectAdjustment& adjustment)
{
    // The order is left, right, top, bottom. With left 2 and right 3, a rectangle at x 10 of width
    // 100 becomes one at x 8 of width 105.
    const auto [left, right, top, bottom] = adjustment;
    return QRectF(rect.x() - left, rect.y() - top, rect.width() + left + right, rect.height() + top + bottom);
}
}

ShapeGroupBase::ShapeGroupBase(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& shapeStore, QGraphicsItem* parent)
    : QObject(nullptr), QGraphicsItemGroup(parent), GroupRotatable(this), scene(scene), shapeStore(shapeStore),
      magnet(std::make_unique<Magnet>())
{
    // The leading 2 marks a signal and the leading 1 a slot, as Qt's SIGNAL and SLOT macros write
    // them. The compiler does not check these strings, so a changed signature must be changed here
    // too.
    Util::ObjectsConnector::registerEmitter(ConnectorID::REQUEST_MENU_PROVIDER, this,
                                            "2requestMenuProvider(IAppMenuProvider*&)", false);
    Util::ObjectsConnector::registerEmitter(ConnectorID::STATISTIC_ERROR, this,
                                            "2statisticError(const std::string &, const std::string &)", false);
    Util::ObjectsConnector::registerEmitter(ConnectorID::COPY_SELECTED_SCENE_ITEMS_TO_CLIPBOARD, this,
                                            "2shapeCopied()", false);
    Util::ObjectsConnector::registerEmitter(ConnectorID::EDIT_MENU_ACTION_COPY_ENABLE, this,
                                            "2copyEnabled(MenuActionType)", false);
    Util::ObjectsConnector::registerReceiver(ConnectorID::EDIT_MENU_ACTION_TRIGGERED, this,
                                             "1OnMenuActionTriggered(MenuActionType)", false);
    BuildContextMenu();
}

ShapeGroupBase::~ShapeGroupBase() = default;

IShapeGroup* ShapeGroupBase::GetGroupItem()
{
    return this;
}

// The item becomes a child of the group, which deletes it along with itself; the map only holds
// the pointer.
void ShapeGroupBase::AddItem(const SceneItemType& type, QGraphicsItem* item)
{
    items.emplace(type, item);
    addToGroup(item);
}

QGraphicsItem* ShapeGroupBase::GetItem(const SceneItemType& type) const
{
    const auto found = items.find(type);
    return found == items.end() ? nullptr : found->second;
}

QGraphicsItem* ShapeGroupBase::MainItem() const
{
    return GetItem(SceneItemType::Main);
}

void ShapeGroupBase::ForeachItem(std::function<void(QGraphicsItem*)> fn)
{
    // An empty function throws even when there are no items to visit.
    if (!fn)
        throw std::bad_function_call();
    for (const auto& [type, item] : items)
        fn(item);
}

// Computed from the current children on each call, hidden ones included, so it follows their
// changes. A turned child adds its upright enclosing box, and a group without children gives an
// empty rectangle.
QRectF ShapeGroupBase::boundingRect() const
{
    QRectF bounds;
    for (const QGraphicsItem* child : childItems())
        bounds |= child->mapToParent(child->boundingRect()).boundingRect();
    return bounds;
}

QPainterPath ShapeGroupBase::shape() const
{
    QPainterPath path;
    for (const QGraphicsItem* child : childItems())
        path = path.united(child->mapToParent(child->shape()));
    return path;
}

void ShapeGroupBase::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QGraphicsItemGroup::paint(painter, option, widget);
}

QGraphicsItemGroup* ShapeGroupBase::GetItemGroup()
{
    return this;
}

// Falls back to the group itself, so callers may dereference the result.
const QGraphicsItem* ShapeGroupBase::GetItemGroupLeader() const
{
    const QGraphicsItem* main = MainItem();
    return main ? main : this;
}

QGraphicsItem* ShapeGroupBase::GetItemGroupLeader()
{
    QGraphicsItem* main = MainItem();
    return main ? main : this;
}

QGraphicsScene& ShapeGroupBase::GetScene()
{
    return scene;
}

// Takes the first view whose scene rectangle holds the point, otherwise the first view of all; the
// result is null only when the scene has no views.
QGraphicsView* ShapeGroupBase::GetBestViewForScenePoint(const QPointF& point)
{
    const QList<QGraphicsView*> views = scene.views();
    for (QGraphicsView* view : views)
        if (view->sceneRect().contains(point))
            return view;
    return views.isEmpty() ? nullptr : views.first();
}

QPoint ShapeGroupBase::MapSceneToGlobal(const QPointF& point)
{
    if (QGraphicsView* view = GetBestViewForScenePoint(point))
        return view->viewport()->mapToGlobal(view->mapFromScene(point));
    // Without a view there is no screen mapping, and the scene point is merely rounded.
    return point.toPoint();
}

// Both arguments are ignored, so by default all handles work around the same stored point.
QPointF ShapeGroupBase::GetRotationPoint(ResizerRotaterType, QPointF)
{
    return rotationPoint;
}

double ShapeGroupBase::GetCurrentRotation()
{
    return rotation();
}

// A zero gap keeps the size snap of ResizeRotate switched off unless a derived class reports a
// real one.
QPointF ShapeGroupBase::GetDirectionToOriginalSize()
{
    return {};
}

QPointF ShapeGroupBase::GetDirectionToOriginalAspect()
{
    return {};
}

bool ShapeGroupBase::IsSelected()
{
    return IsEnabled();
}

int ShapeGroupBase::GetMenuActionType()
{
    return Copy | Cut | Delete;
}

const std::string& ShapeGroupBase::GetClassId() const
{
    return GetSettings().GetClassId();
}

void ShapeGroupBase::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    PhotoCore::ShapeInfo(GetSettings()).Serialize(serializer);
}

void ShapeGroupBase::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>&)
{
    throw std::runtime_error("Not implemented");
}

void ShapeGroupBase::SetStackOrder(double z)
{
    setZValue(z);
}

void ShapeGroupBase::Move(int dx, int dy)
{
    moveBy(dx, dy);
}

void ShapeGroupBase::SetPosition()
{
    SetPosition(shapeStore.GetVideoInfo(PhotoCore::NO_INDEX));
}

void ShapeGroupBase::ResetPosition(const Conf::FrameInfo& frame)
{
    SetPosition(frame);
}

void ShapeGroupBase::Apply()
{
    try
    {
        shapeStore.SetShape(PhotoCore::ShapeInfo(GetSettings()), nullptr);
    }
    // Apply runs from Qt's event handling (a handle's release, a menu action, the close button):
    // every refusal of the store, its range checks included, ends here.
    catch (const std::exception& error)
    {
        ReportStoreFailure(error);
    }
}

void ShapeGroupBase::ReportStoreFailure(const std::exception& error)
{
    // This cross-cast succeeds for exceptions that also derive from boost::exception; for others
    // the description is empty.
    const auto* details = dynamic_cast<const boost::exception*>(&error);
    emit statisticError(error.what(), details ? GetDescription(*details) : std::string());

    // The store kept its version: show that one again rather than the refused change.
    const int index = GetSettings().GetIndex();
    // A negative index names no stored shape, so there is nothing to show again.
    if (index < 0)
        return;
    // The callers are catch blocks inside event handling, so a second failure is logged and goes
    // no further.
    try
    {
        const PhotoCore::ShapeInfo stored = shapeStore.GetShapeItemInfo(static_cast<Index>(index), PhotoCore::NO_INDEX);
        Setup(stored.GetImpl());
    }
    catch (const std::exception& setupError)
    {
        LOG(WARNING) << "The stored version of shape " << index << " cannot be shown again: " << setupError.what();
    }
}

void ShapeGroupBase::SetEnabled(bool on)
{
    const bool wasEnabled = enabled;
    const QGraphicsItem* main = MainItem();
    // Enabling needs a visible Main item, so a call with true can still leave the group disabled.
    enabled = on && main && main->isVisible();
    for (const auto& [type, item] : items)
    {
        // Main is left alone because its visibility is what decides the state.
        if (type == SceneItemType::Main)
            continue;
        item->setEnabled(enabled);
        item->setVisible(enabled);
    }
    setFlag(QGraphicsItem::ItemIsMovable, enabled);
    setFlag(QGraphicsItem::ItemIsFocusable, enabled);
    // Sent only when the state flips; a disabled group reports an empty set of actions.
    if (enabled != wasEnabled)
        emit copyEnabled(static_cast<MenuActionType>(enabled ? GetMenuActionType() : 0));
}

bool ShapeGroupBase::IsEnabled()
{
    return enabled;
}

void ShapeGroupBase::SetActive(bool on)
{
    active = on;
    // Activating does not enable a group that was disabled. Since deactivating clears enabled, a
    // later SetActive(true) leaves the handles hidden until SetEnabled(true) is called.
    SetEnabled(on && enabled);
}

bool ShapeGroupBase::IsActive()
{
    return active;
}

void ShapeGroupBase::UpdateLocale()
{
    UpdateContextMenuTitles();
}

void ShapeGroupBase::SetViewScale(double scale)
{
    for (const auto& [type, item] : items)
        if (type != SceneItemType::Main)
            item->setScale(scale);
}

void ShapeGroupBase::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!shape().contains(event->pos()))
    {
        event->ignore();
        return;
    }
    magnet->Reset();
    moved = false;
    QGraphicsItemGroup::mousePressEvent(event);
}

void ShapeGroupBase::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // Moves are swallowed while the magnet is at work, so they cannot drag the group off the edge
    // it has just reached.
    if (magnet->IsMagnetizeInProcess())
    {
        event->accept();
        return;
    }
    moved = true;
    // Taken before the base class moves the group, because ClingToEdge needs it to tell
    // approaching an edge from leaving it.
    const QRectF before = mapToScene(boundingRect()).boundingRect();
    QGraphicsItemGroup::mouseMoveEvent(event);
    if (clingToEdge)
        ClingToEdge(before);
}

void ShapeGroupBase::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // A click without a move stores nothing.
    if (moved)
    {
        // The store's failures must not cross Qt's event handling.
        try
        {
            StoreDraggedPosition();
        }
        catch (const std::exception& error)
        {
            ReportStoreFailure(error);
        }
    }
    magnet->Reset();
    moved = false;
    QGraphicsItemGroup::mouseReleaseEvent(event);
}

void ShapeGroupBase::StoreDraggedPosition()
{
    PhotoCore::ShapeInfoBase& settings = GetSettings();
    const Conf::FrameInfo frame = shapeStore.GetVideoInfo(PhotoCore::NO_INDEX);
    // Both sizes are divisors below.
    if (frame.width == 0 || frame.height == 0)
    {
        LOG(WARNING) << "The current picture is " << frame.width << " x " << frame.height
                     << ": the dragged position is not stored";
        return;
    }
    // The transform origin is turned by the stored angle, scaled and added to the scene position.
    // For origin (50, 20), 90 degrees, scale 1 and position (200, 100), the turned origin is (-20,
    // 50) and the sum (180, 150); a 1000 x 500 frame stores 0.18 and 0.3.
    const QPointF origin = transformOriginPoint();
    const double angle = settings.GetPosition().GetAngle() * M_PI / 180.0;
    const QPointF rotated(origin.x() * std::cos(angle) - origin.y() * std::sin(angle),
                          origin.x() * std::sin(angle) + origin.y() * std::cos(angle));
    const QPointF position = scenePos();
    settings.GetPosition().SetX((scale() * rotated.x() + position.x()) / frame.width);
    settings.GetPosition().SetY((scale() * rotated.y() + position.y()) / frame.height);
    settings.GetPosition().SetDefault(false);
    Apply();
}

void ShapeGroupBase::ClingToEdge(const QRectF& before)
{
    const double angle = rotation();
    // Only quarter turns cling to an edge. The fraction is cut off before the test, so 90.7 counts
    // as 90, while 45 returns here.
    if (!IsCloseToZero(angle) && static_cast<long long>(angle) % 90 != 0)
        return;

    IShapeProvider::RectAdjustment adjustment{0, 0, 0, 0};
    if (const auto* provider = dynamic_cast<const ITransformProvider*>(this))
        adjustment = provider->GetShapeProvider()->GetRectAdjustment();

    const QRectF sceneRect = scene.sceneRect();
    // Two percent of the scene, cut to whole units: 1920 x 1080 gives 38 and 21.
    const int tx = static_cast<int>(0.02 * sceneRect.width());
    const int ty = static_cast<int>(0.02 * sceneRect.height());
    const QRectF now = Widened(mapToScene(boundingRect()).boundingRect(), adjustment);
    const QRectF old = Widened(before, adjustment);

    // Distances are positive inside the scene and negative past the edge.
    const double dTop = now.y() - sceneRect.top();
    const double dBottom = sceneRect.bottom() - (now.y() + now.height());
    const double dLeft = now.x() - sceneRect.left();
    const double dRight = sceneRect.right() - (now.x() + now.width());
    const double oTop = old.y() - sceneRect.top();
    const double oBottom = sceneRect.bottom() - (old.y() + old.height());
    const double oLeft = old.x() - sceneRect.left();
    const double oRight = sceneRect.right() - (old.x() + old.width());

    // Top wins over bottom if both attract. The result tells whether this axis was snapped.
    const auto snapVertically = [&](int threshold) {
        if (Attracts(threshold, dTop, oTop))
            moveBy(0, -dTop);
        else if (Attracts(threshold, dBottom, oBottom))
            moveBy(0, dBottom);
        else
            return false;
        return true;
    };
    const auto snapHorizontally = [&](int threshold) {
        if (Attracts(threshold, dLeft, oLeft))
            moveBy(-dLeft, 0);
        else if (Attracts(threshold, dRight, oRight))
            moveBy(dRight, 0);
        else
            return false;
        return true;
    };

    // Once one axis snaps, the other may snap from twice as far, which makes corners easier to
    // hit. In a 1920 x 1080 scene a vertical snap within 21 allows a horizontal one within 76;
    // otherwise a horizontal snap within 38 gives the vertical axis a second try within 42.
    if (snapVertically(ty))
        snapHorizontally(2 * tx);
    else if (snapHorizontally(tx))
        snapVertically(2 * ty);
    else
        return;

    magnet->Magnetize(MapSceneToGlobal(now.center()) - MapSceneToGlobal(old.center()));
}
}
