#pragma once

// The box-shaped main items of a box group: the frame (optionally with rounded corners), the
// elliptic frame and the marker. The item's rectangle is the centre line of the stroke and starts
// at (ow/2, ow/2), so that the outer edge of the outline touches (0, 0).

#include <Korvel/VovudEro/VovudEroShape/ShapeItem.h>

#include <Korvel/PhotoCore/IPhotoCoreShape.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

#include <QAbstractGraphicsShapeItem>
#include <QPen>

namespace Korvel::VovudEro::VovudEroShape
{
class RectItemBase : public ShapeItem<QAbstractGraphicsShapeItem>
{
public:
    using LineSettings = PhotoCore::LineInfoBaseDetails::RenderingTypeLineBase;
    using BoxSettings = PhotoCore::RectangleInfoDetailsBase::QuarterBox;

    explicit RectItemBase(IShapeGroup* group);

    void Setup(const PhotoCore::ShapeInfoBase& shape) override;
    // Keeps the aspect ratio; the diagonal grows by twice the delta.
    void Resize(double delta) override;
    void UpdateShape() override;
    virtual void Resize(double dw, double dh);

    virtual const PhotoCore::RenderingTypeBase& GetRenderInfo() const = 0;
    // std::bad_cast for a kind without line settings.
    virtual const LineSettings& GetLineRenderInfo() const = 0;
    virtual BoxSettings& GetRectInfo() const = 0;
    QRectF rect() const { return box; }
    void setRect(const QRectF& rect);

    // The rectangle around the whole stroke.
    virtual QRectF frame() const;
    // Whether the group paints the selection border around the item.
    virtual bool showFrame() const { return false; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    const QPen& MainPen() const { return mainPen; }
    const QPen& OutlinePen() const { return outlinePen; }

protected:
    // Half the wider pen, in whole pixels.
    double HalfStroke() const;
    // The band that is picked inside a frame's outer edge.
    double InnerBand() const;
    virtual bool IsMarker() const { return false; }
    virtual void StoreSize() = 0;

    QPen mainPen;
    QPen outlinePen;

private:
    QRectF box;
};

template <class Info>
class RectItemT : public RectItemBase
{
public:
    RectItemT(IShapeGroup* group, PhotoCore::IPhotoCoreShape& store);

    const PhotoCore::RenderingTypeBase& GetRenderInfo() const override { return Settings().Settings(); }
    const LineSettings& GetLineRenderInfo() const override;
    BoxSettings& GetRectInfo() const override { return Settings().Settings(); }
    // The group's settings as this kind; std::bad_cast for a shape of another kind.
    Info& Settings() const;

protected:
    // Writes the rectangle's size into the settings as fractions of the frame.
    void StoreSize() override;

    PhotoCore::IPhotoCoreShape& store;
};

extern template class RectItemT<PhotoCore::RectangleInfo>;
extern template class RectItemT<PhotoCore::EllipseInfo>;
extern template class RectItemT<PhotoCore::MarkerInfo>;

class RectItem : public RectItemT<PhotoCore::RectangleInfo>
{
public:
    RectItem(IShapeGroup* group, PhotoCore::IPhotoCoreShape& store);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void Setup(const PhotoCore::ShapeInfoBase& shape) override;
    void UpdateShape() override;
    QRectF frame() const override;
    bool showFrame() const override;
    // The corner radius in pixels.
    double Radius() const;
};

class EllipseItem : public RectItemT<PhotoCore::EllipseInfo>
{
public:
    EllipseItem(IShapeGroup* group, PhotoCore::IPhotoCoreShape& store);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void UpdateShape() override;
    QRectF frame() const override;
    bool showFrame() const override { return true; }
};

// A filled highlighter multiplied onto what lies below it.
class MarkerItem : public RectItemT<PhotoCore::MarkerInfo>
{
public:
    MarkerItem(IShapeGroup* group, PhotoCore::IPhotoCoreShape& store);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // Applied by the painter while multiplying, not by an effect.
    void SetOpacity(int opacity) override;
    const LineSettings& GetLineRenderInfo() const override;

protected:
    bool IsMarker() const override { return true; }

private:
    double opacity = 1.0;
};
}
