#pragma once

// The handle on an anchor point of a lasso outline: a tool button in the scene that reports
// presses, drags, releases and context-menu requests to its callback. Its look comes from the
// style sheet through "SubStyle". While the view is in a drag mode (the hand tool) it takes no
// input. Hidden while the scene is rendered into a picture.

#include <Korvel/VovudEro/PicKitUtil/Unrenderable.h>

#include <QGraphicsProxyWidget>

class QToolButton;

namespace Korvel::VovudEro
{
class ICallBackHelper;

class PointButtonItem : public QGraphicsProxyWidget, private Unrenderable
{
    Q_OBJECT
public:
    enum StyleState
    {
        NORMAL = 0,
        CUSTOM = 1,
        SELECTED = 2,
    };

    // `callback` is not owned and may be null (then nothing is reported).
    explicit PointButtonItem(ICallBackHelper* callback);
    ~PointButtonItem() override;

    // Throws std::logic_error "Invalid StyleState<n>" for a value that is not a StyleState.
    void SetStyleState(StyleState state);
    bool IsUnderMouse() const;

    QPainterPath shape() const override;

public slots:
    void OnDragModeActivated(bool value);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    bool pressed = false;
    ICallBackHelper* callback;
    bool underMouse = false;
};
}
