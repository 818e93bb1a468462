/*
 * Shows a picture as a group with resize and rotate handles and keeps its placement in data that
 * others supply. The angle and the centre live behind infoBase, the centre as fractions of the
 * video frame, and the scale lives behind infoScale. An edit writes there, and SetPosition places
 * the item and its handles from those values, so a change to the item alone is lost at the next
 * layout. The pointers given to SetShapeProvider, SetInfoBase and SetInfoScale must be set before
 * the picture is scaled, rotated or placed.
 */
#include "HandleSnapping.h"

#include <Korvel/VovudEro/PicKitUtil/PixmapGroupItemBase.h>

#include <Korvel/VovudEro/PicKitUtil/BorderResizer.h>
#include <Korvel/VovudEro/PicKitUtil/BorderUtils.h>
#include <Korvel/VovudEro/PicKitUtil/GeometryUtils.h>
#include <Korvel/VovudEro/PicKitUtil/Metrics.h>
#include <Korvel/VovudEro/PicKitUtil/ResizeRotate.h>
#include <Korvel/VovudEro/PicKitUtil/ZValue.h>

#include <Korvel/Index.h>
#include <Korvel/PhotoCore/IUndoManager.h>

#include <QAction>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Korvel::VovudEro
{
namespace
{
// Pictures do not grow beyond this many units in either direction.
constexpr double MaxGrowSide = 8192;
// The handle's bottom edge rests on the middle of the picture's top edge and it turns about that
// contact point: over a 200 wide picture, a 20 x 20 handle sits at (90, -20).
const Positionable::Initializer AboveTopCentre{0.5, 0, 0, 0, -0.5, 0, 0, -1, 0.5, 1, 0, 0};

bool SameScale(const PhotoCore::ScaleType& scale)
{
    return std::abs(scale.GetX() - scale.GetY()) <= 0.00001;
}

double Sign(double value)
{
    return value < 0 ? -1.0 : 1.0;
}
}

// Translated with the other titles of the group's menu.
const QString PixmapGroupItemBase::RESET_SIZE =
    QString::fromUtf8(QT_TRANSLATE_NOOP("Korvel::VovudEro::ShapeGroupBase", "Reset size"));

// The picture's size limits: at least 2 x 2, no upper limit; the size is the group's.
class PixmapGroupItemBase::Metrics : public MetricsBase
{
public:
    explicit Metrics(const PixmapGroupItemBase& group) : group(group)
    {
        m_minSize = QSizeF(2, 2);
        m_maxSize = QSizeF(std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    }

    QSizeF size() const override { return group.boundingRect().size(); }
    double diagonal() const override { return calcutateDiagonal(size()); }
    double minDiagonal() const override { return calcutateDiagonal(m_minSize); }

private:
    const PixmapGroupItemBase& group;
};

PixmapGroupItemBase::PixmapGroupItemBase(QGraphicsScene& scene, PhotoCore::IPhotoCoreDrawer& drawer,
                                         QGraphicsItem* parent)
    : ShapeGroupBase(scene, static_cast<PhotoCore::IPhotoCoreShape&>(drawer), parent), TransBoundable(this), metrics(std::make_unique<Metrics>(*this)),
      resetAction(new QAction(this))
{
    auto* rotater = new ResizeRotate(this, ResizerRotaterType::Rotater, AboveTopCentre, QString());
    AddItem(SceneItemType::RotateHandle, rotater);
    rotater->setZValue(UIDefaultValue::ZValue::RotateItem);
    BorderResizer::AddSideResizers(this);
    ResizeRotate::AddCornerResizers(this);

    for (const auto& [order, action] : stackActions)
        if (action)
            contextMenu.removeAction(action);
    resetAction->setText(RESET_SIZE);
    resetAction->setProperty("actionTitle", RESET_SIZE);
    contextMenu.addAction(resetAction);
    connect(resetAction, &QAction::triggered, this, &PixmapGroupItemBase::ResetSize);
    UpdateContextMenuTitles();
}

PixmapGroupItemBase::~PixmapGroupItemBase() = default;

void PixmapGroupItemBase::SetShapeProvider(IShapeProvider* provider)
{
    shapeProvider = provider;
}

void PixmapGroupItemBase::SetInfoBase(PhotoCore::ShapeInfoBase* info)
{
    infoBase = info;
}

void PixmapGroupItemBase::SetInfoScale(PhotoCore::ScaleType* scale)
{
    infoScale = scale;
}

const IShapeProvider* PixmapGroupItemBase::GetShapeProvider() const
{
    return shapeProvider;
}

QGraphicsScene* PixmapGroupItemBase::GetScene() const
{
    return QGraphicsItem::scene();
}

QGraphicsScene& PixmapGroupItemBase::GetScene()
{
    return ShapeGroupBase::GetScene();
}

// The item's own origin in parent coordinates, not the centre that infoBase stores.
QPointF PixmapGroupItemBase::GetPosition() const
{
    return pos();
}

PhotoCore::ScaleType PixmapGroupItemBase::GetScale() const
{
    return *infoScale;
}

double PixmapGroupItemBase::GetRotation() const
{
    return infoBase->GetPosition().GetAngle();
}

void PixmapGroupItemBase::SetOpacity(int) {}

void PixmapGroupItemBase::SetRotation(int degrees)
{
    infoBase->GetPosition().SetAngle(degrees);
    SetPosition();
}

IMetrics& PixmapGroupItemBase::GetMetrics()
{
    return *metrics;
}

void PixmapGroupItemBase::OnScaleChanged() {}

// Scale is relative to the unscaled item: a 400 x 200 picture shown at 200 x 200 gives 0.5 and 1.
// Neither side of the item may be 0.
PhotoCore::ScaleType PixmapGroupItemBase::ComputeScale(QSizeF size) const
{
    const QRectF item = shapeProvider->GetItemRect();
    return PhotoCore::ScaleType(size.width() / item.width(), size.height() / item.height());
}

void PixmapGroupItemBase::Rotate(double delta)
{
    double angle = rotation() + delta;
    // The small tolerance leaves exactly 180 alone, which the wrap would turn into -180. fmod
    // keeps the sign of its input, so negative angles are lifted first. An angle of 200 becomes
    // 380, then 20, then -160.
    if (angle <= -180.00001 || angle >= 180.00001)
    {
        while (angle < -180)
            angle += 360;
        angle = std::fmod(angle + 180, 360) - 180;
    }
    infoBase->GetPosition().SetAngle(angle);
    RotateGroup(angle);
    Update();
}

// Takes scene units and stores a share of the frame: 96 units in a 1920 wide frame add 0.05. The
// item itself moves only at the next SetPosition.
void PixmapGroupItemBase::ShiftStoredPosition(QPointF offset)
{
    const Conf::FrameInfo frame = shapeStore.GetVideoInfo(PhotoCore::NO_INDEX);
    // A picture without a size has no place to relate the position to.
    if (frame.width == 0 || frame.height == 0)
        return;
    PhotoCore::PositionType& position = infoBase->GetPosition();
    position.SetX(position.GetX() + offset.x() / frame.width);
    position.SetY(position.GetY() + offset.y() / frame.height);
}

// Change is the growth of the diagonal, and both axes get the same factor: 300 x 400 with a change
// of 50 gives a width of 50 / (5/3) + 300 = 330, so 330 x 440 with a diagonal of 550.
void PixmapGroupItemBase::Resize(double change, QPointF anchor)
{
    const QRectF r = boundingRect();
    if (change > 0 && std::max(r.width(), r.height()) > MaxGrowSide)
        return;
    const double ratio = r.height() / r.width();
    const double newWidth = change / std::sqrt(ratio * ratio + 1) + r.width();
    if (newWidth < 1)
        return;
    // With the anchor fixed, the centre travels half as far as the opposite corner, hence half the
    // change. This must precede SetScaleImpl, which lays the item out from the stored position.
    ShiftStoredPosition(ShiftPoint(QPointF(0, 0), change / 2, rotationPoint - anchor));
    SetScaleImpl(GetScale() * (newWidth / r.width()));
}

void PixmapGroupItemBase::Resize(QSizeF change, QPointF anchor)
{
    const QRectF r = boundingRect();
    const QPointF c = r.center();
    const QPointF off(std::abs(change.width()) * Sign(anchor.x() - c.x()),
                      std::abs(change.height()) * Sign(anchor.y() - c.y()));
    // The change is measured along the picture's own axes while the stored position follows the
    // frame's, so the offset has to be turned by the angle.
    const QPointF turned = RotatePoint(off, infoBase->GetPosition().GetAngle(), QPointF(0, 0));
    ShiftStoredPosition(turned / 2);
    SetScaleImpl(ComputeScale(QSizeF(r.width() + change.width(), r.height() + change.height())));
}

void PixmapGroupItemBase::SetScaleImpl(const PhotoCore::ScaleType& scale)
{
    // Has to run while boundingRect still gives the old size, or the scene's index goes stale and
    // painting leaves traces.
    prepareGeometryChange();
    *infoScale = scale;
    shapeProvider->SetTransform(QTransform(scale.GetX(), 0, 0, scale.GetY(), 0, 0));
    SetPosition();
    Update();
    resetAction->setEnabled(!(detail::IsUnitScale(scale.GetX()) && detail::IsUnitScale(scale.GetY())));
    OnScaleChanged();
}

void PixmapGroupItemBase::ResetSize()
{
    infoScale->Reset();
    // Assigns the stored scale to itself, but the call is still needed for the transform, the
    // layout and the action's state.
    SetScaleImpl(*infoScale);
    RepositionAndRotate();
    Apply();
}

void PixmapGroupItemBase::RepositionAndRotate()
{
    ForeachItem([](QGraphicsItem* item) {
        if (auto* handle = dynamic_cast<Positionable*>(item))
            handle->SetPosition();
    });
    const double angle = infoBase->GetPosition().GetAngle();
    RotateGroup(angle);
    ForeachItem([angle](QGraphicsItem* item) {
        if (auto* resizer = dynamic_cast<BorderResizer*>(item))
            resizer->updateCursor(angle);
    });
}

// The stored position is the centre: in a 1920 x 1080 frame, 0.5 and 0.5 put it at (960, 540) and
// a 400 x 200 picture at (760, 440). The origin is set anew each time because the centre shifts
// with the size.
void PixmapGroupItemBase::SetPosition(const Conf::FrameInfo& frame)
{
    shapeStore.SetDrawableFrameInfo(frame);
    const QRectF r = boundingRect();
    setTransformOriginPoint(r.center());
    const PhotoCore::PositionType& position = infoBase->GetPosition();
    rotationPoint = QPointF(frame.width * position.GetX(), frame.height * position.GetY());
    setPos(rotationPoint - r.center());
    RepositionAndRotate();
}

// Change in size that leads back to scale 1: a 400 x 200 picture at 0.5 gives (200, 100). Empty
// when the axes differ, where GetDirectionToOriginalAspect answers instead.
QPointF PixmapGroupItemBase::GetDirectionToOriginalSize()
{
    const PhotoCore::ScaleType scale = GetScale();
    if (!SameScale(scale))
        return {};
    const QSizeF item = shapeProvider->GetItemRect().size();
    return {(1 - scale.GetX()) * item.width(), (1 - scale.GetY()) * item.height()};
}

QPointF PixmapGroupItemBase::GetDirectionToOriginalAspect()
{
    const PhotoCore::ScaleType scale = GetScale();
    if (SameScale(scale))
        return {};
    const QSizeF item = shapeProvider->GetItemRect().size();
    return {(scale.GetY() - scale.GetX()) * item.width(), (scale.GetX() - scale.GetY()) * item.height()};
}

// A resize keeps the point opposite the handle in place: relative (1, 1), the bottom right, gives
// the top left.
QPointF PixmapGroupItemBase::GetRotationPoint(ResizerRotaterType type, QPointF relative)
{
    if (Rotates(type))
        return rotationPoint;
    const QRectF r = boundingRect();
    return mapToScene(QPointF((1 - relative.x()) * r.width(), (1 - relative.y()) * r.height()));
}

// Empty until a provider is set, as during the constructor, when handles are already being added.
QRectF PixmapGroupItemBase::boundingRect() const
{
    return shapeProvider ? shapeProvider->GetBoundingRect() : QRectF();
}

void PixmapGroupItemBase::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (enabled)
    {
        const QGraphicsItem* leader = GetItemGroupLeader();
        BorderUtils::PaintBorder(painter, leader == this ? boundingRect()
                                                         : leader->mapRectToItem(this, leader->boundingRect()));
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->setRenderHint(QPainter::Antialiasing, true);
    ShapeGroupBase::paint(painter, option, widget);
}

void PixmapGroupItemBase::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    contextMenu.exec(event->screenPos());
}

void PixmapGroupItemBase::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    ShapeGroupBase::mouseMoveEvent(event);
    Update();
}

void PixmapGroupItemBase::Move(int dx, int dy)
{
    ShapeGroupBase::Move(dx, dy);
    if (dx != 0 || dy != 0)
        Update();
}

void PixmapGroupItemBase::SetEnabled(bool on)
{
    ShapeGroupBase::SetEnabled(on);
    if (enabled)
        setCursor(Qt::SizeAllCursor);
    else
        unsetCursor();
}

// Hides the picture but keeps the object; the stored flag is already set when Apply runs.
void PixmapGroupItemBase::Close()
{
    infoBase->SetVisible(false);
    hide();
    Apply();
    emit itemClosed();
}
}
