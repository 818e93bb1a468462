/*
 * Holds the shared behaviour of line-like items: pens, length, pick area, and the painting of the
 * plain line. Setup makes the pens and calls Apply, which turns the stored fraction into a length
 * and passes it to the virtual SetLine, where each kind applies its own limits. In the common
 * version SetLine ends in UpdateShape, which rebuilds the pick area through SetHitPath. Resize
 * changes the stored fraction and goes through Apply again.
 */
#include <Korvel/VovudEro/VovudEroShape/LineItemBase.h>

#include <Korvel/VovudEro/VovudEroShape/DrawnStroke.h>
#include <Korvel/VovudEro/VovudEroShape/ItemFrame.h>

#include <Korvel/VovudEro/PicKitUtil/IShapeGroup.h>

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Korvel::VovudEro::VovudEroShape
{
namespace
{
bool FuzzyEqual(double a, double b)
{
    // The tolerance is relative, about one part in 10^12, so zero equals only zero: 0 and 0.001
    // count as different.
    return std::abs(a - b) * 1000000000000.0 <= std::min(std::abs(a), std::abs(b));
}

double NanAsZero(double value)
{
    return std::isnan(value) ? 0.0 : value;
}
}

bool IsDegenerate(const QLineF& line)
{
    return FuzzyEqual(line.x1(), line.x2()) && FuzzyEqual(line.y1(), line.y2());
}

LineItemBase::LineItemBase(IShapeGroup* group) : ShapeItem<QGraphicsLineItem>(group, nullptr)
{
    // Starts with a length of 1 along the x axis. Later code only rescales this line and leaves a
    // degenerate one alone, so an empty start would never grow.
    setLine(0, 0, 1, 0);
    setAcceptHoverEvents(true);
}

QRectF LineItemBase::boundingRect() const
{
    return hitPath.boundingRect();
}

QPainterPath LineItemBase::shape() const
{
    return hitPath;
}

// Both boundingRect and shape come from this path, so the scene is told before it changes. With a
// grip of 10 and a path of 100 by 4, the growth is 0 across and 8 up and down, which gives 100 by
// 20. Any growth replaces the path with a plain rectangle.
void LineItemBase::SetHitPath(const QPainterPath& path)
{
    prepareGeometryChange();
    hitPath = path;
    const double grip = GetGripField();
    const QRectF bounds = hitPath.boundingRect();
    const QPointF grow(std::max(0.0, NanAsZero(grip - bounds.width() / 2)),
                       std::max(0.0, NanAsZero(grip - bounds.height() / 2)));
    if (grow.x() > 0 || grow.y() > 0)
    {
        hitPath = QPainterPath();
        hitPath.addRect(QRectF(bounds.topLeft() - grow, bounds.size() + QSizeF(2 * grow.x(), 2 * grow.y())));
    }
}

template <class Info>
LineItemT<Info>::LineItemT(IShapeGroup* group, PhotoCore::IPhotoCoreShape& store)
    : LineItemBase(group), store(store), headSize(DrawnThickness(Settings().Settings()))
{
}

template <class Info>
Info& LineItemT<Info>::Settings() const
{
    return dynamic_cast<Info&>(group->GetSettings());
}

template <class Info>
double LineItemT<Info>::FrameWidth() const
{
    return CurrentFrameSize(store).width();
}

template <class Info>
void LineItemT<Info>::Setup(const PhotoCore::ShapeInfoBase&)
{
    // Reads the group's settings and not the parameter. The pens must be ready before Apply,
    // because SetLine measures lengths against their widths.
    const auto& settings = Settings().Settings();
    StrokePens pens = MakeStrokePens(settings, settings, DrawnOutlineWidth(settings));
    mainPen = pens.main;
    outlinePen = pens.outline;
    setPen(mainPen);

    Apply();
    group->SetOpacity(settings.opacity);
}

template <class Info>
void LineItemT<Info>::Apply()
{
    prepareGeometryChange();
    const QSizeF frame = CurrentFrameSize(store);
    // Without a usable frame the old length and line stay.
    if (!IsDrawableFrame(frame))
        return;
    length = frame.width() * Settings().Settings().length;
    QLineF current = line();
    if (!IsDegenerate(current))
        current.setLength(length);
    SetLine(current);
}

template <class Info>
void LineItemT<Info>::Resize(double delta)
{
    const QSizeF frame = CurrentFrameSize(store);
    if (!IsDrawableFrame(frame))
        return;
    auto& settings = Settings().Settings();
    // The delta is in the frame's units: 50 in a frame 500 wide takes 0.2 to 0.3. A delta of -150
    // would give -0.1 and is held at 0.00001, so the length stays positive.
    settings.length = std::max(settings.length + delta / frame.width(), 0.00001);
    Apply();
}

template <class Info>
void LineItemT<Info>::SetLine(const QLineF& newLine)
{
    QLineF adjusted = newLine;
    // A length of an exact multiple of the pen width is avoided.
    const double widths = adjusted.length() / mainPen.widthF();
    // A length of 30 with a pen of 10 is exactly 3 widths and becomes 30.001; a length of 35
    // stays.
    if (widths - std::floor(widths) < 0.00001 && !IsDegenerate(adjusted))
        adjusted.setLength(adjusted.length() + 0.001);
    // This is Qt's setter, which only stores the line; the pick area has to be rebuilt after it.
    setLine(adjusted);
    UpdateShape();
}

template class LineItemT<PhotoCore::LineInfo>;
template class LineItemT<PhotoCore::ArrowInfo>;
// Apply is specialized for this kind, so the instantiation covers the other members only.
template class LineItemT<PhotoCore::ShapedArrowInfo>;

LineItem::LineItem(IShapeGroup* group, PhotoCore::IPhotoCoreShape& store) : LineItemT(group, store) {}

double LineItem::GetLength() const
{
    return std::max({outlinePen.widthF(), line().length(), 0.001});
}

void LineItem::SetLine(const QLineF& newLine)
{
    QLineF adjusted = newLine;
    // With an outline of 14, a requested length of 5 becomes 14. The common SetLine may still add
    // 0.001 to the result.
    if (!IsDegenerate(adjusted))
        adjusted.setLength(std::max({outlinePen.widthF(), adjusted.length(), 0.001}));
    LineItemT::SetLine(adjusted);
}

void LineItem::UpdateShape()
{
    const double width = outlinePen.widthF();
    QPainterPath path;
    path.addRect(QRectF(0, -width / 2, line().length(), width));
    SetHitPath(path);
}

void LineItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const double width = outlinePen.widthF();
    // Both ends are drawn half an outline width inward. When length and outline are both 14, an
    // inset of 7 would leave no line at all; 6.999 keeps a stretch of 0.002.
    const double inset = std::abs(line().length() - width) < 0.001 ? width / 2 - 0.001 : width / 2;
    QLineF drawn = line();
    drawn.setP1(QPointF(drawn.x1() + inset, drawn.y1()));
    drawn.setP2(QPointF(drawn.x2() - inset, drawn.y2()));
    // The outline is drawn before the main stroke, which covers its middle.
    if (outlinePen.width() > mainPen.width())
    {
        painter->setPen(outlinePen);
        painter->drawLine(drawn);
    }
    painter->setPen(mainPen);
    painter->drawLine(drawn);
}
}
