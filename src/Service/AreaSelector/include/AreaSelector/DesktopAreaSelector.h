#pragma once

#include "AreaSelector/AbstractAreaSelector.h"
#include "AreaSelector/Strategies.h"

#include "DesktopCanvas/AbstractUser.h"

#include "Korvel/PropagateConstPtr.h"

namespace Korvel::Rv::Service::AreaSelector
{
class AreaGraphicsItem;
class DesktopAreaSelectorScene;

enum class DesktopAreaSelectorMode
{
    Disabled = 0,
    Pointing = 1,
    Selecting = 2,
    Correcting = 3,
    Selected = 4
};

// The selecting engine: a user of the desktop canvas that owns the scene shown on every
// screen and turns pointer and key input on it into a selected area. Hovering highlights what
// the picking strategy finds, a click takes it, a drag draws a rectangle, the frame and its
// handles move and resize the selection, arrow keys nudge it and Escape cancels. Lives in a
// std::shared_ptr. GUI thread only.
class DesktopAreaSelector : public AbstractAreaSelector, public DesktopCanvas::AbstractUser
{
    Q_OBJECT
public:
    // Throws std::logic_error for a null canvas.
    explicit DesktopAreaSelector(const std::shared_ptr<DesktopCanvas::IDesktopView>& canvas);
    ~DesktopAreaSelector() override;

    bool IsEnabled() const override;
    void SetEnabled(bool enabled) override;
    Area GetSelectedArea() const override;
    Area GetTemporaryArea() const override;
    void SelectNewArea() override;
    void CancelSelecting() override;
    void RequestArea(const QRect& rect, const AreaCorrector& corrector) override;
    void RequestAreaSize(const QSize& size, const AreaCorrector& corrector) override;
    void RequestAreaShift(const QPoint& offset, const AreaCorrector& corrector) override;
    void Freeze(bool frozen) override;
    bool IsFrozen() const override;

    void Activate() override;
    void Deactivate() override;
    QGraphicsScene* GetScene() override;
    void OnClosed() override;
    void OnGeometryChanged() override;

    void EnableBlinking(bool enabled);
    bool IsBlinkingEnabled() const;
    void SetSelectingEnabled(bool enabled);
    bool IsSelectingEnabled() const;
    void SetBlockMouseEvents(bool block);
    void SetStaysAboveOnTop(bool staysAbove);
    void SetShadowAroundArea(bool shadow);
    void SetCursorStrategy(const std::weak_ptr<ICursorStrategy>& strategy);
    void SetPickingStrategy(const std::weak_ptr<IPickingStrategy>& strategy);
    void SetSightStrategy(const std::weak_ptr<ISightStrategy>& strategy);
    void SetBackgroundStrategy(const std::weak_ptr<IBackgroundStrategy>& strategy);
    void SetForegroundStrategy(const std::weak_ptr<IForegroundStrategy>& strategy);
    void SetPositioningStrategy(const std::weak_ptr<IPositioningStrategy>& strategy);

    // For tests and diagnostics.
    DesktopAreaSelectorMode GetMode() const;
    AreaGraphicsItem* GetFrameItem() const;

public slots:
    void OnMouseMoved(QGraphicsSceneMouseEvent* event);
    void OnMousePressed(QGraphicsSceneMouseEvent* event);
    void OnMouseReleased(QGraphicsSceneMouseEvent* event);
    void OnKeyPressed(QKeyEvent* event);
    void OnKeyReleased(QKeyEvent* event);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
