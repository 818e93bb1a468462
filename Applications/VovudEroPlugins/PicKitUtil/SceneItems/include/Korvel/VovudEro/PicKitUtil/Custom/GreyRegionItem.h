#pragma once

// A scene-sized item that shades, in half-transparent black, the region built from a list of
// polygons (each added to or cut out of the region, in list order): the part of the picture
// outside the lasso selection. Drawn at device resolution; hidden while the scene is rendered
// into a picture.

#include <Korvel/VovudEro/PicKitUtil/Unrenderable.h>

#include <QGraphicsRectItem>
#include <QPolygon>

#include <utility>
#include <vector>

namespace Korvel::VovudEro
{
class GreyRegionItem : public QGraphicsRectItem, private Unrenderable
{
public:
    explicit GreyRegionItem(QGraphicsItem* parent);
    ~GreyRegionItem() override;

    // Each polygon in scene coordinates with true when it is added to the shaded region, false
    // when it is cut out of it. The first pair decides the start: nothing when it adds, the
    // whole scene when it cuts.
    void Update(std::vector<std::pair<QPolygon, bool>>&& polygons);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    std::vector<std::pair<QPolygon, bool>> polygons;
};
}
