#pragma once

#include "SidebarUi.h"

#include "Korvel/NotNull.h"
#include "Korvel/Rv/UI/SidebarSettings.h"

#include <QPoint>
#include <QPropertyAnimation>
#include <QRect>

#include <memory>

namespace Korvel::Rv
{
struct DockGeometry;
}

namespace Korvel::Rv::UI
{
// The sidebar's state: widgets, settings, the geometry animation, the docking and the drag.
class Sidebar::Impl
{
public:
    Impl(Sidebar* window, const std::shared_ptr<ActionsController::ActionsController>& actionsController,
         const std::shared_ptr<IApplicationSettingsManager>& settingsManager,
         const std::shared_ptr<Korvel::App::ICustomizationManager>& customization);

    void BuildSidebarForEdge(ScreenEdge edge);
    void ApplySidebarStyles(ScreenEdge edge, SidebarUiState state);

    // The available area of the screen that holds most of the window (the primary screen's
    // when it lies on none).
    QRect GetAvailableArea() const;
    ScreenEdge GetNearestScreenEdge() const;
    QSize GetTargetSize(ScreenEdge edge, SidebarUiState state) const;
    QRect GetTargetRect(ScreenEdge edge, SidebarUiState state, const QPoint& position) const;
    void ResizeToTargetRect(ScreenEdge edge, SidebarUiState state, bool animate);
    void MoveSidebarToDefault();
    // The nearest edge's layout and rectangle at once, without animation, storing nothing.
    void Snap();
    void StorePlacement();

    void OnTailButtonClicked();
    void OnAnimationStateChanged(QAbstractAnimation::State newState, QAbstractAnimation::State oldState);
    void OnAnimationFinished();
    void Retranslate();

    Sidebar* window;
    std::unique_ptr<Sidebar::UI> ui;
    SidebarSettings settings;
    Korvel::NotNull<std::shared_ptr<ActionsController::ActionsController>> actionsController;
    Korvel::NotNull<std::shared_ptr<Korvel::App::ICustomizationManager>> customization;
    QPropertyAnimation geometryAnimation;
    SidebarUiState uiState = Maximized;
    int timerId = -1;
    bool isDragging = false;
    QPoint pressOffset;
    bool isAnimationIdle = true;
    bool isPressed = false;
    ScreenEdge screenEdge = NoEdge;
};
}
