#pragma once

#include <QObject>
#include <QPixmap>

#include <string>

class QContextMenuEvent;
class QEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintDevice;
class QPaintEvent;

namespace Korvel::VovudEro
{
// A drawing tool of a workspace: the workspace hands it the view's events in view coordinates.
// Every Handle operation returns true when the tool consumed the event.
class IDrawingTool : public QObject
{
    Q_OBJECT

public:
    // The drawer name of a tool that draws nothing: the empty text.
    static const std::string EMPTY_DRAWER;

    using QObject::QObject;
    ~IDrawingTool() override = default;

    virtual void setActive(bool active) = 0;
    virtual void cancelDrawing() = 0;
    virtual bool HandleLeaveEvent(QEvent* event) = 0;
    virtual bool HandleKeyPressEvent(QKeyEvent* event) = 0;
    virtual bool HandleKeyReleaseEvent(QKeyEvent* event) = 0;
    virtual bool HandleContextMenuEvent(QContextMenuEvent* event) = 0;
    virtual bool HandleMousePressEvent(QMouseEvent* event) = 0;
    virtual bool HandleMouseMoveEvent(QMouseEvent* event) = 0;
    virtual bool HandleMouseReleaseEvent(QMouseEvent* event) = 0;
    virtual bool HandleMouseDoubleClickEvent(QMouseEvent* event) = 0;
    // Paints the tool's overlay, in view coordinates, on the view's viewport.
    virtual void HandlePaintEvent(QPaintEvent* event, QPaintDevice* device) = 0;
    virtual void updateCursor() = 0;
    virtual QPixmap GetCursorImage() const = 0;
};
}
