/*
 * Implements the handle that turns or resizes a target shape while it is dragged with the left
 * mouse button. Positions are kept in polar form around the target's rotation point, so the change
 * of angle drives Rotate and the change of radius drives Resize. A press records the starting
 * state, each accepted move applies one step and becomes the new starting state, and the release
 * calls Apply once. A step that comes near a 45-degree angle with Shift held, or near the original
 * size, is completed by a snap.
 */
#include "HandleSnapping.h"

#include <Korvel/VovudEro/PicKitUtil/ResizeRotate.h>
#include <Korvel/VovudEro/PicKitUtil/GeometryUtils.h>
#include <Korvel/VovudEro/PicKitUtil/Magnet.h>
#include <Korvel/VovudEro/PicKitUtil/Metrics.h>
#include <Korvel/VovudEro/PicKitUtil/ShapeGroupBase.h>

#include <Korvel/Util/WidgetStyle.h>

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPainterPathStroker>
#include <QPixmap>
#include <QToolButton>

#include <array>
#include <cmath>

namespace Korvel::VovudEro
{
using detail::SnapEpsilon;
using detail::SnapScreenDistance;
using detail::ViewScaleAt;

namespace
{
constexpr double Pi = 3.141592653589793;

class HoldShiftMagnetRotation : public IRotationPolicy
{
public:
    // Shift must be the only modifier held: Shift together with Ctrl does not match.
    bool magnetAllowed() const override { return QGuiApplication::keyboardModifiers() == Qt::ShiftModifier; }
    double magnetRange() const override { return 360.0; }
};

// One policy for every handle of the process.
const std::unique_ptr<IRotationPolicy> rotationPolicy = IRotationPolicy::Create();

QString SubStyleOf(ResizerRotaterType type)
{
    switch (type)
    {
    case ResizerRotaterType::Rotater:
        return QStringLiteral("Rotate");
    case ResizerRotaterType::Resizer:
        return QStringLiteral("Resize");
    default:
        return QStringLiteral("ResizeRotate");
    }
}

// Angles below -160 count from the other side, so that turning through 180 stays continuous.
double Unwrapped(double angle)
{
    return angle < -160 ? angle + 360 : angle;
}

// The nearest multiple of 45 degrees in (-180, 180].
double Snapped(double angle)
{
    // Adding 360 keeps a negative angle from reaching fmod with its sign, and 22.5 turns rounding
    // down into rounding to the nearest: 50 becomes 432.5, drops to 405 and ends as 45.
    double shifted = angle + 360 + 22.5;
    shifted -= std::fmod(shifted, 45.0);
    shifted = std::fmod(shifted, 360.0);
    if (shifted > 180)
        shifted -= 360;
    return std::round(shifted);
}

// Differences above 180 are measured the other way round the circle: -160 against 180 gives 340,
// which counts as 20.
double AngleDistance(double angle, double snapped)
{
    const double d = std::abs(angle - snapped);
    return d > 180 ? std::abs(d - 360) : d;
}
}

// The angle is in degrees from -180 to 180; a zero vector gives angle 0 and radius 0.
PolarPoint::PolarPoint(const QPointF& vector)
    : m_angle(std::atan2(vector.y(), vector.x()) * 180 / Pi), m_radius(std::hypot(vector.x(), vector.y()))
{
}

std::unique_ptr<IRotationPolicy> IRotationPolicy::Create()
{
    return std::make_unique<HoldShiftMagnetRotation>();
}

// The target must not be null. Its group leader is read here, so a ShapeGroupBase needs its Main
// item before its handles if they are to be positioned against that item and not the group.
ResizeRotate::ResizeRotate(IResizeRotatable* target, ResizerRotaterType type, const Positionable::Initializer& init,
                           const QString& name)
    : GraphicsProxyWidget(nullptr), Positionable(*target->GetItemGroupLeader(), *this, init), target(target),
      startPolar(QPointF()), originPolar(QPointF()), type(type), magnet(std::make_unique<Magnet>())
{
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setFlag(QGraphicsItem::ItemIsMovable, true);

    const QString subStyle = SubStyleOf(type);
    auto* button = new QToolButton();
    button->setObjectName(subStyle + QStringLiteral("ItemButton"));
    if (type == ResizerRotaterType::Rotater)
        button->setCursor(QCursor(QPixmap(QStringLiteral(":/PicKitUtil/Cursors/rotate.png"))));
    if (!name.isEmpty())
        setObjectName(name);
    setWidget(button);
    Util::ApplyWidgetStyle(button, subStyle, "SubStyle");
    SetOrigin();
}

ResizeRotate::~ResizeRotate() = default;

void ResizeRotate::SetSubstyle(const QString& subStyle)
{
    Util::ApplyWidgetStyle(widget(), subStyle, "SubStyle");
    SetOrigin();
}

void ResizeRotate::AddCornerResizers(ShapeGroupBase* group)
{
    const std::array<std::pair<QPointF, const char*>, 4> corners{{{QPointF(0, 0), "topLeftBorderResizer"},
                                                                  {QPointF(1, 0), "topRightBorderResizer"},
                                                                  {QPointF(0, 1), "bottomLeftBorderResizer"},
                                                                  {QPointF(1, 1), "bottomRightBorderResizer"}}};
    for (const auto& [anchor, name] : corners)
        group->AddItem(SceneItemType::ResizeHandle,
                       new ResizeRotate(group, ResizerRotaterType::Resizer, CentredAt(anchor.x(), anchor.y()),
                                        QString::fromLatin1(name)));
}

QPointF ResizeRotate::GetOriginScenePosition() const
{
    const QRectF own = boundingRect();
    return mapToScene(QPointF(initializer.originX * own.width(), initializer.originY * own.height()));
}

QPainterPath ResizeRotate::shape() const
{
    const QPainterPath whole = GraphicsProxyWidget::shape();
    QPainterPathStroker outline;
    // The stroke reaches half a unit inwards, so the area that accepts a press is that much
    // smaller than the widget on each side.
    outline.setWidth(1);
    return whole.subtracted(outline.createStroke(whole));
}

QPointF ResizeRotate::RotationPoint() const
{
    return target->GetRotationPoint(type, QPointF(initializer.refWidthToX, initializer.refHeightToY));
}

void ResizeRotate::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // A press during a running drag is refused as well, which protects the recorded starting
    // state.
    if (event->button() != Qt::LeftButton || active || !shape().contains(event->pos()))
    {
        event->ignore();
        return;
    }
    active = true;
    emit stateChanged(true);
    PrepareDrag(event->scenePos());
    GraphicsProxyWidget::mousePressEvent(event);
}

