#pragma once

#include <ScreenPainting/IToolSettings.h>
#include <ScreenPainting/ShapePreset.h>
#include <ScreenPainting/ShapePresetGroup.h>
#include <ScreenPainting/ToolType.h>

#include <Korvel/Core/EventPublisher.h>

#include <QRectF>
#include <QString>

#include <memory>
#include <string>

class QGraphicsScene;
class QGraphicsSceneMouseEvent;
class QKeyEvent;
class QPainter;

namespace Korvel::Rv::Service::ScreenPainting
{
class IPaintingControllerObserver
{
public:
    virtual ~IPaintingControllerObserver() = default;
    virtual void OnToolActivated(ToolType tool) = 0;
    virtual void OnPresetChanged(ToolType tool, int presetIndex, const ShapePreset& preset) = 0;
    virtual void OnUndoAvailabilityChanged(bool available) = 0;
    virtual void OnRedoAvailabilityChanged(bool available) = 0;
    virtual void OnReset() = 0;
    // A shape or text item appeared: the shape's preset id, or "text".
    virtual void OnShapeAdded(const QString& presetId) = 0;
    // Such an item disappeared (closed, undone).
    virtual void OnShapeRemoved(const QString& presetId) = 0;
};

// Drawing shapes and text on a scene that lies over the selected screen area, with presets,
// shared tool settings, undo and redo.
class IPaintingController : public Core::EventPublisher<IPaintingControllerObserver>
{
public:
    ~IPaintingController() override = default;

    // A new scene (and a fresh, empty undo history); null leaves painting without a scene. The
    // shapes drawn on the scene held so far are deleted.
    virtual void Reset(QGraphicsScene* scene) = 0;
    // The part of the scene that becomes the picture (scene coordinates); text boxes are kept
    // inside it. An empty area leaves them free.
    virtual void SetDrawingArea(const QRectF& area) = 0;

    virtual void ActivateTool(ToolType tool) = 0;
    virtual ToolType ActiveTool() const = 0;

    virtual std::shared_ptr<IToolSettings> GetSettings() const = 0;

    // Empty for the tools without presets; valid as long as the controller lives.
    virtual const ShapePresetGroup& GetPresets(ToolType tool) const = 0;
    virtual const ShapePreset& GetActivePreset(ToolType tool) const = 0;
    virtual void ActivatePreset(ToolType tool, const std::string& presetId) = 0;
    // An index outside the tool's presets is logged and ignored.
    virtual void ActivatePreset(ToolType tool, int index) = 0;

    // Draws the part `source` of the scene (all of it when null) into `target` of the painter's
    // device (all of it when null), keeping the aspect ratio: the shapes as they show now.
    virtual void Render(QPainter& painter, const QRectF& target, const QRectF& source) = 0;
    // The same without handles, borders or the hint of empty text boxes.
    virtual void RenderWithoutControls(QPainter& painter, const QRectF& target, const QRectF& source) = 0;

    virtual bool IsUndoAvailable() const = 0;
    virtual bool IsRedoAvailable() const = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;

    virtual void OnKeyPressed(QKeyEvent* event) = 0;
    virtual void OnKeyReleased(QKeyEvent* event) = 0;
    virtual void OnMousePressed(QGraphicsSceneMouseEvent* event) = 0;
    virtual void OnMouseReleased(QGraphicsSceneMouseEvent* event) = 0;
    virtual void OnMouseMoved(QGraphicsSceneMouseEvent* event) = 0;
};
}
