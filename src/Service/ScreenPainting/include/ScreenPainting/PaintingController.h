#pragma once

#include <ScreenPainting/IPaintingController.h>

#include <Korvel/App/ISettingsManager.h>

#include <memory>

namespace Korvel::Rv::Service::ScreenPainting
{
// The screen-painting service: a shape tool and a text tool over one scene, the presets of the
// shape tools, the shared tool settings (kept in the settings store) and one undo history per
// scene.
class PaintingController : public IPaintingController
{
public:
    explicit PaintingController(const std::shared_ptr<App::ISettingsManager>& store);
    ~PaintingController() override;

    PaintingController(const PaintingController&) = delete;
    PaintingController& operator=(const PaintingController&) = delete;

    void RegisterEventHandler(IPaintingControllerObserver* observer) override;
    void UnregisterEventHandler(IPaintingControllerObserver* observer) override;

    void Reset(QGraphicsScene* scene) override;
    void SetDrawingArea(const QRectF& area) override;
    void ActivateTool(ToolType tool) override;
    ToolType ActiveTool() const override;
    std::shared_ptr<IToolSettings> GetSettings() const override;
    const ShapePresetGroup& GetPresets(ToolType tool) const override;
    const ShapePreset& GetActivePreset(ToolType tool) const override;
    void ActivatePreset(ToolType tool, const std::string& presetId) override;
    void ActivatePreset(ToolType tool, int index) override;
    void Render(QPainter& painter, const QRectF& target, const QRectF& source) override;
    void RenderWithoutControls(QPainter& painter, const QRectF& target, const QRectF& source) override;
    bool IsUndoAvailable() const override;
    bool IsRedoAvailable() const override;
    void Undo() override;
    void Redo() override;
    void OnKeyPressed(QKeyEvent* event) override;
    void OnKeyReleased(QKeyEvent* event) override;
    void OnMousePressed(QGraphicsSceneMouseEvent* event) override;
    void OnMouseReleased(QGraphicsSceneMouseEvent* event) override;
    void OnMouseMoved(QGraphicsSceneMouseEvent* event) override;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};
}
