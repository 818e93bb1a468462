#pragma once

// The filled arrow: one closed outline of a head and a body tapering towards the start point.
// Its layout (Apply) never makes it shorter than 3 pixels, and its head never takes more than a
// third of it: a shortened head returns to its full size only once a layout starts from a head
// that large.

#include <Korvel/VovudEro/VovudEroShape/LineItemBase.h>

namespace Korvel::VovudEro::VovudEroShape
{
class ShapedArrowItem : public LineItemT<PhotoCore::ShapedArrowInfo>
{
public:
    ShapedArrowItem(IShapeGroup* group, PhotoCore::IPhotoCoreShape& store);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    bool HasPointedHead() const override { return true; }
    void UpdateShape() override;

    int HeadSize() const { return headSize; }
};
}
