/*
 * Keeps a shape's settings and its scene items in step. Setup replaces the settings, configures
 * the main item and then lays the group out, while the edit methods change the settings or the
 * main item and refresh what depends on them. Handles are placed against the main item, so it is
 * updated before them.
 */
#include <Korvel/VovudEro/VovudEroShape/ShapeGroup.h>

#include <Korvel/VovudEro/VovudEroShape/ItemFrame.h>
#include <Korvel/VovudEro/VovudEroShape/ShapeItem.h>

#include <Korvel/VovudEro/PicKitUtil/Positionable.h>

#include <QCursor>

#include <cmath>
#include <typeinfo>

namespace Korvel::VovudEro::VovudEroShape
{
ShapeGroup::ShapeGroup(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store, const PhotoCore::ShapeInfo& settings,
                       QGraphicsItem* parent)
    : ShapeGroupBase(scene, store, parent), settings(settings), kind(settings->GetShapeType())
{
    // Shapes move freely; only pictures cling to the edges.
    clingToEdge = false;
}

const PhotoCore::ShapeInfoBase& ShapeGroup::GetSettings() const
{
    return settings.GetImpl();
}

PhotoCore::ShapeInfoBase& ShapeGroup::GetSettings()
{
    return settings.GetImpl();
}

void ShapeGroup::Setup(const PhotoCore::ShapeInfoBase& shape)
{
    // Every item reads the settings as its own kind: refuse another kind before anything changes.
    if (shape.GetShapeType() != kind)
        throw std::bad_cast();
    settings = PhotoCore::ShapeInfo(shape);
    UpdateMetrics();
    const bool visible = settings->IsVisible();
    setVisible(visible);
    // A hidden shape keeps its new settings, but its items are not configured or laid out until a
    // Setup with a visible one.
    if (!visible)
        return;
    if (IShapeItem* main = MainShapeItem())
        main->Setup(settings.GetImpl());
    SetPosition();
    SetStackOrder(settings->GetZValue());
}

void ShapeGroup::SetOpacity(int opacity)
{
    if (IShapeItem* main = MainShapeItem())
        main->SetOpacity(opacity);
}

void ShapeGroup::SetRotation(int degrees)
{
    settings->GetPosition().SetAngle(degrees);
    SetPosition();
}

void ShapeGroup::Close()
{
    // The flag must be set before Apply, which stores the settings as they then stand.
    settings->SetVisible(false);
    hide();
    Apply();
    emit itemClosed();
}

void ShapeGroup::Rotate(double delta)
{
    double angle = Angle() + delta;
    if (!(angle > -180.00001 && angle < 180.00001))
    {
        while (angle < -180)
            angle += 360;
        // fmod keeps the sign of its dividend, so the loop first lifts angles below -180. Thus 190
        // becomes -170, and -190 becomes 170.
        angle = std::fmod(angle + 180, 360) - 180;
    }
    settings->GetPosition().SetAngle(angle);
    RotateGroup(angle);
    emit rotationPreview(angle);
}

void ShapeGroup::Resize(double delta, QPointF)
{
    if (IShapeItem* main = MainShapeItem())
        main->Resize(delta);
    SetPosition();
}

void ShapeGroup::Resize(QSizeF, QPointF) {}

// Setup calls this hook with the new settings in place, before visibility and layout are handled.
void ShapeGroup::UpdateMetrics() {}

void ShapeGroup::SetEnabled(bool on)
{
    ShapeGroupBase::SetEnabled(on);
    if (QGraphicsItem* main = MainItem())
    {
        // The cursor follows the state the base class reports, so the base call has to come first.
        if (IsEnabled())
            main->setCursor(Qt::SizeAllCursor);
        else
            main->unsetCursor();
    }
}

void ShapeGroup::SetViewScale(double scale)
{
    if (IShapeItem* main = MainShapeItem())
        main->SetScale(scale);
    ShapeGroupBase::SetViewScale(scale);
    UpdateControls();
}

void ShapeGroup::SetPosition()
{
    const QSizeF frame = CurrentFrameSize(shapeStore);
    // A failed frame read also ends here, before the unguarded read below.
    if (!IsDrawableFrame(frame))
        return;
    SetPosition(shapeStore.GetVideoInfo(PhotoCore::NO_INDEX));
}

IShapeItem* ShapeGroup::MainShapeItem() const
{
    // Null both without a main item and when that item is no IShapeItem.
    return dynamic_cast<IShapeItem*>(MainItem());
}

void ShapeGroup::UpdateControls()
{
    PlaceHandles();
    RotateGroup(Angle());
}

void ShapeGroup::setRotation(double degrees)
{
    // Exactly 0 becomes -0.001, and 0.0004 becomes 0.001.
    if (std::abs(degrees) < 0.001)
        degrees = degrees > 0 ? 0.001 : -0.001;
    RotateGroup(degrees);
}

QRectF ShapeGroup::MainRect() const
{
    const QGraphicsItem* main = MainItem();
    // Mapping gives a polygon, since the item may be turned within the group; its upright bounds
    // are returned.
    return main ? main->mapToParent(main->boundingRect()).boundingRect() : QRectF();
}

void ShapeGroup::PlaceHandles()
{
    for (const auto& [type, item] : items)
        if (type != SceneItemType::Main)
            if (const auto* handle = dynamic_cast<const Positionable*>(item))
                handle->SetPosition();
}

double ShapeGroup::Angle() const
{
    return settings->GetPosition().GetAngle();
}
}
