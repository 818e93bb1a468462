#pragma once

// What the tests of the screenshot page give a page: real settings over stores of their own, the
// real hotkey guard over the real hotkey manager, and the real tray icon with its blocker.

#include <Korvel/Rv/GlobalHotkeyGuard.h>
#include <Korvel/Rv/GlobalHotkeyManager.h>
#include <Korvel/Testing/Settings/SettingsBundle.h>
#include <UtilUI/CaptureTrayIcon.h>
#include <UtilUI/CaptureTrayIconBlocker.h>

#include <memory>

namespace ImageEditorTesting
{
struct PageCollaborators
{
    Korvel::Testing::SettingsStores stores;
    Korvel::Testing::SettingsBundle bundle{stores};
    std::shared_ptr<Korvel::Rv::GlobalHotkeyGuard> hotkeys = std::make_shared<Korvel::Rv::GlobalHotkeyGuard>(
        std::make_shared<Korvel::Rv::GlobalHotkeyManager>(), bundle.hotkeys);
    std::shared_ptr<Korvel::Rv::UI::CaptureTrayIcon> trayIcon =
        std::make_shared<Korvel::Rv::UI::CaptureTrayIcon>(stores.customization);
    std::shared_ptr<Korvel::Rv::UI::CaptureTrayIconBlocker> trayBlocker =
        std::make_shared<Korvel::Rv::UI::CaptureTrayIconBlocker>(trayIcon);
};
}
