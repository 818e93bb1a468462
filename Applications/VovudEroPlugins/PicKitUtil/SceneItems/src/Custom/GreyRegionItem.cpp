/*
 * Covers the scene with half-transparent grey in a region built from polygons. Update stores the
 * polygons and fits the item to the scene; paint maps them to device scale, joins or cuts them one
 * after another and fills the scene's rectangle clipped to the outcome.
 */
#include <Korvel/VovudEro/PicKitUtil/Custom/GreyRegionItem.h>

#include <Korvel/VovudEro/PicKitUtil/GeometryUtils.h>
#include <Korvel/VovudEro/PicKitUtil/ZValue.h>

#include <QGraphicsScene>
#include <QPainter>
#include <QPen>
#include <QRegion>

namespace Korvel::VovudEro
{
namespace
{
const QColor GREY_COLOR(0, 0, 0, 128);
}

GreyRegionItem::GreyRegionItem(QGraphicsItem* parent) : QGraphicsRectItem(parent), Unrenderable(this)
{
    setZValue(UIDefaultValue::ZValue::Default);
}

GreyRegionItem::~GreyRegionItem() = default;

void GreyRegionItem::Update(std::vector<std::pair<QPolygon, bool>>&& polygons)
{
    this->polygons = polygons;
    if (scene())
        setRect(scene()->sceneRect());
}

void GreyRegionItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!scene() || polygons.empty())
        return;
    const QTransform transform = painter->transform();
    // Only the scale: the polygons are mapped with it here, and the painter keeps the translation.
    const QTransform scale(transform.m11(), 0, 0, transform.m22(), 0, 0);
    const QRectF sceneRect = scene()->sceneRect();
    const QRect deviceRect = scale.mapRect(sceneRect).toRect();
    const QPointF centre = sceneRect.center();

    // The first polygon decides the start: an added one begins with nothing grey, a removed one
    // cuts its hole from a fully grey scene.
    QRegion region = polygons.front().second ? QRegion() : QRegion(deviceRect, QRegion::Rectangle);
    for (const auto& [polygon, added] : polygons)
    {
        QPolygon mapped;
        mapped.reserve(polygon.size());
        for (const QPoint& point : polygon)
        {
            const QPointF device = FixMapPointHack(centre, scale, QPointF(point));
            mapped.append(QPoint(qRound(device.x()), qRound(device.y())));
        }
        const QRegion part(mapped, Qt::OddEvenFill);
        // Order counts: a polygon added after a removed one makes their overlap grey again.
        region = added ? region.united(part) : region.subtracted(part);
    }

    painter->save();
    // The region already carries the scale, so applying the full transform would scale it twice.
    painter->setTransform(QTransform(1, 0, 0, 1, transform.dx(), transform.dy()));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setClipping(true);
    painter->setClipRegion(region, Qt::ReplaceClip);
    painter->setBrush(QBrush(GREY_COLOR, Qt::SolidPattern));
    QPen pen(QBrush(GREY_COLOR, Qt::SolidPattern), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->drawRect(deviceRect);
    painter->restore();
}
}
