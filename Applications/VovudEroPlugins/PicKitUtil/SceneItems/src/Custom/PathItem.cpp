/*
 * An editable outline drawn as moving dashes. The edits change ownPath, the master copy, and hand
 * it to the base item through setPath; a closed outline repeats its first point as its last
 * element, which the edits keep equal. A timer advances the dash phase and repaints the outline's
 * part of the view, and paint maps the points to the device and lets DashSprites draw or copy that
 * phase.
 */
#include "DashSprites.h"

#include <Korvel/VovudEro/PicKitUtil/Custom/PathItem.h>

#include <Korvel/VovudEro/PicKitUtil/GeometryUtils.h>
#include <Korvel/VovudEro/PicKitUtil/ZValue.h>

#include <QGraphicsView>
#include <QPainter>
#include <QPen>
#include <QTimer>

namespace Korvel::VovudEro
{
namespace
{
const QColor COLOR_FIRST(QStringLiteral("#000000"));
const QColor COLOR_SECOND(QStringLiteral("#FFFFFF"));
const int DASH_INTERVAL_MS = 50;
const int PHASE_COUNT = 10;
}

// Opens a closed outline for an edit at its start and closes it again afterwards, so that the
// closing element always equals the new first point.
class PathItem::ReopenScope
{
public:
    ReopenScope(PathItem& item, bool needed) : item(item), reopen(needed && item.IsClosed())
    {
        if (reopen)
            item.Open();
    }
    // Runs when the edit returns, after Rebuild, so the closing line leads to the new first point.
    ~ReopenScope()
    {
        if (reopen)
            item.Close();
    }
    ReopenScope(const ReopenScope&) = delete;
    ReopenScope& operator=(const ReopenScope&) = delete;

private:
    PathItem& item;
    bool reopen;
};

PathItem::PathItem(QGraphicsView& view, bool backward, QObject*, QGraphicsItem* parent)
    : QGraphicsPathItem(parent),
      Unrenderable(this),
      referencePoint(view.sceneRect().center()),
      backward(backward),
      timer(new QTimer()),
      view(&view),
      sprites(std::make_unique<detail::DashSprites>(
          PHASE_COUNT, [this](QPainter& painter, const QPolygonF& polyline, int dashPhase) {
              DrawOutline(painter, polyline, dashPhase);
          }))
{
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    timer->setInterval(DASH_INTERVAL_MS);
    // The connection has no context object and the lambda uses this item, so the destructor has to
    // delete the timer, which has no parent.
    QObject::connect(timer, &QTimer::timeout, [this] { DashStep(); });
    timer->start();
    setZValue(UIDefaultValue::ZValue::PathItem);
}

PathItem::~PathItem()
{
    delete timer;
}

void PathItem::AddPoint(const QPoint& point)
{
    if (ownPath.elementCount() == 0)
        ownPath.moveTo(point);
    ownPath.lineTo(point);
    setPath(ownPath);
}

void PathItem::InsertPoint(int n, const QPoint& point)
{
    ReopenScope scope(*this, n == 0);
    QVector<QPointF> points = Points();
    // The index is clamped: a negative one inserts at the front, one past the end appends.
    points.insert(qBound(0, n, points.size()), QPointF(point));
    Rebuild(points);
}

void PathItem::SetPoint(int i, const QPointF& point)
{
    const int count = ownPath.elementCount();
    if (i < 0 || i >= count)
        return;
    ownPath.setElementPositionAt(i, point.x(), point.y());
    // In a closed outline the first and last elements are one point, so moving either moves both.
    if (IsClosed())
    {
        if (i == 0)
            ownPath.setElementPositionAt(count - 1, point.x(), point.y());
        else if (i == count - 1)
            ownPath.setElementPositionAt(0, point.x(), point.y());
    }
    setPath(ownPath);
}

void PathItem::DeletePoint(int i)
{
    DeletePoints(i, i + 1);
}

// Removes the points [from, to), clamped to the path. In a closed triangle with elements A, B, C,
// A, deleting index 0 first opens it to A, B, C, leaves B, C, and closing adds B again.
void PathItem::DeletePoints(int from, int to)
{
    ReopenScope scope(*this, from == 0);
    QVector<QPointF> points = Points();
    from = qBound(0, from, points.size());
    to = qBound(from, to, points.size());
    points.remove(from, to - from);
    Rebuild(points);
}

void PathItem::Close()
{
    if (IsClosed())
        return;
    // Adds a line back to the start when the path does not already end there.
    ownPath.closeSubpath();
    setPath(ownPath);
    closed = true;
}

void PathItem::Open()
{
    if (!IsClosed())
        return;
    const int count = ownPath.elementCount();
    closed = false;
    // Removes the closing element. A closed path has more than one element, so the range does not
    // start at 0 and ReopenScope does not close the path again.
    DeletePoints(count - 1, count);
}

bool PathItem::IsClosed() const
{
    // The flag alone is not enough: edits can leave a path too short to be closed while it is
    // still set.
    return closed && ownPath.elementCount() > 1;
}

bool PathItem::IsEmpty() const
{
    return ownPath.elementCount() == 0;
}

void PathItem::SetBackwardDirection(bool backward)
{
    // The kept pictures show the dashes for the old direction at the same phase numbers.
    if (backward != this->backward)
        sprites->Clear();
    this->backward = backward;
}

bool PathItem::IsBackwardDirection() const
{
    return backward;
}

void PathItem::DashStep()
{
    // Runs from 0 to 9 and starts over. One pattern of 5 on and 5 off is 10 units long, so the
    // wrap shows no jump.
    phase = phase + 1 < PHASE_COUNT ? phase + 1 : 0;
    if (!view)
    {
        // The view went before its outline: nothing left to repaint.
        timer->stop();
        return;
    }
    const QRect bounds = view->mapFromScene(sceneTransform().map(ownPath)).boundingRect().toRect();
    // repaint draws at once instead of queueing an update; the margins take in what the pen covers
    // beyond the points.
    view->viewport()->repaint(bounds.adjusted(-2, -2, 11, 11));
}

void PathItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    const QTransform transform = painter->worldTransform();
    // The points are mapped by hand below, so the painter must not transform them again;
    // DashSprites also relies on device coordinates.
    painter->setWorldTransform(QTransform());

