/*
 * Sizes a one-piece arrow and builds it as a single filled path. Apply() turns the stored length
 * fraction into pixels, picks a head that fits, stretches the line and then calls UpdateShape(),
 * which reads the line's length and headSize, so both must be set first. UpdateShape() works with
 * the tail at the origin and the tip at (L, 0), and leaves its result in hitPath, which paint()
 * fills.
 */
#include <Korvel/VovudEro/VovudEroShape/ShapedArrowItem.h>

#include <Korvel/VovudEro/VovudEroShape/ArrowHeadItem.h>
#include <Korvel/VovudEro/VovudEroShape/DrawnStroke.h>
#include <Korvel/VovudEro/VovudEroShape/ItemFrame.h>

#include <Korvel/VovudEro/PicKitUtil/IShapeGroup.h>

#include <QPainter>

#include <algorithm>

namespace Korvel::VovudEro::VovudEroShape
{
namespace
{
// Where the line through `point` parallel to the edge meets the line through `corner`
// perpendicular to it.
QPointF ParallelMeetsPerpendicular(const QPointF& point, const QLineF& edge, const QPointF& corner)
{
    const QLineF parallel(point, point + (edge.p2() - edge.p1()));
    const QLineF perpendicular(corner, corner + QPointF(-(edge.dy()), edge.dx()));
    QPointF meeting;
    // Both lines count as unbounded, so the meeting point may lie beyond their end points. An edge
    // of zero length has no direction and leaves the point at (0, 0).
    parallel.intersects(perpendicular, &meeting);
    return meeting;
}

// Runs from the lower side of the nose over the upper half to the tail and back along the lower
// half. The nose's control points stop at L - 0.1 * m, so the curve ends short of the tip.
QPainterPath RoundedEverywhere(double L, double H, double m, const QPointF& T, const QPointF& BU, const QPointF& BL,
                               const QPointF& SU, const QPointF& SL, const QPointF& EU, const QPointF& EL,
                               const QPointF& CU, const QPointF& CL)
{
    const QPointF A0(L - 0.9 * m, -m);
    const QPointF B0(L - 0.9 * m, m);
    const QPointF U1 = A0 + 0.05 * (BU - A0);
    const QPointF L1 = B0 + 0.05 * (BL - B0);
    const QPointF BU2 = U1 + 0.97 * (BU - U1) + QPointF(m, 0.1 * m);
    const QPointF BL2 = L1 + 0.97 * (BL - L1) + QPointF(m, -0.1 * m);
    const QPointF SU2(SU.x() - m / 2, -H / 4);
    const QPointF SL2(SL.x() - m / 2, H / 4);
    const QPointF X1 = ParallelMeetsPerpendicular(SU2, QLineF(BU2, T), BU2);
    const QPointF X2 = ParallelMeetsPerpendicular(SL2, QLineF(BL2, T), BL2);

    QPainterPath path(L1);
    path.cubicTo(QPointF(L - 0.1 * m, 0.5 * m), QPointF(L - 0.1 * m, -0.5 * m), U1);
    path.lineTo(BU2);
    path.cubicTo(U1 + 1.15 * (BU2 - U1), SU2 + 2.6 * (X1 - SU2), SU2);
    path.lineTo(EU);
    path.cubicTo(CU, CL, EL);
    path.lineTo(SL2);
    path.cubicTo(SL2 + 2.6 * (X2 - SL2), L1 + 1.15 * (BL2 - L1), BL2);
    path.closeSubpath();
    return path;
}
}

ShapedArrowItem::ShapedArrowItem(IShapeGroup* group, PhotoCore::IPhotoCoreShape& store) : LineItemT(group, store) {}

template <>
void LineItemT<PhotoCore::ShapedArrowInfo>::Apply()
{
    prepareGeometryChange();
    const QSizeF frame = CurrentFrameSize(store);
    if (!IsDrawableFrame(frame))
        return;
    const auto& settings = Settings().Settings();
    // The floor of 3 makes a head of a third of the length at least 1 pixel.
    length = std::max(3.0, frame.width() * settings.length);
    const double fullHead = ArrowHeadItem::MaxFactor() * DrawnThickness(settings);
    if (headSizeFixed)
    {
        headSize = static_cast<int>(fullHead);
        // A fixed head may take at most a third of the length. A full head of 30 on a length of 60
        // fails this (90 > 60), so it becomes 20 and the flag is dropped.
        if (3 * headSize > length)
        {
            headSizeFixed = false;
            headSize = static_cast<int>(length / 3);
        }
    }
    else if (fullHead > headSize)
    {
        headSize = static_cast<int>(length / 3);
    }
    else
    {
        headSize = static_cast<int>(fullHead);
        headSizeFixed = true;
    }
    QLineF current = line();
    if (!IsDegenerate(current))
        current.setLength(length);
    SetLine(current);
    UpdateShape();
}

void ShapedArrowItem::UpdateShape()
{
    const double L = line().length();
    const double H = headSize;
    const double m = H / 12;
    const int shape = Settings().Settings().arrowShape;
    // Shapes other than 0 join the shaft H / 6 nearer the tip, which sweeps the barbs back. For L
    // = 120 and H = 24 the barbs end at x = 96 and the shaft joins at x = 100.
    const double k = shape == 0 ? 0 : H / 6;
    const QPointF T(L, 0);
    const QPointF BU(L - H, -H / 2);
    const QPointF BL(L - H, H / 2);
    const QPointF SU(L - H + k, -H / 4);
    const QPointF SL(L - H + k, H / 4);
    const QPointF EU(2 * m, -m);
    const QPointF EL(2 * m, m);
    const QPointF CU(0.6 * m, -0.8 * m);
    const QPointF CL(0.6 * m, 0.8 * m);

    QPainterPath path(T);
    path.lineTo(BU);
    switch (shape)
    {
    case 0:
        path.lineTo(SU);
        path.lineTo(0, 0);
        path.lineTo(SL);
        path.lineTo(BL);
        break;
    case 1:
        path.lineTo(SU);
        path.lineTo(EU);
        path.cubicTo(CU, CL, EL);
        path.lineTo(SL);
        path.lineTo(BL);
        break;
    case 2:
        path = RoundedEverywhere(L, H, m, T, BU, BL, SU, SL, EU, EL, CU, CL);
        break;
    case 3:
    {
        path.lineTo(SU);
        // A lies a fifth of the way from the joint to the tail; its x places the control points
        // that bend both shaft edges inwards.
        const QPointF A = SU + 0.2 * (QPointF(0, 0) - SU);
        path.quadTo(QPointF(A.x(), -0.1 * H), EU);
        path.cubicTo(CU, CL, EL);
        path.quadTo(QPointF(A.x(), 0.1 * H), SL);
        path.lineTo(BL);
        break;
    }
    default:
        // An unknown shape number falls back to a box of the full length and head height.
        path.addRect(QRectF(0, -H / 2, L, H));
        break;
    }
    path.closeSubpath();
    prepareGeometryChange();
    // Merging overlapping parts keeps the odd-even fill from leaving holes where the outline
    // crosses itself.
    hitPath = path.simplified();
}

void ShapedArrowItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->fillPath(hitPath, mainPen.brush());
}
}