void ResizeRotate::PrepareDrag(const QPointF& scenePos)
{
    // The cursor and the handle's origin are tracked separately, since a press need not hit the
    // origin exactly.
    origin = GetOriginScenePosition();
    const QPointF rp = RotationPoint();
    startPolar = PolarPoint(scenePos - rp);
    originPolar = PolarPoint(origin - rp);
    magnet->Reset();
}

void ResizeRotate::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (active && DragTo(event->scenePos()))
        GraphicsProxyWidget::mouseMoveEvent(event);
    else
        event->accept();
}

bool ResizeRotate::DragTo(const QPointF& p)
{
    // A false result leaves the starting state untouched, so the next accepted move also covers
    // the distance of the refused ones.
    if (magnet->IsMagnetizeInProcess())
        return false;

    const QPointF rp = RotationPoint();
    PolarPoint cur(p - rp);
    const PolarPoint sweep = cur - startPolar;
    QPointF n = ShiftPoint(RotatePoint(origin, sweep.angle(), rp), sweep.radius(), p - rp);
    PolarPoint newPolar(n - rp);

    const double a = Unwrapped(target->GetCurrentRotation());
    const double sb = Snapped(a);
    const PolarPoint change = newPolar - originPolar;

    if (type != ResizerRotaterType::Rotater)
    {
        const IMetrics& metrics = target->GetMetrics();
        // The radius is compared with half a diagonal. A minDiagonal of 40 refuses a shrinking
        // step to radius 19, while growing steps pass, so a shape below the minimum can still get
        // larger.
        if (newPolar.radius() < metrics.minDiagonal() / 2 && change.radius() < 0)
            return false;
        if (newPolar.radius() > metrics.maxDiagonal() / 2)
            return false;
    }
    // Checked before the target is touched, so an undefined step leaves it unchanged.
    if (std::isnan(change.angle()) || std::isnan(change.radius()))
        return false;

    // Must be read before the step, because the size snap compares the gap on both sides of it.
    const double sizeBefore = target->GetDirectionToOriginalSize().x();
    if (Rotates(type))
        target->Rotate(change.angle());
    if (Resizes(type))
        target->Resize(change.radius(), rp);

    if (rotationPolicy->magnetAllowed())
    {
        const double a2 = Unwrapped(target->GetCurrentRotation());
        const double sa = Snapped(a2);
        // Compared after mapping to the screen, since a snap in angle is meant for steps that
        // leave the visible radius alone.
        const bool radiusKept = target->MapSceneToGlobal(QPointF(newPolar.radius(), 0)).x()
                                == target->MapSceneToGlobal(QPointF(originPolar.radius(), 0)).x();
        // Snaps only if the step came closer to the same multiple of 45: turning from 40 to 43
        // leaves a snapAngle of 2. A handle that does not rotate gets no closer and so never snaps
        // here.
        if (sb == sa && AngleDistance(a, sb) > AngleDistance(a2, sa) && AngleDistance(a2, sa) < rotationPolicy->magnetRange()
            && radiusKept)
        {
            const double snapAngle = sa - a2;
            target->Rotate(snapAngle);
            n = RotatePoint(n, snapAngle, rp);
            newPolar = PolarPoint(n - rp);
            const QPointF m = RotatePoint(p, snapAngle, rp);
            cur = PolarPoint(m - rp);
            magnet->Magnetize(target->MapSceneToGlobal(m) - target->MapSceneToGlobal(p));
        }
    }

    // A target that reports 0, as ShapeGroupBase does by default, skips the size snap.
    const double sizeAfter = target->GetDirectionToOriginalSize().x();
    // With the origin on the rotation point there is no direction to move it along.
    if (std::abs(sizeBefore) > SnapEpsilon && std::abs(sizeAfter) > SnapEpsilon && n != rp)
    {
        const double before = std::abs(sizeBefore);
        const double after = std::abs(sizeAfter);
        const double v = ViewScaleAt(*target, n);
        if (before > after && after < SnapScreenDistance / v)
        {
            // Extends the step in proportion: if a radius change of 4 cut the gap from 10 to 2,
            // closing the rest takes 4 * 2 / 8 = 1.
            const double extra = change.radius() * after / (before - after);
            target->Resize(extra, RotationPoint());
            n = ShiftPoint(n, extra, n - rp);
            newPolar = PolarPoint(n - rp);
            const QPointF m = ShiftPoint(p, extra, n - rp);
            cur = PolarPoint(m - rp);
            magnet->Magnetize(target->MapSceneToGlobal(m) - target->MapSceneToGlobal(p));
        }
    }

    // After a snap these hold the snapped origin and the cursor point that matches it, so the next
    // move does not undo the snap.
    origin = n;
    originPolar = newPolar;
    startPolar = cur;
    return true;
}

void ResizeRotate::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!active)
    {
        GraphicsProxyWidget::mouseReleaseEvent(event);
        return;
    }
    emit stateChanged(false);
    // The handle is still active here, so a press that arrives while the change is being stored is
    // ignored.
    target->Apply();
    GraphicsProxyWidget::mouseReleaseEvent(event);
    active = false;
}
}
