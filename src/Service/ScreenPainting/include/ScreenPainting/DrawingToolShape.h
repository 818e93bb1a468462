#pragma once

#include <ScreenPainting/ReadyGatedTool.h>
#include <ScreenPainting/ShapePreset.h>
#include <ScreenPainting/ToolSettings.h>

#include <Korvel/PhotoCore/IPhotoCoreUndo.h>

#include <QObject>
#include <QString>

#include <memory>

class QGraphicsScene;

namespace Korvel::Rv::Service::ScreenPainting
{
// Draws arrows, lines, frames, ellipses and markers of the active preset on the painting scene,
// selects, nudges and deletes them; every finished edit is one stored step.
class DrawingToolShape : public QObject, public ReadyGatedTool
{
    Q_OBJECT
public:
    explicit DrawingToolShape(QObject* parent = nullptr);
    ~DrawingToolShape() override;

    void SetScene(QGraphicsScene* scene);
    // Starts over: no active shape, no press, no pending nudge. Null: no storage.
    void SetPhotoCoreUndo(const boost::intrusive_ptr<PhotoCore::IPhotoCoreUndo>& storage);
    // The next new shape is drawn from a copy of this preset.
    void SetPreset(const ShapePreset& preset);
    void SetSettings(const std::shared_ptr<ToolSettings>& settings);
    // Deselects every shape.
    void ResetSelection();

signals:
    void ItemAdded(const QString& presetId);
    void ItemRemoved(const QString& presetId);

protected:
    IToolInput& Input() override;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};
}
