#pragma once

#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace Korvel::Rv::UI
{
class AudioComponentInstallHelper;
}
namespace Korvel::Rv::UI::ActionsController
{
class ActionsController;
}

namespace Korvel::Rv::Module::Capturing
{
namespace UI
{
class CaptureControlPanelItem;
}
struct CapturingServices;

// What the recording state does when the user asks for it.
struct CapturingRequests
{
    std::function<void()> stop;
    std::function<void()> togglePause;
    std::function<void()> takeScreenshot;
    // Asks first, then throws the recording away.
    std::function<void()> cancel;
    // The frame around the recorded area comes to the front.
    std::function<void()> raiseFrame;
};

// Brings the user's requests to the recording state: the application's actions (menu bar, tray,
// Dock) and the global hotkeys until Unlink, the control panel's buttons for the panel's life. The
// audio component's install and uninstall actions are handed to their helper until Release.
// GUI thread.
class CapturingRequestWiring : public QObject
{
public:
    CapturingRequestWiring(const CapturingServices& services, CapturingRequests requests);
    ~CapturingRequestWiring() override;
    CapturingRequestWiring(const CapturingRequestWiring&) = delete;
    CapturingRequestWiring& operator=(const CapturingRequestWiring&) = delete;

    void LinkControlPanel(UI::CaptureControlPanelItem* item);
    // The actions and the hotkeys no longer reach the state.
    void Unlink();
    // Unlinks, and the audio component's actions go back to nobody.
    void Release();

private:
    void FillActions();
    void OnHotkey(const QString& id) const;

    const std::shared_ptr<Rv::UI::ActionsController::ActionsController> m_actionsController;
    const std::shared_ptr<Rv::UI::AudioComponentInstallHelper> m_installer;
    const CapturingRequests m_requests;
    // Every action the state answers, by its id.
    QMap<QString, std::function<void()>> m_actions;
    QMetaObject::Connection m_actionConnection;
    QMetaObject::Connection m_hotkeyConnection;
    bool m_released = false;
};
}
