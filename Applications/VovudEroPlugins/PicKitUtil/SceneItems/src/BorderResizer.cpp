/*
 * Turns the dragging of a side or corner handle into size changes of its target. A press stores
 * the grab point; each move derives a change in width and height, limits it to the target's
 * metrics and resizes around an anchor that holds the opposite edge. SnapToNaturalAspect may then
 * add a second resize onto the original aspect and start the magnet, during which further moves
 * are ignored. The release ends the drag and calls Apply on the target.
 */
#include "HandleSnapping.h"

#include <Korvel/VovudEro/PicKitUtil/BorderResizer.h>
#include <Korvel/VovudEro/PicKitUtil/GeometryUtils.h>
#include <Korvel/VovudEro/PicKitUtil/Magnet.h>
#include <Korvel/VovudEro/PicKitUtil/Metrics.h>
#include <Korvel/VovudEro/PicKitUtil/ShapeGroupBase.h>

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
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
// The sign that turns mouse movement into growth: on a left handle a move of -10 widens the target
// by 10. Handles with no horizontal part give 0, which leaves the width alone.
double HorizontalFactor(BorderResizerType type)
{
    return (type & Left) ? -1.0 : (type & Right) ? 1.0 : 0.0;
}

double VerticalFactor(BorderResizerType type)
{
    return (type & Top) ? -1.0 : (type & Bottom) ? 1.0 : 0.0;
}

// The change that brings `current` + `change` back to the range when it leaves it.
double Clamped(double current, double change, double min, double max)
{
    // With a current size of 95, a change of 10 and a maximum of 100, the result is 5. A size
    // already outside the range is pulled back even by a change of 0.
    if (current + change < min)
        return min - current;
    if (current + change > max)
        return max - current;
    return change;
}

}

BorderResizer::BorderResizer(IResizeRotatable* target, BorderResizerType type, const Positionable::Initializer& init,
                             const QString& name)
    : GraphicsProxyWidget(nullptr), Positionable(*target->GetItemGroupLeader(), *this, init), target(target),
      type(type), magnet(std::make_unique<Magnet>())
{
    // No parent is given because setWidget hands the button to the proxy, which then owns it.
    auto* button = new QToolButton();
    button->setObjectName(QStringLiteral("BorderRectItem"));
    if (!name.isEmpty())
        setObjectName(name);
    setWidget(button);
    target->GetItemGroup()->addToGroup(this);
    setFlag(QGraphicsItem::ItemIsMovable, true);
    SetOrigin();
}

// Defined here, where Magnet is a complete type, as unique_ptr needs to delete it.
BorderResizer::~BorderResizer() = default;

void BorderResizer::AddSideResizers(ShapeGroupBase* group)
{
    const std::array<std::pair<BorderResizerType, const char*>, 4> sides{{{Left, "leftBorderResizer"},
                                                                          {Right, "rightBorderResizer"},
                                                                          {Top, "topBorderResizer"},
                                                                          {Bottom, "bottomBorderResizer"}}};
    // Matched to sides by index, so both lists must keep the same order.
    const std::array<QPointF, 4> anchors{QPointF(0, 0.5), QPointF(1, 0.5), QPointF(0.5, 0), QPointF(0.5, 1)};
    for (std::size_t i = 0; i < sides.size(); ++i)
        group->AddItem(SceneItemType::BorderHandle,
                       new BorderResizer(group, sides[i].first, CentredAt(anchors[i].x(), anchors[i].y()),
                                         QString::fromLatin1(sides[i].second)));
}

void BorderResizer::AddCornerResizers(ShapeGroupBase* group)
{
    const std::array<std::pair<BorderResizerType, const char*>, 4> corners{{{TopLeft, "topLeftBorderResizer"},
                                                                            {TopRight, "topRightBorderResizer"},
                                                                            {BottomLeft, "bottomLeftBorderResizer"},
                                                                            {BottomRight, "bottomRightBorderResizer"}}};
    // Matched to corners by index, as with the sides.
    const std::array<QPointF, 4> anchors{QPointF(0, 0), QPointF(1, 0), QPointF(0, 1), QPointF(1, 1)};
    for (std::size_t i = 0; i < corners.size(); ++i)
        group->AddItem(SceneItemType::BorderHandle,
                       new BorderResizer(group, corners[i].first, CentredAt(anchors[i].x(), anchors[i].y()),
                                         QString::fromLatin1(corners[i].second)));
}

// Chooses the two-way arrow for a handle turned by `angle` degrees. The shapes are listed in steps
// of 45 degrees, so turning moves along the list from the handle's own shape. A left handle at 45
// degrees has base 2 and sector 1, which gives entry 3, SizeFDiagCursor.
void BorderResizer::updateCursor(double angle)
{
    static const std::array<Qt::CursorShape, 4> shapes{Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
                                                       Qt::SizeFDiagCursor};
    constexpr double Pi = 3.141592653589793;
    // A two-way arrow looks the same after half a turn, so the angle is brought into the range
    // above 0 up to 180; -90 becomes 90.
    double degrees = angle + 180;
    while (degrees > 180)
        degrees -= 180;
    while (degrees <= 0)
        degrees += 180;
    const double r = degrees * Pi / 180;
    // Pi / 8, or 22.5 degrees: each sector reaches this far to both sides of its direction. Angles
    // near 0 and near 180 both stay in sector 0.
    const double eighth = 0.39269908169872414;
    int sector = 0;
    if (r > eighth && r <= 3 * eighth)
        sector = 1;
    else if (r > 3 * eighth && r <= 5 * eighth)
        sector = 2;
    else if (r > 5 * eighth && r <= 7 * eighth)
        sector = 3;
    int base = 0;
    switch (type)
    {
    case Left:
    case Right:
        base = 2;
        break;
    case TopLeft:
    case BottomRight:
        base = 3;
        break;
    case TopRight:
    case BottomLeft:
        base = 1;
        break;
    default:
        base = 0;
        break;
    }
    // The cursor belongs to the embedded button, not to the proxy around it.
    if (QWidget* button = widget())
        button->setCursor(shapes[(base + sector) % 4]);
}

