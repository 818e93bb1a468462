/*
 * Builds the outline of an arrow cap and keeps its pen and transform in step with the cap type.
 * setPathType does the work: it draws the path at no more than 45 units, lets the transform
 * enlarge it and then reapplies the pen. The size is only stored by setArrowSize, so setPathType
 * has to follow for it to show. shape() gives the unscaled path, while the width and height of
 * boundingRect() include the scale.
 */
#include <Korvel/VovudEro/VovudEroShape/ArrowHeadItem.h>

#include <QPen>
#include <QTransform>

#include <algorithm>

namespace Korvel::VovudEro::VovudEroShape
{
namespace
{
constexpr double LARGEST_BUILT_SIZE = 45.0;
constexpr std::int32_t ROUNDED_NOTCHED = 3;

// Builds the head from two halves that share the edge between start and notch and are then united.
// The left half also carries the whole rounded tip, from 0.6c to 0.4c. For c = 30 the tip curve
// runs from (18, 2.5) to (12, 2.5) and the notch lies at (15, 21.4).
QPainterPath RoundedNotchedHead(double c)
{
    const QPointF start(0.6 * c, c / 12);
    const QPointF notch(c / 2, 0.71333 * c);

    QPainterPath left(start);
    left.cubicTo(QPointF(13 * c / 24, -c / 72), QPointF(11 * c / 24, -c / 72), QPointF(0.4 * c, c / 12));
    left.lineTo(c / 30, 5 * c / 6);
    left.cubicTo(QPointF(-c / 24, 23 * c / 24), QPointF(c / 24, 13 * c / 12), QPointF(c / 6, 35 * c / 36));
    left.lineTo(notch);
    left.closeSubpath();

    QPainterPath right(start);
    right.lineTo(29 * c / 30, 5 * c / 6);
    right.cubicTo(QPointF(25 * c / 24, 23 * c / 24), QPointF(23 * c / 24, 13 * c / 12), QPointF(5 * c / 6, 35 * c / 36));
    right.lineTo(notch);
    right.closeSubpath();

    return left + right;
}
}

ArrowHeadItem::ArrowHeadItem(double size, ArrowType type, IShapeGroup* group, QGraphicsItem* parent)
    : ShapeItem<QGraphicsPathItem>(group, parent), arrowSize_(size), type(type)
{
    setPathType(type);
}

std::map<ArrowHeadItem::ArrowType, double>& ArrowHeadItem::sizeFactorMap()
{
    // The map is shared and can be changed by callers. It is read with [], so a type that is not
    // listed gets added with factor 0.
    static std::map<ArrowType, double> factors = {{0, 0.0}, {1, 3.0}, {2, 3.0}, {3, 3.0}, {4, 2.0}, {5, 2.0}};
    return factors;
}

double ArrowHeadItem::MaxFactor()
{
    // Worked out once, at the first call; later changes to the map do not alter it.
    static const double largest =
        std::max_element(sizeFactorMap().begin(), sizeFactorMap().end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->second;
    return largest;
}

void ArrowHeadItem::setPathType(ArrowType newType)
{
    type = newType;
    // The type's factor is not applied here: arrowSize_ must already include it, as
    // ArrowItem::Setup arranges.
    const double s = arrowSize_;
    const double c = std::min(s, LARGEST_BUILT_SIZE);
    const double f = sizeFactorMap()[type];
    // Clears the scale of an earlier, larger size, which would otherwise remain when the new size
    // is 45 or less.
    setTransform(QTransform());

    const QPointF tip(c / 2, 0);
    const QPointF right(c, c);
    const QPointF left(0, c);
    QPainterPath path;
    switch (type)
    {
    case 1:
        path.moveTo(tip);
        path.lineTo(right);
        path.lineTo(left);
        path.lineTo(tip);
        break;
    case 2:
        path.moveTo(tip);
        path.lineTo(right);
        // With the listed factor of 3 the notch lies at 0.733c, so about a quarter of the height
        // is cut out of the base.
        path.lineTo(QPointF(c / 2, 2.2 * c / f));
        path.lineTo(left);
        path.lineTo(tip);
        break;
    case ROUNDED_NOTCHED:
        path = RoundedNotchedHead(c);
        break;
    case 4:
        path.addEllipse(QRectF(0, 0, c, c));
        break;
    case 5:
        path.addRect(QRectF(0, 0, c, c));
        break;
    default:
        break;
    }
    path = path.simplified();
    // A size of 90 is built at 45 and scaled by 2; a size of 30 is built as it is and needs no
    // transform.
    if (s > LARGEST_BUILT_SIZE)
        setTransform(QTransform::fromScale(s / LARGEST_BUILT_SIZE, s / LARGEST_BUILT_SIZE));
    setPath(path);
    // The join style depends on the type, so the current pen is set again to pick up the right
    // one.
    setPen(pen());
}

void ArrowHeadItem::setPen(const QPen& newPen)
{
    QPen adjusted = newPen;
    adjusted.setJoinStyle(type == ROUNDED_NOTCHED ? Qt::RoundJoin : Qt::MiterJoin);
    QGraphicsPathItem::setPen(adjusted);
}

void ArrowHeadItem::setPath(const QPainterPath& newPath)
{
    prepareGeometryChange();
    QGraphicsPathItem::setPath(newPath);
}

QRectF ArrowHeadItem::boundingRect() const
{
    if (type == 0)
        return QRectF();
    const QRectF bounds = shape().boundingRect();
    // Only the width and height are scaled: a triangle of size 90 has a 45 by 45 path and reports
    // 90 by 90. ArrowItem reads these values as the cap's size in the arrow's own units.
    return QRectF(bounds.topLeft(), QSizeF(bounds.width() * transform().m11(), bounds.height() * transform().m22()));
}

QPainterPath ArrowHeadItem::shape() const
{
    return path();
}
}
