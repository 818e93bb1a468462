/*
 * Extends the paint surface with what a user controls: who supplies the scene, how the views take
 * mouse input and stack, and whether they show and have the keyboard. A user is set first, then
 * the views are shown and activated.
 */
#pragma once

#include "DesktopCanvas/IPaintDevice.h"

#include <QCursor>

#include <list>
#include <memory>

namespace Korvel::Rv::Service::DesktopCanvas
{
class IUser;

// The canvas over every screen: one view per screen showing its user's scene.
class IDesktopView : public IPaintDevice
{
public:
    virtual std::list<QRect> GetSubViewSceneRects() const = 0;
    virtual std::list<QRect> GetSubViewGlobalRects() const = 0;
    virtual QCursor GetDefaultCursor() const = 0;
    virtual void SetDefaultCursor(const QCursor& cursor) = 0;
    virtual void SetTransparentForMouseEvents(bool transparent) = 0;
    virtual void SetStaysAboveOnTop(bool staysAbove) = 0;
    virtual std::shared_ptr<IUser> GetUser() const = 0;
    // Null takes the scene off the views but does not hide them.
    virtual void SetUser(const std::shared_ptr<IUser>& user) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    virtual void Raise() = 0;
    virtual void Activate() = 0;
    virtual bool IsActive() const = 0;
    virtual void ShowActivated() = 0;
};
}
