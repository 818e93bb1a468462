#pragma once

// The group of a frame, an ellipse or a marker. The stored position is the box's centre and the
// group turns about it; the resize handle scales the box, the border resizers move one side or
// corner while the opposite one stays.

#include <Korvel/VovudEro/VovudEroShape/RectMetrics.h>
#include <Korvel/VovudEro/VovudEroShape/ShapeGroup.h>

namespace Korvel::VovudEro::VovudEroShape
{
class RectGroup : public ShapeGroup
{
    Q_OBJECT
public:
    // Close button, resize and rotate handles, side and corner border resizers.
    static ShapeGroupOption DefaultOptions();
    // A group of the default options; the caller adds it to the scene. A shape that is not a
    // frame, an ellipse or a marker throws std::logic_error "Unhandled ShapeType".
    static RectGroup* Create(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store,
                             const PhotoCore::ShapeInfo& settings);
    static RectGroup* Create(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store,
                             const PhotoCore::ShapeInfo& settings, ShapeGroupOption options);

    RectGroup(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store, const PhotoCore::ShapeInfo& settings,
              ShapeGroupOption options, QGraphicsItem* parent);

    IMetrics& GetMetrics() override;
    void UpdateMetrics() override;
    void SetPosition(const Conf::FrameInfo& frame) override;
    using ShapeGroup::SetPosition;
    void Rotate(double delta) override;
    using ShapeGroup::Resize;
    // Resizes by `delta`; `offset` leads from the box's turned top-left corner to its new centre,
    // in the box's own (unturned) coordinates.
    void Resize(QSizeF delta, QPointF offset) override;
    void SetEnabled(bool on) override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    // Gives every border resizer the resize cursor of the turned box.
    void UpdateCursor();
    template <class Fn>
    void ForeachBorderResizer(Fn fn);

    RectMetrics metrics;
};
}
