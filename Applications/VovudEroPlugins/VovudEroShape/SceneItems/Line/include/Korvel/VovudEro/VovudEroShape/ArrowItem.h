#pragma once

// A straight arrow with a cap at each end; the caps are child items and their tips sit on the end
// points, pointing outward.

#include <Korvel/VovudEro/VovudEroShape/ArrowHeadItem.h>
#include <Korvel/VovudEro/VovudEroShape/LineItemBase.h>

namespace Korvel::VovudEro::VovudEroShape
{
class ArrowItem : public LineItemT<PhotoCore::ArrowInfo>
{
public:
    ArrowItem(IShapeGroup* group, PhotoCore::IPhotoCoreShape& store);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    bool HasPointedHead() const override;
    void SetLine(const QLineF& line) override;
    void Setup(const PhotoCore::ShapeInfoBase& shape) override;
    void UpdateShape() override;

    // Places the caps on the end points and builds the rings drawn around them in the outline colour.
    void UpdateCapsOutline();
    // Never shorter than the two caps.
    double GetLength() const;
    QRectF CalcReferenceRect() const;

    const ArrowHeadItem& StartCap() const { return *startCap; }
    const ArrowHeadItem& EndCap() const { return *endCap; }

private:
    double CapsLength() const;

    ArrowHeadItem* startCap;
    ArrowHeadItem* endCap;
    QPainterPath startCapOutline;
    QPainterPath endCapOutline;
    QPainterPath startCapStroke;
    QPainterPath endCapStroke;
};
}
