#pragma once

// One cap of an arrow, tip up and base down in its own coordinates. Cap geometry is built at most
// 45 units large and scaled by the item's transform beyond that.

#include <Korvel/VovudEro/VovudEroShape/ShapeItem.h>

#include <QGraphicsPathItem>

#include <cstdint>
#include <map>

namespace Korvel::VovudEro::VovudEroShape
{
class ArrowHeadItem : public ShapeItem<QGraphicsPathItem>
{
public:
    // 0 none, 1 triangle, 2 notched triangle, 3 rounded notched head, 4 circle, 5 square.
    using ArrowType = std::int32_t;

    ArrowHeadItem(double size, ArrowType type, IShapeGroup* group, QGraphicsItem* parent);

    // The cap's size relative to the line's thickness, per type.
    static std::map<ArrowType, double>& sizeFactorMap();
    static double MaxFactor();

    void setPathType(ArrowType type);
    ArrowType pathType() const { return type; }
    void setArrowSize(double size) { arrowSize_ = size; }
    double arrowSize() const { return arrowSize_; }
    void setPen(const QPen& pen);
    void setPath(const QPainterPath& path);
    QRectF OriginRect() const { return QRectF(0, 0, arrowSize_, arrowSize_); }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    // The arrow paints its caps.
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    void Resize(double) override {}
    void Setup(const PhotoCore::ShapeInfoBase&) override {}
    void UpdateShape() override {}

private:
    double arrowSize_;
    ArrowType type;
};
}
