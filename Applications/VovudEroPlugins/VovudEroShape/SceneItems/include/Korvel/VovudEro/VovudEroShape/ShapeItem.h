#pragma once

// The main graphics item of a shape group: view scale, pick area, owning group and opacity.

#include <Korvel/PhotoCore/ShapeInfoBase.h>

#include <QGraphicsItem>
#include <QGraphicsOpacityEffect>
#include <QPainterPath>

namespace Korvel::VovudEro
{
class IShapeGroup;
}

namespace Korvel::VovudEro::VovudEroShape
{
class IShapeItem
{
public:
    virtual IShapeGroup* GetGroupItem() const = 0;
    virtual ~IShapeItem() = default;
    // The pick tolerance in item units.
    virtual double GetGripField() const = 0;
    virtual void Resize(double delta) = 0;
    virtual void Setup(const PhotoCore::ShapeInfoBase& shape) = 0;
    virtual void SetOpacity(int opacity) = 0;
    virtual void SetScale(double scale) = 0;
    // Rebuilds the pick area.
    virtual void UpdateShape() = 0;
};

template <class T>
class ShapeItem : public T, public virtual IShapeItem
{
public:
    ShapeItem(IShapeGroup* group, QGraphicsItem* parent) : T(parent), group(group) {}

    IShapeGroup* GetGroupItem() const override { return group; }
    double GetGripField() const override { return 5.0 * viewScale; }

    void SetScale(double scale) override
    {
        viewScale = scale;
        UpdateShape();
    }

    // The whole item, outline and all, is composed once with this opacity. A fully opaque item
    // needs no composing; without an effect the view also repaints no more than the item covers.
    void SetOpacity(int opacity) override
    {
        if (opacity >= 255)
        {
            T::setGraphicsEffect(nullptr);
            return;
        }
        auto* effect = new QGraphicsOpacityEffect;
        effect->setOpacity(opacity / 255.0);
        T::setGraphicsEffect(effect);
    }

protected:
    double viewScale = 1.0;
    QPainterPath hitPath;
    IShapeGroup* group;
};
}