void BorderResizer::SetEnabled(bool on)
{
    enabled = on;
    setVisible(on);
    if (!on)
        unsetCursor();
}

void BorderResizer::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        pressPos = event->pos();
        pressed = true;
        magnet->Reset();
    }
    GraphicsProxyWidget::mousePressEvent(event);
}

// The middle of the resized rectangle in the leader's coordinates, with the edge opposite the
// handle staying put. For a width of 100 and a growth of 20, a right handle gives 60 (0 to 120)
// and a left handle gives 100 - 60 = 40 (-20 to 100).
QPointF BorderResizer::AnchorFor(double dw, double dh) const
{
    const QRectF r = target->GetItemGroupLeader()->boundingRect();
    return {(type & Left) ? r.width() - (r.width() + dw) / 2 : (r.width() + dw) / 2,
            (type & Top) ? r.height() - (r.height() + dh) / 2 : (r.height() + dh) / 2};
}

void BorderResizer::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // The proxy must not follow the mouse: the group places its handles after resizing.
    event->accept();
    if (!enabled || !pressed || magnet->IsMagnetizeInProcess())
        return;

    // Measured in the handle's own coordinates. As the handle is placed anew after a resize, this
    // is the distance still to cover and not the whole way since the press.
    const QPointF d = event->pos() - pressPos;
    const double sx = HorizontalFactor(type);
    const double sy = VerticalFactor(type);
    // The movement is in the handle's scaled coordinates; its scale brings it back to the target's
    // units.
    double dw = d.x() * sx * scale();
    double dh = d.y() * sy * scale();

    const IMetrics& metrics = target->GetMetrics();
    const QSizeF min = metrics.minSize();
    const QSizeF max = metrics.maxSize();
    const QSizeF current = metrics.size();
    const bool widthOut = current.width() + dw < min.width() || current.width() + dw > max.width();
    const bool heightOut = current.height() + dh < min.height() || current.height() + dh > max.height();
    if (widthOut || heightOut)
    {
        dw = Clamped(current.width(), dw, min.width(), max.width());
        dh = Clamped(current.height(), dh, min.height(), max.height());
        // Remainders of floating-point arithmetic at a limit count as no change.
        if (std::abs(dw) < SnapEpsilon)
            dw = 0;
        if (std::abs(dh) < SnapEpsilon)
            dh = 0;
    }

    // Must be read before Resize, since the snap compares the state on both sides of it.
    const QPointF before = target->GetDirectionToOriginalAspect();
    target->Resize(QSizeF(dw, dh), AnchorFor(dw, dh));
    SnapToNaturalAspect(QSizeF(dw, dh), before, event->scenePos());
}

// Completes a resize that has come close to the original aspect. If the distance along x falls
// from 10 to 4 by a width change of 6, the share is 4 / (10 - 4), and the extra width is 4, the
// rest of the way.
void BorderResizer::SnapToNaturalAspect(QSizeF change, QPointF before, QPointF scenePos)
{
    const QPointF after = target->GetDirectionToOriginalAspect();
    const double sx = HorizontalFactor(type);
    const double sy = VerticalFactor(type);
    const bool horizontal = sx != 0;
    const double beforeAlong = horizontal ? before.x() : before.y();
    const double afterAlong = horizontal ? after.x() : after.y();
    // At the original aspect before or after the step there is nothing left to close, and the drag
    // can leave it freely.
    if (std::abs(beforeAlong) <= SnapEpsilon || std::abs(afterAlong) <= SnapEpsilon)
        return;

    const double a = std::abs(before.x());
    const double b = std::abs(after.x());
    // Dividing the snap distance by the view's scale makes it the same on screen at every zoom.
    const double v = ViewScaleAt(*target, scenePos);
    if (!(a > b && b < SnapScreenDistance / v))
        return;

    // The check above ensures a > b, so the divisor is positive.
    const double share = b / (a - b);
    const QSizeF extra = horizontal ? QSizeF(change.width() * share, 0) : QSizeF(0, change.height() * share);
    target->Resize(extra, AnchorFor(extra.width(), extra.height()));

    // The extra change in screen pixels, signed towards the drag. It lies along the group's axes,
    // so it is turned by the group's rotation before it goes to the magnet.
    const QPointF onScreen(sx * extra.width() * v, sy * extra.height() * v);
    const double groupAngle = group() ? group()->rotation() : 0.0;
    magnet->Magnetize(RotatePoint(onScreen, groupAngle, QPointF(0, 0)).toPoint());
}

// Apply runs on every release that arrives here, even if no move changed the size.
void BorderResizer::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    pressed = false;
    target->Apply();
    GraphicsProxyWidget::mouseReleaseEvent(event);
}
}
