/*
 * Joins the sidebar's window, widgets, settings and animation to the placement arithmetic. The
 * window's geometry and the Dock give the nearest edge, edge and state give a size, and these with
 * the position give the target rectangle, which is set at once or animated. BuildSidebarForEdge
 * keeps the layout in step with screenEdge. uiState has to be updated before a resize, since the
 * animation's end reads it to decide whether the buttons show.
 */
#include "SidebarImpl.h"

#include "SidebarPlacement.h"

#include "ActionsController/ActionsController.h"
#include "Common/PlatformHelpers.h"
#include "KorvelWidget/KFrame.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/Core/Version.h"
#include "RvUiMenu/CommonActions.h"

#include <QAction>
#include <QApplication>
#include <QDesktopWidget>
#include <QGuiApplication>
#include <QScreen>

namespace Korvel::Rv::UI
{
namespace
{
constexpr int ANIMATION_DURATION_MS = 150;

// The systems whose window server animates a frameless window's geometry smoothly.
const bool ANIMATION_SUPPORTED = Korvel::Core::GetSystemVersion() >= Korvel::Core::Version(10, 11, -1, -1);
}

Sidebar::Impl::Impl(Sidebar* owner, const std::shared_ptr<ActionsController::ActionsController>& actions,
                    const std::shared_ptr<IApplicationSettingsManager>& settingsManager,
                    const std::shared_ptr<Korvel::App::ICustomizationManager>& customizationManager)
    : window(owner)
    , ui(new Sidebar::UI(owner))
    , settings(settingsManager)
    , actionsController(actions)
    , customization(customizationManager)
    , geometryAnimation(owner, "geometry")
{
}

// Returns early for the edge already built, so callers need not check. A state change on the same
// edge therefore gets no new styles from here, and the caller has to apply them itself.
void Sidebar::Impl::BuildSidebarForEdge(ScreenEdge edge)
{
    if (edge == screenEdge)
        return;
    ui->BuildSidebarForEdge(edge);
    screenEdge = edge;
    ApplySidebarStyles(edge, uiState);
}

void Sidebar::Impl::ApplySidebarStyles(ScreenEdge edge, SidebarUiState state)
{
    ui->ApplySidebarStyles(edge, state);
}

QRect Sidebar::Impl::GetAvailableArea() const
{
    return QApplication::desktop()->availableGeometry(window);
}

// Passes the current screenEdge along, so that a sidebar equally near two edges stays where it is.
ScreenEdge Sidebar::Impl::GetNearestScreenEdge() const
{
    return SidebarPlacement::NearestEdge(GetAvailableArea(), window->geometry(), GetDockGeometry(),
                                         QApplication::desktop()->screenNumber(window), screenEdge);
}

QSize Sidebar::Impl::GetTargetSize(ScreenEdge edge, SidebarUiState state) const
{
    // The sizes are read from the window at each call, so a change to them counts from the next
    // placement on.
    const SidebarPlacement::Sizes sizes{
        QSize(window->verticalLauncherMaximumWidth, window->verticalLauncherMaximumHeight),
        QSize(window->verticalLauncherMinimumWidth, window->verticalLauncherMinimumHeight),
        QSize(window->horizontalLauncherMaximumWidth, window->horizontalLauncherMaximumHeight),
        QSize(window->horizontalLauncherMinimumWidth, window->horizontalLauncherMinimumHeight)};
    return SidebarPlacement::TargetSize(sizes, edge, state);
}

QRect Sidebar::Impl::GetTargetRect(ScreenEdge edge, SidebarUiState state, const QPoint& position) const
{
    return SidebarPlacement::TargetRect(GetAvailableArea(), edge, GetTargetSize(edge, state), position,
                                        GetDockGeometry());
}

void Sidebar::Impl::ResizeToTargetRect(ScreenEdge edge, SidebarUiState state, bool animate)
{
    // Jumping to the full duration sets the end value and finishes the running animation, which
    // also runs OnAnimationFinished. The rectangle read below is then a settled one, not one from
    // halfway.
    if (!isAnimationIdle)
        geometryAnimation.setCurrentTime(geometryAnimation.totalDuration());
    BuildSidebarForEdge(edge);
    const QRect current = window->geometry();
    const QRect target = GetTargetRect(edge, state, window->pos());
    if (current == target)
        return;
    if (ANIMATION_SUPPORTED && animate)
    {
        geometryAnimation.setDuration(ANIMATION_DURATION_MS);
        geometryAnimation.setStartValue(current);
        geometryAnimation.setEndValue(target);
        // The animation is a member of this object and is used again, so it must not delete itself
        // when it stops.
        geometryAnimation.start(QAbstractAnimation::KeepWhenStopped);
        return;
    }
    // Without the animation nobody else shows or hides the buttons for the new state.
    ui->bodyContentFrame->setVisible(state != Compacted);
    window->setGeometry(target);
}

void Sidebar::Impl::MoveSidebarToDefault()
{
    ScreenEdge edge = Right;
    // DefaultRect also writes edge, so it has to run before the layout is built. The rectangle has
    // the full vertical size whatever uiState is; the constructor fits it to the state afterwards.
    const QRect target = SidebarPlacement::DefaultRect(
        QGuiApplication::primaryScreen()->availableGeometry(),
        QSize(window->verticalLauncherMaximumWidth, window->verticalLauncherMaximumHeight), GetDockGeometry(), edge);
    BuildSidebarForEdge(edge);
    window->setGeometry(target);
    StorePlacement();
}

void Sidebar::Impl::Snap()
{
    const ScreenEdge edge = GetNearestScreenEdge();
    BuildSidebarForEdge(edge);
    window->setGeometry(GetTargetRect(edge, uiState, window->pos()));
}

void Sidebar::Impl::StorePlacement()
{
    settings.SetSidebarUiState(uiState);
    settings.SetSidebarPosition(window->pos());
    settings.SetSidebarScreenEdge(screenEdge);
}

void Sidebar::Impl::OnTailButtonClicked()
{
    if (uiState == Maximized || uiState == Compacted)
    {
        // The state flips before the resize, because BuildSidebarForEdge and OnAnimationFinished
        // both read uiState. A Hidden sidebar is left as it is.
        uiState = uiState == Maximized ? Compacted : Maximized;
        const ScreenEdge edge = GetNearestScreenEdge();
        ResizeToTargetRect(edge, uiState, true);
        ApplySidebarStyles(edge, uiState);
    }
    StorePlacement();
}

void Sidebar::Impl::OnAnimationStateChanged(QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    // The buttons are hidden while the rectangle changes. Resuming from a pause is not a new start
    // and is ignored.
    if (newState == QAbstractAnimation::Running && oldState == QAbstractAnimation::Stopped)
    {
        isAnimationIdle = false;
        ui->bodyContentFrame->hide();
    }
}

void Sidebar::Impl::OnAnimationFinished()
{
    isAnimationIdle = true;
    // uiState is read at the end of the animation, so a state set while it ran is the one that
    // counts.
    ui->bodyContentFrame->setVisible(uiState != Compacted);
}

void Sidebar::Impl::Retranslate()
{
    if (QAction* preferences = actionsController->GetActionById(Korvel::Rv::UI::Action::ACTION_PREFERENCES))
        ui->UpdateTextHotkeyPreferences(preferences->shortcut().toString(QKeySequence::NativeText));
    ui->Retranslate();
    // Comes last, so that Retranslate cannot overwrite what the customization sets.
    customization->UpdateControls(window);
}
}
