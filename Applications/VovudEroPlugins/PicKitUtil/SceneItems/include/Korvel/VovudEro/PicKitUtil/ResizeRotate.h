#pragma once

#include <Korvel/VovudEro/PicKitUtil/GraphicsProxyWidget.h>
#include <Korvel/VovudEro/PicKitUtil/IShapeGroup.h>
#include <Korvel/VovudEro/PicKitUtil/Positionable.h>

#include <QPointF>
#include <QString>

#include <memory>

namespace Korvel::VovudEro
{
class Magnet;
class ShapeGroupBase;

// A vector as direction (degrees, atan2(y, x)) and length. Sums and differences work on both
// fields apart; an angle difference is not wrapped.
class PolarPoint
{
public:
    PolarPoint() = default;
    explicit PolarPoint(const QPointF& vector);
    PolarPoint(double angle, double radius) : m_angle(angle), m_radius(radius) {}

    double angle() const { return m_angle; }
    double radius() const { return m_radius; }

    PolarPoint operator+(const PolarPoint& other) const { return {m_angle + other.m_angle, m_radius + other.m_radius}; }
    PolarPoint operator-(const PolarPoint& other) const { return {m_angle - other.m_angle, m_radius - other.m_radius}; }

private:
    double m_angle = 0.0;
    double m_radius = 0.0;
};

// When a turning handle may snap the rotation to whole multiples of 45 degrees.
class IRotationPolicy
{
public:
    virtual ~IRotationPolicy() = default;
    virtual bool magnetAllowed() const = 0;
    // Degrees within which the rotation snaps.
    virtual double magnetRange() const = 0;

    // Snapping while Shift alone is held.
    static std::unique_ptr<IRotationPolicy> Create();
};

// The handle that turns and scales its group: the angle the pointer sweeps around the group's
// rotation point turns the group, the change of distance from it resizes the group.
class ResizeRotate : public GraphicsProxyWidget, public Positionable
{
    Q_OBJECT
public:
    ResizeRotate(IResizeRotatable* target, ResizerRotaterType type, const Positionable::Initializer& init,
                 const QString& name);
    ~ResizeRotate() override;

    // Gives the button another look ("SubStyle") and takes the transform origin again.
    void SetSubstyle(const QString& subStyle);
    // Four corner handles that resize the group.
    static void AddCornerResizers(ShapeGroupBase* group);
    // The scene position of the handle's transform origin.
    QPointF GetOriginScenePosition() const;

    // The button without its outermost unit, so that presses there reach what lies below.
    QPainterPath shape() const override;

signals:
    void stateChanged(bool started);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QPointF RotationPoint() const;
    void PrepareDrag(const QPointF& scenePos);
    // One drag step to the pointer's scene position; false when the step was refused.
    bool DragTo(const QPointF& scenePos);

    bool active = false;
    IResizeRotatable* target;
    PolarPoint startPolar;
    PolarPoint originPolar;
    QPointF origin;
    ResizerRotaterType type;
    std::unique_ptr<Magnet> magnet;
};
}
