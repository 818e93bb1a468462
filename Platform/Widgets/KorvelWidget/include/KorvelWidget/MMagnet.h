#pragma once

#include <QObject>

#include <map>

// Something that a magnet can pull: it only has to tell whether it stands for a given object
// (the widget being moved).
class MMagnetAbstractPoint
{
public:
    virtual ~MMagnetAbstractPoint() = default;
    virtual bool belongsTo(const QObject* object) const = 0;
};

// Snapping towards the widget that owns the magnet. An attached point snaps to the owner when it
// is moved within the attract distance on either side, and stays snapped until it is moved
// further away than the release distance. Distances are pixels.
class MMagnet : public QObject
{
    Q_OBJECT
public:
    struct Magnetism
    {
        int leftAttract = 0;
        int rightAttract = 0;
        int leftRelease = 0;
        int rightRelease = 0;
    };

    explicit MMagnet(QObject* owner);
    ~MMagnet() override;

    void attachPoint(MMagnetAbstractPoint* point, const Magnetism& magnetism);
    void detachPoint(MMagnetAbstractPoint* point);
    bool hasPoints() const;

    // Whether the object moved to `moverPixel` snaps to the owner standing at `ownerPixel`;
    // `snapped` tells whether it was snapped to this owner before the move.
    bool pulls(const QObject* mover, int moverPixel, int ownerPixel, bool snapped) const;

private:
    std::map<MMagnetAbstractPoint*, Magnetism> m_points;
};
