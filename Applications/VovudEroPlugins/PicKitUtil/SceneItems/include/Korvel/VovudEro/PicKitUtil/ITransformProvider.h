#pragma once

// The outline of a picture item, its place on the scene and whether it stays inside the scene.

#include <Korvel/PhotoCore/ShapeAttributes.h>

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <QTransform>

#include <array>

class QGraphicsScene;

namespace Korvel::VovudEro
{
class IShapeProvider
{
public:
    // Left, right, top, bottom: how far the item rectangle is widened.
    using RectAdjustment = std::array<int, 4>;

    virtual ~IShapeProvider() = default;
    virtual QPainterPath GetShape() const = 0;
    virtual QRectF GetItemRect() const = 0;
    virtual QRectF GetBoundingRect() const = 0;
    virtual RectAdjustment GetRectAdjustment() const = 0;
    virtual void SetTransform(const QTransform& transform) = 0;
};

class ITransformProvider
{
public:
    virtual ~ITransformProvider() = default;
    virtual const IShapeProvider* GetShapeProvider() const = 0;
    virtual QGraphicsScene* GetScene() const = 0;
    virtual QPointF GetPosition() const = 0;
    virtual PhotoCore::ScaleType GetScale() const = 0;
    virtual double GetRotation() const = 0;
};

class ITransBoundable
{
public:
    virtual ~ITransBoundable() = default;
    virtual QColor GetPadColor() const = 0;
    virtual bool IsInside() const = 0;
    virtual bool HasRegion() const = 0;
    virtual QRegion GetRegion() const = 0;
    virtual QRectF GetTransBoundRect() const = 0;
};
}
