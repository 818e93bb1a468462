#pragma once

#include "AreaSelector/AbstractAreaSelector.h"
#include "AreaSelector/Observers.h"
#include "AreaSelector/Strategies.h"

#include "Korvel/Core/EventPublisher.h"

#include <functional>
#include <memory>

class QGraphicsItem;
class QGraphicsScene;

namespace Korvel::Rv::Service::DesktopCanvas
{
class IDesktopView;
class IPaintDevice;
}

namespace Korvel::Rv::Service::AreaSelector
{
// The one object through which modules let the user choose a screen area on the canvas.
class ISelector : public Korvel::Core::EventPublisher<ISelectorObserver>,
                  public Korvel::Core::EventPublisher<ISelectorKeyObserver>,
                  public Korvel::Core::EventPublisher<ISelectorMouseObserver>,
                  public Korvel::Core::EventPublisher<ISelectorCloseRequestObserver>
{
public:
    using Korvel::Core::EventPublisher<ISelectorObserver>::RegisterEventHandler;
    using Korvel::Core::EventPublisher<ISelectorObserver>::UnregisterEventHandler;
    using Korvel::Core::EventPublisher<ISelectorKeyObserver>::RegisterEventHandler;
    using Korvel::Core::EventPublisher<ISelectorKeyObserver>::UnregisterEventHandler;
    using Korvel::Core::EventPublisher<ISelectorMouseObserver>::RegisterEventHandler;
    using Korvel::Core::EventPublisher<ISelectorMouseObserver>::UnregisterEventHandler;
    using Korvel::Core::EventPublisher<ISelectorCloseRequestObserver>::RegisterEventHandler;
    using Korvel::Core::EventPublisher<ISelectorCloseRequestObserver>::UnregisterEventHandler;

    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetFreeze(bool freeze, bool shadowAroundArea) = 0;
    virtual void SetBlinkingEnabled(bool enabled) = 0;
    virtual void SetBlockMouseEvents(bool block) = 0;
    virtual void SetStaysAboveOnTop(bool staysAbove) = 0;
    // The bit of SetSelectingMode that allows dragging a new rectangle.
    static constexpr int SELECTING_MODE_DRAG_NEW_AREA = 2;
    // SELECTING_MODE_DRAG_NEW_AREA (bit 1, value 2) allows dragging a new rectangle; the other
    // bits are ignored.
    virtual void SetSelectingMode(int mode) = 0;
    virtual void SetCursorStrategy(const std::weak_ptr<ICursorStrategy>& strategy) = 0;
    virtual void SetSightStrategy(const std::weak_ptr<ISightStrategy>& strategy) = 0;
    virtual void SetBackgroundStrategy(const std::weak_ptr<IBackgroundStrategy>& strategy) = 0;
    virtual void SetForegroundStrategy(const std::weak_ptr<IForegroundStrategy>& strategy) = 0;
    virtual void SetPickingStrategy(const std::weak_ptr<IPickingStrategy>& strategy) = 0;
    // The callback is called once, after the observers: with true and the area when the user
    // selected one, with false and the empty area when the selection was cancelled.
    virtual void StartSelectArea(const std::function<void(bool, const Area&)>& callback, const QString& tag) = 0;
    virtual void RequestArea(const QRect& rect) = 0;
    virtual void RequestAreaSize(const QSize& size) = 0;
    virtual void RequestAreaShift(const QPoint& offset) = 0;
    virtual void RequestArea(const QRect& rect, const AreaCorrector& corrector) = 0;
    virtual void RequestAreaSize(const QSize& size, const AreaCorrector& corrector) = 0;
    virtual void RequestAreaShift(const QPoint& offset, const AreaCorrector& corrector) = 0;
    virtual Area GetSelectedArea() const = 0;
    virtual void SetPositioningStrategy(const std::weak_ptr<IPositioningStrategy>& strategy) = 0;
    // Attached items stay their owner's: the selector never deletes them.
    virtual void AttachGraphicsItem(QGraphicsItem* item) = 0;
    virtual void DetachGraphicsItem(QGraphicsItem* item) = 0;
    virtual QGraphicsScene* GetScene() = 0;
    virtual std::shared_ptr<DesktopCanvas::IPaintDevice> GetPaintDevice() const = 0;
    virtual std::shared_ptr<DesktopCanvas::IDesktopView> GetDesktopView() const = 0;
};
}
