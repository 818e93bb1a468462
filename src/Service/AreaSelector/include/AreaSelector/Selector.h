/*
 * Declares the concrete ISelector through which a module shows the canvas, starts a selection and
 * requests a new area, size or shift. Observers of four kinds report what the user does, while
 * strategies decide the cursor, sight, painting, picking and panel placement. Strategies come in
 * as weak_ptr, so the caller must keep its own shared_ptr for as long as a strategy should act.
 * The state sits behind Impl, which keeps the engine's headers out of this one.
 */
#pragma once

#include "AreaSelector/ISelector.h"

#include "Korvel/PropagateConstPtr.h"

namespace Korvel::Rv::Service::AreaSelector
{
// Declared by name only: code that calls methods on the result of GetEngine() must include the
// engine's own header.
class DesktopAreaSelector;

// The selector service over one selecting engine. All selectors share the one canvas; the one
// made visible last owns it. GUI thread only.
class Selector : public ISelector
{
public:
    // Throws std::logic_error for a null view.
    explicit Selector(const std::shared_ptr<DesktopCanvas::IDesktopView>& view);
    // Must be defined where Impl is complete, because destroying m_impl needs the full type.
    ~Selector() override;

    // All eight overloads have to be declared here: a member with this name hides the inherited
    // ones, so an omitted overload could no longer be called on a Selector, only through
    // ISelector.
    void RegisterEventHandler(ISelectorObserver* observer) override;
    void UnregisterEventHandler(ISelectorObserver* observer) override;
    void RegisterEventHandler(ISelectorKeyObserver* observer) override;
    void UnregisterEventHandler(ISelectorKeyObserver* observer) override;
    void RegisterEventHandler(ISelectorMouseObserver* observer) override;
    void UnregisterEventHandler(ISelectorMouseObserver* observer) override;
    void RegisterEventHandler(ISelectorCloseRequestObserver* observer) override;
    void UnregisterEventHandler(ISelectorCloseRequestObserver* observer) override;

    void SetVisible(bool visible) override;
    bool IsVisible() const override;
    void SetFreeze(bool freeze, bool shadowAroundArea) override;
    void SetBlinkingEnabled(bool enabled) override;
    void SetBlockMouseEvents(bool block) override;
    void SetStaysAboveOnTop(bool staysAbove) override;
    void SetSelectingMode(int mode) override;
    void SetCursorStrategy(const std::weak_ptr<ICursorStrategy>& strategy) override;
    void SetSightStrategy(const std::weak_ptr<ISightStrategy>& strategy) override;
    void SetBackgroundStrategy(const std::weak_ptr<IBackgroundStrategy>& strategy) override;
    void SetForegroundStrategy(const std::weak_ptr<IForegroundStrategy>& strategy) override;
    void SetPickingStrategy(const std::weak_ptr<IPickingStrategy>& strategy) override;
    void StartSelectArea(const std::function<void(bool, const Area&)>& callback, const QString& tag) override;
    void RequestArea(const QRect& rect) override;
    void RequestAreaSize(const QSize& size) override;
    void RequestAreaShift(const QPoint& offset) override;
    void RequestArea(const QRect& rect, const AreaCorrector& corrector) override;
    void RequestAreaSize(const QSize& size, const AreaCorrector& corrector) override;
    void RequestAreaShift(const QPoint& offset, const AreaCorrector& corrector) override;
    Area GetSelectedArea() const override;
    void SetPositioningStrategy(const std::weak_ptr<IPositioningStrategy>& strategy) override;
    void AttachGraphicsItem(QGraphicsItem* item) override;
    void DetachGraphicsItem(QGraphicsItem* item) override;
    QGraphicsScene* GetScene() override;
    std::shared_ptr<DesktopCanvas::IPaintDevice> GetPaintDevice() const override;
    std::shared_ptr<DesktopCanvas::IDesktopView> GetDesktopView() const override;

    // The engine (tests and diagnostics).
    DesktopAreaSelector& GetEngine() const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
