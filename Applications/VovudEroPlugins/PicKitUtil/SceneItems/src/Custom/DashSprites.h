#pragma once

// Pictures of a dashed outline at each of its dash phases: each is drawn once while the outline
// keeps its place on the device, and a dash step only copies the next one.

#include <QImage>
#include <QPoint>
#include <QPolygonF>

#include <functional>
#include <vector>

class QPainter;

namespace Korvel::VovudEro::detail
{
class DashSprites
{
public:
    // Draws the outline through the painter at a dash phase, in device coordinates.
    using DrawOutline = std::function<void(QPainter& painter, const QPolygonF& polyline, int phase)>;

    DashSprites(int phases, DrawOutline draw);

    // Paints the outline of `polyline` (device coordinates; the painter's world transform is the
    // identity) at `phase`. Outlines whose pictures would take too much memory are drawn directly.
    void Paint(QPainter& painter, const QPolygonF& polyline, int phase);
    // Forgets the pictures (the outline is drawn differently now).
    void Clear();

private:
    // Forgets the pictures unless they show this polyline at this pixel ratio; false when the
    // outline is too large to keep pictures of.
    bool Prepare(const QPolygonF& polyline, qreal pixelRatio);

    int phases;
    DrawOutline draw;
    QPolygonF polyline;
    qreal pixelRatio = 0;
    QPoint origin;
    QSize size;
    std::vector<QImage> sprites;
};
}
