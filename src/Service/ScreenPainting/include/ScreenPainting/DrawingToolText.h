#pragma once

#include <ScreenPainting/ReadyGatedTool.h>
#include <ScreenPainting/ToolSettings.h>

#include <Korvel/PhotoCore/IPhotoCoreUndo.h>

#include <QObject>
#include <QRectF>

#include <memory>

class QGraphicsScene;

namespace Korvel::Rv::Service::ScreenPainting
{
// Places text boxes on the painting scene: a click on empty space opens a new box for typing
// and stores it; every edit of a box (typing, moving, resizing, closing, a changed setting) is
// one stored step.
class DrawingToolText : public QObject, public ReadyGatedTool
{
    Q_OBJECT
public:
    explicit DrawingToolText(QObject* parent = nullptr);
    ~DrawingToolText() override;

    void SetScene(QGraphicsScene* scene);
    // Boxes are placed and kept inside this part of the scene; empty: anywhere.
    void SetDrawingArea(const QRectF& area);
    // Starts over: no active box, no pending nudge, not editing. Null: no storage.
    void SetPhotoCoreUndo(const boost::intrusive_ptr<PhotoCore::IPhotoCoreUndo>& storage);
    void SetSettings(const std::shared_ptr<ToolSettings>& settings);
    // Deselects every text box.
    void ResetSelection();

signals:
    void ItemAdded();
    void ItemRemoved();

protected:
    IToolInput& Input() override;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};
}
