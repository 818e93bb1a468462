#pragma once

// The group of a line, an arrow or a shaped arrow. The stored position is the line's start point
// and the group turns about it; while the start handle is dragged the position moves to the end
// point, so that the end stays put, and moves back when the handle is released.

#include <Korvel/VovudEro/VovudEroShape/LineMetrics.h>
#include <Korvel/VovudEro/VovudEroShape/ShapeGroup.h>

namespace Korvel::VovudEro::VovudEroShape
{
class LineGroup : public ShapeGroup
{
    Q_OBJECT
public:
    enum ResizerType
    {
        StartHandle = 0,
        EndHandle = 1,
    };

    // The close button and the two end handles.
    static ShapeGroupOption DefaultOptions();
    // A group of the default options; the caller adds it to the scene. A shape that is not a line,
    // an arrow or a shaped arrow throws std::logic_error "Unhandled ShapeType".
    static LineGroup* Create(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store,
                             const PhotoCore::ShapeInfo& settings);
    static LineGroup* Create(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store,
                             const PhotoCore::ShapeInfo& settings, ShapeGroupOption options);

    LineGroup(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store, const PhotoCore::ShapeInfo& settings,
              ShapeGroupOption options, QGraphicsItem* parent);

    IMetrics& GetMetrics() override;
    void UpdateMetrics() override;
    void SetPosition(const Conf::FrameInfo& frame) override;
    using ShapeGroup::SetPosition;

private:
    // A press (active) or release of an end handle.
    void OnCurrentResizerChanged(bool active, ResizerType type);

    LineMetrics metrics;
    ResizerType currentResizer = EndHandle;
};
}
