/*
 * Lays out and paints a straight arrow whose caps are child items turned to point outward. The
 * caps and the line depend on each other: the line may not be shorter than the caps, and the end
 * cap sits at the line's end. Setup therefore sizes the caps, rebuilds their outlines and sets the
 * line again. UpdateCapsOutline stores the cap paths in the arrow's coordinates, and GetLength,
 * UpdateShape and paint all read those stored paths, so they have to be current first.
 */
#include <Korvel/VovudEro/VovudEroShape/ArrowItem.h>

#include <Korvel/VovudEro/VovudEroShape/DrawnStroke.h>
#include <Korvel/VovudEro/VovudEroShape/ItemFrame.h>

#include <Korvel/VovudEro/PicKitUtil/IShapeGroup.h>

#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>

namespace Korvel::VovudEro::VovudEroShape
{
ArrowItem::ArrowItem(IShapeGroup* group, PhotoCore::IPhotoCoreShape& store) : LineItemT(group, store)
{
    const auto& settings = Settings().Settings();
    // The head type belongs to the cap at the start point and the tail type to the one at the end
    // point. The size given here is only the thickness; Setup multiplies it by the type's factor.
    startCap = new ArrowHeadItem(DrawnThickness(settings), settings.headType, group, this);
    startCap->setRotation(-90);
    endCap = new ArrowHeadItem(DrawnThickness(settings), settings.tailType, group, this);
    endCap->setRotation(90);
}

// Looks at the end cap only, whatever the start cap is. LineGroup uses the answer to place the
// close button.
bool ArrowItem::HasPointedHead() const
{
    const auto tail = Settings().Settings().tailType;
    return tail == 1 || tail == 2 || tail == 3;
}

void ArrowItem::Setup(const PhotoCore::ShapeInfoBase& shape)
{
    // Sets the pens, which the caps take over below. It also sets the line, but still against the
    // old cap outlines, so that is repeated further down.
    LineItemT::Setup(shape);
    auto& settings = Settings().Settings();
    const std::pair<ArrowHeadItem*, ArrowHeadItem::ArrowType> caps[] = {{startCap, settings.headType},
                                                                         {endCap, settings.tailType}};
    for (const auto& [cap, type] : caps)
    {
        cap->setPen(mainPen);
        cap->setBrush(mainPen.brush());
        // The size has to be stored before setPathType, which builds the path from it. A thickness
        // of 10 with a triangle gives 30.
        cap->setArrowSize(DrawnThickness(settings) * ArrowHeadItem::sizeFactorMap()[type]);
        cap->setPathType(type);
    }
    // Called directly because SetLine skips both updates while the settings' index is negative.
    UpdateCapsOutline();
    UpdateShape();
    // Measures the line again, now against the new caps, which may have become longer than the
    // line.
    SetLine(line());
    const double frameWidth = FrameWidth();
    // Stores the length really used, as a fraction of the frame width: a line stretched to 60 in a
    // frame 300 wide is saved as 0.2.
    if (IsDrawableFrame(QSizeF(frameWidth, 1)))
        settings.length = line().length() / frameWidth;
}

// Takes the largest of the bare caps, the caps with their rings and the length in the settings.
// The floor of 0.001 keeps the line from collapsing to a point, which would lose its direction.
double ArrowItem::GetLength() const
{
    return std::max({startCapOutline.boundingRect().width() + endCapOutline.boundingRect().width(),
                     startCapStroke.boundingRect().width() + endCapStroke.boundingRect().width(),
                     FrameWidth() * Settings().Settings().length, 0.001});
}

void ArrowItem::SetLine(const QLineF& newLine)
{
    QLineF adjusted = newLine;
    // The length passed in is ignored: the new line supplies its start and direction, and
    // GetLength the length. A degenerate line has no direction to stretch along and is kept as it
    // is.
    if (!IsDegenerate(adjusted))
        adjusted.setLength(GetLength());
    setLine(adjusted);
    if (Settings().GetIndex() >= 0)
    {
        UpdateCapsOutline();
        UpdateShape();
    }
}

// The room both caps need along the line. They are turned by a quarter, so their height lies along
// it. Two square caps of 20 with a ring of 4 need 48; a cap of type 0 adds nothing, not even a
// ring.
double ArrowItem::CapsLength() const
{
    const double ring = outlinePen.widthF() - mainPen.widthF();
    double caps = 0;
    for (const ArrowHeadItem* cap : {startCap, endCap})
    {
        const double height = cap->boundingRect().height();
        if (height != 0)
            caps += height + ring;
    }
    return caps;
}

// Puts each cap's tip on its end point, then moves it inward until its ring fits as well. Line,
// pens and cap sizes must be set before this runs.
void ArrowItem::UpdateCapsOutline()
{
    const double ring = outlinePen.widthF() - mainPen.widthF();
    const double capsEnd = std::max(line().length(), CapsLength());
    // After the turn the cap's middle axis would lie beside the line; half the size brings it back
    // onto the line. The end cap needs the opposite sign because it is turned the other way.
    startCap->setPos(0, startCap->arrowSize() / 2);
    endCap->setPos(capsEnd, -endCap->arrowSize() / 2);
    startCapOutline = startCap->mapToParent(startCap->shape());
    endCapOutline = endCap->mapToParent(endCap->shape());
    if (ring <= 0.00001)
    {
        startCapStroke = QPainterPath();
        endCapStroke = QPainterPath();
        return;
    }

    // The stroke is centred on the cap's edge, so half of it lies outside. For a square cap of 20
    // and a ring of 4 it begins at -2; moving both by 2 puts the ring at 0 to 24 and the cap at 2
    // to 22.
    QPainterPathStroker stroker;
    stroker.setWidth(ring);
    stroker.setJoinStyle(startCap->pen().joinStyle());
    startCapStroke = stroker.createStroke(startCapOutline).simplified();
    const double startShift = -startCapStroke.boundingRect().left();
    startCap->moveBy(startShift, 0);
    startCapStroke.translate(startShift, 0);
    // The cap has moved, so its outline in the arrow's coordinates is taken again.
    startCapOutline = startCap->mapToParent(startCap->shape());

    stroker.setJoinStyle(endCap->pen().joinStyle());
    endCapStroke = stroker.createStroke(endCapOutline).simplified();
    const double endShift = capsEnd - endCapStroke.boundingRect().right();
    endCap->moveBy(endShift, 0);
    endCapStroke.translate(endShift, 0);
    endCapOutline = endCap->mapToParent(endCap->shape());
}

// The pick area joins the shaft with the caps and their rings, so it follows UpdateCapsOutline.
// SetHitPath may still replace it with a larger rectangle.
void ArrowItem::UpdateShape()
{
    const double headWidth = std::max(startCapOutline.boundingRect().width(), startCapStroke.boundingRect().width());
    const double tailWidth = std::max(endCapOutline.boundingRect().width(), endCapStroke.boundingRect().width());
    const double width = outlinePen.widthF();
    QPainterPath path;
    path.addRect(QRectF(headWidth / 2, -width / 2, line().length() - tailWidth, width));
    for (const QPainterPath* part : {&startCapOutline, &endCapOutline, &startCapStroke, &endCapStroke})
        path = path.united(*part).simplified();
    SetHitPath(path);
}

QRectF ArrowItem::CalcReferenceRect() const
{
    // The cap's width lies across the line. A pen of 10, caps of 20 and a ring of 4 give a height
    // of 24, from -12 to 12.
    const double height = std::max({mainPen.widthF(), startCap->boundingRect().width(), endCap->boundingRect().width()})
                          + (outlinePen.widthF() - mainPen.widthF());
    return QRectF(0, -height / 2, std::max(line().length(), CapsLength()), height);
}

void ArrowItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const double width = outlinePen.widthF();
    QLineF shaft = line();
    shaft.setP1(QPointF(startCapOutline.boundingRect().center().x() + width / 2, shaft.y1()));
    shaft.setP2(QPointF(endCapOutline.boundingRect().center().x() - width / 2, shaft.y2()));
    if (outlinePen.width() > mainPen.width())
    {
        // The outline goes first, so that the caps and shaft painted later cover its middle and
        // leave only the border visible.
        painter->setPen(outlinePen);
        painter->drawLine(shaft);
        painter->fillPath(startCapStroke, outlinePen.brush());
        painter->fillPath(endCapStroke, outlinePen.brush());
    }
    painter->fillPath(startCapOutline, mainPen.brush());
    painter->fillPath(endCapOutline, mainPen.brush());
    painter->setPen(mainPen);
    painter->drawLine(shaft);
}
}
