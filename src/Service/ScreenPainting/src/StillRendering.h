#pragma once

#include <QList>
#include <QRectF>

class QGraphicsItem;
class QGraphicsScene;
class QPainter;

namespace Korvel::Rv::Service::ScreenPainting
{
// The shape groups (line, box and text groups) of the scene in that stacking order.
QList<QGraphicsItem*> ShapeGroupsOf(const QGraphicsScene* scene, Qt::SortOrder order);

// Paints the groups with their children, mapping `source` of the scene (all of it when null)
// into `target` of the painter's device (all of it when null), keeping the aspect ratio.
void RenderShapeGroups(QGraphicsScene* scene, const QList<QGraphicsItem*>& groups, QPainter& painter,
                       const QRectF& target, const QRectF& source);

// Paints the scene's groups as a still shows them: no handles or selection borders, and no
// text box without text (it would show its "double click" hint). Every group has its state back
// afterwards, a text being edited included.
void RenderShapeGroupsWithoutControls(QGraphicsScene* scene, QPainter& painter, const QRectF& target,
                                      const QRectF& source);
}
