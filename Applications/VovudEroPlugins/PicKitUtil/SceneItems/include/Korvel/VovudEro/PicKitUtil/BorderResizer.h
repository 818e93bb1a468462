#pragma once

#include <Korvel/VovudEro/PicKitUtil/GraphicsProxyWidget.h>
#include <Korvel/VovudEro/PicKitUtil/Positionable.h>

#include <QPointF>
#include <QString>

#include <memory>

namespace Korvel::VovudEro
{
class IResizeRotatable;
class Magnet;
class ShapeGroupBase;

// Which side or corner a border resizer sits on: one horizontal and one vertical bit.
enum BorderResizerType
{
    Left = 1,
    Right = 2,
    Top = 4,
    Bottom = 8,
    TopLeft = Top | Left,
    TopRight = Top | Right,
    BottomLeft = Bottom | Left,
    BottomRight = Bottom | Right,
};

// A handle on a side or corner of a group: dragging it resizes the group along that side, within
// the group's size limits, and snaps to the shape's natural aspect when the drag comes close.
class BorderResizer : public GraphicsProxyWidget, public Positionable
{
public:
    BorderResizer(IResizeRotatable* target, BorderResizerType type, const Positionable::Initializer& init,
                  const QString& name);
    ~BorderResizer() override;

    // The four side resizers: left, right, top, bottom.
    static void AddSideResizers(ShapeGroupBase* group);
    // The four corner resizers: top-left, top-right, bottom-left, bottom-right.
    static void AddCornerResizers(ShapeGroupBase* group);

    // The resize cursor that matches this side on a group turned by `angle` degrees.
    void updateCursor(double angle);
    void SetEnabled(bool on);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // The centre of the leader's rectangle resized by (dw, dh) with the opposite sides held.
    QPointF AnchorFor(double dw, double dh) const;
    void SnapToNaturalAspect(QSizeF change, QPointF before, QPointF scenePos);

    IResizeRotatable* target;
    BorderResizerType type;
    bool pressed = false;
    bool enabled = true;
    QPointF pressPos;
    std::unique_ptr<Magnet> magnet;
};
}
