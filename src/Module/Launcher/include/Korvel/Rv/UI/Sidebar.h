#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/UI/SidebarTypes.h"

#include <QMainWindow>

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
}

namespace Korvel::Rv
{
class IApplicationSettingsManager;
}

namespace Korvel::Rv::UI::ActionsController
{
class ActionsController;
}

namespace Korvel::Rv::UI
{
// The window the program opens on: a frameless, translucent, stay-on-top panel docked to one
// edge of a screen's available area, with the record, screenshot, feature-request, open-library,
// settings and close buttons and a tail that folds the panel to a tab. It can be dragged from
// any of its widgets and snaps to the nearest edge; its place and state survive restarts. Its
// size comes from the style sheet through the eight size properties. GUI thread only.
class Sidebar : public QMainWindow
{
    Q_OBJECT
    Q_PROPERTY(int verticalLauncherMaximumWidth MEMBER verticalLauncherMaximumWidth)
    Q_PROPERTY(int verticalLauncherMinimumWidth MEMBER verticalLauncherMinimumWidth)
    Q_PROPERTY(int verticalLauncherMaximumHeight MEMBER verticalLauncherMaximumHeight)
    Q_PROPERTY(int verticalLauncherMinimumHeight MEMBER verticalLauncherMinimumHeight)
    Q_PROPERTY(int horizontalLauncherMaximumWidth MEMBER horizontalLauncherMaximumWidth)
    Q_PROPERTY(int horizontalLauncherMinimumWidth MEMBER horizontalLauncherMinimumWidth)
    Q_PROPERTY(int horizontalLauncherMaximumHeight MEMBER horizontalLauncherMaximumHeight)
    Q_PROPERTY(int horizontalLauncherMinimumHeight MEMBER horizontalLauncherMinimumHeight)
public:
    enum CloseReason : int
    {
        CloseButtonClicked = 0,
        WindowCloseEvent = 1,
    };

    Sidebar(const std::shared_ptr<ActionsController::ActionsController>& actionsController,
            const std::shared_ptr<IApplicationSettingsManager>& settingsManager,
            const std::shared_ptr<Korvel::App::ICustomizationManager>& customization, QWidget* parent = nullptr);
    ~Sidebar() override;

    SidebarUiState GetUiState() const;
    // Maximized or Compacted: shown raised at the nearest edge, resized with the animation;
    // Hidden: hidden. Any value: state, position and edge are stored afterwards.
    void SetUiState(SidebarUiState state);
    // The edge whose layout is built now.
    ScreenEdge GetScreenEdge() const;

    // The hotkey texts the tooltips show, as the user reads them.
    void UpdateTextGlobalHotkeyTakeScreenshot(const QString& text);
    void UpdateTextGlobalHotkeyStartStopCapture(const QString& text);

signals:
    void CloseRequest(Korvel::Rv::UI::Sidebar::CloseReason reason);
    void OpenCaptureModuleRequest();
    void OpenScreenshotModuleRequest();
    void OpenEditorModuleRequest();
    void AddFeaturesRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int verticalLauncherMaximumWidth = 0;
    int verticalLauncherMinimumWidth = 0;
    int verticalLauncherMaximumHeight = 0;
    int verticalLauncherMinimumHeight = 0;
    int horizontalLauncherMaximumWidth = 0;
    int horizontalLauncherMinimumWidth = 0;
    int horizontalLauncherMaximumHeight = 0;
    int horizontalLauncherMinimumHeight = 0;

    class UI;
    class Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
