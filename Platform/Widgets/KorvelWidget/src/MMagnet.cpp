/*
 * Decides whether a moving thumb sticks to the thumb that owns the magnet. Each attached point
 * names a possible mover and its own distances, separate for left and right and for catching and
 * letting go.
 */
#include "KorvelWidget/MMagnet.h"
#include "KorvelWidget/MMagnetSliderThumbPoint.h"
#include "KorvelWidget/MSliderThumb.h"

MMagnet::MMagnet(QObject* owner)
    : QObject(owner)
{
}

MMagnet::~MMagnet() = default;

void MMagnet::attachPoint(MMagnetAbstractPoint* point, const Magnetism& magnetism)
{
    // Attaching a point again replaces its distances.
    if (point)
        m_points[point] = magnetism;
}

void MMagnet::detachPoint(MMagnetAbstractPoint* point)
{
    m_points.erase(point);
}

bool MMagnet::hasPoints() const
{
    return !m_points.empty();
}

bool MMagnet::pulls(const QObject* mover, int moverPixel, int ownerPixel, bool snapped) const
{
    for (const auto& [point, magnetism] : m_points)
    {
        if (!point->belongsTo(mover))
            continue;
        const int distance = moverPixel - ownerPixel;
        // With leftAttract 5 and leftRelease 10, a mover sticks from 5 pixels to the left and
        // comes loose at 11, so it does not flicker at the edge.
        if (distance < 0)
            return -distance <= (snapped ? magnetism.leftRelease : magnetism.leftAttract);
        return distance <= (snapped ? magnetism.rightRelease : magnetism.rightAttract);
    }
    return false;
}

MMagnetSliderThumbPoint::MMagnetSliderThumbPoint(MSliderThumb* thumb)
    : m_thumb(thumb)
{
}

bool MMagnetSliderThumbPoint::belongsTo(const QObject* object) const
{
    // A null object matches no point, even one without a thumb.
    return object && object == m_thumb.data();
}

MSliderThumb* MMagnetSliderThumbPoint::thumb() const
{
    return m_thumb.data();
}
