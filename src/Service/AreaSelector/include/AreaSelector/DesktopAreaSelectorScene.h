#pragma once

#include "AreaSelector/Strategies.h"

#include <QGraphicsScene>

#include <memory>

namespace Korvel::Rv::Service::AreaSelector
{
// The selector's scene: tells of every key and mouse event before its items get it (a
// receiver that accepts the event keeps it from them), and paints the background and
// foreground strategies under and over the items.
class DesktopAreaSelectorScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit DesktopAreaSelectorScene(QObject* parent = nullptr);

    void SetBackgroundStrategy(const std::weak_ptr<IBackgroundStrategy>& strategy);
    void SetForegroundStrategy(const std::weak_ptr<IForegroundStrategy>& strategy);

signals:
    void KeyPressed(QKeyEvent* event);
    void KeyReleased(QKeyEvent* event);
    void MousePressed(QGraphicsSceneMouseEvent* event);
    void MouseReleased(QGraphicsSceneMouseEvent* event);
    void MouseMoved(QGraphicsSceneMouseEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    std::weak_ptr<IBackgroundStrategy> m_background;
    std::weak_ptr<IForegroundStrategy> m_foreground;
};
}
