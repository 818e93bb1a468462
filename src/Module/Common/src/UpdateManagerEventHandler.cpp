/*
 * Holds the global hotkeys locked and the capture tray icon blocked from BeforeShowEvent until
 * AfterShowEvent.
 */
#include "Korvel/Rv/Module/Common/UpdateManagerEventHandler.h"

#include "UtilUI/CaptureTrayIconBlockerGuard.h"

#include "Korvel/Rv/GlobalHotkeyGuard.h"

namespace Korvel::Rv::Module::Common
{
UpdateManagerEventHandler::UpdateManagerEventHandler(const std::shared_ptr<UI::CaptureTrayIconBlocker>& trayIconBlocker,
                                                     const std::shared_ptr<GlobalHotkeyGuard>& hotkeyGuard)
    : m_trayIconBlocker(trayIconBlocker)
    , m_hotkeyGuard(hotkeyGuard)
{
}

UpdateManagerEventHandler::~UpdateManagerEventHandler()
{
    // Releases what is still held if the object goes between the two events; after a finished pair
    // this does nothing.
    AfterShowEvent();
}

void UpdateManagerEventHandler::BeforeShowEvent()
{
    // The flag makes repeated calls lock once, so the single Unlock in AfterShowEvent balances
    // them.
    if (!m_hotkeysLocked && m_hotkeyGuard)
    {
        m_hotkeyGuard->Lock();
        m_hotkeysLocked = true;
    }
    // The new block exists before the old one ends: the tray stays blocked without a gap.
    auto guard = std::make_unique<UI::CaptureTrayIconBlockerGuard>(m_trayIconBlocker);
    m_trayGuard = std::move(guard);
}

void UpdateManagerEventHandler::AfterShowEvent()
{
    if (m_hotkeysLocked)
    {
        m_hotkeysLocked = false;
        m_hotkeyGuard->Unlock();
    }
    m_trayGuard.reset();
}
}
