#pragma once

// The scene group of one drawn line or box: its main item and handles, laid out from the group's
// own copy of the shape (positions and lengths are fractions of the store's current frame), edited
// in place while a handle is dragged, and stored as one undo step when the drag ends.

#include <Korvel/VovudEro/PicKitUtil/ShapeGroupBase.h>

#include <Korvel/PhotoCore/ShapeInfo.h>

#include <QPointF>
#include <QSizeF>

namespace Korvel::VovudEro::VovudEroShape
{
class IShapeItem;

class ShapeGroup : public ShapeGroupBase
{
    Q_OBJECT
public:
    // Shares the caller's shape until the first Setup replaces it by a clone.
    ShapeGroup(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store, const PhotoCore::ShapeInfo& settings,
               QGraphicsItem* parent);

    const PhotoCore::ShapeInfoBase& GetSettings() const override;
    PhotoCore::ShapeInfoBase& GetSettings() override;
    // Configures the whole group from the shape. A shape of another kind than the group's throws
    // std::bad_cast and leaves the group as it was.
    void Setup(const PhotoCore::ShapeInfoBase& shape) override;
    void SetOpacity(int opacity) override;
    void SetRotation(int degrees) override;
    // Hides the shape and stores that as one undo step.
    void Close() override;
    // Turns by `delta` degrees; the angle stays within (-180, 180].
    void Rotate(double delta) override;
    // Grows the main item by `delta` pixels (a line's length, a box's half diagonal).
    void Resize(double delta, QPointF point) override;
    void Resize(QSizeF delta, QPointF offset) override;
    virtual void UpdateMetrics();

    void SetEnabled(bool on) override;
    void SetViewScale(double scale) override;
    // Lays the group out on the current frame; a store without a drawable frame keeps the layout.
    void SetPosition() override;
    using ShapeGroupBase::SetPosition;

    // The main item as a shape item, or null.
    IShapeItem* MainShapeItem() const;
    // Places the handles again and turns the group to the stored angle (after a view-scale change).
    void UpdateControls();
    // Turns the group item without changing the settings; never to exactly 0.
    void setRotation(double degrees);

protected:
    // The main item's bounding rectangle in the group's coordinates.
    QRectF MainRect() const;
    // Places every handle against the main item.
    void PlaceHandles();
    double Angle() const;

private:
    PhotoCore::ShapeInfo settings;
    PhotoCore::ShapeType kind;
};
}
