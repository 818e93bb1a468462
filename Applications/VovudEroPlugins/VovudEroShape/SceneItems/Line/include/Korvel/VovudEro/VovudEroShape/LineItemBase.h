#pragma once

// The line-like main items of a line group. In item coordinates the line always runs along the x
// axis from (0, 0) to (L, 0); the group supplies position and rotation.

#include <Korvel/VovudEro/VovudEroShape/ShapeItem.h>

#include <Korvel/PhotoCore/IPhotoCoreShape.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

#include <QGraphicsLineItem>
#include <QPen>

namespace Korvel::VovudEro::VovudEroShape
{
class LineItemBase : public ShapeItem<QGraphicsLineItem>
{
public:
    explicit LineItemBase(IShapeGroup* group);

    virtual bool HasPointedHead() const = 0;
    virtual void SetLine(const QLineF& line) = 0;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;

protected:
    // Makes the path the pick area, grown so that it is at least twice the grip wide and high.
    void SetHitPath(const QPainterPath& path);
};

// Whether both end points coincide (Qt's fuzzy comparison on each coordinate).
bool IsDegenerate(const QLineF& line);

// The common part of the line, the arrow and the shaped arrow over the shape class of the kind.
template <class Info>
class LineItemT : public LineItemBase
{
public:
    LineItemT(IShapeGroup* group, PhotoCore::IPhotoCoreShape& store);

    bool HasPointedHead() const override { return false; }
    void SetLine(const QLineF& line) override;
    void Resize(double delta) override;
    void Setup(const PhotoCore::ShapeInfoBase& shape) override;

    // The group's settings as this kind; std::bad_cast for a shape of another kind.
    Info& Settings() const;
    // Sets the length from the settings and the frame.
    void Apply();

    const QPen& MainPen() const { return mainPen; }
    const QPen& OutlinePen() const { return outlinePen; }

protected:
    double FrameWidth() const;

    PhotoCore::IPhotoCoreShape& store;
    double length = 0.0;
    QPen mainPen;
    QPen outlinePen;
    int headSize;
    bool headSizeFixed = true;
};

// The shaped arrow sizes its head with the length.
template <>
void LineItemT<PhotoCore::ShapedArrowInfo>::Apply();

extern template class LineItemT<PhotoCore::LineInfo>;
extern template class LineItemT<PhotoCore::ArrowInfo>;
extern template class LineItemT<PhotoCore::ShapedArrowInfo>;

class LineItem : public LineItemT<PhotoCore::LineInfo>
{
public:
    LineItem(IShapeGroup* group, PhotoCore::IPhotoCoreShape& store);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void SetLine(const QLineF& line) override;
    void UpdateShape() override;
    // Never shorter than the outline is wide.
    double GetLength() const;
};
}
