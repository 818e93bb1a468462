/*
 * Draws and sizes the frame, ellipse and marker, and builds the path in which each can be picked.
 * Setup() makes the pens and then derives the rectangle from the group's metrics. setRect() stores
 * it and calls the virtual UpdateShape(), which rebuilds hitPath; the frame and ellipse versions
 * also read the pens, so the pens have to come first. shape() and boundingRect() both answer from
 * hitPath. A resize goes through setRect() and then StoreSize(), which writes the size back to the
 * settings.
 */
#include <Korvel/VovudEro/VovudEroShape/RectItems.h>

#include <Korvel/VovudEro/VovudEroShape/DrawnStroke.h>
#include <Korvel/VovudEro/VovudEroShape/ItemFrame.h>
#include <Korvel/VovudEro/VovudEroShape/MultipliedFill.h>

#include <Korvel/VovudEro/PicKitUtil/IShapeGroup.h>
#include <Korvel/VovudEro/PicKitUtil/Metrics.h>

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <typeinfo>

namespace Korvel::VovudEro::VovudEroShape
{
namespace
{
QPainterPath RoundedRect(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath Ellipse(const QRectF& rect)
{
    QPainterPath path;
    path.addEllipse(rect);
    return path;
}
}

RectItemBase::RectItemBase(IShapeGroup* group) : ShapeItem<QAbstractGraphicsShapeItem>(group, nullptr) {}

void RectItemBase::Setup(const PhotoCore::ShapeInfoBase&)
{
    const LineSettings& line = GetLineRenderInfo();
    const double outlineWidth = IsMarker() ? 0.0 : DrawnOutlineWidth(line);
    const StrokePens pens = MakeStrokePens(GetRenderInfo(), line, outlineWidth);
    mainPen = pens.main;
    outlinePen = pens.outline;
    // Custom dashes are clipped to shape(), that is to hitPath.
    setFlag(ItemClipsToShape, mainPen.style() == Qt::CustomDashLine);

    const IMetrics& metrics = group->GetMetrics();
    // The metrics include the outline width, the rectangle does not, so they must be current here.
    // A frame 1000 wide, a fraction of 0.3 and an outline width of 8 give a metric width of 308
    // and a rectangle 300 wide starting at 4.
    setRect(QRectF(outlineWidth / 2, outlineWidth / 2,
                   std::max(metrics.minSize().width(), metrics.size().width()) - outlineWidth,
                   std::max(metrics.minSize().height(), metrics.size().height()) - outlineWidth));
    group->SetOpacity(GetRenderInfo().opacity);
}

void RectItemBase::Resize(double delta)
{
    const QRectF r = rect();
    const double aspect = r.height() / r.width();
    // The diagonal is width * sqrt(aspect² + 1), hence the divisor. A 40 x 30 box with a delta of
    // 5 widens by 10 / 1.25 = 8 to 48 x 36, and its diagonal goes from 50 to 60.
    const double width = r.width() + 2 * delta / std::sqrt(aspect * aspect + 1);
    // The sides are clamped separately, so the ratio may not hold at the 1 pixel limit; the limit
    // also keeps the width usable as the next call's divisor.
    setRect(QRectF(r.x(), r.y(), std::max(1.0, width), std::max(1.0, aspect * width)));
    StoreSize();
}

void RectItemBase::Resize(double dw, double dh)
{
    const QRectF r = rect();
    // The top-left corner stays put in item coordinates; RectGroup::Resize() then moves the whole
    // group when another side has to stay.
    setRect(QRectF(r.x(), r.y(), std::max(1.0, r.width() + dw), std::max(1.0, r.height() + dh)));
    StoreSize();
}

void RectItemBase::setRect(const QRectF& rect)
{
    // The scene has to be told while boundingRect() still gives the old area.
    prepareGeometryChange();
    box = rect;
    UpdateShape();
}

void RectItemBase::UpdateShape()
{
    prepareGeometryChange();
    hitPath = QPainterPath();
    hitPath.addRect(rect());
}

QRectF RectItemBase::frame() const
{
    return boundingRect();
}

QRectF RectItemBase::boundingRect() const
{
    // An UpdateShape() override has to cover the whole stroke with hitPath, or parts drawn outside
    // it may not be repainted.
    return shape().boundingRect();
}

QPainterPath RectItemBase::shape() const
{
    return hitPath;
}

double RectItemBase::HalfStroke() const
{
    return std::max(outlinePen.width(), mainPen.width()) / 2.0;
}

double RectItemBase::InnerBand() const
{
    // A thin stroke still gets a band of twice the grip field, so it stays easy to pick.
    return std::max(2 * GetGripField(), HalfStroke());
}

template <class Info>
RectItemT<Info>::RectItemT(IShapeGroup* group, PhotoCore::IPhotoCoreShape& store) : RectItemBase(group), store(store)
{
    // Called for its cast alone: settings of another kind throw here rather than at first use.
    Settings();
}

template <class Info>
Info& RectItemT<Info>::Settings() const
{
    return dynamic_cast<Info&>(group->GetSettings());
}

template <class Info>
const RectItemBase::LineSettings& RectItemT<Info>::GetLineRenderInfo() const
{
    // Kinds whose settings have no line part still compile, with a body that throws; MarkerItem
    // overrides it.
    if constexpr (std::is_base_of_v<LineSettings, std::decay_t<decltype(Settings().Settings())>>)
        return Settings().Settings();
    else
        throw std::bad_cast();
}

template <class Info>
void RectItemT<Info>::StoreSize()
{
    const QSizeF frameSize = CurrentFrameSize(store);
    // Without a drawable frame the division has no meaning, so the stored fractions are kept.
    if (!IsDrawableFrame(frameSize))
        return;
    auto& box = GetRectInfo();
    box.width = rect().width() / frameSize.width();
    box.height = rect().height() / frameSize.height();
}

template class RectItemT<PhotoCore::RectangleInfo>;
template class RectItemT<PhotoCore::EllipseInfo>;
template class RectItemT<PhotoCore::MarkerInfo>;

RectItem::RectItem(IShapeGroup* group, PhotoCore::IPhotoCoreShape& store) : RectItemT(group, store) {}

void RectItem::Setup(const PhotoCore::ShapeInfoBase& shape)
{
    RectItemT::Setup(shape);
    // Each pattern begins with its first gap.
    const QVector<double> dashes = mainPen.dashPattern();
    const double offset = mainPen.style() == Qt::CustomDashLine && !dashes.isEmpty() ? dashes.first() : 0.0;
    mainPen.setDashOffset(offset);
    // Dash offsets count in pen widths, so the outline's is rescaled to the same pixels: an offset
    // of 3 on a main pen of 4 is 12 pixels, or 1.5 on an outline pen of 8.
    outlinePen.setDashOffset(offset * mainPen.widthF() / outlinePen.widthF());
}

double RectItem::Radius() const
{
    // A stored radius of 1 means half the shorter side; a 200 x 100 box with 0.4 gets 100 * 0.4 *
    // 0.5 = 20.
    return std::min(rect().width(), rect().height()) * Settings().Settings().radius * 0.5;
}

QRectF RectItem::frame() const
{
    const double e = HalfStroke();
    return rect().adjusted(-e, -e, e, e);
}

bool RectItem::showFrame() const
{
    return Radius() > 0;
}

void RectItem::UpdateShape()
{
    prepareGeometryChange();
    const double radius = Radius();
    const QRectF outer = frame();
    QPainterPath path = RoundedRect(outer, radius + HalfStroke());
    // A box with a side no longer than twice the band gets no hole and can be picked anywhere
    // inside. With a band of 10, a 100 x 60 rectangle has an 80 x 40 hole. A band wider than the
    // radius makes the hole's radius negative, which addRoundedRect() treats as square corners.
    const double band = InnerBand();
    // The inner box lies within the outer one: with the path's odd-even fill it is the hole, at a
    // fraction of the cost of subtracting it, which every step of a resize drag pays.
    if (outer.width() > 2 * band && outer.height() > 2 * band)
        path.addPath(RoundedRect(rect().adjusted(band, band, -band, -band), radius - band));
    hitPath = path;
}

void RectItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const double radius = Radius();
    painter->setBrush(Qt::NoBrush);
    // The outline goes first and the main pen covers its middle: pens of 8 and 4 leave 2 pixels
    // showing on each side.
    if (outlinePen.width() > mainPen.width())
    {
        painter->setPen(outlinePen);
        painter->drawRoundedRect(rect(), radius, radius);
    }
    painter->setPen(mainPen);
    painter->drawRoundedRect(rect(), radius, radius);
}

EllipseItem::EllipseItem(IShapeGroup* group, PhotoCore::IPhotoCoreShape& store) : RectItemT(group, store) {}

QRectF EllipseItem::frame() const
{
    const double e = HalfStroke();
    return rect().adjusted(-e, -e, e, e);
}

void EllipseItem::UpdateShape()
{
    prepareGeometryChange();
    const QRectF outer = frame();
    QPainterPath path = Ellipse(outer);
    // Picking covers the stroke and the band inside it, so a click in the middle of a large
    // ellipse misses it.
    const double band = InnerBand();
    // The inner ellipse is the hole of the odd-even fill, as for frames.
    if (outer.width() > 2 * band && outer.height() > 2 * band)
        path.addPath(Ellipse(rect().adjusted(band, band, -band, -band)));
    hitPath = path;
}

void EllipseItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setBrush(Qt::NoBrush);
    if (outlinePen.width() > mainPen.width())
    {
        painter->setPen(outlinePen);
        painter->drawEllipse(rect());
    }
    painter->setPen(mainPen);
    painter->drawEllipse(rect());
}

MarkerItem::MarkerItem(IShapeGroup* group, PhotoCore::IPhotoCoreShape& store) : RectItemT(group, store) {}

const RectItemBase::LineSettings& MarkerItem::GetLineRenderInfo() const
{
    // One constant line shared by all markers lets the common Setup() build their pens; IsMarker()
    // keeps the outline width at 0 there.
    static const PhotoCore::LineInfoDetails::RenderingType fixedLine = [] {
        PhotoCore::LineInfoDetails::RenderingType line;
        line.thickness = 1;
        line.outlineThickness = 0;
        line.style = 0;
        return line;
    }();
    return fixedLine;
}

void MarkerItem::SetOpacity(int alpha)
{
    // Maps 0 to 255 onto 0 to 1, so 51 becomes 0.2. The value takes effect in the next paint(),
    // hence the update().
    opacity = alpha / 255.0;
    update();
}

void MarkerItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setCompositionMode(QPainter::CompositionMode_Multiply);
    painter->setOpacity(opacity);
    FillMultiplied(*painter, rect(), mainPen.brush());
}
}
