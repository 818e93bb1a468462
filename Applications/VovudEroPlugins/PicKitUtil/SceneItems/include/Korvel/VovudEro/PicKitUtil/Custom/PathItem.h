#pragma once

// The outline of a lasso selection drawn as marching ants: a thin black line with white dashes
// on top that move along it every 50 ms. The line is drawn in device pixels, so it keeps its
// width at every zoom; the item is hidden while the scene is rendered into a picture. The
// outline's points are the path's elements in order; a closed outline carries one more element,
// equal to its first point.

#include <Korvel/VovudEro/PicKitUtil/Unrenderable.h>

#include <QGraphicsPathItem>
#include <QPainterPath>
#include <QPointer>

#include <memory>

class QGraphicsView;
class QTimer;

namespace Korvel::VovudEro
{
namespace detail
{
class DashSprites;
}

class PathItem : public QGraphicsPathItem, private Unrenderable
{
public:
    // The view is the one the dashes are repainted in; when it goes first, the dashes stop.
    PathItem(QGraphicsView& view, bool backward, QObject* = nullptr, QGraphicsItem* parent = nullptr);
    ~PathItem() override;

    void AddPoint(const QPoint& point);
    void InsertPoint(int n, const QPoint& point);
    void SetPoint(int i, const QPointF& point);
    void DeletePoint(int i);
    // Removes the points from `from` up to, not including, `to`.
    void DeletePoints(int from, int to);
    void Close();
    void Open();
    bool IsClosed() const;
    bool IsEmpty() const;
    void SetBackwardDirection(bool backward);
    bool IsBackwardDirection() const;

    // Moves the dashes one step on and repaints the outline's part of the view (the timer's job).
    void DashStep();

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    class ReopenScope;
    void Rebuild(const QVector<QPointF>& points);
    QVector<QPointF> Points() const;
    void DrawOutline(QPainter& painter, const QPolygonF& polyline, int dashPhase) const;

    QPointF referencePoint;
    bool backward;
    QPainterPath ownPath;
    int phase = 0;
    QTimer* timer;
    bool closed = false;
    QPointer<QGraphicsView> view;
    // The outline at each dash phase, drawn once while it keeps its place on the view.
    std::unique_ptr<detail::DashSprites> sprites;
};
}
