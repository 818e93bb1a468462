#pragma once

#include "Korvel/App/IUpdateManagerObserver.h"

#include <memory>

namespace Korvel::Rv
{
class GlobalHotkeyGuard;
}

namespace Korvel::Rv::UI
{
class CaptureTrayIconBlocker;
class CaptureTrayIconBlockerGuard;
}

namespace Korvel::Rv::Module::Common
{
// Keeps the global hotkeys locked and the tray menu blocked while a window of an update check
// shows. It holds at most one hotkey lock and one tray block, whatever order the
// notifications come in, and gives back what it holds when it is destroyed.
class UpdateManagerEventHandler : public App::IUpdateManagerObserver
{
public:
    UpdateManagerEventHandler(const std::shared_ptr<UI::CaptureTrayIconBlocker>& trayIconBlocker,
                              const std::shared_ptr<GlobalHotkeyGuard>& hotkeyGuard);
    ~UpdateManagerEventHandler() override;

    void BeforeShowEvent() override;
    void AfterShowEvent() override;

private:
    std::unique_ptr<UI::CaptureTrayIconBlockerGuard> m_trayGuard;
    std::shared_ptr<UI::CaptureTrayIconBlocker> m_trayIconBlocker;
    std::shared_ptr<GlobalHotkeyGuard> m_hotkeyGuard;
    bool m_hotkeysLocked = false;
};
}
