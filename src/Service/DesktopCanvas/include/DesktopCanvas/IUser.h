#pragma once

class QGraphicsScene;

namespace Korvel::Rv::Service::DesktopCanvas
{
// Whoever shows a scene on the canvas.
class IUser
{
public:
    virtual ~IUser() = default;
    // May be null: the views then show nothing.
    virtual QGraphicsScene* GetScene() = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual bool IsActive() const = 0;
    // The window system asked a view to close.
    virtual void OnClosed() = 0;
    // The scene rectangle was set anew (screens changed).
    virtual void OnGeometryChanged() = 0;
};
}