    QPolygonF polyline;
    polyline.reserve(ownPath.elementCount());
    for (int i = 0; i < ownPath.elementCount(); ++i)
        polyline.append(FixMapPointHack(referencePoint, transform, QPointF(ownPath.elementAt(i))));

    sprites->Paint(*painter, polyline, phase);
    painter->restore();
}

// Draws a solid black line with white dashes on top, so the outline shows on light and dark
// pictures alike.
void PathItem::DrawOutline(QPainter& painter, const QPolygonF& polyline, int dashPhase) const
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen line(QBrush(COLOR_FIRST, Qt::SolidPattern), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    line.setCosmetic(true);
    painter.setPen(line);
    painter.drawPolyline(polyline);

    QPen dashes(QBrush(COLOR_SECOND, Qt::SolidPattern), 1.5, Qt::CustomDashLine, Qt::RoundCap, Qt::RoundJoin);
    dashes.setCosmetic(true);
    dashes.setDashPattern({5, 5});
    // Dash lengths and offsets count in pen widths, so each phase shifts the pattern by 1.5
    // pixels; the sign sets the direction.
    dashes.setDashOffset(backward ? dashPhase : -dashPhase);
    painter.setPen(dashes);
    painter.drawPolyline(polyline);
}

// QPainterPath cannot insert or remove single elements, so the path is built anew from the points.
// The closed flag is left as it is.
void PathItem::Rebuild(const QVector<QPointF>& points)
{
    QPainterPath rebuilt;
    for (int i = 0; i < points.size(); ++i)
    {
        if (i == 0)
            rebuilt.moveTo(points[i]);
        else
            rebuilt.lineTo(points[i]);
    }
    ownPath = rebuilt;
    setPath(ownPath);
}

QVector<QPointF> PathItem::Points() const
{
    QVector<QPointF> points;
    points.reserve(ownPath.elementCount());
    for (int i = 0; i < ownPath.elementCount(); ++i)
        points.append(QPointF(ownPath.elementAt(i)));
    return points;
}
}
