/*
 * Routes triggered actions, global hotkeys and control panel clicks to one set of callbacks, so a
 * request has the same effect wherever it came from. The constructor fills a table from action id
 * to callback before it connects to the controller's single signal, and hotkeys are matched by id
 * in OnHotkey. The panel is linked separately, once its item exists. Release, also run by the
 * destructor, ends the action and hotkey links and the installer's registrations.
 */
#include "States/CapturingRequestWiring.h"

#include "States/CapturingServices.h"

#include "Actions/CaptureModuleActions.h"
#include "UI/ControlPanel/CaptureControlPanelItem.h"

#include "ActionsController/ActionsController.h"
#include "AudioComponentInstallHelper/AudioComponentInstallHelper.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/Hotkey/HotkeyIds.h"

namespace Korvel::Rv::Module::Capturing
{
namespace
{
namespace Action = UI::Action;

constexpr const char* INSTALL_AUDIO_COMPONENT = "ActionInstallAudioComponent";
constexpr const char* UNINSTALL_AUDIO_COMPONENT = "ActionUninstallAudioComponent";
}

// The callbacks are called without a check, and calling an empty std::function throws
// std::bad_function_call, so the caller must fill all five.
CapturingRequestWiring::CapturingRequestWiring(const CapturingServices& services, CapturingRequests requests)
    : m_actionsController(services.actionsController.get())
    , m_installer(services.audioComponentInstaller.get())
    , m_requests(std::move(requests))
{
    FillActions();
    m_installer->RegisterAction(m_actionsController->GetActionById(INSTALL_AUDIO_COMPONENT),
                                Rv::UI::AudioComponentInstallHelper::Install);
    m_installer->RegisterAction(m_actionsController->GetActionById(UNINSTALL_AUDIO_COMPONENT),
                                Rv::UI::AudioComponentInstallHelper::Uninstall);
    m_actionConnection =
        connect(m_actionsController.get(), &Rv::UI::ActionsController::ActionsController::ActionTriggered, this,
                [this](const QString& id) {
                    // The signal carries the id of whichever action was triggered, so an id
                    // without an entry is normal and is passed over.
                    const auto found = m_actions.constFind(id);
                    if (found != m_actions.constEnd())
                        found.value()();
                });
    // The first get unwraps the NotNull, the second gives the raw pointer that connect needs.
    m_hotkeyConnection = connect(services.hotkeyManager.get().get(), &App::GlobalHotkeyManager::HotkeyTriggered, this,
                                 [this](const App::GlobalHotkey& hotkey) { OnHotkey(hotkey.GetId()); });
}

CapturingRequestWiring::~CapturingRequestWiring()
{
    Release();
}

// The pause and resume actions all toggle.
void CapturingRequestWiring::FillActions()
{
    m_actions.insert("ActionShowActiveWindow", m_requests.raiseFrame);
    // Quitting during a recording is taken as a cancel, so the user is asked before the recording
    // is thrown away.
    m_actions.insert("ActionQuit", m_requests.cancel);
    for (const QString& id : {Action::ACTION_STOP_RECORD, Action::ACTION_TRAY_STOP_RECORD})
        m_actions.insert(id, m_requests.stop);
    for (const QString& id : {Action::ACTION_PAUSE_RECORD, Action::ACTION_TRAY_PAUSE_RECORD,
                              Action::ACTION_RESUME_RECORD, Action::ACTION_TRAY_RESUME_RECORD})
        m_actions.insert(id, m_requests.togglePause);
    for (const QString& id : {Action::ACTION_TAKE_SCREENSHOT, Action::ACTION_TRAY_TAKE_SCREENSHOT})
        m_actions.insert(id, m_requests.takeScreenshot);
}

// The start and stop hotkey share one id, which here can only mean stop. Other ids are ignored.
void CapturingRequestWiring::OnHotkey(const QString& id) const
{
    if (id == Hotkey::CAPTURE_START_STOP)
        m_requests.stop();
    else if (id == Hotkey::CAPTURE_PAUSE_RESUME)
        m_requests.togglePause();
    else if (id == Hotkey::TAKE_SCREENSHOT)
        m_requests.takeScreenshot();
}

// Call this once per item. A second call would connect each button twice, and one click on pause
// would then toggle twice and cancel itself out. The connections are not kept, so Unlink cannot
// cut them; they end with the item or with this object.
void CapturingRequestWiring::LinkControlPanel(UI::CaptureControlPanelItem* item)
{
    connect(item, &UI::CaptureControlPanelItem::PauseResumeRequested, this, [this] { m_requests.togglePause(); });
    connect(item, &UI::CaptureControlPanelItem::StopRequested, this, [this] { m_requests.stop(); });
    connect(item, &UI::CaptureControlPanelItem::ScreenshotRequested, this, [this] { m_requests.takeScreenshot(); });
    connect(item, &UI::CaptureControlPanelItem::CloseRequested, this, [this] { m_requests.cancel(); });
}

// May be repeated, since disconnecting a connection that is already cut does nothing. The
// installer's registrations stay until Release.
void CapturingRequestWiring::Unlink()
{
    disconnect(m_actionConnection);
    disconnect(m_hotkeyConnection);
}

void CapturingRequestWiring::Release()
{
    Unlink();
    // An explicit Release is followed by another from the destructor; the flag keeps the actions
    // from being unregistered twice.
    if (m_released)
        return;
    m_released = true;
    m_installer->UnregisterAction(m_actionsController->GetActionById(INSTALL_AUDIO_COMPONENT));
    m_installer->UnregisterAction(m_actionsController->GetActionById(UNINSTALL_AUDIO_COMPONENT));
}
}
